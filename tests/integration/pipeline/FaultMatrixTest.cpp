#include "OnlineTickerFixture.h"
#include "app/root/TickerWindow.h"
#include "app/strip/StripControls.h"
#include "lang/Labels.h"
#include "net/EncipheredFile.h"
#include "ticker/TickerPanel.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

const QString kConfig = u"/quarranews/live/config.xml"_s;
const QString kTitles = u"/quarranews/live/categories/titles.xml"_s;
const QString kNews = u"/quarranews/live/feeds/world.xml"_s;

// Time-outs of the matrix: short, so a stalled row ends in seconds.
constexpr int kReadTimeoutMs = 2000;
constexpr int kDeadlineMs = 3000;
constexpr qint64 kBodyCap = 64 * 1024;

QByteArray cachedFeed() {
    QByteArray xml = "<rss><channel><title>t</title>";
    for (int i = 0; i < 3; ++i)
        xml += "<item><title>Cached headline " + QByteArray::number(i) + "</title></item>";
    return xml + "</channel></rss>";
}

// What the strip shows at the end.
enum class Strip {
    CachedRow, // the cached headlines scroll
    LiveRow,   // the fetched headlines scroll
    Notice,    // no row; the category-not-found notice
};

// What became of the news cache.
enum class Cache {
    Kept,     // the same bytes as before
    Replaced, // a new file that deciphers to the fetched feed
};

struct FaultRow {
    const char* name;
    std::function<void(test::OnlineService&, SiteDefaults&)> fault;
    QString statusKey;
    QString displayState;
    Strip strip;
    Cache cache;
};

void PrintTo(const FaultRow& row, std::ostream* out) { *out << row.name; }

// A ticker that received news before (its cache holds three headlines) starts against the fixture
// service with one fault in it.
class FaultMatrix : public test::OnlineTickerFixture, public testing::WithParamInterface<FaultRow> {
public:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OnlineTickerFixture::SetUp());
        service.serveConfig({service.root()});
        fake.settings.machine.insert(u"Title"_s, u"World News"_s);
        fake.settings.machine.insert(u"XMLNewsFile"_s, u"world"_s);
        cachePath = storeCachedNews(u"world"_s, cachedFeed());
        ASSERT_FALSE(cachePath.isEmpty());
        cacheBefore = fileBytes(cachePath);
        downloads.readTimeoutMs = kReadTimeoutMs;
        downloads.connectTimeoutMs = kReadTimeoutMs;
        downloads.maxBodyBytes = kBodyCap;
        downloads.transferDeadlineMs = kDeadlineMs;
    }

    QString cachePath;
    QByteArray cacheBefore;
};

TEST_P(FaultMatrix, endsInAKnownStateWithTheCacheWholeAndNoWorkerRunning) {
    const FaultRow& row = GetParam();
    row.fault(service, site);
    auto ticker = start();
    const TickerState& s = ticker->state();
    // Every row ends within a few time-outs.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return s.displayState == row.displayState && ticker->threads().count() == 0; }, 20000))
        << "display state " << s.displayState.toStdString() << ", " << ticker->threads().count() << " workers";
    QTest::qWait(50); // nothing late changes it

    EXPECT_EQ(s.displayState, row.displayState);
    EXPECT_EQ(s.statusKey, row.statusKey);
    EXPECT_EQ(ticker->threads().count(), 0);

    StripControls& strip = ticker->strip();
    switch (row.strip) {
    case Strip::CachedRow:
    case Strip::LiveRow:
        EXPECT_TRUE(strip.rowPanel->isVisibleTo(ticker.get()));
        EXPECT_TRUE(ticker->m_rowTimer.isActive());
        EXPECT_GT(strip.rowPanel->rowWidth(), 0);
        ASSERT_GT(s.news.newsCount, 0);
        EXPECT_TRUE(s.news.newsItems.first().title.startsWith(row.strip == Strip::CachedRow ? u"Cached"_s : u"World"_s))
            << s.news.newsItems.first().title.toStdString();
        break;
    case Strip::Notice:
        EXPECT_FALSE(strip.rowPanel->isVisibleTo(ticker.get()));
        EXPECT_FALSE(strip.progressPanel->isVisibleTo(ticker.get())) << "the progress panel is gone";
        EXPECT_TRUE(strip.invalidAddressLabel->isVisibleTo(ticker.get()));
        EXPECT_EQ(strip.invalidAddressLabel->text(), ticker->labels().text(u"cat-url-not-found"_s));
        break;
    }

    const std::optional<QByteArray> cached = EncipheredFile::read(crypt, cachePath);
    ASSERT_TRUE(cached.has_value()) << "the cache is whole and deciphers";
    switch (row.cache) {
    case Cache::Kept: EXPECT_EQ(fileBytes(cachePath), cacheBefore); break;
    case Cache::Replaced: EXPECT_EQ(*cached, test::OnlineService::newsFeed(4, u"World"_s)); break;
    }
}

