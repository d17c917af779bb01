// The Feeds page's way to the own feeds: the subscriptions file written without losing what another
// start added meanwhile, and look-ups of typed addresses on worker threads against 127.0.0.1.
#include "app/dialogs/FeedsSettingsTarget.h"
#include "FakeSettingsStore.h"
#include "FakeStripView.h"
#include "FixtureServer.h"
#include "app/chains/OwnFeeds.h"
#include "core/DataDirectories.h"
#include "core/TickerState.h"
#include "webfeeds/SubscriptionStore.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

class FeedsSettingsTargetTest : public testing::Test {
protected:
    FeedsSettingsTarget::Uses uses() {
        return {ownFeeds, path, [] { return FeedAddressLookUp(u"zavnews-test"_s, std::nullopt); }};
    }
    void store(const QList<QString>& addresses) {
        SubscriptionList list;
        for (const QString& address : addresses)
            list.add({address, {}, {}, {}});
        ASSERT_EQ(SubscriptionStore(path).save(list), QString());
    }
    QStringList stored() const {
        QStringList out;
        const SubscriptionList list = SubscriptionStore(path).load();
        for (const Subscription& s : list.feeds())
            out << s.address;
        return out;
    }
    // Runs the event loop until the answer arrived; the guard only ends a test that would hang.
    static void waitFor(const std::function<bool()>& done) {
        QDeadlineTimer guard(60000);
        while (!done() && !guard.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    QTemporaryDir dir;
    QString path = dir.path() + u"/zavnews/feeds.opml"_s;
    TickerState state;
    test::FakeStripView view{state};
    test::FakeSettingsStore settings;
    DataDirectories dirs; // the feeds are never started here
    OwnFeeds ownFeeds{{state, view, settings, dirs, path, [] {}, nullptr}};
};

// The user's edit is applied on top of the file as it is at save time. So b stays removed, c is
// added, and d, which another start wrote after the list was read, is kept. The expected order a,
// c, d is the order in the file.
TEST_F(FeedsSettingsTargetTest, aSaveKeepsFeedsAddedElsewhereMeanwhileAndTheRemovalsOfTheUser) {
    store({u"https://a.example/"_s, u"https://b.example/"_s});
    FeedsSettingsTarget target(uses());
    QString problem;
    SubscriptionList edited = target.subscriptions(&problem);
    EXPECT_EQ(problem, QString());
    ASSERT_TRUE(edited.remove(u"https://b.example/"_s));
    ASSERT_TRUE(edited.add({u"https://c.example/"_s, {}, {}, {}}));
    // Another start adds a feed while the dialog is open.
    store({u"https://a.example/"_s, u"https://b.example/"_s, u"https://d.example/"_s});
    EXPECT_EQ(target.save(edited), QString());
    EXPECT_EQ(stored(), (QStringList{u"https://a.example/"_s, u"https://c.example/"_s, u"https://d.example/"_s}));
}

// The fixture's path sits in a zavnews subfolder that QTemporaryDir does not create, so the folder
// is made before the bad file is written there.
TEST_F(FeedsSettingsTargetTest, anUnreadableFileIsSaidAndKeptAsideBeforeTheNewListIsWritten) {
    QDir().mkpath(dir.path() + u"/zavnews"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a list");
    file.close();
    FeedsSettingsTarget target(uses());
    QString problem;
    SubscriptionList edited = target.subscriptions(&problem);
    // The text in problem is the only sign that the load failed. The returned list is still usable
    // and starts out empty.
    EXPECT_FALSE(problem.isEmpty());
    ASSERT_TRUE(edited.add({u"https://a.example/"_s, {}, {}, {}}));
    EXPECT_EQ(target.save(edited), QString());
    EXPECT_EQ(stored(), QStringList{u"https://a.example/"_s});
    // Saving moved the old bytes unchanged to the same path with ".unreadable" appended, and then
    // wrote the new list in its place.
    QFile kept(path + u".unreadable"_s);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "not a list");
}

TEST_F(FeedsSettingsTargetTest, aLookUpAnswersLaterOnTheGuiThreadAndADroppedOneNever) {
    test::FixtureServer server;
    ASSERT_TRUE(server.start());
    server.serve(u"/page.html"_s,
                 "<html><head><link rel=alternate type=application/rss+xml href=/rss.xml>"
                 "<link rel=alternate type=application/atom+xml href=/atom.xml></head></html>",
                 200, "text/html");
    // The slow page holds its answer for 20000 ms, much longer than the test waits for the first
    // look-up. A look-up on it can therefore only end by being dropped or cancelled.
    server.stall(u"/slow.html"_s, 20000, "<html></html>");
    FeedsSettingsTarget target(uses());

    // A dropped look-up: its answer never arrives, and a newer one is answered.
    int droppedAnswers = 0;
    target.lookUp(server.url(u"/slow.html"_s), [&](const FeedLookup::Answer&) { ++droppedAnswers; });
    std::optional<FeedLookup::Answer> answer;
    const QThread* answeredOn = nullptr;
    // Starting a second look-up drops the first: the expectation on droppedAnswers requires that
    // the slow page's callback never runs.
    target.lookUp(server.url(u"/page.html"_s), [&](const FeedLookup::Answer& a) {
        answer = a;
        answeredOn = QThread::currentThread();
    });
    EXPECT_FALSE(answer) << "never answered from within lookUp";
    // Besides waiting for the answer, this waits for runningLookUps to reach zero. That way the
    // dropped slow look-up has also been wound down before the counts are checked.
    waitFor([&] { return answer.has_value() && target.runningLookUps() == 0; });
    ASSERT_TRUE(answer);
    EXPECT_EQ(answeredOn, QCoreApplication::instance()->thread());
    EXPECT_EQ(answer->kind, FeedLookup::Answer::Kind::Page);
    ASSERT_EQ(answer->found.size(), 2);
    // The href "/atom.xml" is relative, so the address found was resolved against the page's
    // server URL. The feeds keep the order of the link tags.
    EXPECT_EQ(answer->found[1].address, server.url(u"/atom.xml"_s));
    EXPECT_EQ(droppedAnswers, 0);

    // A look-up still running when the target goes is stopped, not waited out.
    target.lookUp(server.url(u"/slow.html"_s), [&](const FeedLookup::Answer&) { ++droppedAnswers; });
    // cancelLookUp must return without waiting the 20000 ms stall out and without calling the
    // callback.
    target.cancelLookUp();
    EXPECT_EQ(droppedAnswers, 0);
}

} // namespace
