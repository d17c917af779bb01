#pragma once

#include "net/DownloadSettings.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <optional>

namespace zavnews {

// An HTTP proxy with Basic proxy authentication (no credentials sent when user is empty).
struct HttpProxy {
    QString host;
    int port = 0;
    QString user;
    QString password;
};

struct HttpResult {
    bool ok = false;   // transfer completed with a status below 400
    long status = 0;   // last HTTP status seen, 0 when none
    QByteArray body;
    qint64 received = 0; // bytes of the body taken, also where they went to a sink
    QString error;     // why it failed, for the log
};

// One blocking GET on libcurl with the ticker's request headers, and the service's Basic credentials
// where the settings' credential scope covers the address. Redirects are followed, at most
// kMaxRedirects of them and never from https down to http; TLS peers are verified; only http and
// https are spoken; a header value with a control character refuses the request.
class HttpClient {
public:
    // Bytes received so far and the announced size (-1 when unknown); called on the calling thread.
    using Progress = std::function<void(qint64 received, qint64 total)>;

    // Takes each piece of the body as it arrives; false stops the transfer as failed.
    using BodySink = std::function<bool(const char* data, qint64 size)>;

    // Redirects followed before a transfer fails.
    static constexpr long kMaxRedirects = 15;

    explicit HttpClient(DownloadSettings settings) : m_settings(std::move(settings)) {}

    // No proxy at all when proxy is empty (proxy variables of the environment are ignored).
    // Returns soon after abort becomes true.
    HttpResult get(const QString& url, const QString& userAgent, const std::optional<HttpProxy>& proxy,
                   const std::atomic<bool>& abort, const Progress& progress = {}) const;
    // The same transfer, its body handed to sink instead of held in memory (the result's body
    // stays empty): for large files written straight to disk.
    HttpResult getInto(const QString& url, const QString& userAgent, const std::optional<HttpProxy>& proxy,
                       const std::atomic<bool>& abort, const BodySink& sink, const Progress& progress = {}) const;

private:
    DownloadSettings m_settings;
};

} // namespace zavnews
