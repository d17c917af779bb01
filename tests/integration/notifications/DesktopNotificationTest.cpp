// Notification bubbles through a stand-in notification service on a private session bus: what
// is sent, that the gate lets nothing through twice, the action that opens the link, and that a
// missing service holds nothing up.
#include "FakeShell.h"
#include "PrivateSessionBus.h"
#include "StandInNotificationService.h"
#include "core/NotificationGate.h"
#include "platform/DBusDesktopNotifier.h"

#include <QDBusMessage>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace zavnews {
namespace {

using test::StandInNotificationService;

constexpr int kPatienceMs = 10000;

class DesktopNotification : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bus.isRunning()) << qPrintable(bus.error());
        service = std::make_unique<StandInNotificationService>(bus.connect());
        ASSERT_TRUE(service->start());
    }

    // True once at least count calls are recorded, false after kPatienceMs. Events keep being
    // processed meanwhile, so D-Bus replies arrive.
    bool waitForCalls(std::size_t count) {
        return QTest::qWaitFor([&] { return service->calls.size() >= count; }, kPatienceMs);
    }

    test::PrivateSessionBus bus;
    std::unique_ptr<StandInNotificationService> service;
};

// With markup read, the summary's angle brackets become single angle quotation marks while the
// body is entity-escaped. Without it, the body goes as it is. Line breaks become spaces, control
// characters and surrounding blanks go, a missing link sends no actions, and long text is cut to
// the notifier's bounds.
TEST_F(DesktopNotification, aBubbleCarriesTheHeadlineAsPlainTextTheSourceAndTheOpenAction) {
    const struct {
        const char* what;
        bool serverReadsMarkup;
        DesktopNotifier::Notification sent;
        QString summary, body;
        QStringList actions;
    } cases[] = {
        {"plain",
         true,
         {u"Storm hits the coast"_s, u"Coast News"_s, u"https://news.test/1"_s, u"Open"_s},
         u"Storm hits the coast"_s,
         u"Coast News"_s,
         {u"default"_s, u"Open"_s}},
        {"markup in a headline and its source",
         true,
         {u"<b>Storm</b> & <a href=\"file:///etc\">floods</a>"_s, u"A&B <i>News</i>"_s, u"https://news.test/2"_s,
          u"Open"_s},
         u"\u2039b\u203AStorm\u2039/b\u203A & \u2039a href=\"file:///etc\"\u203Afloods\u2039/a\u203A"_s,
         u"A&amp;B &lt;i&gt;News&lt;/i&gt;"_s,
         {u"default"_s, u"Open"_s}},
        {"a server without markup gets the source as it is",
         false,
         {u"Storm"_s, u"A&B <i>News</i>"_s, u"https://news.test/3"_s, u"فتح"_s},
         u"Storm"_s,
         u"A&B <i>News</i>"_s,
         {u"default"_s, u"فتح"_s}},
        {"lines and control characters",
         true,
         {u"Line one\nline two\u0007"_s, u"\tSource\r\n"_s, {}, u"Open"_s},
         u"Line one line two"_s,
         u"Source"_s,
         {}},
        {"no link, no action", true, {u"Storm"_s, u"Coast News"_s, {}, u"Open"_s}, u"Storm"_s, u"Coast News"_s, {}},
        {"bounded",
         true,
         {QString(1000, u'h'), QString(1000, u's'), u"https://news.test/4"_s, u"Open"_s},
         QString(DBusDesktopNotifier::kLongestSummary, u'h'),
         QString(DBusDesktopNotifier::kLongestBody, u's'),
         {u"default"_s, u"Open"_s}},
    };
    // A new notifier per case asks the capabilities afresh, and the cleared call list makes
    // front() this case's call.
    for (const auto& c : cases) {
        service->calls.clear();
        service->capabilities = c.serverReadsMarkup ? QStringList{u"actions"_s, u"body"_s, u"body-markup"_s}
                                                    : QStringList{u"actions"_s, u"body"_s};
        DBusDesktopNotifier notifier(bus.connect());
        notifier.notify(c.sent); // held until the server says whether it reads markup

        ASSERT_TRUE(waitForCalls(1)) << c.what;
        const StandInNotificationService::Call& call = service->calls.front();
        EXPECT_EQ(call.appName, u"zavnews"_s) << c.what;
        EXPECT_EQ(call.icon, u"zavnews"_s) << c.what;
        EXPECT_EQ(call.replacesId, 0u) << c.what;
        EXPECT_EQ(call.summary, c.summary) << c.what;
        EXPECT_EQ(call.body, c.body) << c.what;
        EXPECT_EQ(call.actions, c.actions) << c.what;
        EXPECT_EQ(call.expireTimeout, DBusDesktopNotifier::kExpireTimeoutMs) << c.what;
        EXPECT_EQ(call.hints.value(u"desktop-entry"_s).toString(), u"zavnews"_s) << c.what;
    }
}

