#pragma once

#include "service/ConfigSections.h"
#include "windows/FlashNewsPopup.h"

#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>

class QTimer;

namespace zavnews {

class SettingsStore;
class Shell;
class SoundPlayer;

// What the flash news needs to know of the ticker, read when a popup is due.
struct FlashNewsHooks {
    std::function<bool()> closing;
    std::function<QString()> dockedEdge; // "Up", "Down" or other
    std::function<QRect()> workArea;
    std::function<QRect()> tickerGeometry;
    std::function<QString()> soundPath;    // the local flash sound, or "no"
    std::function<QString()> soundSetting; // the user's Sound value
    std::function<QString()> okCaption;
    // OK stored this flash version; the ticker keeps its in-memory copy too.
    std::function<void(const QString&)> acknowledged;
};

// The flash news item of the configuration: shown at the first strip build, then every interval
// by the flash timer until the user acknowledges it with OK.
class FlashNews : public QObject {
    Q_OBJECT
public:
    FlashNews(SettingsStore& settings, SoundPlayer& sound, Shell& shell, QTimer& flashTimer, FlashNewsHooks hooks,
              QObject* parent = nullptr);

    // The item of the latest configuration.
    void setItem(const FlashNewsSection& item) { m_item = item; }
    const FlashNewsSection& item() const { return m_item; }
    // Not yet acknowledged on this machine.
    bool isDue() const;
    // Due and switched on by the configuration.
    bool isEnabled() const;

    // After a strip build: the first showing, and the timer for the next ones.
    void startFlashNews();
    void onFlashTimer();
    void stopFlashNews();

    // The popup on screen (fading in, staying or fading out), or null.
    FlashNewsPopup* popup() const { return m_popup; }
    bool isShowing() const;
    // Popups that appear and go at once instead of fading (the user's reduced motion).
    void setReducedMotion(bool on) { m_reducedMotion = on; }

Q_SIGNALS:
    // A popup opened for the current item.
    void shown();

private:
    void createPopup();
    void playSound(bool firstShowing);
    void okClicked();

    SettingsStore& m_settings;
    SoundPlayer& m_sound;
    Shell& m_shell;
    QTimer& m_flashTimer;
    FlashNewsHooks m_hooks;
    FlashNewsSection m_item;
    QPointer<FlashNewsPopup> m_popup;
    bool m_reducedMotion = false;
};

} // namespace zavnews
