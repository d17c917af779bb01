/*
 * Builds the strip's desktop parts around the window: the interaction and its pop-ups, the options
 * menu, the command handler and the closing sequence. Each is given callbacks that read the shared
 * TickerState, the view, the dock bar and the platform services when they are called, not when
 * they are built. The constructor then adds the hint window, connects the tool buttons and puts
 * the tray icon in place. The order of creation matters: the commands take the options menu by
 * reference, and connectToolButtons needs the commands. Callbacks that name objects made later,
 * such as the closing sequence or the hint window, dereference them only when they run.
 */
#include "DesktopComponents.h"

#include "app/chains/ArchiveChain.h"
#include "app/chains/ConfigApplier.h"
#include "app/chains/OfflineDisplays.h"
#include "app/dialogs/ServerWindows.h"
#include "app/strip/StripControls.h"
#include "app/strip/StripIcons.h"
#include "app/strip/StripInteraction.h"
#include "app/strip/StripView.h"
#include "app/dialogs/TickerDialogs.h"
#include "core/DataDirectories.h"
#include "core/TickerState.h"
#include "desktop/AppBar.h"
#include "lang/InterfaceLanguage.h"
#include "lang/Labels.h"
#include "net/UsagePing.h"
#include "platform/Platform.h"
#include "platform/SettingsStore.h"
#include "platform/TrayIcon.h"
#include "windows/ServicePopups.h"
#include "windows/ClockWindow.h"
#include "windows/EnergyWindow.h"
#include "windows/ExpandedAdWindow.h"
#include "ticker/ScrollTimer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace zavnews {

// Options before commands, because TickerCommands keeps a reference to *m_options. Commands before
// connectToolButtons, whose connections need m_commands.
DesktopComponents::DesktopComponents(Uses uses) : m_in(std::move(uses)) {
    createInteraction();
    createOptionsMenu();
    createCommands();
    createShutdown();

    // The strip never takes the focus; its hints show all the same.
    m_in.window.setAttribute(Qt::WA_AlwaysShowToolTips);
    m_hint = std::make_unique<HintWindow>(&m_in.window);
    // The hint's side is set from the current dock edge and then follows every docked signal.
    m_hint->setDockedDown(m_in.appBar.dockedEdge() == u"Down"_s);
    connect(&m_in.appBar, &AppBar::docked, m_hint.get(),
            [this](const QString& edge) { m_hint->setDockedDown(edge == u"Down"_s); });

    connectToolButtons();
    // Platforms without a tray get no icon; the icon carries the options menu.
    if (m_in.platform.tray)
        m_in.platform.tray->add(StripIcons::productIcon(), u"QuarraNews"_s, m_options->menu());
}

DesktopComponents::~DesktopComponents() {
    // The icon goes before the menu it carries.
    if (m_in.platform.tray)
        m_in.platform.tray->remove();
}

// Each callback reads its value at call time, so a later dock edge, logo link or connection state
// is the one used.
void DesktopComponents::createInteraction() {
    StripInteraction::Uses uses{m_in.view.controls(),
                                m_in.window,
                                m_in.rowTimer,
                                m_in.state.news,
                                m_in.state.ads,
                                m_in.platform.shell,
                                [this] { return m_in.appBar.dockedEdge(); },
                                [this] { return m_in.dirs.images; },
                                [this] { return m_in.platform.settings.read(Hive::Machine, u"LogoLink"_s); },
                                [this] {
                                    // The energy download context is built afresh for each
                                    // download from the current state, with credentials scoped to
                                    // the service's own servers, as Pipeline does for its workers.
                                    const TickerState& state = m_in.state;
                                    EnergyDownloadContext context;
                                    context.online = state.isOnline();
                                    context.userAgent = state.userAgent;
                                    context.useProxy = state.machine.useProxy;
                                    context.proxy = ProxySettings{
                                        state.machine.proxyServerName, state.machine.proxyPort,
                                        state.machine.proxyUsername, state.machine.proxyPassword};
                                    context.imagesDir = m_in.dirs.images;
                                    context.credentials = CredentialScope::of(state.machine.servers);
                                    return context;
                                },
                                [this] { m_in.view.layoutStrip(); }};
    m_interaction = std::make_unique<StripInteraction>(std::move(uses));
    // The caption comes from the labels and is set again when the language changes.
    m_interaction->energy().energyButton->setToolTip(m_in.labels.text(u"ministry-of-energy"_s));
    m_interaction->energy().energyButton->setAccessibleName(m_in.labels.text(u"ministry-of-energy"_s));
    m_in.appBar.setDockedCallback([this](const QString& edge) { m_interaction->dockChanged(edge); });
    // An open pop-up of the strip keeps an auto-hidden strip grown.
    m_in.appBar.setOwnWindowOpenReader([this] {
        const ServicePopups& popups = m_interaction->popups();
        // A pop-up not created yet counts as closed.
        const auto open = [](const QWidget* w) { return w && w->isVisible(); };
        return open(popups.exp()) || open(popups.clock()) || open(popups.energy()) ||
               open(m_in.serverWindows.archiveDialog()) || m_in.dialogs.settingsWindowOpen();
    });
}

