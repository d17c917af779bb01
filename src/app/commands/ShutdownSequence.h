#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

namespace zavnews {

class Labels;
class SettingsStore;
class SoundPlayer;

// What the closing sequence reads at the moment it begins.
struct ShutdownInputs {
    QString closeSeconds;                 // the configuration's closing time; "5" when empty
    QString configuredDeleteCacheVersion; // the configuration's picture-cache version
    QString sound;                        // the user's Sound, "on" plays the closing sound
    QString closingSoundPath;             // the closing sound on disk, or "no"
    QString imagesDir;
    bool online = false;
};

// What the closing sequence does to the rest of the ticker.
struct ShutdownHooks {
    std::function<ShutdownInputs()> inputs;
    std::function<void()> stopStrip;                   // the row stops moving
    std::function<void()> disableButtons;              // drop button, refresh, close
    std::function<void()> hidePanels;                  // the strip panel and the download-progress panel
    std::function<void(const QString&)> showCountdown; // "Closing QuarraNews...5", centred
    std::function<void()> sendClosePing;
    // Waits at most this many milliseconds for the close ping to be done.
    std::function<void(int ms)> awaitClosePing;
    std::function<void(const QString&)> setDisplayState;
    // Closes the window again once the reason is set; its close handler then ends the application.
    std::function<void()> closeWindow;
    std::function<void()> endApplication;
};

// Closing the ticker: a short visible sequence (closing sound, close ping, picture-cache purge,
// a countdown in the strip), then the application ends. A second close during the countdown ends
// it at once. A termination signal asks for the end now: the same clean-up without sound and countdown.
class ShutdownSequence : public QObject {
    Q_OBJECT
public:
    struct Uses {
        // The shared words every handler checks.
        QString& closeState;
        QString& closeReason;
        SettingsStore& settings;
        SoundPlayer& sound;
        const Labels& labels;
        ShutdownHooks hooks;
    };
    explicit ShutdownSequence(Uses uses);

    // The window's close handler. True when the window may really close now (the countdown has
    // ended or another reason was set); otherwise the close is refused and the sequence runs.
    bool requestClose();
    // Every second of the countdown.
    void onCloseTimer();
    // Clean-up without sound and countdown, for a signal or the end of the desktop session.
    void closeNow();

    QTimer& closeTimer() { return m_closeTimer; }
    int closeCountdown() const { return m_closeCountdown; }
    // The closing time as a whole number of seconds up to a few; any other value counts as 5.
    static int closingSeconds(const QString& configured);
    // The longest wait for the closing sound.
    static constexpr int kLongestClosingSoundMs = 4000;

private:
    void begin(bool visible);
    void closeWindowAgain();
    QString countdownText() const;

    QString& m_closeState;
    QString& m_closeReason;
    SettingsStore& m_settings;
    SoundPlayer& m_sound;
    const Labels& m_labels;
    ShutdownHooks m_hooks;
    QTimer m_closeTimer;
    int m_closeCountdown = 0;
};

} // namespace zavnews
