#include "net/HttpClient.h"

#include "BuildConfig.h"
#include "net/HeaderValue.h"
#include "platform/Log.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <memory>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {

using Clock = std::chrono::steady_clock;

// Past this many bytes of header fields in one response, further fields are not kept.
constexpr qsizetype kMaxHeaderBytes = 64 * 1024;

struct Transfer {
    const HttpClient::BodySink* sink = nullptr;
    QList<long> statuses;                             // of each final (not 1xx) response in the chain, in order
    QList<std::pair<QByteArray, QByteArray>> headers; // of the latest response
    qsizetype headerBytes = 0;
    qint64 received = 0;
    qint64 maxBody = 0;
    bool tooLarge = false;
    bool sinkFailed = false;
    Clock::time_point lastActivity = Clock::now();
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    t->lastActivity = Clock::now();
    // Returning less than n makes curl fail with a write error.
    if (t->received + static_cast<qint64>(n) > t->maxBody) {
        t->tooLarge = true;
        return 0;
    }
    if (!(*t->sink)(data, static_cast<qint64>(n))) {
        t->sinkFailed = true;
        return 0;
    }
    t->received += static_cast<qint64>(n);
    return n;
}

// "HTTP/1.1 301 Moved" -> 301; 0 for anything else.
long statusOfLine(QByteArrayView line) {
    if (!line.startsWith("HTTP/"))
        return 0;
    const qsizetype space = line.indexOf(' ');
    if (space < 0 || line.size() < space + 4)
        return 0;
    long status = 0;
    for (qsizetype i = space + 1; i < space + 4; ++i) {
        const char c = line[i];
        if (c < '0' || c > '9')
            return 0;
        status = status * 10 + (c - '0');
    }
    return status;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    t->lastActivity = Clock::now();
    const QByteArrayView line(data, static_cast<qsizetype>(n));
    if (const long status = statusOfLine(line); status > 0) {
        // A new response of the chain begins: only the last one's fields are kept.
        t->headers.clear();
        t->headerBytes = 0;
        // A 2xx followed by another response was a proxy's answer to CONNECT, not part of the chain.
        if (!t->statuses.isEmpty() && t->statuses.last() >= 200 && t->statuses.last() < 300)
            t->statuses.removeLast();
        if (status >= 200)
            t->statuses.append(status);
        return n;
    }
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0 || t->headerBytes + line.size() > kMaxHeaderBytes)
        return n;
    t->headerBytes += line.size();
    t->headers.append({line.first(colon).trimmed().toByteArray(), line.sliced(colon + 1).trimmed().toByteArray()});
    return n;
}

// A field name is a token: no separators, no spaces, no controls.
bool isToken(QByteArrayView name) {
    static constexpr QByteArrayView extra = "!#$%&'*+-.^_`|~";
    return !name.isEmpty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || extra.contains(c);
    });
}

struct EasyDeleter {
    void operator()(CURL* h) const { curl_easy_cleanup(h); }
};
struct MultiDeleter {
    void operator()(CURLM* h) const { curl_multi_cleanup(h); }
};
struct SlistDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

} // namespace

