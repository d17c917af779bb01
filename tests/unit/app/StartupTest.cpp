/*
 * Starts whole tickers through ProcessEntry on a FakePlatform whose folders point at a temporary
 * install tree and data folder. It uses a fake instance guard and site servers aimed at port 9 on
 * 127.0.0.1. Each start shows the window and flushes posted events, so the start-up run by the
 * first activation has finished before anything is checked. A message handler collects log lines
 * into g_log, with zavnews info messages switched on, so tests can check what start-up logged. The
 * scenarios range from a second copy and folder fallbacks to offline and online starts, the
 * installation marker, docking and an unwritable settings file.
 */
#include "FakeInstanceGuard.h"
#include "FakePlatform.h"
#include "InstallTree.h"
#include "app/chains/TickerEvents.h"
#include "app/root/ProcessEntry.h"
#include "app/root/TickerWindow.h"
#include "app/strip/StripControls.h"
#include "platform/IniSettingsStore.h"
#include "platform/LockFileInstanceGuard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

// A server on 127.0.0.1 that takes connections into its backlog and never answers: a request to it
// stays under way for as long as a test looks, however slow the machine.
class SilentServer {
public:
    // Binding to port 0 on loopback lets the system choose a free port, which getsockname then
    // reads back.
    SilentServer() {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // listen queues connections, but nothing ever accepts them or replies, so a request stays
        // pending. On any failure m_port stays 0 and listening() reports false.
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(m_fd, 8) != 0 ||
            ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
    }
    ~SilentServer() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // Copying is removed because two copies would both close the same descriptor.
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    QString base() const { return u"http://127.0.0.1:%1/"_s.arg(m_port); }
    bool listening() const { return m_port != 0; }

private:
    int m_fd = -1;
    int m_port = 0;
};

// qInstallMessageHandler takes a plain function with no context, so the lines go to a global that
// SetUp clears.
QStringList g_log;

void captureLog(QtMsgType, const QMessageLogContext&, const QString& message) { g_log << message; }

class Startup : public testing::Test {
protected:
    // The installation marker is in place by default. The site's primary server and both probe
    // targets point at port 9 on loopback, and webAddress feeds the reinstall message.
    void SetUp() override {
        fake.folders.exeDir = install.binDir();
        fake.folders.appData = data.path();
        markInstalled(true);
        site = SiteDefaults::builtIn();
        site.primaryServer = u"http://127.0.0.1:9/one/"_s;
        site.probeTarget1 = u"http://127.0.0.1:9/probe/"_s;
        site.probeTarget2 = u"http://127.0.0.1:9/probe2/"_s;
        site.webAddress = u"https://zavnews.test/"_s;
        g_log.clear();
        // The previous handler is saved here and restored in TearDown along with the filter rules,
        // so the capture never outlives a test.
        QLoggingCategory::setFilterRules(u"zavnews.*.info=true"_s);
        m_previousHandler = qInstallMessageHandler(captureLog);
    }
    void TearDown() override {
        qInstallMessageHandler(m_previousHandler);
        QLoggingCategory::setFilterRules(QString());
    }

    void markInstalled(bool installed) { ASSERT_TRUE(install.markInstalled(installed)); }

    // Starts a ticker as the process entry does and lets its first activation run.
    std::unique_ptr<TickerWindow> start() { return start(fake.platform()); }
    // entry.start() returns null when no window is made, as for a second copy. Only a real ticker
    // is shown and has its posted activation delivered.
    std::unique_ptr<TickerWindow> start(Platform platform) {
        ProcessEntry entry(platform, guard, site);
        std::unique_ptr<TickerWindow> ticker = entry.start();
        if (ticker) {
            ticker->show();
            QCoreApplication::sendPostedEvents();
        }
        return ticker;
    }

    // Matches any captured line that contains the text anywhere.
    bool logged(const QString& text) const {
        return std::any_of(g_log.cbegin(), g_log.cend(), [&](const QString& line) { return line.contains(text); });
    }

    test::InstallTree install;
    QTemporaryDir data;
    test::FakePlatform fake;
    test::FakeInstanceGuard guard;
    SiteDefaults site;

private:
    QtMessageHandler m_previousHandler = nullptr;
};

} // namespace

