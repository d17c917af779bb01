// Which news becomes a desktop notification: what is wanted, once each, a bounded rate, and quiet
// under do-not-disturb.
#include "core/NotificationGate.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zavnews {
namespace {

using Verdict = NotificationGate::Verdict;
using News = NotificationGate::News;

// The times given to consider are in milliseconds; the rate tests count minutes and hours from
// this.
constexpr qint64 kMinute = 60 * 1000;

// News fields are title, summary, link and a flash flag; headline and flash differ only in that
// flag.
News headline(const QString& title, const QString& link = {}) { return News{title, {}, link, false}; }
News flash(const QString& title, const QString& link = {}) { return News{title, {}, link, true}; }

// Alerts are switched on so that headlines reach the alert and mute word checks.
NotificationGate alertGate(const QString& alertWords, const QString& muteWords = {},
                           NotificationGate::Limits limits = {}) {
    NotificationGate gate(limits);
    gate.setAlertsWanted(true);
    gate.setAlertWords(WordList::parse(alertWords).list);
    gate.setMuteWords(WordList::parse(muteWords).list);
    return gate;
}

// Flash news is sent whether or not alerts are wanted, and mute words do not stop it. Headlines
// need alerts on and an alert word as a whole word in the title or summary, and a mute word
// silences them. A title that is empty or only spaces gives Empty, even for flash news.
TEST(NotificationGate, flashNewsAlwaysAndHeadlinesOnlyWhenAskedForMatchedAndNotMuted) {
    const struct {
        const char* what;
        bool alertsWanted;
        QString alertWords, muteWords;
        News news;
        Verdict verdict;
    } cases[] = {
        {"flash news, nothing asked", false, {}, {}, flash(u"Quake"_s), Verdict::Send},
        {"flash news with a mute word", true, {}, u"quake"_s, flash(u"Quake"_s), Verdict::Send},
        {"headline, alerts off", false, u"quake"_s, {}, headline(u"Quake"_s), Verdict::NotWanted},
        {"headline, no alert word in it", true, u"flood"_s, {}, headline(u"Quake"_s), Verdict::NotWanted},
        {"headline with an alert word", true, u"flood"_s, {}, headline(u"Flood warning"_s), Verdict::Send},
        {"alert word in the summary",
         true,
         u"flood"_s,
         {},
         News{u"Weather"_s, u"Flood ahead"_s, {}, false},
         Verdict::Send},
        {"a longer word is not the alert word",
         true,
         u"flood"_s,
         {},
         News{u"Weather"_s, u"flooding"_s, {}, false},
         Verdict::NotWanted},
        {"alert and mute word: muted", true, u"flood"_s, u"sport"_s, headline(u"Sport: flood at stadium"_s),
         Verdict::NotWanted},
        {"no title", true, u"flood"_s, {}, headline(u"  "_s, u"https://a.test/1"_s), Verdict::Empty},
        {"flash news without a title", false, {}, {}, flash({}), Verdict::Empty},
    };
    // A fresh gate for each case, so no case's news counts as already done in the next one. The
    // second argument of consider is false, meaning do-not-disturb is off.
    for (const auto& c : cases) {
        NotificationGate gate;
        gate.setAlertsWanted(c.alertsWanted);
        gate.setAlertWords(WordList::parse(c.alertWords).list);
        gate.setMuteWords(WordList::parse(c.muteWords).list);
        EXPECT_EQ(gate.consider(c.news, false, 0).verdict, c.verdict) << c.what;
    }
    NotificationGate gate = alertGate(u"flood"_s);
    // The decision reports which alert word matched, so the caller can show why a headline was
    // sent.
    EXPECT_EQ(gate.consider(headline(u"Flood warning"_s), false, 0).alertWord, u"flood"_s);
}

// News is keyed by its link when it has one, else by its title folded over case, spacing and
// punctuation. Flash news and headlines share one memory.
TEST(NotificationGate, eachPieceOfNewsOnceKnownByItsLinkElseItsFoldedTitle) {
    const struct {
        const char* what;
        News first, second;
        Verdict secondVerdict;
    } cases[] = {
        {"same link, new title", flash(u"Quake"_s, u"https://a.test/1"_s),
         flash(u"Quake (update)"_s, u"https://a.test/1"_s), Verdict::AlreadyDone},
        {"same title, other link", flash(u"Quake"_s, u"https://a.test/1"_s), flash(u"Quake"_s, u"https://a.test/2"_s),
         Verdict::Send},
        {"no link, title in another case and spacing", flash(u"Big  Quake!"_s), flash(u"big quake"_s),
         Verdict::AlreadyDone},
        {"no link, other title", flash(u"Quake"_s), flash(u"Flood"_s), Verdict::Send},
        {"headline after the same flash news", flash(u"Flood"_s, u"https://a.test/f"_s),
         headline(u"Flood"_s, u"https://a.test/f"_s), Verdict::AlreadyDone},
    };
    for (const auto& c : cases) {
        NotificationGate gate = alertGate(u"flood"_s);
        ASSERT_EQ(gate.consider(c.first, false, 0).verdict, Verdict::Send) << c.what;
        // Ten minutes later, so a refusal here comes from the memory and not from the rate.
        EXPECT_EQ(gate.consider(c.second, false, 10 * kMinute).verdict, c.secondVerdict) << c.what;
    }
}

// News held back by do-not-disturb (Quiet) or by the rate (TooMany) is remembered as dealt with,
// so it is never sent afterwards. With the default limits, a fourth flash news item in the same
// minute is refused.
TEST(NotificationGate, newsSeenUnderDoNotDisturbOrDroppedOverTheRateIsNotSentLater) {
    NotificationGate gate;
    EXPECT_EQ(gate.consider(flash(u"Quake"_s), true, 0).verdict, Verdict::Quiet);
    EXPECT_EQ(gate.consider(flash(u"Quake"_s), false, kMinute).verdict, Verdict::AlreadyDone);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(gate.consider(flash(u"news %1"_s.arg(i)), false, 2 * kMinute).verdict, Verdict::Send);
    EXPECT_EQ(gate.consider(flash(u"dropped"_s), false, 2 * kMinute).verdict, Verdict::TooMany);
    EXPECT_EQ(gate.consider(flash(u"dropped"_s), false, 10 * kMinute).verdict, Verdict::AlreadyDone);
}

// consider also takes a callable for do-not-disturb. It is called only once the news is wanted,
// non-empty and new, so the desktop is asked once per sendable item.
TEST(NotificationGate, theDesktopIsAskedAboutDoNotDisturbOnlyForNewsThatIsWantedAndNew) {
    NotificationGate gate = alertGate(u"flood"_s);
    int asked = 0;
    const auto quiet = [&] {
        ++asked;
        return false;
    };
    EXPECT_EQ(gate.consider(headline(u"Sports"_s), quiet, 0).verdict, Verdict::NotWanted);
    EXPECT_EQ(gate.consider(flash({}), quiet, 0).verdict, Verdict::Empty);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(gate.consider(headline(u"Flood"_s), quiet, 0).verdict, Verdict::Send);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(gate.consider(headline(u"Flood"_s), quiet, 0).verdict, Verdict::AlreadyDone);
    EXPECT_EQ(asked, 1);
}

// Limits here allow 2 per minute and 3 per hour, and remember 100 items. Sends happen at 0 and
// 1000 ms. At 2000 ms the first drop is flagged, and at 59999 ms the second is not. At 60000 ms
// the send at 0 has left the minute, and droppedBefore reports the two drops. At 3 minutes the
// hour already holds three sends. At 60 minutes the send at 0 leaves the hour and room opens
// again.
TEST(NotificationGate, theRateIsBoundedPerMinuteAndPerHourAndABurstIsLoggedOnce) {
    NotificationGate gate(NotificationGate::Limits{2, 3, 100});
    int serial = 0;
    const auto next = [&](qint64 at) { return gate.consider(flash(u"news %1"_s.arg(++serial)), false, at); };
    EXPECT_EQ(next(0).verdict, Verdict::Send);
    EXPECT_EQ(next(1000).verdict, Verdict::Send);
    const NotificationGate::Decision firstDropped = next(2000);
    EXPECT_EQ(firstDropped.verdict, Verdict::TooMany);
    EXPECT_TRUE(firstDropped.firstDropped);
    const NotificationGate::Decision secondDropped = next(kMinute - 1);
    EXPECT_EQ(secondDropped.verdict, Verdict::TooMany);
    EXPECT_FALSE(secondDropped.firstDropped) << "one log line for the burst";
    const NotificationGate::Decision afterMinute = next(kMinute);
    EXPECT_EQ(afterMinute.verdict, Verdict::Send) << "the first one sent left the minute";
    EXPECT_EQ(afterMinute.droppedBefore, 2);
    EXPECT_EQ(next(3 * kMinute).verdict, Verdict::TooMany) << "three in the hour";
    EXPECT_EQ(next(60 * kMinute - 1).verdict, Verdict::TooMany);
    EXPECT_EQ(next(60 * kMinute).verdict, Verdict::Send) << "the first one sent left the hour";
}

// A memory of 3 items: after news 0 to 3, news 3 is still known but news 0, the oldest, is
// forgotten. keyOf prefixes the link with "link " and keeps a 1 MiB link whole.
TEST(NotificationGate, theMemoryOfNewsDealtWithIsBoundedAndForgetsTheOldestFirst) {
    NotificationGate gate(NotificationGate::Limits{1000, 1000, 3});
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(gate.consider(flash(u"news %1"_s.arg(i)), false, 0).verdict, Verdict::Send);
    EXPECT_EQ(gate.consider(flash(u"news 3"_s), false, 0).verdict, Verdict::AlreadyDone);
    EXPECT_EQ(gate.consider(flash(u"news 0"_s), false, 0).verdict, Verdict::Send) << "forgotten";
    const QString hugeLink = u"https://a.test/"_s + QString(1 << 20, u'x');
    EXPECT_EQ(NotificationGate::keyOf(flash(u"t"_s, hugeLink)), u"link "_s + hugeLink);
    EXPECT_EQ(gate.consider(flash(u"t"_s, hugeLink), false, 0).verdict, Verdict::Send);
    EXPECT_EQ(gate.consider(flash(u"t"_s, hugeLink), false, 0).verdict, Verdict::AlreadyDone);
}

} // namespace
} // namespace zavnews
