#pragma once

#include "net/DownloadSettings.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <functional>
#include <optional>
#include <utility>

namespace zavnews {

// An HTTP proxy with Basic proxy authentication (no credentials sent when user is empty).
struct HttpProxy {
    QString host;
    int port = 0;
    QString user;
    QString password;
};

struct HttpResult {
    bool ok = false; // transfer completed with a status below 400
    long status = 0; // last HTTP status seen, 0 when none
    QByteArray body;
    qint64 received = 0; // bytes of the body taken, also where they went to a sink
    QString error;       // why it failed, for the log

    // What the final response said, for callers that revalidate and follow moves.
    QString finalUrl;                                 // the address the final response came from
    int redirects = 0;                                // redirects followed on the way there
    bool permanentlyMoved = false;                    // at least one redirect, and every one of them 301 or 308
    QList<std::pair<QByteArray, QByteArray>> headers; // fields of the final response, values trimmed
    // The first value of a field of the final response, by case-insensitive name; empty when absent.
    QByteArray header(QByteArrayView name) const;
};

// What a caller may add to a request beyond the ticker's own headers.
struct HttpRequestOptions {
    // Extra request fields (If-None-Match, If-Modified-Since, ...). A name that is not a plain token
    // or a value with a control character refuses the whole request.
    QList<std::pair<QByteArray, QString>> headers;
    // Asks for gzip or deflate. The body is decoded as it arrives and the body size cap applies to
    // the decoded bytes, so a small compressed body cannot unpack past it.
    bool acceptCompressed = false;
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
    // get() with extra request fields and compression.
    HttpResult get(const QString& url, const QString& userAgent, const std::optional<HttpProxy>& proxy,
                   const std::atomic<bool>& abort, const HttpRequestOptions& options,
                   const Progress& progress = {}) const;
    // getInto() with extra request fields and compression.
    HttpResult getInto(const QString& url, const QString& userAgent, const std::optional<HttpProxy>& proxy,
                       const std::atomic<bool>& abort, const HttpRequestOptions& options, const BodySink& sink,
                       const Progress& progress = {}) const;

private:
    DownloadSettings m_settings;
};

} // namespace zavnews
