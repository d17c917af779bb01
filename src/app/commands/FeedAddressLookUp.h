#pragma once

#include "net/DownloadSettings.h"
#include "net/HttpClient.h"
#include "webfeeds/FeedLookup.h"

#include <QString>

#include <atomic>
#include <optional>

namespace zavnews {

class SettingsStore;

// Fetches an address the user typed to learn whether it is a feed or a web page naming feeds.
// Blocking: the command line calls it directly, the settings dialog on a worker thread. It only
// uses its arguments, so several may run at once.
class FeedAddressLookUp {
public:
    // A look-up the user waits for ends sooner than a refresh in the background.
    static constexpr int kDeadlineMs = 30000;

    FeedAddressLookUp(QString userAgent, std::optional<HttpProxy> proxy, DownloadSettings settings = defaults());

    // The transfer limits of a look-up: a body as large as a feed may be, and kDeadlineMs.
    static DownloadSettings defaults();
    // The user agent and proxy the ticker's settings give a start of the command line.
    static FeedAddressLookUp fromSettings(const SettingsStore& settings, const QString& userAgent);

    // Only absolute http/https addresses are fetched; anything else fails unfetched.
    FeedLookup::Answer run(const QString& address, const std::atomic<bool>& abort) const;
    FeedLookup::Answer operator()(const QString& address) const;

private:
    QString m_userAgent;
    std::optional<HttpProxy> m_proxy;
    DownloadSettings m_settings;
};

} // namespace zavnews
