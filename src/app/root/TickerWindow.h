#pragma once

#include "SiteDefaults.h"
#include "StartupHandler.h"
#include "app/chains/AdPictureQueue.h"
#include "app/chains/ArchiveChain.h"
#include "app/chains/AssetRefresher.h"
#include "app/chains/CategoryChain.h"
#include "app/chains/ConfigApplier.h"
#include "app/chains/DownloadDispatch.h"
#include "app/chains/OfflineDisplay.h"
#include "app/chains/OwnFeeds.h"
#include "app/chains/Pipeline.h"
#include "app/commands/CommandTarget.h"
#include "app/commands/DesktopComponents.h"
#include "app/dialogs/ServerWindows.h"
#include "app/dialogs/TickerDialogs.h"
#include "app/strip/StripHooks.h"
#include "app/strip/StripView.h"
#include "core/DataDirectories.h"
#include "core/PictureCache.h"
#include "core/TickerState.h"
#include "desktop/AppBar.h"
#include "lang/InterfaceLanguage.h"
#include "lang/Labels.h"
#include "lang/LanguageChoice.h"
#include "net/OneCrypt.h"
#include "net/ThreadList.h"
#include "platform/Platform.h"
#include "ticker/ScrollTimer.h"
#include "webfeeds/SubscriptionStore.h"

#include <QTimer>
#include <QWidget>

#include <memory>

namespace zavnews {

class ConnectivityProbe;
class NewsAlerts;
class TickerAccess;
struct ReadingSettings;

class ScrollEngine;
class StripControls;
class StripInteraction;
struct MoreServicesSection;
class StripPainter;
class TickerLayout;
class UsagePing;

// The ticker window: the strip itself, the holder of the shared run-time state and the place
// where the components are put together. The components do the work.
class TickerWindow : public QWidget, public StripView, public CommandTarget {
    Q_OBJECT
public:
    // The labels are loaded as the welcome splash found the language; without a choice the
    // built-in English texts are used.
    TickerWindow(Platform platform, SiteDefaults site, LanguageChoice language = {}, QWidget* parent = nullptr);
    ~TickerWindow() override;

    TickerState& state() { return m_state; }
    const Labels& labels() const { return m_labels; }
    InterfaceLanguage& language() { return m_language; }
    const DataDirectories& dirs() const { return m_dirs; }
    // Tests build a window without the start-up, which would lay out the data tree.
    void setDirs(const DataDirectories& dirs) { m_dirs = dirs; }
    StripControls& strip() { return *m_strip; }
    StripControls& controls() override { return *m_strip; }
    AppBar& appBar() { return m_appBar; }
    // The tray, menus, commands, hints and close; the ticker's own dialogs.
    DesktopComponents& desktop() { return *m_desktop; }
    TickerDialogs& dialogs() { return m_dialogs; }
    // The Headlines menu and the other ways in without a pointer.
    TickerAccess& access() { return *m_access; }
    // Flash news and alert headlines as desktop notifications; the mute words.
    NewsAlerts& alerts() { return *m_alerts; }
    // The user's motion, notification and word-list choices, at start and from the settings dialog.
    void applyReading(const ReadingSettings& settings);
    ThreadList& threads() { return m_threads; }
    Pipeline& pipeline() { return m_pipeline; }
    CategoryChain& categories() { return m_categories; }
    ConfigApplier& configApplier() { return m_config; }
    ServerWindows& serverWindows() { return m_serverWindows; }
    OfflineDisplays& offline() { return m_offline; }

    // "NotDone" while the start page of the usage ping is owed, "Done" once sent.
    QString startPingState() const;

    // Lays the fixed controls out for the current width.
    void layoutStrip() override;
    void setBorderColor(const QString& colorText) override;
    // Shows exactly the lamps asked for.
    void showLamps(bool green, bool red, bool serverFailure) override;
    // Records the switch to the offline display and stops what runs online.
    void goOffline();

    // The user's own feeds, kept fresh from the start-up on: the strip without a news service, a
    // choice of the strip menu beside one.
    OwnFeeds& ownFeeds() { return m_ownFeeds; }
    // The first run's offer to add feeds, when no service and no feed is set up; once.
    void offerFeedsOnce();

    // The shared words that say what the strip shows; every change is logged.
    void setDisplayMode(const QString& mode) override;
    void setDisplayState(const QString& state) override;
    // Sets statusKey and the status hint in the current language.
    void setStatus(const QString& statusKey) override;

    // The strip builders: live feeds, cached feeds, demo feeds; and re-lining after a font change.
    void buildLiveRow() override;
    void buildCachedRow() override;
    void buildDemoRow() override;
    void reflowRow();
    TickerLayout& tickerLayout() { return *m_layout; }

    // The painted surfaces: window background, strip background, borders (colour `BorderColor`).
    StripPainter& painter() { return *m_painter; }
    const PictureCache& pictures() const { return m_pictures; }
    void paintBorders();

