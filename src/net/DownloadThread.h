#pragma once

#include "net/DownloadSettings.h"
#include "net/ProxySettings.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QThread>

#include <atomic>
#include <functional>

namespace zavnews {

// One HTTP(S) GET on its own thread; the body is kept in memory ("stream") or saved to targetPath
// ("file"). Created suspended: the creator sets the proxy, the callback and the owner, then start()s it.
// Everything the transfer needs is copied in before start(); the worker touches no shared state.
class DownloadThread : public QThread {
    Q_OBJECT
public:
    using TerminateCallback = std::function<void(DownloadThread*)>;

    DownloadThread(const QString& userAgent, const QString& freeWord, const QString& mode, const QString& kind,
                   const QString& itemName, const QString& useProxy, const QString& targetPath, const QString& url);
    // Stops a running transfer (within about half a second) and waits for it.
    ~DownloadThread() override;

    // Before start(). Values are used only when useProxy is "yes".
    void setProxy(const ProxySettings& proxy);
    void setSettings(const DownloadSettings& settings);
    // Runs on the thread that created the worker, queued, after the transfer has ended. A
    // free-on-terminate worker deletes itself after it (and without one).
    void setTerminateCallback(TerminateCallback callback);
    void setOwner(QObject* owner) { m_owner = owner; }
    QObject* owner() const { return m_owner; }

    // Asks the transfer to stop; it then ends soon with failed "Yes". Any thread.
    void requestStop();

    const QString& url() const { return m_url; }
    const QString& userAgent() const { return m_userAgent; }
    const QString& mode() const { return m_mode; }
    const QString& kind() const { return m_kind; }
    const QString& itemName() const { return m_itemName; }
    const QString& useProxy() const { return m_useProxy; }
    const QString& targetPath() const { return m_targetPath; }
    bool freeOnTerminate() const { return m_freeOnTerminate; }
    const ProxySettings& proxy() const { return m_proxy; }

    // Read only after the worker ended (in the callback or after wait()).
    // Empty, or "Yes" when the transfer or the save failed.
    const QString& failed() const { return m_failed; }
    // The response body from its first byte; empty after a failure.
    const QByteArray& body() const { return m_body; }

    static inline const QString kFailedWord = QStringLiteral("Yes");

protected:
    void run() override;

private:
    void onEnded();
    bool saveTarget();

    const QString m_userAgent;
    const bool m_freeOnTerminate;
    const QString m_mode;
    const QString m_kind;
    const QString m_itemName;
    const QString m_useProxy;
    const QString m_targetPath;
    const QString m_url;
    ProxySettings m_proxy;
    DownloadSettings m_settings;
    TerminateCallback m_callback;
    QPointer<QObject> m_owner;

    std::atomic<bool> m_abort{false};
    QString m_failed;
    QByteArray m_body;
};

} // namespace zavnews
