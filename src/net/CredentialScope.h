#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>

namespace zavnews {

// Where the service's Basic credentials may go: the origins (scheme, host, port) of the
// configured service servers, and nowhere else. Ad, energy and installer hosts, and anything a
// feed names, are outside unless they are one of those servers.
class CredentialScope {
public:
    // An origin as the transfer library reads an address: scheme and host in lower case, the
    // port filled in from the scheme when the address names none.
    struct Origin {
        QString scheme;
        QString host;
        int port = 0;
        bool operator==(const Origin&) const = default;
    };

    CredentialScope() = default; // covers nothing

    // The server addresses as configured; empty slots, "no" and addresses that are not absolute
    // http or https addresses with a host are left out.
    static CredentialScope of(std::span<const QString> serverAddresses);
    static CredentialScope of(const QStringList& serverAddresses) {
        return of(std::span<const QString>(serverAddresses.constData(), std::size_t(serverAddresses.size())));
    }

    // The origin of an absolute http or https address, parsed as the transfer will parse it;
    // nothing for any other text.
    static std::optional<Origin> originOf(const QString& address);

    bool covers(const Origin& origin) const { return m_origins.contains(origin); }
    bool isEmpty() const { return m_origins.isEmpty(); }

private:
    QList<Origin> m_origins;
};

} // namespace zavnews
