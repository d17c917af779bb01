/*
 * Turns the options menu's signals, the strip menu's tags and the tool buttons into actions on the
 * app bar, the settings store and the owner's hook functions. The constructor wires the options
 * menu to the app bar and to this object's handlers, and keeps the menu's check marks following
 * the app bar's mode and docking. The hook closing() marks a close under way: from then on a close
 * request through the options menu or the strip menu ends the window without asking again, while
 * refresh, the close button and the other strip commands do nothing. The two toggles flip the
 * menu's check mark, apply it, store the word in the user hive and pass it to the in-memory hook.
 */
#include "TickerCommands.h"

#include "ManualRefreshRule.h"
#include "desktop/AppBar.h"
#include "desktop/OptionsMenu.h"
#include "lang/Labels.h"
#include "platform/Log.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"
#include "platform/Shell.h"

#include <QCoreApplication>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {
// Appended to helpDir() with no separator added, so helpDir() must end with one.
const QString kHelpPage = u"help-en.html"_s;
}

TickerCommands::TickerCommands(Uses uses, QObject* parent)
    : QObject(parent), m_settings(uses.settings), m_prompter(uses.prompter), m_shell(uses.shell), m_labels(uses.labels),
      m_appBar(uses.appBar), m_options(uses.options), m_hooks(std::move(uses.hooks)) {
    connect(&m_options, &OptionsMenu::autoHideToggleRequested, &m_appBar, &AppBar::toggleAutoHide);
    connect(&m_options, &OptionsMenu::alwaysOnTopRequested, this, &TickerCommands::alwaysOnTopClick);
    connect(&m_options, &OptionsMenu::soundAlertsRequested, this, &TickerCommands::soundAlertsClick);
    connect(&m_options, &OptionsMenu::dockedUpRequested, &m_appBar, &AppBar::dockTop);
    connect(&m_options, &OptionsMenu::dockedDownRequested, &m_appBar, &AppBar::dockBottom);
    connect(&m_options, &OptionsMenu::tellAFriendRequested, this, &TickerCommands::tellAFriendClick);
    connect(&m_options, &OptionsMenu::helpRequested, this, &TickerCommands::helpClick);
    connect(&m_options, &OptionsMenu::closeRequested, this, &TickerCommands::optionsClose);
    // From here on the menu's hide/show item and docked checks follow the app bar, whichever side
    // changed it.
    connect(&m_appBar, &AppBar::modeChanged, &m_options, &OptionsMenu::setAutoHideMode);
    connect(&m_appBar, &AppBar::docked, &m_options,
            [this] { m_options.setDockedChecks(m_appBar.dockedUpChecked(), m_appBar.dockedDownChecked()); });
}

void TickerCommands::applyStartupChoices(const QString& alwaysOnTop, bool alwaysOnTopChecked, bool soundChecked) {
    m_options.setDockedChecks(m_appBar.dockedUpChecked(), m_appBar.dockedDownChecked());
    // "yes" and "no" are applied; any other word leaves the strip as created, above the others.
    if (alwaysOnTop == u"yes"_s)
        m_appBar.setStaysOnTop(true);
    else if (alwaysOnTop == u"no"_s)
        m_appBar.setStaysOnTop(false);
    // Set from its own argument, not from alwaysOnTop, so the check can differ from the strip when
    // the stored word is neither "yes" nor "no".
    m_options.setAlwaysOnTopChecked(alwaysOnTopChecked);
    m_options.setAutoHideMode(m_appBar.appBarMode());
    m_options.setSoundChecked(soundChecked);
}

bool TickerCommands::confirmAndClose() {
    // A refusal changes nothing and returns false.
    if (!m_prompter.confirm(m_labels.text(u"want-to-close"_s))) {
        qCInfo(lcDesktop) << "close declined";
        return false;
    }
    m_hooks.closeWindow();
    return true;
}

void TickerCommands::optionsClose() {
    // Close again during the countdown: the user has confirmed already, the ticker ends now.
    if (m_hooks.closing()) {
        m_hooks.closeWindow();
        return;
    }
    // This hook may be empty, which counts as no notice open.
    if (m_hooks.updateWindowOpen && m_hooks.updateWindowOpen()) {
        qCInfo(lcDesktop) << "close ignored while the update notice is open";
        return;
    }
    confirmAndClose();
}

// Unlike optionsClose, a second click during the countdown does nothing, and the update notice is
// not checked.
void TickerCommands::onCloseClicked() {
    if (m_hooks.closing())
        return;
    confirmAndClose();
}

