#pragma once

namespace zavnews {

class TickerWindow;

// The one-time start-up that runs when the ticker window is first activated: installation check,
// data tree, settings with their defaults, docking, and the first online/offline decision.
class StartupHandler {
public:
    explicit StartupHandler(TickerWindow& window) : m_window(window) {}
    void run();
    bool installed() const;
    void notInstalledStop();

private:
    void prepareDataTree();
    void applySettings();
    void decideOnlineOrOffline();

    TickerWindow& m_window;
};

} // namespace zavnews
