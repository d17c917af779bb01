// The archive chain on its own: the day's address, the fail-over, a suspended day, the
// unavailable status and the way back to live.
#include "app/chains/ArchiveChain.h"
#include "FakeSettingsStore.h"
#include "app/chains/TickerEvents.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zavnews {
namespace {

// Drives ArchiveChain directly through hooks that record each effect as a line of text, so tests
// compare the exact sequence of calls.
class ArchiveChainTest : public testing::Test {
protected:
    void SetUp() override {
        m_state.connectionStatus = u"Connection"_s;
        m_state.configFileName = u"config.xml"_s;
        // Five server slots: two usable, a third set to "no", a fourth set and a fifth empty; the
        // countries follow the same order, separated by $.
        m_state.machine.servers = {u"http://s1.example/"_s, u"http://s2.example/"_s, u"no"_s, u"http://s4.example/"_s,
                                   QString()};
        m_state.machine.serverCountries = u"Here$There$no$Far"_s;
        ArchiveHooks hooks;
        hooks.stopShowing = [this] { m_calls << u"stop"_s; };
        hooks.resetCycle = [this] { m_calls << u"reset"_s; };
        // Logged as "checking <index> <country>", e.g. "checking 1 Here" for the first server.
        hooks.showChecking = [this](const QString& index, const QString& country) {
            m_calls << u"checking "_s + index + u' ' + country;
        };
        hooks.startDownload = [this](const QString& url) { m_downloads << url; };
        hooks.countFinished = [this] { m_calls << u"finished"_s; };
        hooks.fetchTitleFiles = [this](const QStringList& addresses) { m_titleFiles = addresses; };
        hooks.showNotice = [this](const QString& message) { m_calls << u"notice "_s + message; };
        hooks.showServerFailure = [this] { m_calls << u"server failure"_s; };
        hooks.setStatus = [this](const QString& key) { m_calls << u"status "_s + key; };
        hooks.resetLive = [this] { m_calls << u"reset live"_s; };
        hooks.requestLiveConfig = [this] { m_calls << u"live config"_s; };
        m_chain = std::make_unique<ArchiveChain>(m_state, m_settings, std::move(hooks));
    }

    // Builds a configuration with 16 slots under <s>: slot 1 holds the service switch and its
    // message, slot 10 the label file list, and the rest are empty elements.
    static QByteArray dayConfig(const QByteArray& runService) {
        QByteArray slots;
        for (int i = 0; i < 16; ++i) {
            if (i == 1)
                slots += "<service><run-news-service>" + runService +
                         "</run-news-service><message>Closed today"
                         "</message></service>";
            else if (i == 10)
                slots += "<config-label-files><lang1>categories/titles-en.xml</lang1></config-label-files>";
            else
                slots += "<s" + QByteArray::number(i) + "/>";
        }
        return "<q><c><s>" + slots + "</s><categories/></c></q>";
    }

    TickerState m_state;
    test::FakeSettingsStore m_settings;
    QStringList m_calls;
    QStringList m_downloads;
    QStringList m_titleFiles;
    std::unique_ptr<ArchiveChain> m_chain;
};

TEST_F(ArchiveChainTest, ChosenDayAsksServerOneForItsConfigurationThenReadsItsTitleFiles) {
    m_state.archiveMode = u"Yes"_s;
    // The date appears as 2010-03-14 in the addresses and as 14-03-2010 in archiveDay.
    m_chain->showDay(QDate(2010, 3, 14));
    EXPECT_EQ(m_downloads, QStringList{u"http://s1.example/quarranews/backup/2010-03-14/live/config.xml"_s});
    EXPECT_EQ(m_state.feedSource, u"archive"_s);
    EXPECT_TRUE(m_state.archiveMode.isEmpty());
    EXPECT_EQ(m_state.archiveDay, u"14-03-2010"_s);
    EXPECT_EQ(m_state.archiveRedirectBaseUrl, u"http://s1.example/quarranews/backup-redirect/2010-03-14/redirect/"_s);
    EXPECT_EQ(m_calls, (QStringList{u"reset"_s, u"stop"_s, u"checking 1 Here"_s}));

    // A successful fetch whose switch says yes is reported ready, and the title file path is then
    // resolved against the same day's folder.
    EXPECT_EQ(m_chain->configArrived(true, dayConfig("yes")), WM_TICKER_ARCHIVE_CONFIG_READY);
    m_chain->readArchiveConfig();
    EXPECT_EQ(m_titleFiles,
              QStringList{u"http://s1.example/quarranews/backup/2010-03-14/live/categories/titles-en.xml"_s});
}

TEST_F(ArchiveChainTest, FailOverStopsAtAServerSetToNo) {
    m_chain->showDay(QDate(2010, 3, 14));
    // A failed fetch moves on to the next server, whose index is kept as text.
    EXPECT_EQ(m_chain->configArrived(false, {}), WM_TICKER_ARCHIVE_CONFIG_RETRY);
    EXPECT_EQ(m_state.archiveServerIndex, u"2"_s);
    m_chain->requestArchiveConfig(m_state.archiveServerIndex);
    EXPECT_EQ(m_downloads.last(), u"http://s2.example/quarranews/backup/2010-03-14/live/config.xml"_s);
    // Server 3 is "no": server 4 is never asked, although it is set.
    EXPECT_EQ(m_chain->configArrived(true, "<not xml"), WM_TICKER_ARCHIVE_SERVERS_DOWN);
    m_chain->archiveServerUnavailable();
    // Giving up puts archiveMode back to "Yes".
    EXPECT_EQ(m_state.archiveMode, u"Yes"_s);
    EXPECT_EQ(m_calls.mid(m_calls.size() - 2),
              (QStringList{u"server failure"_s, u"status Archive Server UnAvailable"_s}));
}

TEST_F(ArchiveChainTest, OfflineNothingMore) {
    // Offline, no day is fetched, and a failed result counts as finished.
    m_state.connectionStatus = u"NoConnection"_s;
    m_chain->showDay(QDate(2010, 3, 14));
    EXPECT_TRUE(m_downloads.isEmpty());
    EXPECT_EQ(m_chain->configArrived(false, {}), WM_TICKER_DOWNLOAD_DONE);
}

TEST_F(ArchiveChainTest, SuspendedDayStoresTheNoticeAndFetchesNothing) {
    m_chain->showDay(QDate(2010, 3, 14));
    // The switch is trimmed and matched without case, so " NO " suspends the day and is stored as
    // "no".
    ASSERT_EQ(m_chain->configArrived(true, dayConfig(" NO ")), WM_TICKER_ARCHIVE_CONFIG_READY);
    m_chain->readArchiveConfig();
    EXPECT_TRUE(m_titleFiles.isEmpty());
    EXPECT_EQ(m_settings.read(Hive::Machine, u"RunService"_s), u"no"_s);
    EXPECT_EQ(m_settings.read(Hive::Machine, u"Message"_s), u"Closed today"_s);
    EXPECT_EQ(m_calls.last(), u"notice Closed today"_s);
}

TEST_F(ArchiveChainTest, BackToLiveRequestsTheLiveConfiguration) {
    m_state.archiveMode = u"Yes"_s;
    // Leaving the archive clears archiveMode, then resets the live state before it asks for the
    // live configuration.
    m_chain->backToLive();
    EXPECT_TRUE(m_state.archiveMode.isEmpty());
    EXPECT_EQ(m_calls, (QStringList{u"reset live"_s, u"live config"_s}));
}

} // namespace
} // namespace zavnews
