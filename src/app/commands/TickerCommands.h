#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace zavnews {

class AppBar;
class Labels;
class OptionsMenu;
class Prompter;
class SettingsStore;
class Shell;

// What the commands read from and ask of the rest of the ticker.
struct CommandHooks {
    std::function<bool()> closing;          // closeState is "Closed"
    std::function<bool()> updateWindowOpen; // the update notice is on screen
    std::function<void()> closeWindow;      // the window's close handler takes over
    std::function<bool()> isOnline;
    std::function<bool()> downloadShown; // the download-progress panel is visible
    std::function<bool()> offlineMode;
    std::function<void()> leaveOfflineMode; // offline mode off, only the green lamp
    std::function<QString()> displayState;
    std::function<void()> goOffline;
    std::function<void()> showCache;
    std::function<void()> showDemo;
    std::function<void()> reloadNews;   // the current category's news feed again
    std::function<void()> restartChain; // reset the pipeline, configuration from server "1"
    std::function<void()> hideHint;
    std::function<QString()> helpDir;
    std::function<QString()> imagesDir;
    std::function<QString()> tellAFriendAddress;
    std::function<void(const QString&)> keepSound;       // the in-memory Sound
    std::function<void(const QString&)> keepAlwaysOnTop; // the in-memory AlwaysOnTop
    std::function<void()> openOptionsAtDropButton;
};

// The handlers of the options menu, of the strip menu's fixed commands and of the strip's tool
// buttons. Windows that other parts of the ticker provide are asked for through signals.
class TickerCommands : public QObject {
    Q_OBJECT
public:
    // Tags of the strip menu's fixed commands.
    static constexpr int kCloseTag = 1000;
    static constexpr int kArchivesTag = 3000;
    static constexpr int kBackToLiveTag = 4000;
    static constexpr int kMoreFeaturesTag = 5000;

    struct Uses {
        SettingsStore& settings;
        Prompter& prompter;
        Shell& shell;
        const Labels& labels;
        AppBar& appBar;
        OptionsMenu& options;
        CommandHooks hooks;
    };
    explicit TickerCommands(Uses uses, QObject* parent = nullptr);

    // The check marks and the hide/show item from the stored settings, at start-up.
    void applyStartupChoices(const QString& alwaysOnTop, bool alwaysOnTopChecked, bool soundChecked);

    // Options menu.
    void optionsClose();
    void alwaysOnTopClick();
    void soundAlertsClick();
    void tellAFriendClick();
    void helpClick();

    // Strip menu: 1000 close, 3000 archives, 4000 back to live, 5000 more features.
    void runStripCommand(int tag);

    // Tool panel.
    void onCloseClicked();
    void onHelpClicked();
    void onRefreshClicked();
    void onTimeClicked();

Q_SIGNALS:
    // Entry points of windows that come from other parts of the ticker.
    void archivesRequested();
    void backToLiveRequested();
    void clockRequested();

private:
    // The yes/no question; true when the user said yes and the window is being closed.
    bool confirmAndClose();
    void openHelpPage(const QString& page);

    SettingsStore& m_settings;
    Prompter& m_prompter;
    Shell& m_shell;
    const Labels& m_labels;
    AppBar& m_appBar;
    OptionsMenu& m_options;
    CommandHooks m_hooks;
};

} // namespace zavnews