// Expected through: the first flood warning, the first quake (it has no alert word, but its last
// field is true), and the first Arabic headline. Held back: repeats, the updated flood headline
// with the same link, sports without an alert word, and the same Arabic headline with a mark.
TEST_F(DesktopNotification, throughTheGateEachPieceOfNewsIsSentOnce) {
    DBusDesktopNotifier notifier(bus.connect());
    NotificationGate gate;
    gate.setAlertsWanted(true);
    gate.setAlertWords(WordList::parse(u"flood, انتخابات"_s).list);
    const NotificationGate::News arriving[] = {
        {u"Flood warning"_s, {}, u"https://news.test/flood"_s, false},
        {u"Quake"_s, {}, u"https://news.test/quake"_s, true},
        {u"Flood warning"_s, {}, u"https://news.test/flood"_s, false}, // the next refresh
        {u"FLOOD WARNING (updated)"_s, {}, u"https://news.test/flood"_s, false},
        {u"Quake"_s, {}, u"https://news.test/quake"_s, true},
        {u"Sports"_s, {}, u"https://news.test/sports"_s, false}, // no alert word
        {u"نتائج الانتخابات"_s, {}, {}, false},
        {u"نتائجُ الانتخابات"_s, {}, {}, false}, // the same, with a mark
    };
    for (const NotificationGate::News& news : arriving) {
        if (gate.consider(news, false, 0).verdict == NotificationGate::Verdict::Send)
            notifier.notify({news.title, u"Source"_s, news.link, u"Open"_s});
    }
    ASSERT_TRUE(waitForCalls(3));
    QTest::qWait(300); // anything sent twice arrives in this time too
    QStringList summaries;
    for (const auto& call : service->calls)
        summaries << call.summary;
    EXPECT_EQ(summaries, (QStringList{u"Flood warning"_s, u"Quake"_s, u"نتائج الانتخابات"_s}));
}

