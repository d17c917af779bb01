#include "FixtureServer.h"

#include "net/TouchPages.h"
#include "net/UsagePing.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

TEST(TouchPages, NameTheRunningTime) {
    const struct {
        int touchCount;
        QString page;
    } cases[] = {
        {1, u"tch-000-00-15.html"_s},               // 15 minutes
        {4, u"tch-000-01-00.html"_s},               // 1 hour
        {96, u"tch-001-00-00.html"_s},              // 24 hours
        {103, u"tch-001-01-45.html"_s},             // 25 hours 45 minutes
        {96 * 1000 + 95, u"tch-1000-23-45.html"_s}, // past three digits of days
    };
    for (const auto& c : cases)
        EXPECT_EQ(TouchPages::touchPageName(c.touchCount), c.page) << c.touchCount;
}

class UsagePingTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_server.start());
        m_context.connectionStatus = u"Connection"_s;
        m_context.userAgent = u"ZavnewsTest"_s;
        m_context.useProxy = u"no"_s;
        m_context.touchBaseUrl = m_server.url(u"/quarranews/touch/"_s);
    }
    QStringList pathsSeen() const {
        QStringList paths;
        for (const test::RecordedRequest& r : m_server.requests())
            paths << QString::fromUtf8(r.path).section(u'/', -1);
        return paths;
    }

    test::FixtureServer m_server;
    TouchContext m_context;
};

TEST_F(UsagePingTest, StartPeriodicAndClosePages) {
    UsagePing ping([this] { return m_context; });
    EXPECT_TRUE(ping.touchTimer().isActive());
    EXPECT_EQ(ping.touchTimer().interval(), 900000);

    // An offline start owes the start page; the count keeps running while offline.
    m_context.connectionStatus = u"NoConnection"_s;
    ping.sendStartPage();
    ping.onTouchTimer();
    EXPECT_EQ(ping.startPingState(), u"NotDone"_s);
    EXPECT_EQ(ping.touchCount(), 1);

    m_context.connectionStatus = u"Connection"_s;
    ping.sendStartPage();
    ping.sendStartPage(); // once per run
    EXPECT_EQ(ping.startPingState(), u"Done"_s);
    ping.onTouchTimer();
    m_context.useProxy = u"maybe"_s; // neither "yes" nor "no": nothing is started
    ping.onTouchTimer();
    m_context.useProxy = u"no"_s;
    ping.sendClosePage();

    ASSERT_TRUE(m_server.waitForRequests(3, 10000));
    QTest::qWait(100);
    QStringList seen = pathsSeen();
    seen.sort();
    EXPECT_EQ(seen, (QStringList{u"tch-000-00-00-in.html"_s, u"tch-000-00-00-out.html"_s, u"tch-000-00-30.html"_s}));
    EXPECT_EQ(ping.touchPage(), u"tch-000-00-45.html"_s);
    const test::RecordedRequest first = m_server.requests().first();
    EXPECT_EQ(first.header("User-Agent"), "ZavnewsTest"_ba);
}

TEST_F(UsagePingTest, DestroyingThePingStopsAHangingPage) {
    m_server.trickle(u"/quarranews/touch/tch-000-00-00-out.html"_s, QByteArray(100, 'x'), 1, 30000);
    auto ping = std::make_unique<UsagePing>([this] { return m_context; });
    ping->sendClosePage();
    ASSERT_TRUE(m_server.waitForRequests(1, 10000));
    ping.reset(); // must neither hang for the trickle nor leave a thread behind
    SUCCEED();
}

TEST_F(UsagePingTest, WaitingForTheClosePageEndsWithItOrAtTheDeadline) {
    // A close page that is answered: the wait ends with it, and the page was asked for.
    m_server.stall(u"/quarranews/touch/tch-000-00-00-out.html"_s, 200, "ok");
    auto ping = std::make_unique<UsagePing>([this] { return m_context; });
    ping->sendClosePage();
    ping->waitForPings(10000);
    EXPECT_EQ(pathsSeen(), QStringList{u"tch-000-00-00-out.html"_s});

    // One that hangs: the wait gives up at its deadline instead of holding the end of the ticker.
    m_server.trickle(u"/quarranews/touch/tch-000-00-00-out.html"_s, QByteArray(100, 'x'), 1, 30000);
    ping->sendClosePage();
    ASSERT_TRUE(m_server.waitForRequests(2, 10000));
    ping->waitForPings(100);
    ping.reset();
    SUCCEED();
}

} // namespace
