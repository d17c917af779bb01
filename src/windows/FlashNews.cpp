/*
 * Runs the flash news item. startFlashNews shows a first popup unless one is showing and arms the
 * shared flash timer. Each tick shows another popup while the item is still unacknowledged. OK
 * stores the item's version in the machine settings, stops the timer and closes the popup. Ticker
 * facts come through FlashNewsHooks when a popup is built, and the QPointer turns null once a
 * popup deletes itself on close.
 */
#include "FlashNews.h"

#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/SoundPlayer.h"
#include "service/ConfigRules.h"
#include "service/FlashRules.h"
#include "ticker/ShowAnnouncer.h"

#include <QFileInfo>
#include <QPropertyAnimation>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace zavnews {

FlashNews::FlashNews(SettingsStore& settings, SoundPlayer& sound, Shell& shell, QTimer& flashTimer,
                     FlashNewsHooks hooks, QObject* parent)
    : QObject(parent), m_settings(settings), m_sound(sound), m_shell(shell), m_flashTimer(flashTimer),
      m_hooks(std::move(hooks)) {}

bool FlashNews::isDue() const {
    const QString stored = m_settings.read(Hive::Machine, u"FlashVersion"_s);
    // An empty stored version always counts as due, even when the item's version is empty too.
    return stored.isEmpty() || stored != m_item.flashVersion;
}

bool FlashNews::isEnabled() const {
    return ConfigRules::isFlashNewsDue(m_settings.read(Hive::Machine, u"FlashVersion"_s), m_item);
}

bool FlashNews::isShowing() const { return m_popup && m_popup->flashState() == u"IsShowing"_s; }

void FlashNews::startFlashNews() {
    // The closing hook is called without a check, so it must be set.
    if (m_hooks.closing())
        return;
    // An already showing popup is not doubled, but the timer is restarted either way.
    if (!isShowing()) {
        playSound(true);
        createPopup();
    }
    m_flashTimer.setInterval(FlashRules::intervalMs(m_item.fIntervalMinutes));
    m_flashTimer.start();
}

void FlashNews::onFlashTimer() {
    // isDue is checked again on each tick because OK may have stored this version since the timer
    // started.
    if (m_hooks.closing() || isShowing() || !isDue())
        return;
    playSound(false);
    createPopup();
}

void FlashNews::stopFlashNews() {
    if (m_flashTimer.isActive())
        qCInfo(lcService) << "flash news stopped";
    m_flashTimer.stop();
}

void FlashNews::playSound(bool firstShowing) {
    const QString path = m_hooks.soundPath();
    if (FlashRules::playsSound(firstShowing, path, QFileInfo::exists(path), m_hooks.soundSetting()))
        m_sound.playSync(path);
}

void FlashNews::createPopup() {
    const FlashNewsPopup::Content content{m_item.fTitle, m_item.fMessage, m_item.fLink, m_hooks.okCaption(),
                                    FlashRules::displaySeconds(m_item.fDisplaySeconds)};
    auto* popup = new FlashNewsPopup(content, m_shell);
    ShowAnnouncer::attach(popup);
    connect(popup, &FlashNewsPopup::okClicked, this, &FlashNews::okClicked);
    m_popup = popup;
    // Zero-length fades make the popup appear and vanish at once.
    if (m_reducedMotion) {
        popup->fadeIn()->setDuration(0);
        popup->fadeOut()->setDuration(0);
    }
    popup->showAt(FlashRules::popupPosition(m_hooks.dockedEdge(), m_hooks.workArea(), m_hooks.tickerGeometry()));
    Q_EMIT shown();
}

void FlashNews::okClicked() {
    qCInfo(lcService) << "flash news" << m_item.flashVersion << "acknowledged";
    m_settings.write(Hive::Machine, u"FlashVersion"_s, m_item.flashVersion);
    // Unlike the other hooks used here, acknowledged is optional.
    if (m_hooks.acknowledged)
        m_hooks.acknowledged(m_item.flashVersion);
    stopFlashNews();
    // The popup may already be gone; close starts its fade-out rather than removing it at once.
    if (m_popup)
        m_popup->close();
}

} // namespace zavnews
