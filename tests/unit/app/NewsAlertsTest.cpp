/*
 * Tests NewsAlerts, which turns arriving headlines and flash news into desktop notifications
 * through a notifier and opens their links through the shell. Each case builds the chain from a
 * TickerState, a fake shell, labels, and optional fake notifier and preferences, then applies
 * ReadingSettings and feeds headlines or flash sections. The tests check which titles reach
 * notifier.shown and in what order, that repeats are not notified again, and that a settings
 * change re-examines the live row. They also check that mute words reach the state, and that a
 * null notifier or null preferences is tolerated.
 */
#include "app/chains/NewsAlerts.h"

#include "FakeDesktopNotifier.h"
#include "FakeDesktopPreferences.h"
#include "FakeShell.h"
#include "core/TickerState.h"
#include "lang/Labels.h"
#include "service/ConfigSections.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

// The three trailing fields of NewsItem are left default-constructed, so each item carries only a
// title, a description and a link.
NewsItem news(const QString& title, const QString& link, const QString& description = {}) {
    return NewsItem{title, description, link, {}, {}, {}};
}

// In ReadingSettings, the second field asks for alerts, the third holds alert words and the fourth
// holds mute words, as the case names below show. quiet sets the fake preferences' do-not-disturb.
struct AlertCase {
    const char* name;
    ReadingSettings reading;
    bool quiet;
    QList<NewsItem> headlines;
    QStringList notified; // titles, in order
};

class AlertTable : public testing::TestWithParam<AlertCase> {};

// Each row arrives twice: a refresh of the same feed never notifies again.
TEST_P(AlertTable, headlinesWithAlertWordsAreNotifiedOnceWhenAskedFor) {
    const AlertCase& c = GetParam();
    TickerState state;
    test::FakeShell shell;
    Labels labels;
    test::FakeDesktopNotifier notifier;
    test::FakeDesktopPreferences preferences;
    preferences.quiet = c.quiet;
    // NewsAlerts takes the notifier and preferences by pointer, which lets a test pass nullptr for
    // either.
    NewsAlerts alerts({state, shell, labels, &notifier, &preferences});
    alerts.apply(c.reading);
    const NewsList list{c.headlines, int(c.headlines.size())};
    alerts.headlinesArrived(list);
    alerts.headlinesArrived(list);
    QStringList titles;
    for (const auto& bubble : notifier.shown)
        titles << bubble.summary;
    EXPECT_EQ(titles, c.notified);
}

// Two titles contain "Storm" with a capital, one of them also "football". One title is in Arabic.
// So a lower-case alert word "storm" can only match if case is ignored.
const QList<NewsItem> kRow = {news(u"Storm warning for the coast"_s, u"https://a.example/storm"_s),
                              news(u"Markets calm"_s, u"https://a.example/markets"_s),
                              news(u"عاصفة على الساحل"_s, u"https://a.example/ar"_s),
                              news(u"Storm chasers' football final"_s, u"https://a.example/final"_s)};

// Matches come out in row order. In mutedWins the mute word removes the football final even though
// it has the alert word. In arabicWithItsArticle the alert word carries the Arabic article, which
// the headline's word lacks, and still matches. The last lambda names each instantiation after
// AlertCase::name.
INSTANTIATE_TEST_SUITE_P(
    Rows, AlertTable,
    testing::Values(
        AlertCase{"alertWordFound",
                  {false, true, u"storm"_s, {}},
                  false,
                  kRow,
                  {u"Storm warning for the coast"_s, u"Storm chasers' football final"_s}},
        AlertCase{"alertsNotAskedFor", {false, false, u"storm"_s, {}}, false, kRow, {}},
        AlertCase{
            "mutedWins", {false, true, u"storm"_s, u"football"_s}, false, kRow, {u"Storm warning for the coast"_s}},
        AlertCase{"arabicWithItsArticle", {false, true, u"العاصفة"_s, {}}, false, kRow, {u"عاصفة على الساحل"_s}},
        AlertCase{"doNotDisturb", {false, true, u"storm"_s, {}}, true, kRow, {}},
        AlertCase{"noWords", {false, true, {}, {}}, false, kRow, {}}),
    [](const testing::TestParamInfo<AlertCase>& info) { return std::string(info.param.name); });