void TickerCommands::alwaysOnTopClick() {
    // The new value is the inverse of the menu's check mark, so the menu leads: a checked item
    // becomes unchecked, the strip leaves the top and "no" is stored.
    const bool onTop = !m_options.checks().alwaysOnTop;
    m_options.setAlwaysOnTopChecked(onTop);
    m_appBar.setStaysOnTop(onTop);
    const QString value = onTop ? u"yes"_s : u"no"_s;
    m_settings.write(Hive::User, u"AlwaysOnTop"_s, value);
    // The keep hooks are optional; an empty one is skipped.
    if (m_hooks.keepAlwaysOnTop)
        m_hooks.keepAlwaysOnTop(value);
}

void TickerCommands::soundAlertsClick() {
    const bool on = !m_options.checks().sound;
    m_options.setSoundChecked(on);
    const QString value = on ? u"on"_s : u"off"_s;
    m_settings.write(Hive::User, u"Sound"_s, value);
    if (m_hooks.keepSound)
        m_hooks.keepSound(value);
    qCInfo(lcDesktop) << "sound alerts" << value;
}

void TickerCommands::tellAFriendClick() {
    // A missing hook, a blank address or "no" in any case means none: " No " trims and lowers to
    // "no", and nothing opens.
    const QString address = m_hooks.tellAFriendAddress ? m_hooks.tellAFriendAddress().trimmed() : QString();
    if (address.isEmpty() || address.toLower() == u"no"_s) {
        qCInfo(lcDesktop) << "no tell-a-friend address configured";
        return;
    }
    const bool ok = m_shell.openServerAddress(address);
    qCInfo(lcDesktop) << "opening the tell-a-friend page" << address << (ok ? "" : "failed");
}

void TickerCommands::helpClick() {
    // No existence check here, unlike onHelpClicked; a failed open is only logged.
    QCoreApplication::processEvents();
    openHelpPage(m_hooks.helpDir() + kHelpPage);
}

void TickerCommands::onHelpClicked() {
    const QString page = m_hooks.helpDir() + kHelpPage;
    if (!QFileInfo::exists(page)) {
        qCInfo(lcDesktop) << "no help page at" << page;
        return;
    }
    QCoreApplication::processEvents();
    openHelpPage(page);
}

void TickerCommands::openHelpPage(const QString& page) {
    // Shipped with the ticker and copied into its own data folder: a file of ours, not an address.
    const bool ok = m_shell.openLocalFileWeMade(page);
    qCInfo(lcDesktop) << "opening the help page" << page << (ok ? "" : "failed");
}

// While closing, only the close tag acts, and without the question; every other tag is dropped.
void TickerCommands::runStripCommand(int tag) {
    if (m_hooks.closing()) {
        if (tag == kCloseTag)
            m_hooks.closeWindow();
        return;
    }
    switch (tag) {
    case kCloseTag: confirmAndClose(); break;
    case kArchivesTag:
        // The signal is sent only online; whoever listens opens the dialog.
        if (m_hooks.isOnline())
            Q_EMIT archivesRequested();
        else
            qCInfo(lcDesktop) << "archives are offered only online";
        break;
    case kBackToLiveTag: Q_EMIT backToLiveRequested(); break;
    case kMoreFeaturesTag: m_hooks.openOptionsAtDropButton(); break;
    default: qCWarning(lcDesktop) << "unknown strip menu command" << tag; break;
    }
}

void TickerCommands::onRefreshClicked() {
    if (m_hooks.closing())
        return;
    using ManualRefreshRule::Action;
    // The rule weighs the download panel, the machine hive's ConnectionEstablished value, the
    // online flag, offline mode and the display state; the hint and offline-mode steps run before
    // the chosen action.
    const ManualRefreshRule::Decision d =
        ManualRefreshRule::decide(m_hooks.downloadShown(), m_settings.read(Hive::Machine, u"ConnectionEstablished"_s),
                                  m_hooks.isOnline(), m_hooks.offlineMode(), m_hooks.displayState());
    if (d.hideHint)
        m_hooks.hideHint();
    if (d.leaveOfflineMode)
        m_hooks.leaveOfflineMode();
    qCInfo(lcDesktop) << "refresh:" << static_cast<int>(d.action);
    switch (d.action) {
    // Both offline cases switch to offline first, then show their content.
    case Action::OfflineCache:
        m_hooks.goOffline();
        m_hooks.showCache();
        break;
    case Action::OfflineDemo:
        m_hooks.goOffline();
        m_hooks.showDemo();
        break;
    case Action::ReloadNews: m_hooks.reloadNews(); break;
    case Action::RequestConfig: m_hooks.restartChain(); break;
    case Action::Nothing: break;
    }
}

void TickerCommands::onTimeClicked() {
    // The clock is offered only once clock.swf is in the images folder; imagesDir() must end with
    // a separator.
    if (!QFileInfo::exists(m_hooks.imagesDir() + u"clock.swf"_s)) {
        qCInfo(lcDesktop) << "no clock movie yet";
        return;
    }
    Q_EMIT clockRequested();
}

} // namespace zavnews
