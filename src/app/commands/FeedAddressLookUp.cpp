/*
 * Builds blocking feed look-ups. The constructor keeps a user agent, an optional proxy and
 * transfer limits, and fromSettings reads the proxy from the settings store. run normalises the
 * typed address and fetches it once with HttpClient. It then hands the body, the final URL and an
 * error text to FeedLookup::judge, which sorts the address into feed, page, no feed or failure.
 * operator() is run with an abort flag that is never set.
 */
#include "FeedAddressLookUp.h"

#include "net/ProxyChoice.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "webfeeds/SubscriptionList.h"
#include "webfeeds/WebFeedLimits.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace zavnews {

FeedAddressLookUp::FeedAddressLookUp(QString userAgent, std::optional<HttpProxy> proxy, DownloadSettings settings)
    : m_userAgent(std::move(userAgent)), m_proxy(std::move(proxy)), m_settings(std::move(settings)) {}

DownloadSettings FeedAddressLookUp::defaults() {
    DownloadSettings settings;
    // The body limit is the larger of the feed and page limits, because the address may turn out
    // to be either before it is fetched.
    settings.maxBodyBytes = std::max(WebFeedLimits::kLargestFeedBytes, WebFeedLimits::kLargestPageBytes);
    settings.transferDeadlineMs = kDeadlineMs;
    return settings;
}

FeedAddressLookUp FeedAddressLookUp::fromSettings(const SettingsStore& settings, const QString& userAgent) {
    std::optional<HttpProxy> proxy;
    // The proxy is used only when UseProxy reads exactly "yes" after trimming. Server and port
    // come from the machine hive, the credentials from the user hive.
    if (settings.read(Hive::Machine, u"UseProxy"_s).trimmed() == u"yes"_s) {
        proxy =
            proxyChoice({settings.read(Hive::Machine, u"ProxyServerName"_s).trimmed(),
                         settings.read(Hive::Machine, u"ProxyPort"_s), settings.read(Hive::User, u"ProxyUsername"_s),
                         settings.read(Hive::User, u"ProxyPassword"_s)})
                .proxy;
    }
    // The transfer limits are left to defaults().
    return FeedAddressLookUp(userAgent, proxy);
}

FeedLookup::Answer FeedAddressLookUp::run(const QString& address, const std::atomic<bool>& abort) const {
    const QString url = SubscriptionList::normalised(address);
    // An address that does not normalise is judged with no body, final URL or error, and no
    // request is made.
    if (url.isEmpty())
        return FeedLookup::judge(address, {}, {}, {});
    qCInfo(lcNet) << "looking for feeds at" << url;
    HttpRequestOptions options;
    options.acceptCompressed = true;
    const HttpResult result = HttpClient(m_settings).get(url, m_userAgent, m_proxy, abort, options);
    QString error;
    // A status of 400 or more reads e.g. "the server answered 404". Below that, the client's own
    // error text is used, or "no answer" when it gives none.
    if (!result.ok)
        error = result.status >= 400 ? u"the server answered %1"_s.arg(result.status)
                                     : (result.error.isEmpty() ? u"no answer"_s : result.error);
    FeedLookup::Answer answer = FeedLookup::judge(url, result.body, result.finalUrl, error);
    // reached tells a server that answered, even with an error status, from no answer at all.
    // FeedCommands::choose refuses the first case and keeps the address in the second.
    answer.reached = result.ok || result.status > 0;
    qCInfo(lcNet) << "feed look-up of" << url << "found" << answer.found.size() << "feeds;" << answer.error;
    return answer;
}

FeedLookup::Answer FeedAddressLookUp::operator()(const QString& address) const {
    // A flag that stays false, so this look-up is never aborted from outside.
    const std::atomic<bool> never{false};
    return run(address, never);
}

} // namespace zavnews
