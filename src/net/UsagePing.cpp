/*
 * Sends the usage pages as detached DownloadThread workers and reads the window's current state
 * through the context reader at each send. The 15-minute timer starts in the constructor and
 * advances the count that names each periodic page, while the state word keeps the start page to
 * one request. Workers are tracked through QPointer, so an entry turns null once its worker is
 * deleted and is then pruned or skipped.
 */
#include "net/UsagePing.h"

#include "net/DownloadThread.h"
#include "net/TouchPages.h"
#include "platform/Log.h"

#include <QDeadlineTimer>

using namespace Qt::StringLiterals;

namespace zavnews {

UsagePing::UsagePing(ContextReader context, QObject* parent)
    : QObject(parent), m_context(std::move(context)), m_startPingState(u"NotDone"_s) {
    m_touchTimer.setObjectName(u"touchTimer"_s);
    m_touchTimer.setInterval(TouchPages::kTouchPeriodMinutes * 60 * 1000);
    connect(&m_touchTimer, &QTimer::timeout, this, &UsagePing::onTouchTimer);
    m_touchTimer.start();
}

UsagePing::~UsagePing() {
    // Every worker is asked to stop before any is waited for, so their endings overlap instead of
    // adding up.
    for (const QPointer<DownloadThread>& worker : std::as_const(m_running)) {
        if (worker)
            worker->requestStop();
    }
    for (const QPointer<DownloadThread>& worker : std::as_const(m_running))
        delete worker.data(); // waits; a finished worker's pending self-deletion is then void
}

bool UsagePing::sendTouch(const QString& address) {
    const TouchContext ctx = m_context();
    // Without a news service there is no server to tell.
    if (ctx.connectionStatus != u"Connection"_s || ctx.touchBaseUrl.isEmpty())
        return false;
    if (ctx.useProxy != u"yes"_s && ctx.useProxy != u"no"_s)
        return false;
    // Null entries are pruned on each send, so the list does not grow with workers that were
    // already deleted.
    m_running.removeAll(nullptr);
    auto* worker = new DownloadThread(ctx.userAgent, u"yes"_s, u"stream"_s, u"touch"_s, address, ctx.useProxy,
                                      ctx.imagesDir, address);
    worker->setProxy(ctx.proxy);
    // Each ping gets its own copy of the download settings with the service's credentials laid
    // over it, and m_settings stays as it was.
    DownloadSettings settings = m_settings;
    settings.credentials = ctx.credentials;
    worker->setSettings(settings);
    m_running.append(worker);
    worker->start();
    return true;
}

void UsagePing::sendStartPage() {
    if (m_startPingState == u"Done"_s || m_context().connectionStatus != u"Connection"_s ||
        m_context().touchBaseUrl.isEmpty())
        return;
    // The state is marked Done before the send, so a send that sendTouch declines (an unknown
    // proxy word) is not tried again.
    m_startPingState = u"Done"_s;
    sendTouch(m_context().touchBaseUrl + TouchPages::touchInPage);
}

void UsagePing::sendClosePage() { sendTouch(m_context().touchBaseUrl + TouchPages::touchOutPage); }

void UsagePing::waitForPings(int ms) {
    // One deadline covers all the waits, so ms bounds the whole loop rather than each worker. The
    // first worker still running ends the wait for the rest.
    const QDeadlineTimer deadline(ms);
    for (const QPointer<DownloadThread>& worker : std::as_const(m_running)) {
        if (worker && !worker->wait(deadline)) {
            qCInfo(lcNet) << "a usage ping is still running after" << ms << "ms; it is given up";
            return;
        }
    }
}

void UsagePing::onTouchTimer() {
    // The count rises before the page is named, so the first timeout names "tch-000-00-15.html".
    // It rises even when sendTouch sends nothing.
    ++m_touchCount;
    m_touchPage = TouchPages::touchPageName(m_touchCount);
    sendTouch(m_context().touchBaseUrl + m_touchPage);
}

} // namespace zavnews