QByteArray HttpResult::header(QByteArrayView name) const {
    for (const auto& [key, value] : headers) {
        if (QByteArrayView(key).compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

HttpResult HttpClient::get(const QString& url, const QString& userAgent, const std::optional<HttpProxy>& proxy,
                           const std::atomic<bool>& abort, const Progress& progress) const {
    return get(url, userAgent, proxy, abort, HttpRequestOptions{}, progress);
}

HttpResult HttpClient::getInto(const QString& url, const QString& userAgent, const std::optional<HttpProxy>& proxy,
                               const std::atomic<bool>& abort, const BodySink& sink, const Progress& progress) const {
    return getInto(url, userAgent, proxy, abort, HttpRequestOptions{}, sink, progress);
}

HttpResult HttpClient::get(const QString& url, const QString& userAgent, const std::optional<HttpProxy>& proxy,
                           const std::atomic<bool>& abort, const HttpRequestOptions& options,
                           const Progress& progress) const {
    QByteArray body;
    const BodySink keep = [&body](const char* data, qint64 size) {
        body.append(data, static_cast<qsizetype>(size));
        return true;
    };
    HttpResult result = getInto(url, userAgent, proxy, abort, options, keep, progress);
    if (result.ok)
        result.body = std::move(body);
    return result;
}

HttpResult HttpClient::getInto(const QString& url, const QString& userAgent, const std::optional<HttpProxy>& proxy,
                               const std::atomic<bool>& abort, const HttpRequestOptions& options, const BodySink& sink,
                               const Progress& progress) const {
    HttpResult result;
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!easy || !multi) {
        result.error = u"libcurl could not be initialised"_s;
        return result;
    }
    CURL* h = easy.get();
    Transfer transfer;
    transfer.sink = &sink;
    transfer.maxBody = m_settings.maxBodyBytes;

    // The last guard before the wire: a CR or LF in a value would add header lines of its own.
    if (!HeaderValue::isSafe(userAgent)) {
        result.error = u"refused: the user agent holds a control character"_s;
        qCWarning(lcNet) << "request refused: the user agent holds a control character" << url;
        return result;
    }
    // Parsed once, by the parser the transfer uses, with the flags CredentialScope::originOf uses,
    // so the origin judged for the credentials is the one connected to.
    std::unique_ptr<CURLU, UrlDeleter> address(curl_url());
    const std::optional<CredentialScope::Origin> origin = CredentialScope::originOf(url);
    if (!address || !origin ||
        curl_url_set(address.get(), CURLUPART_URL, url.toUtf8().constData(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
        result.error = u"refused: not an absolute http or https address"_s;
        return result;
    }
    const QByteArray agent = userAgent.toUtf8();
    curl_easy_setopt(h, CURLOPT_CURLU, address.get());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // What began over TLS stays on TLS: an https address is never led down to http.
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, origin->scheme == u"https"_s ? "https" : "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(m_settings.connectTimeoutMs));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray caFile = m_settings.caFile.toLocal8Bit();
    if (!caFile.isEmpty())
        curl_easy_setopt(h, CURLOPT_CAINFO, caFile.constData());
    // A declared length past the cap fails before any byte is stored.
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_settings.maxBodyBytes));

    curl_easy_setopt(h, CURLOPT_USERAGENT, agent.constData());
    std::unique_ptr<curl_slist, SlistDeleter> headers;
    for (const char* line : {"Pragma: no-cache", "Accept: */*", "Cache-Control: no-cache", "Connection: Keep-Alive"})
        headers.reset(curl_slist_append(headers.release(), line));
    for (const auto& [name, value] : options.headers) {
        if (!isToken(name) || !HeaderValue::isSafe(value)) {
            result.error = u"refused: a request field is malformed or holds a control character"_s;
            qCWarning(lcNet) << "request refused: a request field is malformed or holds a control character" << url;
            return result;
        }
        headers.reset(curl_slist_append(headers.release(), (name + ": " + value.toUtf8()).constData()));
    }
    // Decoded as it arrives: the write callback, and so the size cap, sees the decoded body.
    if (options.acceptCompressed)
        curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    // The service's credentials go to the service's own servers only, with the first request
    // (not after a 401). libcurl drops them when a redirect leads to another host, port or scheme.
    if (m_settings.credentials.covers(*origin)) {
        curl_easy_setopt(h, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
        curl_easy_setopt(h, CURLOPT_USERNAME, build::kAuthUser);
        curl_easy_setopt(h, CURLOPT_PASSWORD, build::kAuthPassword);
        curl_easy_setopt(h, CURLOPT_UNRESTRICTED_AUTH, 0L);
    }

    QByteArray proxyHost, proxyUser, proxyPassword;
    if (proxy) {
        proxyHost = proxy->host.toUtf8();
        proxyUser = proxy->user.toUtf8();
        proxyPassword = proxy->password.toUtf8();
        curl_easy_setopt(h, CURLOPT_PROXY, proxyHost.constData());
        curl_easy_setopt(h, CURLOPT_PROXYPORT, static_cast<long>(proxy->port));
        curl_easy_setopt(h, CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_HTTP));
        // The user named a proxy for everything: no_proxy from the environment does not apply.
        curl_easy_setopt(h, CURLOPT_NOPROXY, "");
        if (!proxyUser.isEmpty()) {
            curl_easy_setopt(h, CURLOPT_PROXYAUTH, static_cast<long>(CURLAUTH_BASIC));
            curl_easy_setopt(h, CURLOPT_PROXYUSERNAME, proxyUser.constData());
            curl_easy_setopt(h, CURLOPT_PROXYPASSWORD, proxyPassword.constData());
        }
    } else {
        // Without this, curl would obey http_proxy and friends from the environment.
        curl_easy_setopt(h, CURLOPT_PROXY, "");
    }

    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &onBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &onHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &transfer);

    // The multi interface lets this loop look at the stop request and the read time-out at a short,
    // fixed interval; the easy interface only offers second-granular checks.
    curl_multi_add_handle(multi.get(), h);
    const auto readTimeout = std::chrono::milliseconds(m_settings.readTimeoutMs);
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(m_settings.transferDeadlineMs);
    int running = 1;
    bool aborted = false;
    bool timedOut = false;
    qint64 reported = -1;
    bool pastDeadline = false;
    while (running > 0) {
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK)
            break;
        if (progress && transfer.received != reported) {
            reported = transfer.received;
            curl_off_t total = -1;
            curl_easy_getinfo(h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
            progress(reported, static_cast<qint64>(total));
        }
        if (running == 0)
            break;
        if (abort.load()) {
            aborted = true;
            break;
        }
        const Clock::time_point now = Clock::now();
        if (now - transfer.lastActivity > readTimeout) {
            timedOut = true;
            break;
        }
        if (now >= deadline) {
            pastDeadline = true;
            break;
        }
        curl_multi_poll(multi.get(), nullptr, 0, m_settings.pollIntervalMs, nullptr);
    }

    CURLcode code = CURLE_OK;
    bool done = false;
    int pending = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi.get(), &pending)) {
        if (msg->msg == CURLMSG_DONE) {
            code = msg->data.result;
            done = true;
        }
    }
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &result.status);
    long redirects = 0;
    curl_easy_getinfo(h, CURLINFO_REDIRECT_COUNT, &redirects);
    const char* effective = nullptr;
    curl_easy_getinfo(h, CURLINFO_EFFECTIVE_URL, &effective);
    curl_multi_remove_handle(multi.get(), h);
    result.finalUrl = effective ? QString::fromUtf8(effective) : url;
    result.redirects = static_cast<int>(redirects);
    result.headers = std::move(transfer.headers);
    // The chain is the last redirects + 1 responses; each one before the final answer was followed.
    const qsizetype chain = transfer.statuses.size();
    if (redirects > 0 && chain > redirects) {
        const auto followed = transfer.statuses.sliced(chain - 1 - redirects, redirects);
        result.permanentlyMoved =
            std::all_of(followed.begin(), followed.end(), [](long s) { return s == 301 || s == 308; });
    }

    if (aborted)
        result.error = u"stopped"_s;
    else if (timedOut)
        result.error = u"read time-out"_s;
    else if (pastDeadline)
        result.error = u"transfer deadline of %1 ms passed"_s.arg(m_settings.transferDeadlineMs);
    else if (transfer.sinkFailed)
        result.error = u"the body could not be stored"_s;
    else if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        result.error = u"body larger than %1 bytes"_s.arg(m_settings.maxBodyBytes);
    else if (!done)
        result.error = u"transfer did not complete"_s;
    else if (code != CURLE_OK)
        result.error = QString::fromUtf8(curl_easy_strerror(code));
    else if (result.status < 200 || result.status >= 400)
        result.error = u"HTTP status %1"_s.arg(result.status);
    else
        result.ok = true;
    result.received = transfer.received;
    return result;
}

} // namespace zavnews