// The ids are taken from the service's record of each call, so the actions below can name the
// bubbles.
TEST_F(DesktopNotification, theActionOfABubbleOfOursOpensItsLinkOnceThroughTheShell) {
    DBusDesktopNotifier notifier(bus.connect());
    test::FakeShell shell;
    notifier.setActionHandler([&](const QString& link) { shell.openServerAddress(link); });
    notifier.notify({u"One"_s, u"S"_s, u"https://news.test/1"_s, u"Open"_s});
    notifier.notify({u"Two"_s, u"S"_s, u"javascript:alert(1)"_s, u"Open"_s});
    notifier.notify({u"Three"_s, u"S"_s, u"https://news.test/3"_s, u"Open"_s});
    ASSERT_TRUE(waitForCalls(3));
    const uint one = service->calls[0].id, two = service->calls[1].id, three = service->calls[2].id;
    QTest::qWait(100); // the ids come back to the notifier after the service has kept the calls

    // None of these four may open anything: a foreign action key, a closed bubble, and an id that
    // was never issued.
    service->takeAction(three, u"other"_s); // not our action
    service->close(three);                  // closed: its link is forgotten
    service->takeAction(three, u"default"_s);
    service->takeAction(one + 1000, u"default"_s); // not one of ours
    // Another program on the bus pretending to be the service.
    QDBusConnection other = bus.connect();
    QDBusMessage forged = QDBusMessage::createSignal(u"/org/freedesktop/Notifications"_s,
                                                     u"org.freedesktop.Notifications"_s, u"ActionInvoked"_s);
    forged << one << u"default"_s;
    ASSERT_TRUE(other.send(forged));
    QTest::qWait(300);
    EXPECT_TRUE(shell.opened.isEmpty());

    // The second click on one must not open it again. The javascript link reaches the shell, which
    // refuses it.
    service->takeAction(one, u"default"_s);
    service->takeAction(one, u"default"_s); // a second click
    service->takeAction(two, u"default"_s);
    // The refusal marks the last action as handled. The short wait after it catches any late
    // duplicate open.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shell.refused.isEmpty(); }, kPatienceMs));
    QTest::qWait(100);
    EXPECT_EQ(shell.opened, QStringList{u"https://news.test/1"_s});
    EXPECT_EQ(shell.refused, QStringList{u"javascript:alert(1)"_s}) << "the shell's rule still applies";
}

TEST_F(DesktopNotification, aServiceThatTakesOverTheNameCannotOpenTheLinksOfTheBubblesOfTheOneBefore) {
    DBusDesktopNotifier notifier(bus.connect());
    test::FakeShell shell;
    notifier.setActionHandler([&](const QString& link) { shell.openServerAddress(link); });
    notifier.notify({u"One"_s, u"S"_s, u"https://news.test/old"_s, u"Open"_s});
    ASSERT_TRUE(waitForCalls(1));
    const uint oldId = service->calls[0].id;
    QTest::qWait(100);
    service.reset(); // the desktop's service ends; another one starts and numbers from 1 again
    QTest::qWait(100);
    StandInNotificationService next(bus.connect());
    ASSERT_TRUE(next.start());
    QTest::qWait(100);
    // The new service's ids restart at 1, so the old id may match again. It must not open the link
    // of the earlier service's bubble.
    next.takeAction(oldId, u"default"_s);
    notifier.notify({u"Two"_s, u"S"_s, u"https://news.test/new"_s, u"Open"_s});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !next.calls.empty(); }, kPatienceMs));
    QTest::qWait(100);
    next.takeAction(next.calls[0].id, u"default"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shell.opened.isEmpty(); }, kPatienceMs));
    QTest::qWait(100);
    EXPECT_EQ(shell.opened, QStringList{u"https://news.test/new"_s});
}

// Sending to a name nobody owns must neither block nor queue. The first bubble the late service
// sees is the one sent after it started.
TEST(DesktopNotificationWithoutService, sendingNeverWaitsAndAServiceThatComesLaterGetsTheNextBubble) {
    test::PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning()) << qPrintable(bus.error());
    DBusDesktopNotifier notifier(bus.connect());
    for (int i = 0; i < 5; ++i)
        notifier.notify({u"Nobody listens %1"_s.arg(i), u"S"_s, u"https://news.test/x"_s, u"Open"_s});
    QTest::qWait(300); // the bus answers that nobody has the name

    StandInNotificationService service(bus.connect());
    ASSERT_TRUE(service.start());
    notifier.notify({u"Now someone does"_s, u"S"_s, u"https://news.test/y"_s, u"Open"_s});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service.calls.empty(); }, kPatienceMs));
    EXPECT_EQ(service.calls.front().summary, u"Now someone does"_s);

    // A connection that does not exist must let notify return without raising an error.
    DBusDesktopNotifier withoutBus(QDBusConnection(u"no such connection"_s));
    withoutBus.notify({u"No bus"_s, u"S"_s, u"https://news.test/z"_s, u"Open"_s});
}

} // namespace
} // namespace zavnews
