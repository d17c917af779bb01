#include "net/ConnectivityProbe.h"

#include "net/PingingThread.h"
#include "platform/ConnectivityCheck.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>

using namespace Qt::StringLiterals;

namespace zavnews {

ConnectivityProbe::ConnectivityProbe(std::shared_ptr<ConnectivityCheck> check, const QString& firstTarget,
                                     const QString& secondTarget, QObject* parent)
    : QObject(parent), m_check(std::move(check)), m_firstTarget(firstTarget), m_secondTarget(secondTarget),
      m_intervalMs(std::make_shared<std::atomic<int>>(kDefaultProbeIntervalMs)) {}

ConnectivityProbe::~ConnectivityProbe() {
    stopProbe();
    // The check gives up at once and returns only when nothing of it is left inside libcurl, so
    // the probe ends and is joined here, before the owner lets libcurl go. A check that cannot be
    // interrupted is left to finish and free itself: closing never waits for a slow network.
    if (m_check)
        m_check->cancel();
    if (m_probe && m_probe->wait(QDeadlineTimer(kStopWaitMs)))
        delete m_probe.data();
}

void ConnectivityProbe::startProbe() {
    if (m_stopped)
        return;
    // The thread shares the check and the interval, not this object: it may outlive us.
    auto* thread = new PingingThread(m_check, m_firstTarget, m_secondTarget, m_intervalMs);
    // Both connections die with this object, so a late probe reports to nobody.
    connect(thread, &PingingThread::report, this, &ConnectivityProbe::onReport, Qt::QueuedConnection);
    connect(thread, &QThread::finished, this, &ConnectivityProbe::onProbeEnded, Qt::QueuedConnection);
    m_probe = thread;
    thread->start();
}

void ConnectivityProbe::stopProbe() {
    m_stopped = true;
    if (m_probe)
        m_probe->requestStop();
}

QString ConnectivityProbe::statusWord(int probeResult, const QString& useProxy) {
    // Behind a proxy the ticker counts as online and learns of trouble from failed downloads.
    return probeResult == 1 || useProxy == u"yes"_s ? u"Connection"_s : u"NoConnection"_s;
}

int ConnectivityProbe::startupCheck(ConnectivityCheck& check, const QString& firstTarget) {
    return check.check(firstTarget) == 1 ? 1 : 0;
}

void ConnectivityProbe::onReport(int lastResult) {
    if (m_stopped)
        return;
    const QString useProxy = m_useProxy ? m_useProxy() : QString();
    if (m_statusCallback)
        m_statusCallback(lastResult, statusWord(lastResult, useProxy));
}

void ConnectivityProbe::onProbeEnded() {
    if (m_stopped || QCoreApplication::closingDown())
        return;
    QCoreApplication::postEvent(this, new QEvent(static_cast<QEvent::Type>(WM_TICKER_PROBE_ENDED)));
}

bool ConnectivityProbe::event(QEvent* event) {
    if (event->type() == static_cast<QEvent::Type>(WM_TICKER_PROBE_ENDED)) {
        // The ended probe deletes itself; it is not touched here.
        startProbe();
        return true;
    }
    return QObject::event(event);
}

} // namespace zavnews
