#pragma once

#include <QString>

#include <functional>

class QTimer;

namespace zavnews {

class AppBar;
class Labels;
class OfflineDisplays;
class Pipeline;
class ScrollTimer;
class StripView;
struct DataDirectories;
struct Platform;
struct SiteDefaults;
struct TickerState;

// The one-time start-up that runs when the ticker window is first activated: installation check,
// data tree, settings with their defaults, docking, and the first online/offline decision.
class StartupHandler {
public:
    struct Uses {
        TickerState& state;
        Platform& platform;
        const Labels& labels;
        const SiteDefaults& site;
        DataDirectories& dirs; // laid out anew from the data folder in use
        StripView& view;
        AppBar& appBar;
        OfflineDisplays& offline;
        Pipeline& pipeline;
        // Stopped when the installation is gone.
        ScrollTimer& rowTimer;
        QTimer& newsRefreshTimer;
        QTimer& configRefreshTimer;
        QTimer& configCheckTimer;
        QTimer& connectionCheckTimer;
        QTimer& clockTimer;
        std::function<void()> showTime;
        std::function<void()> goOffline;
        std::function<void()> sendStartPage; // the usage ping's start page, when still owed
        std::function<void()> requestClose;  // the close sequence
        // Stacking, and the check marks of the options menu.
        std::function<void(const QString& alwaysOnTop, bool alwaysOnTopChecked, bool soundChecked)> applyStartupChoices;
        // The user's own feeds started, with or without a news service; without one, the first
        // run's offer to add some when there are none.
        std::function<void()> startOwnFeeds;
        std::function<void()> offerFeeds;
    };

    explicit StartupHandler(Uses uses) : m_uses(std::move(uses)) {}
    void run();
    bool installed() const;
    void notInstalledStop();

private:
    void prepareDataTree();
    void applySettings();
    void decideOnlineOrOffline();

    Uses m_uses;
};

} // namespace zavnews
