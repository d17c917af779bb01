/*
 * Turns the user's proxy values, held as text, into a checked proxy, or into no proxy when no
 * server is named.
 */
#include "net/ProxyChoice.h"

#include "core/BoundedNumber.h"

using namespace Qt::StringLiterals;

namespace zavnews {

ProxyChoice proxyChoice(const ProxySettings& settings) {
    if (settings.server.isEmpty())
        return {};
    // A port such as "0" or "abc" is not InRange, so the choice has no proxy and carries the
    // message.
    const NumberReading port = readBoundedNumber(settings.port, 1, 65535);
    if (port.kind != NumberReading::Kind::InRange)
        return {std::nullopt, u"proxy port is not a number: \"%1\""_s.arg(settings.port)};
    return {HttpProxy{settings.server, static_cast<int>(port.value), settings.user, settings.password}, {}};
}

} // namespace zavnews
