#pragma once

#include "net/DownloadSettings.h"
#include "net/ProxySettings.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

namespace zavnews {

class DownloadThread;

// What a ping needs from the ticker window, read at the moment it is sent.
struct TouchContext {
    QString connectionStatus; // only "Connection" sends
    QString userAgent;
    QString useProxy; // "yes" or "no"; any other word sends nothing
    ProxySettings proxy;
    QString imagesDir;           // the unused target path of a stream download
    QString touchBaseUrl;        // server address + PathToTouch
    CredentialScope credentials; // the service's servers
};

// The usage ping: a start page once per run, a page every 15 minutes naming the running time, and a
// close page. Each page is a fire-and-forget download whose answer is ignored.
class UsagePing : public QObject {
    Q_OBJECT
public:
    using ContextReader = std::function<TouchContext()>;

    explicit UsagePing(ContextReader context, QObject* parent = nullptr);
    // Stops pings still running (their requests have long been sent) so no thread outlives the ticker.
    ~UsagePing() override;

    void setDownloadSettings(const DownloadSettings& settings) { m_settings = settings; }

    // Starts a free-running "touch" download of address when online. True when one was started.
    bool sendTouch(const QString& address);
    // Sends the start page unless it was sent already; call at an online start-up and at every
    // configuration request. Sends nothing while offline, so an offline start owes it.
    void sendStartPage();
    void sendClosePage();
    // Waits at most `ms` milliseconds for the pings still running (the close page) to be done.
    void waitForPings(int ms);
    // The 15-minute handler: the count keeps running time even while offline.
    void onTouchTimer();

    QTimer& touchTimer() { return m_touchTimer; }
    int touchCount() const { return m_touchCount; }
    const QString& touchPage() const { return m_touchPage; }
    // "NotDone" while the start page is owed, "Done" once it was asked for.
    const QString& startPingState() const { return m_startPingState; }

private:
    ContextReader m_context;
    DownloadSettings m_settings;
    QTimer m_touchTimer;
    int m_touchCount = 0;
    QString m_touchPage;
    QString m_startPingState;
    QList<QPointer<DownloadThread>> m_running;
};

} // namespace zavnews
