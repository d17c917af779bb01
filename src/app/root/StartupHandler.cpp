#include "StartupHandler.h"

#include "app/commands/DesktopComponents.h"
#include "SettingsDefaults.h"
#include "ShippedData.h"
#include "app/strip/StripControls.h"
#include "TickerWindow.h"
#include "core/NewsService.h"
#include "net/ConnectivityProbe.h"
#include "platform/ConnectivityCheck.h"
#include "net/UsagePing.h"
#include "platform/Log.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"
#include "platform/DataFolders.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>

using namespace Qt::StringLiterals;

namespace zavnews {

void StartupHandler::run() {
    TickerState& s = m_window.state();
    if (s.startupDone)
        return;
    if (!installed()) {
        notInstalledStop();
        return;
    }
    SettingsStore& settings = m_window.platform().settings;
    if (!settings.keyExists(Hive::Machine, u"AppInstalled"_s)) {
        settings.createKey(Hive::Machine, u"AppInstalled"_s);
        settings.write(Hive::Machine, u"ConnectionEstablished"_s, u"No"_s);
        qCInfo(lcApp) << "first start on this machine";
    }
    s.startupDone = true;
    prepareDataTree();
    applySettings();
    decideOnlineOrOffline();
}

bool StartupHandler::installed() const {
    // The marker is data: it lives with the shipped data, not among the executables.
    return QFileInfo::exists(ShippedData::locate(m_window.platform().folders.executableDir()) + u"/unins000.dat"_s);
}

void StartupHandler::notInstalledStop() {
    qCWarning(lcApp) << "installation marker unins000.dat is missing; stopping";
    m_window.m_rowTimer.stop();
    for (QTimer* timer : {&m_window.m_newsRefreshTimer, &m_window.m_configRefreshTimer, &m_window.m_configCheckTimer, &m_window.m_connectionCheckTimer, &m_window.m_clockTimer})
        timer->stop();
    m_window.strip().rowPanel->hide();
    m_window.strip().invalidAddressLabel->hide();
    const Labels& labels = m_window.labels();
    m_window.platform().prompter.inform(labels.text(u"uninstall-by-other"_s) + u'\n' + labels.text(u"re-install"_s));
    m_window.desktop().shutdown().requestClose();
}

void StartupHandler::prepareDataTree() {
    m_window.setDirs(DataDirectories::fromGlobal(m_window.state().globalDirectory));
    const DataDirectories& dirs = m_window.dirs();
    dirs.create();
    ShippedData::placeMissing(ShippedData::locate(m_window.platform().folders.executableDir()), dirs);

    QPixmap refresh;
    if (refresh.load(m_window.platform().folders.executableDir() + u"/refresh.gif"_s))
        m_window.strip().progressIcon->setPixmap(refresh);

    m_window.showLamps(false, false, false);
    m_window.layoutStrip();
    m_window.strip().rowPanel->setLeft(1);
    m_window.strip().menuLabel->clear();
}

void StartupHandler::applySettings() {
    TickerState& s = m_window.state();
    SettingsStore& settings = m_window.platform().settings;
    s.machine = applyMachineDefaults(settings, m_window.site());
    m_window.setBorderColor(s.machine.borderColor);
    s.versionName = u"quarranews-final-1.0"_s;
    s.releaseDate = u"24-06-2009"_s;
    s.user = applyUserDefaults(settings);

    if (s.user.docked == u"Down"_s)
        m_window.appBar().dockBottom();
    else
        m_window.appBar().dockTop();

    // Stacking, and the check marks of the options menu.
    m_window.desktop().commands().applyStartupChoices(s.user.alwaysOnTop, s.user.alwaysOnTopChecked, s.user.soundChecked);

    m_window.showTime();
    QLabel* status = m_window.strip().invalidAddressLabel;
    const QString established = settings.read(Hive::Machine, u"ConnectionEstablished"_s);
    if (established == u"No"_s)
        status->setText(m_window.labels().text(u"connection-first-time"_s));
    else if (established.isEmpty())
        status->setText(m_window.labels().text(u"detect-internet"_s));
    m_window.layoutStrip();
    status->show();
    status->repaint();
}

void StartupHandler::decideOnlineOrOffline() {
    TickerState& s = m_window.state();
    s.serverIndex = u"1"_s;
    const QString server1 = s.machine.servers[0];
    s.liveBaseUrl = server1 + s.machine.pathToLiveDir;
    s.redirectBaseUrl = server1 + s.machine.pathToRedirect;
    s.touchBaseUrl = server1 + s.machine.pathToTouch;

    s.probeResult = ConnectivityProbe::startupCheck(*m_window.platform().connectivity, m_window.site().probeTarget1);
    s.connectionStatus = s.probeResult == 1 ? u"Connection"_s : u"NoConnection"_s;
    qCInfo(lcApp) << "start-up decision: connectionStatus ->" << s.connectionStatus;
    m_window.strip().invalidAddressLabel->hide();

    if (!NewsService::configured(s.machine.servers)) {
        // Nothing to ask of a server: no usage ping, no configuration, no server-failure display.
        qCInfo(lcApp) << "no news service is set up: the strip shows the user's own feeds";
        s.modes.newsServiceSet(false);
        s.liveBaseUrl.clear();
        s.redirectBaseUrl.clear();
        s.touchBaseUrl.clear();
        m_window.startOwnFeeds();
        if (s.connectionStatus == u"Connection"_s) {
            m_window.showLamps(true, false, false);
            s.offlineMode = false;
            s.modes.networkBack();
        } else {
            m_window.goOffline();
        }
        m_window.showCache();
        m_window.offerFeedsOnce();
        return;
    }

    if (s.connectionStatus == u"Connection"_s) {
        m_window.showLamps(true, false, false);
        s.offlineMode = false;
        s.modes.networkBack();
        m_window.usagePing().sendStartPage();
        m_window.pipeline().resetPipeline();
        m_window.requestConfig(u"1"_s);
        return;
    }
    // The start page stays owed until the ticker first gets online.
    m_window.goOffline();
    const QString established = m_window.platform().settings.read(Hive::Machine, u"ConnectionEstablished"_s);
    if (established.isEmpty())
        m_window.showCache();
    else if (established == u"No"_s)
        m_window.showDemo();
}

} // namespace zavnews