void DesktopComponents::createOptionsMenu() {
    m_options = std::make_unique<OptionsMenu>(m_in.labels, &m_in.window);
    m_options->build();
    // The language menu is filled into the submenu that build made, so it must come after build.
    m_in.language.buildLanguageMenu(m_options->languageMenu());
    connect(m_options.get(), &OptionsMenu::settingsRequested, &m_in.dialogs, &TickerDialogs::openSettings);
    connect(&m_in.dialogs, &TickerDialogs::settingsWindowChanged, m_options.get(),
            [this](bool open) { m_options->setCommandEnabled(OptionsCommand::Settings, !open); });
    // The captions in the new language; the check marks are the menu's own and stay.
    connect(&m_in.dialogs, &TickerDialogs::languageChanged, m_options.get(), [this] {
        m_interaction->energy().energyButton->setToolTip(m_in.labels.text(u"ministry-of-energy"_s));
        m_interaction->energy().energyButton->setAccessibleName(m_in.labels.text(u"ministry-of-energy"_s));
        // After the rebuild, the language menu is refilled and both commands are enabled again
        // from the windows open now, so the new menu matches them.
        m_options->build();
        m_in.language.buildLanguageMenu(m_options->languageMenu());
        m_options->setCommandEnabled(OptionsCommand::Settings, !m_in.dialogs.settingsWindowOpen());
        // About stays disabled for as long as an About window exists.
        m_options->setCommandEnabled(OptionsCommand::About, m_in.serverWindows.aboutWindow() == nullptr);
    });
    connect(m_options.get(), &OptionsMenu::aboutRequested, &m_in.serverWindows, &ServerWindows::openAbout);
    connect(&m_in.serverWindows, &ServerWindows::aboutOpenChanged, m_options.get(),
            [this](bool open) { m_options->setCommandEnabled(OptionsCommand::About, !open); });
}

void DesktopComponents::createCommands() {
    TickerState& state = m_in.state;
    CommandHooks hooks;
    // This is the same test as Pipeline::closing.
    hooks.closing = [&state] { return state.closeState == u"Closed"_s; };
    hooks.updateWindowOpen = [&state] { return state.modes.dialogUp(TickerModes::Dialog::Update); };
    // Confirmed: the closing sequence itself, not the window's close, which would ask again.
    hooks.closeWindow = [this] { m_shutdown->requestClose(); };
    hooks.isOnline = [&state] { return state.isOnline(); };
    // isVisibleTo asks whether the progress panel would show with the window, so the answer does
    // not depend on the window being visible at the moment.
    hooks.downloadShown = [this] {
        return m_in.view.controls().progressPanel->isVisibleTo(&m_in.window);
    };
    hooks.offlineMode = [&state] { return state.modes.offline(); };
    // Only the mode and the lamps change here; restarting the chain is the separate restartChain
    // hook.
    hooks.leaveOfflineMode = [this] {
        m_in.state.modes.networkBack();
        m_in.view.showLamps(true, false, false);
    };
    hooks.displayState = [&state] { return state.displayState; };
    // These three hooks are handed on from the caller unchanged.
    hooks.goOffline = m_in.hooks.goOffline;
    hooks.showCache = [this] { m_in.offline.showCache(); };
    hooks.showDemo = [this] { m_in.offline.showDemo(); };
    hooks.reloadNews = m_in.hooks.reloadNews;
    hooks.restartChain = m_in.hooks.restartChain;
    hooks.hideHint = [this] { m_hint->hideHint(); };
    hooks.helpDir = [this] { return m_in.dirs.help; };
    hooks.imagesDir = [this] { return m_in.dirs.images; };
    hooks.tellAFriendAddress = [this] { return m_in.config.named().tellAFriend; };
    hooks.keepSound = [&state](const QString& sound) { state.user.sound = sound; };
    hooks.keepAlwaysOnTop = [&state](const QString& onTop) { state.user.alwaysOnTop = onTop; };
    hooks.openOptionsAtDropButton = [this] { openOptionsAtDropButton(); };
    Platform& platform = m_in.platform;
    m_commands = std::make_unique<TickerCommands>(
        TickerCommands::Uses{platform.settings, platform.prompter, platform.shell, m_in.labels, m_in.appBar,
                             *m_options, std::move(hooks)});
    connect(m_commands.get(), &TickerCommands::archivesRequested, &m_in.serverWindows,
            &ServerWindows::openArchiveDialog);
    connect(m_commands.get(), &TickerCommands::backToLiveRequested, this,
            [this] { m_in.archive.backToLive(); });
    connect(m_commands.get(), &TickerCommands::clockRequested, this, [this] { m_interaction->clockClick(); });
}