    // Scrolling: the tick of m_rowTimer and the arrow and pause buttons.
    void onRowTimer();
    void onPauseClicked();
    // Stop and Play as commands from outside the strip; false while no row is shown.
    bool setPaused(bool paused) override;
    // The commands of a second start.
    void refresh() override;
    bool openHeadlines() override;
    void onForwardPressed();
    void onForwardReleased();
    void onBackPressed();
    void onBackReleased();

    // The pointer on and around the strip: the row's items, the pop-ups, the energy service.
    StripInteraction& interaction() { return m_desktop->interaction(); }
    // The click on the time label: the clock window.
    void onTimeClicked();

    // Handlers, public so tests can call them directly.
    void onActivated();
    void onClockTimer();
    // A termination signal or the end of the desktop session: clean up and end now.
    void closeNow();

    ScrollTimer m_rowTimer;
    QTimer m_configCheckTimer;
    QTimer m_connectionCheckTimer;
    QTimer m_clockTimer;
    QTimer m_newsRefreshTimer;
    QTimer m_configRefreshTimer;
    QTimer m_flashTimer;

Q_SIGNALS:
    // Every menu built from the labels builds itself again (passed on from the dialogs' switch).
    void languageChanged();
    // The settings window opened or closed: its menu entry is disabled while it is open.
    void settingsWindowChanged(bool open);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createTickerComponents();
    // After m_rowTimer's own handler is connected: the pointer looks again after each tick's move.
    void createDesktopComponents();
    void applyEnergySection(const MoreServicesSection& section);
    void hideEnergyService();
    // What the server windows and the archive ask of the strip; built before the components.
    StripHooks stripHooks();
    void updateRowClock();
    void showTime();
    // After a live layout: the news refresh clock, the category to come back to, the status, flash news.
    void liveLayoutBookkeeping();
    // The cache of the last live category, in this machine's data folders.
    FeedCache feedCache();
    // Shared by the scroll engine and the commands.
    void reloadNews();
    void restartChain();
    // A compulsory or accepted update: the ticker ends at once with closeReason "Update".
    void closeForUpdate();

    Platform m_platform;
    SiteDefaults m_site;
    TickerState m_state;
    Labels m_labels;
    DataDirectories m_dirs;
    std::unique_ptr<StripControls> m_strip;
    // The strip's decoded pictures, shared by the layout and the painter.
    PictureCache m_pictures;
    std::unique_ptr<StripPainter> m_painter;
    std::unique_ptr<TickerLayout> m_layout;
    std::unique_ptr<ScrollEngine> m_scroll;
    AppBar m_appBar;
    StartupHandler m_startup;
    OneCrypt m_crypt;
    InterfaceLanguage m_language;
    TickerDialogs m_dialogs{{m_platform, m_labels, m_state, m_language, *this, *this, m_categories,
                             [this] { reflowRow(); }, &m_ownFeeds, [this] { return m_ownFeeds.defaultNewsOffer(); }}};
    OfflineDisplay m_offline{{m_state, m_platform.settings, m_dirs, m_crypt, m_labels, *this, m_flashTimer,
                              m_newsRefreshTimer, [this] { m_categories.showFixedEntriesOnly(); },
                              [this] { hideEnergyService(); }, [this] { m_ownFeeds.show(); }}};
    OwnFeeds m_ownFeeds{{m_state, *this, m_platform.settings, m_dirs, SubscriptionStore::defaultPath(),
                         [this] { m_offline.showDemo(); }, &m_platform.prompter, &m_labels,
                         [this] { m_categories.leaveForOwnFeeds(); }, [this] { restartChain(); }}};
    Pipeline m_pipeline;
    ServerWindows m_serverWindows{m_platform, m_labels,     m_state,           m_dirs,
                                  *this,      m_flashTimer, m_site.webAddress, stripHooks().serverWindows()};
    ArchiveChain m_archive{m_state, m_platform.settings, stripHooks().archive()};
    DownloadDispatch m_dispatch{m_state, m_pipeline, m_categories, m_assets, m_adPictures, m_archive};
    AssetRefresher m_assets{m_state, m_platform.settings, m_dirs, m_pipeline};
    AdPictureQueue m_adPictures{m_state, m_dirs, m_pipeline, m_pipeline.progress(), *this};
    CategoryChain m_categories;
    ConfigApplier m_config{{m_state, m_platform.settings, m_dirs, m_site.userAgent, m_pipeline, m_assets, m_categories,
                            *this, m_offline, m_serverWindows.flashNews(), m_serverWindows.updateCheck(),
                            [this](const MoreServicesSection& section) { applyEnergySection(section); },
                            [this] {
                                m_dialogs.showDefaultNewsDialog();
                                m_ownFeeds.takeDefaultChoice();
                            }}};
    ThreadList m_threads;
    std::unique_ptr<ConnectivityProbe> m_probe;
    std::unique_ptr<UsagePing> m_usagePing;
    std::unique_ptr<DesktopComponents> m_desktop;
    std::unique_ptr<TickerAccess> m_access;
    std::unique_ptr<NewsAlerts> m_alerts;
};

} // namespace zavnews
