#include "CurlConnectivityCheck.h"

#include "Log.h"

#include <QUrl>

#include <curl/curl.h>

#include <memory>

namespace zavnews {

int CurlConnectivityCheck::check(const QString& url) {
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
        return 0;
    // Only the TCP connection counts: an https site is asked on its port without a TLS handshake.
    const QUrl parsed(url);
    const int port = parsed.port(parsed.scheme() == QLatin1String("https") ? 443 : 80);
    const QByteArray address = QStringLiteral("http://%1:%2/").arg(parsed.host()).arg(port).toUtf8();
    curl_easy_setopt(curl.get(), CURLOPT_URL, address.constData());
    curl_easy_setopt(curl.get(), CURLOPT_CONNECT_ONLY, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT_MS, m_timeoutMs);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, m_timeoutMs);
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    // Never let http_proxy from the environment decide what "reachable" means.
    curl_easy_setopt(curl.get(), CURLOPT_PROXY, "");
    const CURLcode result = curl_easy_perform(curl.get());
    qCInfo(lcNet) << "connectivity check" << url << (result == CURLE_OK ? "reachable" : curl_easy_strerror(result));
    return result == CURLE_OK ? 1 : 0;
}

} // namespace zavnews
