#include "CurlConnectivityCheck.h"

#include "Log.h"

#include <QUrl>

#include <curl/curl.h>

namespace zavnews {

struct CurlConnectivityCheck::Handle {
    Handle() : curl(curl_easy_init()), multi(curl_multi_init()) {}
    ~Handle() {
        if (multi)
            curl_multi_cleanup(multi);
        if (curl)
            curl_easy_cleanup(curl);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool ok() const { return curl && multi; }
    CURL* curl;
    CURLM* multi;
};

CurlConnectivityCheck::CurlConnectivityCheck(long timeoutMs) : m_timeoutMs(timeoutMs) {}

CurlConnectivityCheck::~CurlConnectivityCheck() = default;

int CurlConnectivityCheck::connectOnce(Handle& handle, const QString& url) {
    CURL* curl = handle.curl;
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
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, m_timeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, m_timeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Never let http_proxy from the environment decide what "reachable" means.
    curl_easy_setopt(curl, CURLOPT_PROXY, "");

    // Driven step by step, so that a cancel request is seen within kPollMs instead of after the
    // whole time-out.
    CURLcode result = CURLE_ABORTED_BY_CALLBACK;
    curl_multi_add_handle(handle.multi, curl);
    int running = 1;
    while (!m_cancelled.load()) {
        if (curl_multi_perform(handle.multi, &running) != CURLM_OK || running == 0)
            break;
        curl_multi_poll(handle.multi, nullptr, 0, kPollMs, nullptr);
    }
    int pending = 0;
    while (CURLMsg* message = curl_multi_info_read(handle.multi, &pending))
        if (message->msg == CURLMSG_DONE)
            result = message->data.result;
    curl_multi_remove_handle(handle.multi, curl);
    qCInfo(lcNet) << "connectivity check" << url << (result == CURLE_OK ? "reachable" : curl_easy_strerror(result));
    return result == CURLE_OK ? 1 : 0;
}

int CurlConnectivityCheck::check(const QString& url) {
    {
        std::lock_guard flight(m_flightMutex);
        if (m_cancelled.load())
            return 0;
        ++m_inFlight;
    }
    struct Landing {
        CurlConnectivityCheck& self;
        ~Landing() {
            std::lock_guard flight(self.m_flightMutex);
            --self.m_inFlight;
            self.m_landed.notify_all();
        }
    } landing{*this};

    std::unique_lock reusedLock(m_reusedMutex, std::try_to_lock);
    if (reusedLock.owns_lock()) {
        if (!m_reused)
            m_reused = std::make_unique<Handle>();
        if (m_reused->ok())
            return connectOnce(*m_reused, url);
        m_reused.reset();
        return 0;
    }
    Handle own;
    return own.ok() ? connectOnce(own, url) : 0;
}

void CurlConnectivityCheck::cancel() {
    {
        std::unique_lock flight(m_flightMutex);
        m_cancelled = true;
        m_landed.wait(flight, [this] { return m_inFlight == 0; });
    }
    std::lock_guard reused(m_reusedMutex);
    m_reused.reset();
}

} // namespace zavnews
