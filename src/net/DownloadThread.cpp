#include "net/DownloadThread.h"

#include "net/HttpClient.h"
#include "net/ProxyChoice.h"
#include "platform/Log.h"
#include "platform/SafeFile.h"

using namespace Qt::StringLiterals;

namespace zavnews {

DownloadThread::DownloadThread(const QString& userAgent, const QString& freeWord, const QString& mode,
                               const QString& kind, const QString& itemName, const QString& useProxy,
                               const QString& targetPath, const QString& url)
    : m_userAgent(userAgent), m_freeOnTerminate(freeWord == u"yes"_s), m_mode(mode), m_kind(kind), m_itemName(itemName),
      m_useProxy(useProxy), m_targetPath(targetPath), m_url(url) {
    // Queued to this object's thread (the creator's), and dropped if the worker is deleted first.
    connect(this, &QThread::finished, this, &DownloadThread::onEnded, Qt::QueuedConnection);
}

DownloadThread::~DownloadThread() {
    requestStop();
    wait();
}

void DownloadThread::setProxy(const ProxySettings& proxy) { m_proxy = proxy; }

void DownloadThread::setSettings(const DownloadSettings& settings) { m_settings = settings; }

void DownloadThread::setTerminateCallback(TerminateCallback callback) { m_callback = std::move(callback); }

void DownloadThread::requestStop() { m_abort = true; }

void DownloadThread::run() {
    qCInfo(lcNet) << "download started" << m_kind << m_url;
    std::optional<HttpProxy> proxy;
    QString error;
    if (m_useProxy == u"yes"_s) {
        ProxyChoice choice = proxyChoice(m_proxy);
        proxy = std::move(choice.proxy);
        error = std::move(choice.error);
    }
    if (m_mode == u"file"_s && m_targetPath.isEmpty())
        error = u"no file name to save under"_s; // refused before the download: nothing is fetched
    if (error.isEmpty()) {
        HttpResult result = HttpClient(m_settings).get(m_url, m_userAgent, proxy, m_abort);
        if (result.ok) {
            m_body = std::move(result.body);
            if (m_mode == u"file"_s && !saveTarget())
                error = u"cannot save %1"_s.arg(m_targetPath);
        } else {
            error = result.error;
        }
    }
    if (!error.isEmpty()) {
        m_failed = kFailedWord;
        m_body.clear();
    }
    qCInfo(lcNet) << "download finished" << m_kind << m_url << (error.isEmpty() ? u"ok"_s : error);
}

// Temp file + rename: a reader of targetPath sees the old file or the whole new one, never a part,
// and a link planted at targetPath is replaced, never written through.
bool DownloadThread::saveTarget() {
    const QString problem = SafeFile::write(m_targetPath, m_body);
    if (!problem.isEmpty())
        qCWarning(lcNet) << "cannot save" << m_targetPath << ":" << qUtf8Printable(problem);
    return problem.isEmpty();
}

void DownloadThread::onEnded() {
    wait(); // finished is emitted just before the thread returns
    const QPointer<DownloadThread> self(this);
    if (m_callback)
        m_callback(this);
    if (self && m_freeOnTerminate)
        deleteLater();
}

} // namespace zavnews
