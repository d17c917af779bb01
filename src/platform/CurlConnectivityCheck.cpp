#include "CurlConnectivityCheck.h"

#include "Log.h"

#include <QUrl>

#include <curl/curl.h>

namespace zavnews {

struct CurlConnectivityCheck::Handle {
    Handle() : curl(curl_easy_init()) {}
    ~Handle() {
        if (curl)
            curl_easy_cleanup(curl);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    CURL* curl;
};

namespace {

int connectOnce(CURL* curl, const QString& url, long timeoutMs) {
    // Options from an earlier check never carry over.
    curl_easy_reset(curl);
    // Only the TCP connection counts: an https site is asked on its port without a TLS handshake.
    const QUrl parsed(url);
    const int port = parsed.port(parsed.scheme() == QLatin1String("https") ? 443 : 80);
    const QByteArray address = QStringLiteral("http://%1:%2/").arg(parsed.host()).arg(port).toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, address.constData());
    curl_easy_setopt(curl, CURLOPT_CONNECT_ONLY, 1L);
    // Every check is a new connection, closed at once: one kept from before proves nothing now.
    curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Never let http_proxy from the environment decide what "reachable" means.
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    const CURLcode result = curl_easy_perform(curl);
    qCInfo(lcNet) << "connectivity check" << url << (result == CURLE_OK ? "reachable" : curl_easy_strerror(result));
    return result == CURLE_OK ? 1 : 0;
}

} // namespace

CurlConnectivityCheck::CurlConnectivityCheck(long timeoutMs) : m_timeoutMs(timeoutMs) {}

CurlConnectivityCheck::~CurlConnectivityCheck() = default;

int CurlConnectivityCheck::check(const QString& url) {
    std::unique_lock reusedLock(m_reusedMutex, std::try_to_lock);
    if (reusedLock.owns_lock()) {
        if (!m_reused)
            m_reused = std::make_unique<Handle>();
        if (m_reused->curl)
            return connectOnce(m_reused->curl, url, m_timeoutMs);
        m_reused.reset();
        return 0;
    }
    const Handle own;
    return own.curl ? connectOnce(own.curl, url, m_timeoutMs) : 0;
}

} // namespace zavnews
