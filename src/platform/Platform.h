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
};

} // namespace zavnews
