/*
 * Reports whether any of the five slots names a server: trimmed, a slot that is neither empty nor
 * "no" in any case counts.
 */
#include "NewsService.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace zavnews::NewsService {

bool configured(const std::array<QString, 5>& servers) {
    return std::any_of(servers.begin(), servers.end(), [](const QString& server) {
        const QString value = server.trimmed();
        return !value.isEmpty() && value.compare(u"no"_s, Qt::CaseInsensitive) != 0;
    });
}

} // namespace zavnews::NewsService