// ZAVNEWS_DATA_DIR names a share folder holding a language list and a demo news file.
TEST_F(Startup, theShippedLanguageFilesArePlacedBeforeTheSplashReadsThem) {
    QTemporaryDir share;
    QDir().mkpath(share.path() + u"/languages"_s);
    QDir().mkpath(share.path() + u"/demo"_s);
    for (const QString& name : {u"/languages/list"_s, u"/demo/demonews"_s}) {
        QFile file(share.path() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    qputenv("ZAVNEWS_DATA_DIR", share.path().toLocal8Bit());
    ProcessEntry entry(fake.platform(), guard, site);
    const bool begun = entry.begin();
    // The variable is removed before the assertion, so a failed begin cannot leave it set for
    // later tests.
    qunsetenv("ZAVNEWS_DATA_DIR");
    ASSERT_TRUE(begun);
    // begin() copies the languages into the per-machine tree under "Quarra News" before the splash
    // needs them.
    EXPECT_EQ(entry.languagesDir(), data.path() + u"/Quarra News/languages/"_s);
    EXPECT_TRUE(QFile::exists(entry.languagesDir() + u"list"_s));
    // The rest of the data tree is the start-up's, once the ticker runs.
    EXPECT_FALSE(QFile::exists(data.path() + u"/Quarra News/demo/demonews"_s));
    EXPECT_EQ(entry.welcomePicturePath(), data.path() + u"/Quarra News/data/images/welcome-image.jpg"_s);
}

// A second copy shows the stored user text and makes no window.
TEST_F(Startup, aSecondCopyShowsTheStoredTextAndMakesNoWindow) {
    fake.settings.user.insert(u"MsgAlreadyRunning"_s, u"الشريط يعمل"_s);
    guard.otherCopyRuns = true;
    EXPECT_EQ(start(), nullptr);
    EXPECT_EQ(fake.prompter.informed, QStringList{u"الشريط يعمل"_s});
    // GlobalDirectory is never written, so the second-copy check comes before the data tree is set
    // up.
    EXPECT_FALSE(fake.settings.machine.contains(u"GlobalDirectory"_s));
}

// A missing or all-blank stored text falls back to the built-in English message.
TEST_F(Startup, aSecondCopyDuringTheFirstRunShowsTheBuiltInText) {
    guard.otherCopyRuns = true;
    // Never written (no language loaded yet), or written blank by a language file without the text.
    for (const QString& stored : {QString(), u"  "_s}) {
        fake.prompter.informed.clear();
        if (stored.isNull())
            fake.settings.user.remove(u"MsgAlreadyRunning"_s);
        else
            fake.settings.user.insert(u"MsgAlreadyRunning"_s, stored);
        EXPECT_EQ(start(), nullptr);
        EXPECT_EQ(fake.prompter.informed, QStringList{u"QuarraNews already running"_s});
    }
}

// On one path, only the first of two guards acquires the lock.
TEST_F(Startup, theLockFileAdmitsOneCopyAtATime) {
    const QString path = QDir::tempPath() + u"/zavnews-guard-test.lock"_s;
    QFile::remove(path);
    {
        LockFileInstanceGuard first(path);
        LockFileInstanceGuard second(path);
        EXPECT_TRUE(first.tryAcquire());
        EXPECT_FALSE(second.tryAcquire());
    }
    // Both earlier guards have been destroyed, so a new guard acquires again. Destruction releases
    // the lock.
    LockFileInstanceGuard later(path);
    EXPECT_TRUE(later.tryAcquire());
}

// The first start stores GlobalDirectory and the AppInstalled key, marks ConnectionEstablished
// "No", creates the folders, and writes the user and server defaults.
TEST_F(Startup, firstStartBuildsTheDataTreeAndASecondStartKeepsTheFolder) {
    auto ticker = start();
    ASSERT_TRUE(ticker);
    EXPECT_EQ(fake.settings.machine.value(u"GlobalDirectory"_s), data.path());
    EXPECT_TRUE(fake.settings.machineKeys.contains(u"AppInstalled"_s));
    EXPECT_EQ(fake.settings.machine.value(u"ConnectionEstablished"_s), u"No"_s);
    for (const char* sub : {"data/images", "data/cache/news", "data/cache/ads", "help", "languages"})
        EXPECT_TRUE(QDir(data.path() + u"/Quarra News/"_s + QString::fromLatin1(sub)).exists()) << sub;
    EXPECT_EQ(ticker->dirs().newsCache, data.path() + u"/Quarra News/data/cache/news/"_s);
    EXPECT_EQ(fake.settings.user.value(u"FontName"_s), u"Times New Roman"_s);
    EXPECT_EQ(fake.settings.machine.value(u"Server1"_s), site.primaryServer);
    ticker.reset();

    // On a second start with another appData folder and a blank ConnectionEstablished, the stored
    // folder is kept and the marker is not written again.
    fake.folders.appData = u"/elsewhere"_s;
    fake.settings.machine.insert(u"ConnectionEstablished"_s, QString());
    ticker = start();
    EXPECT_EQ(fake.settings.machine.value(u"GlobalDirectory"_s), data.path());
    EXPECT_TRUE(fake.settings.machine.value(u"ConnectionEstablished"_s).isEmpty()) << "only the first start marks it";
}

// With no all-users folder, the first fallback in the list becomes GlobalDirectory.
TEST_F(Startup, noAllUsersFolderFallsBackToAnExistingOne) {
    fake.folders.appData.clear();
    fake.folders.fallbacks = {data.path() + u"/fallback"_s};
    auto ticker = start();
    EXPECT_EQ(fake.settings.machine.value(u"GlobalDirectory"_s), data.path() + u"/fallback"_s);
}

// A stored folder with "..", one that is missing, and one with a newline are each passed over for
// appData during this run.
TEST_F(Startup, aBrokenStoredFolderIsPassedOverForThisRunAndKept) {
    for (const QString& stored : {u"../../etc"_s, data.path() + u"/missing"_s, u"/srv/zav\nnews"_s}) {
        g_log.clear();
        fake.settings.machine.insert(u"GlobalDirectory"_s, stored);
        ProcessEntry entry(fake.platform(), guard, site);
        ASSERT_TRUE(entry.begin());
        EXPECT_EQ(entry.languagesDir(), data.path() + u"/Quarra News/languages/"_s);
        EXPECT_EQ(entry.welcomePicturePath(), data.path() + u"/Quarra News/data/images/welcome-image.jpg"_s);
        EXPECT_TRUE(QDir(data.path() + u"/Quarra News/data/cache/news"_s).exists());
        // The stored value is left as it was, and exactly one log line names GlobalDirectory.
        EXPECT_EQ(fake.settings.machine.value(u"GlobalDirectory"_s), stored);
        EXPECT_EQ(std::count_if(g_log.cbegin(), g_log.cend(),
                                [](const QString& line) { return line.contains(u"GlobalDirectory"_s); }),
                  1)
            << g_log.join(u'\n').toStdString();
        // The window uses the same folder.
        auto ticker = start();
        // The window's state and cache folders use the same substitute folder as begin() did.
        ASSERT_TRUE(ticker);
        EXPECT_EQ(ticker->state().globalDirectory, data.path());
        EXPECT_EQ(ticker->dirs().newsCache, data.path() + u"/Quarra News/data/cache/news/"_s);
    }
    // The missing stored folder is never created.
    EXPECT_FALSE(QDir(data.path() + u"/missing"_s).exists());
}

// An offline first start sets probeResult to 0, leaves the start ping "NotDone", shows only the
// offline lamp and sets display state "No_Cache", since no demo files exist here.
TEST_F(Startup, offlineFirstStartRecordsTheOfflineDecisionForTheDemo) {
    auto ticker = start();
    const TickerState& s = ticker->state();
    EXPECT_TRUE(s.startupDone);
    EXPECT_EQ(s.connectionStatus, u"NoConnection"_s);
    EXPECT_EQ(s.probeResult, 0);
    EXPECT_EQ(ticker->startPingState(), u"NotDone"_s);
    EXPECT_TRUE(s.modes.offline());
    EXPECT_EQ(s.displayState, u"No_Cache"_s) << "no demo files were installed here";
    EXPECT_TRUE(ticker->strip().offlineLamp->isVisibleTo(ticker.get()));
    EXPECT_FALSE(ticker->strip().onlineLamp->isVisibleTo(ticker.get()));
    EXPECT_FALSE(ticker->strip().invalidAddressLabel->isVisibleTo(ticker.get()));
    // The probe asks probeTarget1 first.
    EXPECT_EQ(fake.connectivity->checked().value(0), site.probeTarget1);
    // The fallback demo is shown through the cache entries.
    EXPECT_EQ(fake.settings.machine.value(u"Title"_s), u"Demo News"_s);
    // The demo is recorded through the cache entries Title and XMLNewsFile.
    EXPECT_EQ(fake.settings.machine.value(u"XMLNewsFile"_s), u"defaultnews"_s);
}

// When AppInstalled exists and ConnectionEstablished is blank, news was received before, so no
// demo entry is written and the status key reports that the cache is missing.
TEST_F(Startup, offlineStartAfterNewsWasReceivedRecordsTheCache) {
    fake.settings.machineKeys.insert(u"AppInstalled"_s);
    fake.settings.machine.insert(u"ConnectionEstablished"_s, QString());
    auto ticker = start();
    EXPECT_FALSE(fake.settings.machine.contains(u"XMLNewsFile"_s));
    EXPECT_EQ(ticker->state().statusKey, u"No Internet Cache Not Present"_s);
}

// ServerVersion keeps the stored Server1 from being reset to the site server.
TEST_F(Startup, onlineStartShowsTheGreenLampAndAsksServerOne) {
    fake.connectivity->online = true;
    fake.settings.machine.insert(u"ServerVersion"_s, u"3"_s);
    // The first request must still be under way when the test looks: a refused one may already
    // have moved the ticker on to the next server on a loaded machine.
    const SilentServer server;
    ASSERT_TRUE(server.listening());
    // Server1 points at the silent server, so the first request is still pending when the test
    // looks.
    fake.settings.machine.insert(u"Server1"_s, server.base() + u"news/"_s);
    fake.settings.machine.insert(u"PathToLiveDir"_s, u"feeds/live/"_s);
    auto ticker = start();
    const TickerState& s = ticker->state();
    EXPECT_EQ(s.connectionStatus, u"Connection"_s);
    EXPECT_EQ(s.probeResult, 1);
    EXPECT_FALSE(s.modes.offline());
    EXPECT_EQ(ticker->startPingState(), u"Done"_s);
    EXPECT_EQ(s.serverIndex, u"1"_s);
    // Base URLs are Server1 followed by a path: the stored PathToLiveDir for live, and the default
    // quarranews/redirect/ and quarranews/touch/ for the other two.
    EXPECT_EQ(s.liveBaseUrl, server.base() + u"news/feeds/live/"_s);
    EXPECT_EQ(s.redirectBaseUrl, server.base() + u"news/quarranews/redirect/"_s);
    EXPECT_EQ(s.touchBaseUrl, server.base() + u"news/quarranews/touch/"_s);
    EXPECT_TRUE(ticker->strip().onlineLamp->isVisibleTo(ticker.get()));
    EXPECT_FALSE(ticker->strip().offlineLamp->isVisibleTo(ticker.get()));
    EXPECT_EQ(ticker->strip().downloadMessageLabel->text(), u"Checking Server1"_s);
    // One download is expected, the request to Server1.
    EXPECT_EQ(ticker->pipeline().progress().expected(), 1);
}

// Without the marker, start-up stops before startupDone.
TEST_F(Startup, aMissingInstallationMarkerStopsWithTheReinstallMessage) {
    markInstalled(false);
    auto ticker = start();
    EXPECT_FALSE(ticker->state().startupDone);
    // The reinstall message ends with the site's webAddress.
    EXPECT_EQ(fake.prompter.informed, QStringList{u"QuarraNews uninstalled by other user on the same PC\n"
                                                  "Please reinstall the application from https://zavnews.test/"_s});
    // The stop closes the ticker the usual way: the countdown, then the end.
    EXPECT_EQ(ticker->state().closeState, u"Closed"_s);
    // Five ticks end the close countdown. The window is hidden, the clock timer stops, and no
    // start-up decision is logged.
    for (int second = 0; second < 5; ++second)
        ticker->desktop().shutdown().onCloseTimer();
    EXPECT_FALSE(ticker->isVisible());
    EXPECT_FALSE(ticker->m_clockTimer.isActive());
    EXPECT_FALSE(logged(u"start-up decision"_s));
}

// The marker lives with the shipped data (share/zavnews beside bin/, or $ZAVNEWS_DATA_DIR), never
// among the executables.
struct MarkerCase {
    const char* name;
    bool inShare;
    bool besideExecutable;
    // Says whether ZAVNEWS_DATA_DIR is set, and if so, whether the folder it names holds the
    // marker.
    enum { NoDataDirFromEnvironment, DataDirFromEnvironmentWithMarker, DataDirFromEnvironmentWithout } environment;
    bool runs;
};

// Gives googletest the case name to print in failure messages.
void PrintTo(const MarkerCase& c, std::ostream* out) { *out << c.name; }

class MarkerPlace : public Startup, public testing::WithParamInterface<MarkerCase> {};

// Once ZAVNEWS_DATA_DIR is set, only the folder it names counts: the last case fails even with
// markers in share and beside bin.
TEST_P(MarkerPlace, decidesWhetherTheTickerRuns) {
    const MarkerCase& c = GetParam();
    markInstalled(c.inShare);
    if (c.besideExecutable) {
        QFile marker(install.binDir() + u"/unins000.dat"_s);
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    }
    QTemporaryDir otherShare;
    // The variable is set only for the environment cases and removed right after the start.
    if (c.environment != MarkerCase::NoDataDirFromEnvironment) {
        if (c.environment == MarkerCase::DataDirFromEnvironmentWithMarker) {
            QFile marker(otherShare.filePath(u"unins000.dat"_s));
            ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        }
        qputenv("ZAVNEWS_DATA_DIR", otherShare.path().toLocal8Bit());
    }
    auto ticker = start();
    qunsetenv("ZAVNEWS_DATA_DIR");
    EXPECT_EQ(ticker->state().startupDone, c.runs);
    EXPECT_EQ(logged(u"installation marker unins000.dat is missing; stopping"_s), !c.runs);
}

// Each case's name becomes the suffix of its test name.
INSTANTIATE_TEST_SUITE_P(
    Startup, MarkerPlace,
    testing::Values(MarkerCase{"withTheShippedData", true, false, MarkerCase::NoDataDirFromEnvironment, true},
                    MarkerCase{"onlyBesideTheExecutable", false, true, MarkerCase::NoDataDirFromEnvironment, false},
                    MarkerCase{"inTheDataFolderTheEnvironmentNames", false, false,
                               MarkerCase::DataDirFromEnvironmentWithMarker, true},
                    MarkerCase{"notInTheDataFolderTheEnvironmentNames", true, true,
                               MarkerCase::DataDirFromEnvironmentWithout, false}),
    [](const testing::TestParamInfo<MarkerCase>& info) { return std::string(info.param.name); });

// A direct onActivated call and a WindowActivate event run no second start-up.
TEST_F(Startup, laterActivationsDoNotRunTheStartUpAgain) {
    auto ticker = start();
    ticker->onActivated();
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(ticker.get(), &activate);
    QCoreApplication::sendPostedEvents();
    // Exactly one start-up decision is logged, and no message is shown.
    EXPECT_EQ(g_log.filter(u"start-up decision"_s).size(), 1);
    EXPECT_EQ(fake.prompter.informed.size(), 0);
}

// On the fake 1280-wide screen the strip is 30 high at the top edge. The top edge is reserved and
// Docked is stored as "Up".
TEST_F(Startup, theStripIsDockedFullWidthAtTheStoredEdgeWithItsBorderColour) {
    fake.settings.machine.insert(u"BorderColor"_s, u"clRed"_s);
    auto ticker = start();
    EXPECT_EQ(ticker->geometry(), QRect(0, 0, 1280, 30));
    EXPECT_EQ(fake.appBar.reservedEdge, Edge::Top);
    EXPECT_EQ(fake.settings.user.value(u"Docked"_s), u"Up"_s);
    const QImage picture = ticker->grab().toImage();
    // The sampled pixels on the top, bottom and right edges are the stored red border.
    EXPECT_EQ(picture.pixelColor(600, 0), QColor(Qt::red));
    EXPECT_EQ(picture.pixelColor(600, 29), QColor(Qt::red));
    EXPECT_EQ(picture.pixelColor(1279, 15), QColor(Qt::red));
    EXPECT_EQ(ticker->strip().toolPanel->geometry().right(), 1279);
    ticker.reset();

    // Docked "Down" puts the strip at y 770, the bottom 30 rows of an 800-high screen.
    fake.settings.user.insert(u"Docked"_s, u"Down"_s);
    ticker = start();
    EXPECT_EQ(ticker->geometry(), QRect(0, 770, 1280, 30));
    EXPECT_EQ(fake.appBar.reservedEdge, Edge::Bottom);
}

// The stored largest font is read before the strip is placed: it takes its height from the start.
TEST_F(Startup, theStoredLargestFontDocksATallerStripAtEitherEdge) {
    fake.settings.machine.insert(u"BorderColor"_s, u"clRed"_s);
    fake.settings.user.insert(u"FontName"_s, u"DejaVu Sans"_s);
    fake.settings.user.insert(u"FontSize"_s, u"15"_s);
    for (const auto& [edge, expected] :
         {std::pair{u"Up"_s, QRect(0, 0, 1280, 36)}, std::pair{u"Down"_s, QRect(0, 764, 1280, 36)}}) {
        SCOPED_TRACE(edge.toStdString());
        fake.settings.user.insert(u"Docked"_s, edge);
        auto ticker = start();
        EXPECT_EQ(ticker->geometry(), expected);
        EXPECT_EQ(fake.appBar.reserved, expected);
        // The viewport and rows are 34 high, two less than the 36-pixel strip.
        EXPECT_EQ(ticker->strip().tickerViewport->height(), 34);
        EXPECT_EQ(ticker->strip().rowPanel->rowHeight(), 34);
        const QImage picture = ticker->grab().toImage();
        EXPECT_EQ(picture.pixelColor(600, 35), QColor(Qt::red)) << "the bottom border line closes the taller strip";
    }
}

// With the strip set to auto-hide and the prompt answered false, the reserved bar is 2 pixels
// thick and the auto-hide line shows.
TEST_F(Startup, anAutoHiddenStripAsksWhetherToShow) {
    fake.settings.user.insert(u"AppBarHideOrShow"_s, u"Hide"_s);
    fake.prompter.answers = {false};
    auto ticker = start();
    EXPECT_EQ(ticker->appBar().barThickness(), 2);
    EXPECT_TRUE(ticker->strip().autoHideLine->isVisibleTo(ticker.get()));
    ticker.reset();

    // Another program already auto-hides at that edge: the strip stays shown.
    fake.appBar.othersAutoHideAt = {Edge::Top};
    // When another program already auto-hides at the top, the bar keeps its full 30 pixels, "Show"
    // is stored, and the user is told why.
    fake.prompter.answers = {false};
    ticker = start();
    EXPECT_EQ(ticker->appBar().barThickness(), 30);
    EXPECT_EQ(fake.settings.user.value(u"AppBarHideOrShow"_s), u"Show"_s);
    EXPECT_EQ(
        fake.prompter.informed.last(),
        u"A toolbar is already hidden on this side of your screen\nYou can have only one auto-hide toolbar per side"_s);
}

// The settings file holds only BorderColor=clBlue, and saving it fails.
TEST_F(Startup, anUnwritableMachineHiveStillStartsOnDefaults) {
    const QString machineFile = data.path() + u"/settings.ini"_s;
    {
        QFile f(machineFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Settings]\nBorderColor=clBlue\n");
    }
    QDir().mkpath(machineFile + u".lock"_s); // every save of this hive fails
    IniSettingsStore store(machineFile, data.path() + u"/user.ini"_s, data.path() + u"/auto.desktop"_s,
                           u"/usr/bin/zavnews"_s, 100);
    Platform platform = fake.platform();
    // Builds a Platform from the fake parts with only the settings store replaced by a real
    // IniSettingsStore.
    Platform withRealStore{store,           platform.folders, platform.prompter, platform.shell, platform.connectivity,
                           platform.appBar, platform.sound,   platform.dialogs};
    // The ticker still finishes start-up. It reads the stored blue and keeps the defaults for the
    // live path and Server1 in memory.
    auto ticker = start(withRealStore);
    ASSERT_TRUE(ticker);
    EXPECT_TRUE(ticker->state().startupDone);
    EXPECT_EQ(ticker->state().machine.pathToLiveDir, u"quarranews/live/"_s);
    EXPECT_EQ(ticker->state().machine.borderColor, u"clBlue"_s);
    EXPECT_EQ(ticker->state().machine.servers[0], site.primaryServer);
    QFile f(machineFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is byte for byte what it was before the start.
    EXPECT_EQ(f.readAll(), QByteArray("[Settings]\nBorderColor=clBlue\n"));
    // The failed save is logged as a line containing "cannot be written".
    EXPECT_TRUE(logged(u"cannot be written"_s));
}
