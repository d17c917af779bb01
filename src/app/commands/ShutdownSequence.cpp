/*
 * Runs the ticker's close in steps, driven by the window's close handler and a one-second timer.
 * On the first close, requestClose refuses the close and calls begin. begin marks the shared
 * closeState "Closed", stops the strip, purges the picture cache, may play the sound and send the
 * ping, then starts the countdown. At zero, onCloseTimer sets closeReason and closes the window
 * again, and that second requestClose ends the application. closeNow follows the same path without
 * sound and countdown.
 */
#include "ShutdownSequence.h"

#include "core/BoundedNumber.h"
#include "lang/Labels.h"
#include "platform/Log.h"
#include "platform/SoundPlayer.h"
#include "service/ImageCachePurge.h"
#include "service/ServerConfigReader.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace zavnews {

ShutdownSequence::ShutdownSequence(Uses uses)
    : m_closeState(uses.closeState), m_closeReason(uses.closeReason), m_settings(uses.settings), m_sound(uses.sound),
      m_labels(uses.labels), m_hooks(std::move(uses.hooks)) {
    m_closeTimer.setInterval(1000);
    connect(&m_closeTimer, &QTimer::timeout, this, &ShutdownSequence::onCloseTimer);
}

int ShutdownSequence::closingSeconds(const QString& configured) {
    // The value is bounded to 0 through kLongestCloseSec, with 5 as the fallback, e.g. for an
    // empty value.
    return boundedInt(configured, {"close-sec", 0, ServerConfigReader::kLongestCloseSec, 5}, lcApp());
}

bool ShutdownSequence::requestClose() {
    // A reason is set once the countdown ended or a signal asked for the end, so the application
    // ends and the window may close.
    if (!m_closeReason.isEmpty()) {
        qCInfo(lcApp) << "closing:" << m_closeReason;
        if (m_hooks.endApplication)
            m_hooks.endApplication();
        return true;
    }
    if (m_closeState == u"Closed"_s) {
        // The user has said Close twice: the countdown is cut short.
        // This runs inside the window's close, which cannot start another: it ends from here.
        if (m_closeTimer.isActive()) {
            qCInfo(lcApp) << "closed again during the countdown: ending now";
            m_closeTimer.stop();
            m_closeReason = u"Timer"_s;
            // The reason is now set, so this second call takes the branch above and ends the
            // application.
            return requestClose();
        }
        return false;
    }
    // First close: the visible sequence starts and this close is refused; the countdown's end
    // closes the window again.
    begin(true);
    return false;
}

void ShutdownSequence::closeNow() {
    // Skips a second clean-up when a visible close already began.
    if (m_closeState != u"Closed"_s)
        begin(false);
    m_closeTimer.stop();
    // A reason already set, such as "Timer", is kept.
    if (m_closeReason.isEmpty())
        m_closeReason = u"Signal"_s;
    closeWindowAgain();
}

void ShutdownSequence::closeWindowAgain() {
    // Without a closeWindow hook, requestClose is called directly; with the reason set, it ends
    // the application.
    if (m_hooks.closeWindow)
        m_hooks.closeWindow();
    else
        requestClose();
}

void ShutdownSequence::begin(bool visible) {
    m_closeState = u"Closed"_s;
    qCInfo(lcApp) << "closeState -> \"Closed\"";
    // The inputs are read once, here. Without the hook every field is empty and online is false,
    // so no ping is sent.
    const ShutdownInputs in = m_hooks.inputs ? m_hooks.inputs() : ShutdownInputs{};
    if (m_hooks.stopStrip)
        m_hooks.stopStrip();
    purgeImageCache(m_settings, in.imagesDir, in.configuredDeleteCacheVersion);

    if (visible && in.sound.toLower() == u"on"_s && in.closingSoundPath != u"no"_s &&
        QFileInfo::exists(in.closingSoundPath)) {
        qCInfo(lcApp) << "playing the closing sound" << in.closingSoundPath;
        m_sound.playSyncAtMost(in.closingSoundPath, std::chrono::milliseconds(kLongestClosingSoundMs));
    }
    if (m_hooks.disableButtons)
        m_hooks.disableButtons();
    const bool pinged = in.online && m_hooks.sendClosePing;
    if (pinged)
        m_hooks.sendClosePing();
    // closeNow returns from here and then closes the window itself. E.g. a closeSeconds of "3"
    // waits at most 3000 ms for the ping.
    if (!visible) {
        // Ending at once would abort the ping just sent: it gets the seconds the countdown would give it.
        if (pinged && m_hooks.awaitClosePing)
            m_hooks.awaitClosePing(closingSeconds(in.closeSeconds) * 1000);
        return;
    }

    // E.g. 5 shows the text ending in 5 at once; the ticks show 4, 3, 2 and 1, and the fifth tick
    // reaches 0 and closes. With 0, the first tick closes after one second.
    m_closeCountdown = closingSeconds(in.closeSeconds);
    if (m_hooks.hidePanels)
        m_hooks.hidePanels();
    if (m_hooks.showCountdown)
        m_hooks.showCountdown(countdownText());
    if (m_hooks.setDisplayState)
        m_hooks.setDisplayState(u"Closing_QuarraNews"_s);
    m_closeTimer.start();
}

void ShutdownSequence::onCloseTimer() {
    // The panels are hidden again on every tick.
    if (m_hooks.hidePanels)
        m_hooks.hidePanels();
    --m_closeCountdown;
    if (m_closeCountdown > 0) {
        if (m_hooks.showCountdown)
            m_hooks.showCountdown(countdownText());
        return;
    }
    m_closeTimer.stop();
    m_closeReason = u"Timer"_s;
    closeWindowAgain();
}

QString ShutdownSequence::countdownText() const {
    // The label is followed directly by the number, with no separator added.
    return m_labels.text(u"closing"_s) + QString::number(m_closeCountdown);
}

} // namespace zavnews
