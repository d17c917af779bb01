/*
 * Runs the one-time start-up of the ticker window through the references and callbacks in Uses.
 * run checks the installation marker and records a machine's first start. It then builds the data
 * tree, applies the settings with their defaults, and makes the first online/offline decision, in
 * that order. The decision needs the machine settings that applySettings stores in the shared
 * TickerState. Callbacks leave the scroll row, the pipeline and closing to their owners.
 */
#include "StartupHandler.h"

#include "SettingsDefaults.h"
#include "ShippedData.h"
#include "SiteDefaults.h"
#include "app/chains/OfflineDisplays.h"
#include "app/chains/Pipeline.h"
#include "app/strip/StripControls.h"
#include "app/strip/StripView.h"
#include "core/DataDirectories.h"
#include "core/NewsService.h"
#include "core/TickerState.h"
#include "desktop/AppBar.h"
#include "lang/Labels.h"
#include "net/ConnectivityProbe.h"
#include "platform/ConnectivityCheck.h"
#include "platform/DataFolders.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"
#include "ticker/ScrollTimer.h"
#include "ticker/TickerPanel.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace zavnews {

// A missing installation marker returns before startupDone is set. In that case notInstalledStop
// has already asked the window to close.
void StartupHandler::run() {
    TickerState& s = m_uses.state;
    if (s.startupDone)
        return;
    if (!installed()) {
        notInstalledStop();
        return;
    }
    SettingsStore& settings = m_uses.platform.settings;
    // Only a machine without the AppInstalled key gets ConnectionEstablished "No". Later that
    // value chooses the first-time status text and the offline demo.
    if (!settings.keyExists(Hive::Machine, u"AppInstalled"_s)) {
        settings.createKey(Hive::Machine, u"AppInstalled"_s);
        settings.write(Hive::Machine, u"ConnectionEstablished"_s, u"No"_s);
        qCInfo(lcApp) << "first start on this machine";
    }
    // Set before the three steps, so a second start-up request arriving while they run returns at
    // once.
    s.startupDone = true;
    prepareDataTree();
    applySettings();
    decideOnlineOrOffline();
}

// Looks for unins000.dat in the folder that ShippedData::locate returns, which is also the folder
// $ZAVNEWS_DATA_DIR can redirect.
bool StartupHandler::installed() const {
    // The marker is data: it lives with the shipped data, not among the executables.
    return QFileInfo::exists(ShippedData::locate(m_uses.platform.folders.executableDir()) + u"/unins000.dat"_s);
}

// Stops the row and every refresh and check timer, so nothing fires while the notice is up. It
// then hides the row and status, informs the user, and starts the close.
void StartupHandler::notInstalledStop() {
    qCWarning(lcApp) << "installation marker unins000.dat is missing; stopping";
    m_uses.rowTimer.stop();
    for (QTimer* timer : {&m_uses.newsRefreshTimer, &m_uses.configRefreshTimer, &m_uses.configCheckTimer,
                          &m_uses.connectionCheckTimer, &m_uses.clockTimer})
        timer->stop();
    m_uses.view.controls().rowPanel->hide();
    m_uses.view.controls().invalidAddressLabel->hide();
    const Labels& labels = m_uses.labels;
    m_uses.platform.prompter.inform(labels.text(u"uninstall-by-other"_s) + u'\n' + labels.text(u"re-install"_s));
    m_uses.requestClose();
}

void StartupHandler::prepareDataTree() {
    // Laid out again from the folder in use and created before the shipped files are copied, so
    // copyMissing finds its target folders.
    m_uses.dirs = DataDirectories::fromGlobal(m_uses.state.globalDirectory);
    const DataDirectories& dirs = m_uses.dirs;
    dirs.create();
    ShippedData::placeMissing(ShippedData::locate(m_uses.platform.folders.executableDir()), dirs);

    QPixmap refresh;
    // The progress icon is optional: a failed load leaves it as it was.
    if (refresh.load(m_uses.platform.folders.executableDir() + u"/refresh.gif"_s))
        m_uses.view.controls().progressIcon->setPixmap(refresh);

    // All three lamps stay off until decideOnlineOrOffline chooses one.
    m_uses.view.showLamps(false, false, false);
    m_uses.view.layoutStrip();
    m_uses.view.controls().rowPanel->setLeft(1);
    m_uses.view.controls().menuLabel->clear();
}

