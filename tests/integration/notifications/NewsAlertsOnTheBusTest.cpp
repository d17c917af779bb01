// The ticker's news alerts through the real notifier, to a stand-in notification service on a
// private session bus: what the desktop receives for the flash news and alert headlines, that a
// refresh sends nothing twice, that do-not-disturb keeps everything quiet, and that a bubble's action
// opens the news.
#include "FakeDesktopPreferences.h"
#include "FakeShell.h"
#include "PrivateSessionBus.h"
#include "StandInNotificationService.h"
#include "app/chains/NewsAlerts.h"
#include "core/TickerState.h"
#include "lang/Labels.h"
#include "platform/DBusDesktopNotifier.h"
#include "service/ConfigSections.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace zavnews {
namespace {

constexpr int kPatienceMs = 10000;

class NewsAlertsOnTheBus : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bus.isRunning()) << qPrintable(bus.error());
        service = std::make_unique<test::StandInNotificationService>(bus.connect());
        ASSERT_TRUE(service->start());
        notifier = std::make_unique<DBusDesktopNotifier>(bus.connect());
        alerts = std::make_unique<NewsAlerts>(NewsAlerts::Uses{state, shell, labels, notifier.get(), &preferences});
        alerts->apply({false, true, u"storm"_s, u"football"_s});
    }
    QStringList summaries() const {
        QStringList out;
        for (const auto& call : service->calls)
            out << call.summary;
        return out;
    }

    test::PrivateSessionBus bus;
    std::unique_ptr<test::StandInNotificationService> service;
    TickerState state;
    test::FakeShell shell;
    Labels labels;
    test::FakeDesktopPreferences preferences;
    std::unique_ptr<DBusDesktopNotifier> notifier;
    std::unique_ptr<NewsAlerts> alerts;
};

TEST_F(NewsAlertsOnTheBus, flashNewsAndAlertHeadlinesReachTheDesktopOnceAndTheirActionOpensThem) {
    FlashNewsSection flash;
    flash.fTitle = u"Road closed"_s;
    flash.fLink = u"https://news.test/road"_s;
    const NewsList row{{NewsItem{u"Storm warning"_s, {}, u"https://news.test/storm"_s, {}, {}, {}},
                        NewsItem{u"Calm markets"_s, {}, u"https://news.test/calm"_s, {}, {}, {}},
                        NewsItem{u"Storm delays the football"_s, {}, u"https://news.test/ball"_s, {}, {}, {}}},
                       3};
    alerts->flashShown(flash);
    alerts->headlinesArrived(row);
    alerts->flashShown(flash);     // the flash interval shows it again
    alerts->headlinesArrived(row); // the next refresh brings the same headlines
    ASSERT_TRUE(QTest::qWaitFor([&] { return service->calls.size() >= 2; }, kPatienceMs));
    QTest::qWait(300); // anything sent twice would have arrived by now
    EXPECT_EQ(summaries(), (QStringList{u"Road closed"_s, u"Storm warning"_s}));
    EXPECT_TRUE(service->calls[1].actions.contains(u"default"_s));

    QTest::qWait(100); // the ids come back to the notifier after the service has kept the calls
    service->takeAction(service->calls[1].id, u"default"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shell.opened.isEmpty(); }, kPatienceMs));
    EXPECT_EQ(shell.opened, QStringList{u"https://news.test/storm"_s});
}

TEST_F(NewsAlertsOnTheBus, doNotDisturbSendsNothingThenOrLater) {
    preferences.quiet = true;
    FlashNewsSection flash;
    flash.fTitle = u"Road closed"_s;
    flash.fLink = u"https://news.test/road"_s;
    alerts->flashShown(flash);
    preferences.quiet = false;
    alerts->flashShown(flash);
    FlashNewsSection next = flash;
    next.fTitle = u"Bridge open"_s;
    next.fLink = u"https://news.test/bridge"_s;
    alerts->flashShown(next);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service->calls.empty(); }, kPatienceMs));
    QTest::qWait(300);
    EXPECT_EQ(summaries(), QStringList{u"Bridge open"_s});
}

} // namespace
} // namespace zavnews
