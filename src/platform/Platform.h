#pragma once

#include <memory>

namespace zavnews {

class AppBarShell;
class ConnectivityCheck;
class DialogRunner;
class Prompter;
class RowStage;
class SettingsStore;
class Shell;
class SoundPlayer;
class DataFolders;
class DesktopNotifier;
class DesktopPreferences;
class TrayIcon;

// The desktop services the ticker uses, behind interfaces so tests can replace each one.
struct Platform {
    SettingsStore& settings;
    DataFolders& folders;
    Prompter& prompter;
    Shell& shell;
    // Shared: a probe thread may still be inside a check when the window is gone.
    std::shared_ptr<ConnectivityCheck> connectivity;
    AppBarShell& appBar;
    SoundPlayer& sound;
    DialogRunner& dialogs;
    // Shows the scrolling row off the GUI thread; null where Qt scrolls it.
    RowStage* rowStage = nullptr;
    // The notification-area icon; null where there is none to manage (some tests).
    TrayIcon* tray = nullptr;
    // The desktop's notification bubbles; null where none are sent (most tests).
    DesktopNotifier* notifier = nullptr;
    // Reduced motion and do-not-disturb as the desktop says; null where it is never asked.
    DesktopPreferences* preferences = nullptr;
};

} // namespace zavnews