void DesktopComponents::createShutdown() {
    ShutdownHooks closing;
    // The inputs are collected when the sequence asks for them, so they carry the configuration
    // and the connection as they are at closing time.
    closing.inputs = [this] {
        ShutdownInputs in;
        in.closeSeconds = m_in.config.named().closeSec;
        in.configuredDeleteCacheVersion = m_in.config.deleteCacheVersion();
        in.sound = m_in.state.user.sound;
        in.closingSoundPath = m_in.state.closingSoundPath;
        in.imagesDir = m_in.dirs.images;
        in.online = m_in.state.isOnline();
        return in;
    };
    closing.stopStrip = [this] {
        m_in.state.modes.closingBegan();
        m_in.rowTimer.stop();
        // A closing strip neither grows nor collapses any more.
        m_in.appBar.stopForClosing();
        m_options->setClosing(true);
    };
    closing.disableButtons = [this] {
        StripControls& strip = m_in.view.controls();
        // Only the drop panel, Refresh and Close are disabled here; the other buttons keep working
        // during the countdown.
        for (QWidget* w : {static_cast<QWidget*>(strip.dropPanel), static_cast<QWidget*>(strip.refreshButton),
                           static_cast<QWidget*>(strip.closeButton)})
            w->setEnabled(false);
    };
    closing.hidePanels = [this] {
        m_in.view.controls().rowPanel->hide();
        m_in.view.controls().progressPanel->hide();
    };
    closing.showCountdown = [this](const QString& text) { showCountdown(text); };
    closing.sendClosePing = [this] { m_in.usagePing.sendClosePage(); };
    closing.awaitClosePing = [this](int ms) { m_in.usagePing.waitForPings(ms); };
    closing.setDisplayState = [this](const QString& state) { m_in.view.setDisplayState(state); };
    // closeWindow goes through the window's close, while endApplication hides the window and
    // leaves the event loop with exit code 0.
    closing.closeWindow = [this] { m_in.window.close(); };
    closing.endApplication = [this] {
        m_in.window.hide();
        QCoreApplication::exit(0);
    };
    m_shutdown = std::make_unique<ShutdownSequence>(
        ShutdownSequence::Uses{m_in.state.closeState, m_in.state.closeReason, m_in.platform.settings,
                               m_in.platform.sound, m_in.labels, std::move(closing)});
}

void DesktopComponents::connectToolButtons() {
    StripControls& strip = m_in.view.controls();
    connect(strip.closeButton, &QToolButton::clicked, m_commands.get(), &TickerCommands::onCloseClicked);
    connect(strip.helpButton, &QToolButton::clicked, m_commands.get(), &TickerCommands::onHelpClicked);
    connect(strip.refreshButton, &QToolButton::clicked, m_commands.get(), &TickerCommands::onRefreshClicked);
    connect(strip.upButton, &QToolButton::clicked, &m_in.appBar, &AppBar::onUpClicked);
    connect(strip.downButton, &QToolButton::clicked, &m_in.appBar, &AppBar::onDownClicked);
    // A right-click on the drop button opens the options menu at the button, the same as the
    // command hook does.
    strip.dropButton->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(strip.dropButton, &QWidget::customContextMenuRequested, this,
            [this] { openOptionsAtDropButton(); });
    // The time label has no click signal, so its clicks come through eventFilter.
    strip.timeLabel->installEventFilter(this);
}

// The hint is hidden first so it does not cover the menu. The button's rectangle is taken in
// global coordinates, and the menu opens toward the side away from a strip docked at the bottom.
void DesktopComponents::openOptionsAtDropButton() {
    m_hint->hideHint();
    const QWidget* drop = m_in.view.controls().dropPanel;
    const QRect button(drop->mapToGlobal(QPoint(0, 0)), drop->size());
    m_options->popupAtButton(button, m_in.appBar.dockedEdge() == u"Down"_s);
}

// Shows the text centred across the window from y = 5, using the invalid-address label. For
// example, with a window 800 wide and a label hint 200 wide, the label is placed at x = 300, as
// tall as the window.
void DesktopComponents::showCountdown(const QString& text) {
    QLabel* label = m_in.view.controls().invalidAddressLabel;
    label->setText(text);
    const int labelWidth = label->sizeHint().width();
    label->setGeometry((m_in.window.width() - labelWidth) / 2, 5, labelWidth, m_in.window.height());
    label->show();
    label->raise();
}

// A mouse release on the time label runs the time command, but the event is still passed on and
// not consumed.
bool DesktopComponents::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_in.view.controls().timeLabel && event->type() == QEvent::MouseButtonRelease)
        m_commands->onTimeClicked();
    return QObject::eventFilter(watched, event);
}

} // namespace zavnews
