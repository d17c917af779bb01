#pragma once

namespace zavnews {

class AppBarShell;
class ConnectivityCheck;
class Prompter;
class SettingsStore;
class Shell;
class SpecialFolders;

// The desktop services the ticker uses, behind interfaces so tests can replace each one.
struct Platform {
    SettingsStore& settings;
    SpecialFolders& folders;
    Prompter& prompter;
    Shell& shell;
    ConnectivityCheck& connectivity;
    AppBarShell& appBar;
};

} // namespace zavnews