class NewsAlertsTest : public testing::Test {
protected:
    TickerState state;
    test::FakeShell shell;
    Labels labels;
    test::FakeDesktopNotifier notifier;
    test::FakeDesktopPreferences preferences;
    // This NewsAlerts uses the default notification gate limits, unlike the flash-link test, which
    // passes its own.
    NewsAlerts alerts{{state, shell, labels, &notifier, &preferences}};
};

TEST_F(NewsAlertsTest, theFlashNewsIsNotifiedOnceAndItsActionOpensItsLinkThroughTheShell) {
    FlashNewsSection flash;
    flash.fTitle = u"Road closed"_s;
    flash.fMessage = u"The coast road is closed"_s;
    flash.fLink = u"https://a.example/road"_s;
    alerts.flashShown(flash); // shown again every interval until acknowledged
    alerts.flashShown(flash);
    // The second flashShown has the same version, so it is taken as the same flash and adds no
    // bubble.
    ASSERT_EQ(notifier.shown.size(), 1u);
    EXPECT_EQ(notifier.shown[0].summary, u"Road closed"_s);
    EXPECT_EQ(notifier.shown[0].actionLabel, u"Open"_s);
    // Taking the bubble's action goes through the shell, which records the link as opened.
    notifier.takeAction(0);
    EXPECT_EQ(shell.opened, QStringList{u"https://a.example/road"_s});

    FlashNewsSection hostile = flash;
    // A new flashVersion makes this a new flash, so it is notified even though the rest is copied.
    // Its file link is handed to the shell, which lists it as refused, not opened.
    hostile.flashVersion = u"2"_s;
    hostile.fTitle = u"Other"_s;
    hostile.fLink = u"file:///etc/passwd"_s;
    alerts.flashShown(hostile);
    ASSERT_EQ(notifier.shown.size(), 2u);
    notifier.takeAction(1);
    EXPECT_EQ(shell.refused, QStringList{u"file:///etc/passwd"_s});
}

// The link text is split on "$", and the bubble keeps the first non-empty piece. Text that holds
// no web address, or no text at all, leaves the bubble's link empty.
TEST_F(NewsAlertsTest, aFlashNewsWithSeveralLinksOrNoneOpensItsFirstOrNothing) {
    const struct {
        QString linkText;
        QString opened;
    } cases[] = {
        {u"https://a.example/one$https://a.example/two"_s, u"https://a.example/one"_s},
        {u"$https://a.example/only$"_s, u"https://a.example/only"_s},
        {u"no"_s, {}},
        {{}, {}},
    };
    int version = 0;
    // More than the default rate lets through in a minute.
    NewsAlerts alerts({state, shell, labels, &notifier, &preferences}, NotificationGate::Limits{10, 10, 100});
    for (const auto& c : cases) {
        FlashNewsSection flash;
        // Each case gets a fresh version so that none is treated as a repeat of the one before.
        flash.flashVersion = QString::number(++version);
        flash.fTitle = u"Flash "_s + flash.flashVersion;
        flash.fLink = c.linkText;
        // Clearing before each flash keeps this case's bubble at index 0.
        notifier.shown.clear();
        alerts.flashShown(flash);
        ASSERT_EQ(notifier.shown.size(), 1u) << c.linkText.toStdString();
        EXPECT_EQ(notifier.shown[0].link, c.opened) << c.linkText.toStdString();
    }
}