void StartupHandler::applySettings() {
    TickerState& s = m_uses.state;
    SettingsStore& settings = m_uses.platform.settings;
    s.machine = applyMachineDefaults(settings, m_uses.site);
    m_uses.view.setBorderColor(s.machine.borderColor);
    s.versionName = u"quarranews-final-1.0"_s;
    s.releaseDate = u"24-06-2009"_s;
    s.user = applyUserDefaults(settings);

    // Any value other than "Down", empty included, docks at the top.
    if (s.user.docked == u"Down"_s)
        m_uses.appBar.dockBottom();
    else
        m_uses.appBar.dockTop();

    // Stacking, and the check marks of the options menu.
    m_uses.applyStartupChoices(s.user.alwaysOnTop, s.user.alwaysOnTopChecked, s.user.soundChecked);

    m_uses.showTime();
    QLabel* status = m_uses.view.controls().invalidAddressLabel;
    // "No" gives the first-time text and an empty value the detect text. Any other value leaves
    // the label's text as it was, though the label is still shown.
    const QString established = settings.read(Hive::Machine, u"ConnectionEstablished"_s);
    if (established == u"No"_s)
        status->setText(m_uses.labels.text(u"connection-first-time"_s));
    else if (established.isEmpty())
        status->setText(m_uses.labels.text(u"detect-internet"_s));
    m_uses.view.layoutStrip();
    status->show();
    status->repaint();
}

void StartupHandler::decideOnlineOrOffline() {
    TickerState& s = m_uses.state;
    s.serverIndex = u"1"_s;
    const QString server1 = s.machine.servers[0];
    s.liveBaseUrl = server1 + s.machine.pathToLiveDir;
    s.redirectBaseUrl = server1 + s.machine.pathToRedirect;
    s.touchBaseUrl = server1 + s.machine.pathToTouch;

    s.probeResult = ConnectivityProbe::startupCheck(*m_uses.platform.connectivity, m_uses.site.probeTarget1);
    // Only a probe result of 1 counts as a connection.
    s.connectionStatus = s.probeResult == 1 ? u"Connection"_s : u"NoConnection"_s;
    qCInfo(lcApp) << "start-up decision: connectionStatus ->" << s.connectionStatus;
    m_uses.view.controls().invalidAddressLabel->hide();

    // The base URLs are cleared, so the pipeline has no server to ask. Own feeds still start, and
    // the cache and the feed offer follow whether online or not.
    if (!NewsService::configured(s.machine.servers)) {
        // Nothing to ask of a server: no usage ping, no configuration, no server-failure display.
        qCInfo(lcApp) << "no news service is set up: the strip shows the user's own feeds";
        s.modes.newsServiceSet(false);
        s.liveBaseUrl.clear();
        s.redirectBaseUrl.clear();
        s.touchBaseUrl.clear();
        m_uses.startOwnFeeds();
        if (s.connectionStatus == u"Connection"_s) {
            m_uses.view.showLamps(true, false, false);
            s.modes.networkBack();
        } else {
            m_uses.goOffline();
        }
        m_uses.offline.showCache();
        m_uses.offerFeeds();
        return;
    }

    // Beside the service: the feeds' copies show offline too once the user chose them.
    m_uses.startOwnFeeds();
    // Online with a service: the start page is sent, then the pipeline starts again from
    // configuration request "1".
    if (s.connectionStatus == u"Connection"_s) {
        m_uses.view.showLamps(true, false, false);
        s.modes.networkBack();
        m_uses.sendStartPage();
        m_uses.pipeline.resetPipeline();
        m_uses.pipeline.requestConfig(u"1"_s);
        return;
    }
    // The start page stays owed until the ticker first gets online.
    m_uses.goOffline();
    const QString established = m_uses.platform.settings.read(Hive::Machine, u"ConnectionEstablished"_s);
    if (established.isEmpty())
        m_uses.offline.showCache();
    else if (established == u"No"_s)
        m_uses.offline.showDemo();
}

} // namespace zavnews
