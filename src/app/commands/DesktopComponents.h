#pragma once

#include "ShutdownSequence.h"
#include "TickerCommands.h"
#include "desktop/HintWindow.h"
#include "desktop/OptionsMenu.h"

#include <QObject>

#include <functional>
#include <memory>

class QWidget;

namespace zavnews {

class AppBar;
class ArchiveChain;
class ConfigApplier;
class InterfaceLanguage;
class Labels;
class OfflineDisplays;
class ScrollTimer;
class ServerWindows;
class StripInteraction;
class StripView;
class TickerDialogs;
class UsagePing;
struct DataDirectories;
struct Platform;
struct TickerState;

// What the user reaches on the desktop, put together and tied to the strip: the pointer on the
// strip and its pop-ups, the options menu (also on the tray icon), the commands behind the menus
// and the tool buttons, the hints, and the close.
class DesktopComponents : public QObject {
    Q_OBJECT
public:
    // What the commands ask of the online chain.
    struct Hooks {
        std::function<void()> goOffline;
        std::function<void()> reloadNews;   // the current category's news feed again
        std::function<void()> restartChain; // reset the pipeline, configuration from server "1"
    };
    struct Uses {
        QWidget& window; // the strip window: parent of the menu and the hints, what closes
        StripView& view;
        Platform& platform;
        const Labels& labels;
        TickerState& state;
        const DataDirectories& dirs;
        AppBar& appBar;
        ScrollTimer& rowTimer;
        InterfaceLanguage& language;  // the options menu's "Language" submenu
        TickerDialogs& dialogs;       // settings, and the rebuild after a language switch
        ServerWindows& serverWindows; // about and archive dialog
        ArchiveChain& archive;        // back to live
        const ConfigApplier& config;  // tell-a-friend address, closing time, picture-cache version
        OfflineDisplays& offline;     // cache and demo on a manual refresh
        UsagePing& usagePing;         // the close ping
        Hooks hooks;
    };
    explicit DesktopComponents(Uses uses);
    ~DesktopComponents() override;

    StripInteraction& interaction() { return *m_interaction; }
    OptionsMenu& optionsMenu() { return *m_options; }
    TickerCommands& commands() { return *m_commands; }
    ShutdownSequence& shutdown() { return *m_shutdown; }
    HintWindow& hintWindow() { return *m_hint; }

    // The right button of the drop button, and "More >> Features": the options menu at the button.
    void openOptionsAtDropButton();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createInteraction();
    void createOptionsMenu();
    void createCommands();
    void createShutdown();
    void connectToolButtons();
    void showCountdown(const QString& text);

    Uses m_in;
    std::unique_ptr<StripInteraction> m_interaction;
    std::unique_ptr<OptionsMenu> m_options;
    std::unique_ptr<TickerCommands> m_commands;
    std::unique_ptr<ShutdownSequence> m_shutdown;
    std::unique_ptr<HintWindow> m_hint;
};

} // namespace zavnews
