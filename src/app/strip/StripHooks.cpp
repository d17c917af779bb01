/*
 * Turns the strip's window, shared state, timers and chains into two sets of callbacks, one for
 * the server windows and one for the archive chain. Each lambda captures its own copy of the Uses
 * bundle, whose members are references and std::function objects, so the hooks go on working after
 * the StripHooks object is destroyed as long as the referenced pieces live. The archive hooks stop
 * the live row and refresh, reset the chain and progress counts, then drive the archive downloads,
 * the progress panel and the notices.
 */
#include "StripHooks.h"

#include "StripControls.h"
#include "StripView.h"
#include "app/chains/CategoryChain.h"
#include "app/chains/Pipeline.h"
#include "core/DataDirectories.h"
#include "core/TickerState.h"
#include "desktop/AppBar.h"
#include "ticker/ScrollTimer.h"
#include "ticker/TickerPanel.h"

#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace zavnews {

ServerWindowsHooks StripHooks::serverWindows() const {
    ServerWindowsHooks hooks;
    hooks.dockedEdge = [in = m_in] { return in.appBar.dockedEdge(); };
    // The menu panel's rectangle in screen coordinates: its origin is mapped to global and its
    // size kept, so a panel at (10, 0) in a window at (200, 900) gives (210, 900) with the panel's
    // width and height.
    hooks.menuButtonRect = [in = m_in] {
        const QWidget* button = in.view.controls().menuPanel;
        return QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
    };
    // Pause and resume stop and start the same two check timers; resuming does not show the
    // progress panel again.
    hooks.pauseForUpdate = [in = m_in] {
        in.view.controls().progressPanel->hide();
        in.configCheckTimer.stop();
        in.connectionCheckTimer.stop();
    };
    hooks.resumeAfterUpdate = [in = m_in] {
        in.configCheckTimer.start();
        in.connectionCheckTimer.start();
    };
    hooks.closeForUpdate = m_in.closeForUpdate;
    hooks.showArchiveDay = m_in.showArchiveDay;
    return hooks;
}

ArchiveHooks StripHooks::archive() const {
    ArchiveHooks archive;
    // Clears newsRefreshDue along with stopping the timer, so a refresh already marked due is not
    // carried out once the archive shows; the drop button's tooltip is emptied.
    archive.stopShowing = [in = m_in] {
        in.newsRefreshTimer.stop();
        in.state.newsRefreshDue = false;
        in.rowTimer.stop();
        StripControls& strip = in.view.controls();
        strip.rowPanel->hide();
        strip.invalidAddressLabel->hide();
        strip.dropButton->setToolTip(QString());
    };
    archive.resetCycle = [in = m_in] {
        // A live feed or an earlier day landing now would build the wrong strip or menu.
        in.pipeline.dropChain();
        in.pipeline.progress().reset();
        in.categories.resetCycle();
    };
    archive.showChecking = [in = m_in](const QString&, const QString& countriesText) {
        in.view.controls().serverCountriesLabel->setText(countriesText);
        in.pipeline.progress().layoutProgressPanel();
    };
    // The expected count is raised before the download starts, so the progress panel counts this
    // download from the beginning.
    archive.startDownload = [in = m_in](const QString& url) {
        in.pipeline.progress().addExpected(1);
        in.pipeline.progress().setCheckingServer(in.state.archiveServerIndex);
        in.pipeline.startRegisteredDownload(DownloadRequest::stream(u"archiveconfig"_s, url, in.dirs.images));
    };
    archive.countFinished = [in = m_in] {
        in.pipeline.progress().countFinished();
        in.pipeline.progress().showProgress();
    };
    // The expected count grows by the number of addresses before the fetch starts; an empty list
    // adds nothing.
    archive.fetchTitleFiles = [in = m_in](const QStringList& addresses) {
        in.categories.setTitleFileAddresses(addresses);
        in.pipeline.progress().addExpected(int(addresses.size()));
        in.pipeline.progress().showProgress();
        in.categories.fetchCategoryTitleFiles();
    };
    // The text is set and the strip laid out before the status line is shown.
    archive.showNotice = [in = m_in](const QString& message) {
        StripControls& strip = in.view.controls();
        strip.progressPanel->hide();
        strip.invalidAddressLabel->setText(message);
        in.view.layoutStrip();
        strip.invalidAddressLabel->show();
    };
    // Only the server-failure lamp is lit; the green and red lamps go off.
    archive.showServerFailure = [in = m_in] {
        in.view.controls().progressPanel->hide();
        in.view.showLamps(false, false, true);
        in.categories.showArchiveUnavailableEntries();
    };
    archive.setStatus = [in = m_in](const QString& key) { in.view.setStatus(key); };
    archive.resetLive = [in = m_in] { in.pipeline.resetPipeline(); };
    archive.requestLiveConfig = [in = m_in] { in.pipeline.requestConfig(u"1"_s); };
    return archive;
}

} // namespace zavnews