// The bubble's link is the item's redirect, not its own link. The body names the host of the
// item's link and the alert word that matched.
TEST_F(NewsAlertsTest, aHeadlineOpensItsTrackingAddressAndNamesItsSourceAndWord) {
    alerts.apply({false, true, u"storm"_s, {}});
    NewsItem item = news(u"Storm ahead"_s, u"https://news.example/a/storm"_s);
    item.redirect = u"https://service.example/r?1"_s;
    alerts.headlinesArrived(NewsList{{item}, 1});
    ASSERT_EQ(notifier.shown.size(), 1u);
    EXPECT_EQ(notifier.shown[0].link, u"https://service.example/r?1"_s);
    EXPECT_TRUE(notifier.shown[0].body.contains(u"news.example"_s)) << notifier.shown[0].body.toStdString();
    EXPECT_TRUE(notifier.shown[0].body.contains(u"storm"_s));
}

TEST_F(NewsAlertsTest, muteWordsReachTheStripAndAreReplacedByTheNextChoice) {
    // Mute words are split on newlines and matched regardless of case, so "cricket" mutes
    // "Cricket: the final". Applying empty mute words clears them from the state.
    alerts.apply({false, false, {}, u"football\ncricket"_s});
    EXPECT_TRUE(state.muted(news(u"Cricket: the final"_s, {})));
    EXPECT_FALSE(state.muted(news(u"Rain"_s, {})));
    alerts.apply({false, false, {}, {}});
    EXPECT_FALSE(state.muted(news(u"Cricket: the final"_s, {})));
}

// The dialog's OK applies the choice while a row is on screen: its headlines are looked at again
// with the new words, and each is still notified at most once.
TEST_F(NewsAlertsTest, changedWordsSpeakUpForTheLiveRowOnScreenAtOnce) {
    // Each case fills a fresh state with kRow as the shown row. It applies the first choice and
    // lets the row arrive, clears what that notified, then applies the second choice twice. Only
    // titles notified by the re-examination count. A row in "Cache" display mode is not treated as
    // news, so it notifies nothing.
    const struct {
        const char* name;
        QString displayMode;
        ReadingSettings before;
        ReadingSettings after;
        QStringList notified; // titles, by the second choice
    } cases[] = {
        {"alertWordAdded",
         u"Online"_s,
         {false, true, {}, {}},
         {false, true, u"storm"_s, {}},
         {u"Storm warning for the coast"_s, u"Storm chasers' football final"_s}},
        {"alertsSwitchedOn",
         u"Online"_s,
         {false, false, u"markets"_s, {}},
         {false, true, u"markets"_s, {}},
         {u"Markets calm"_s}},
        {"muteWordDropped",
         u"Online"_s,
         {false, true, u"football"_s, u"storm"_s},
         {false, true, u"football"_s, {}},
         {u"Storm chasers' football final"_s}},
        {"cachedRowIsNotNews", u"Cache"_s, {false, true, {}, {}}, {false, true, u"storm"_s, {}}, {}},
        {"alertsSwitchedOff", u"Online"_s, {false, true, {}, {}}, {false, false, u"storm"_s, {}}, {}},
    };
    for (const auto& c : cases) {
        TickerState state;
        state.displayMode = c.displayMode;
        state.news = NewsList{kRow, int(kRow.size())};
        test::FakeDesktopNotifier notifier;
        NewsAlerts alerts({state, shell, labels, &notifier, &preferences});
        alerts.apply(c.before);
        alerts.headlinesArrived(state.news);
        notifier.shown.clear();
        alerts.apply(c.after);
        // Applying the same choice again must not notify the same headlines a second time.
        alerts.apply(c.after); // the same choice again
        QStringList titles;
        for (const auto& bubble : notifier.shown)
            titles << bubble.summary;
        EXPECT_EQ(titles, c.notified) << c.name;
    }
}

// With no notifier and no preferences, every entry point returns without sending anything. SUCCEED
// marks reaching the end as the pass.
TEST(NewsAlertsWithoutDesktop, nothingIsSentAndNothingBreaks) {
    TickerState state;
    test::FakeShell shell;
    Labels labels;
    NewsAlerts alerts({state, shell, labels, nullptr, nullptr});
    alerts.apply({false, true, u"storm"_s, {}});
    alerts.headlinesArrived(NewsList{{news(u"Storm"_s, u"https://a.example/"_s)}, 1});
    alerts.flashShown(FlashNewsSection{});
    SUCCEED();
}

} // namespace