const QString kServerDownShowsCache = u"Server UnAvailable Displaying Cache"_s;
const QString kNoStatus; // the category notice clears the status hint

// Faults of the configuration pass the server over and show the cache; faults of the news feed
// show the category's notice and keep the cache; a missing title file leaves the caption to the
// configuration and the strip runs.
const FaultRow kRows[] = {
    {"refused",
     [](test::OnlineService&, SiteDefaults& site) { site.primaryServer = test::OnlineTickerFixture::kDeadServer; },
     kServerDownShowsCache, u"Displaying_Cache"_s, Strip::CachedRow, Cache::Kept},
    {"notFound", [](test::OnlineService& service, SiteDefaults&) { service.server().serve(kNews, "gone", 404); },
     kNoStatus, u"Category_Not_Found"_s, Strip::Notice, Cache::Kept},
    {"serverError", [](test::OnlineService& service, SiteDefaults&) { service.server().serve(kConfig, "oops", 500); },
     kServerDownShowsCache, u"Displaying_Cache"_s, Strip::CachedRow, Cache::Kept},
    {"stallsMidBody",
     [](test::OnlineService& service, SiteDefaults&) {
         const QByteArray feed = test::OnlineService::newsFeed(4, u"World"_s);
         service.server().trickle(kNews, feed, int(feed.size() / 2), 60000);
     },
     kNoStatus, u"Category_Not_Found"_s, Strip::Notice, Cache::Kept},
    {"tricklesPastTheDeadline",
     [](test::OnlineService& service, SiteDefaults&) {
         // A byte well within the read time-out, for ever.
         service.server().trickle(kNews, QByteArray(100000, ' '), 1, kReadTimeoutMs / 4);
     },
     kNoStatus, u"Category_Not_Found"_s, Strip::Notice, Cache::Kept},
    {"redirectLoop", [](test::OnlineService& service, SiteDefaults&) { service.server().redirect(kNews, kNews); },
     kNoStatus, u"Category_Not_Found"_s, Strip::Notice, Cache::Kept},
    {"bodyPastTheSizeCap",
     [](test::OnlineService& service, SiteDefaults&) { service.server().serveGenerated(kNews, kBodyCap + 1, false); },
     kNoStatus, u"Category_Not_Found"_s, Strip::Notice, Cache::Kept},
    {"malformedXml",
     [](test::OnlineService& service, SiteDefaults&) {
         service.server().serve(kNews, "<rss><channel><item><title>World headline</title></item>");
     },
     kNoStatus, u"Category_Not_Found"_s, Strip::Notice, Cache::Kept},
    {"bytesInvalidInTheDeclaredEncoding",
     [](test::OnlineService& service, SiteDefaults&) {
         // 0x83 opens a two-byte character; 0x20 cannot end it.
         service.server().serve(kNews, "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><rss><channel><item>"
                                       "<title>World \x83\x20 headline</title></item></channel></rss>");
     },
     kNoStatus, u"Category_Not_Found"_s, Strip::Notice, Cache::Kept},
    {"configurationWithNoCategories",
     [](test::OnlineService& service, SiteDefaults&) {
         service.categoryItems.clear();
         service.serveConfig({service.root()});
     },
     kNoStatus, u"Category_Not_Found"_s, Strip::Notice, Cache::Kept},
    {"noCategoryHasAFeed",
     [](test::OnlineService& service, SiteDefaults&) {
         service.categoryItems = u"<item><caption>World</caption><label-file>no</label-file><tag>world</tag>"
                                 "<urlnews/><urladvt>no</urladvt></item>"_s;
         service.serveConfig({service.root()});
     },
     kNoStatus, u"Category_Not_Found"_s, Strip::Notice, Cache::Kept},
    {"titleFileNeverArrives",
     [](test::OnlineService& service, SiteDefaults&) { service.server().stall(kTitles, 60000); },
     u"Running online From Server"_s, u"SetupTicker_Completed"_s, Strip::LiveRow, Cache::Replaced},
};

INSTANTIATE_TEST_SUITE_P(Faults, FaultMatrix, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<FaultRow>& info) { return std::string(info.param.name); });

} // namespace
