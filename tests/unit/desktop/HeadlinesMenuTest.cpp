/*
 * Tests how a row of news items becomes menu entries and how the headlines menu shows them.
 * HeadlineEntries::ofRow takes the first newsCount items of a row and orders them newest first by
 * the parsed instant of their date. It drops blank titles and the items a predicate hides, and
 * gives each remaining item a caption and the address a click opens; captionOf builds a caption on
 * its own. The fixture hands HeadlinesMenu lambdas over its own fields, so a test changes rows or
 * paused and then calls rebuild() or emits aboutToShow to see the new state.
 */
#include "desktop/HeadlineEntries.h"
#include "desktop/HeadlinesMenu.h"
#include "desktop/OptionsMenu.h"
#include "lang/Labels.h"

#include "FakeSettingsStore.h"
#include "FakeShell.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

// Fills only the fields the entries read; link and redirect stay empty unless given.
NewsItem headline(const QString& title, const QString& pubDate, const QString& link = {},
                  const QString& redirect = {}) {
    NewsItem item;
    item.title = title;
    item.pubDate = pubDate;
    item.link = link;
    item.redirect = redirect;
    return item;
}

// One table row: the feed's items, how many of them the ticker row shows, and the captions the
// entries must carry.
struct OrderCase {
    const char* name;
    QList<NewsItem> items;
    int newsCount;
    QStringList captions; // expected, top to bottom
};

class HeadlineOrder : public testing::TestWithParam<OrderCase> {};

// Only captions are compared, so each case states order and filtering without caring about
// addresses.
TEST_P(HeadlineOrder, newestFirstAndOnlyWhatTheRowShows) {
    const OrderCase& c = GetParam();
    QStringList captions;
    for (const HeadlineEntry& entry : HeadlineEntries::ofRow(NewsList{c.items, c.newsCount}))
        captions << entry.caption;
    EXPECT_EQ(captions, c.captions);
}

const QString kMon = u"Mon, 07 Dec 2026 10:00:00 +0000"_s;
const QString kTue = u"Tue, 08 Dec 2026 10:00:00 +0000"_s;
// As text this sorts after kTue, but the +0300 offset makes it 09:00 UTC, an hour earlier, so
// "ten" must come before "nine".
const QString kTueEarlierInUtc = u"Tue, 08 Dec 2026 12:00:00 +0300"_s; // 09:00 UTC

// An unparsable date such as "soon" keeps the feed's order. The onlyNewsCount case shows that the
// count is applied before sorting, so the newer "stale" item is never listed. The last case shows
// that a caption is trimmed, has its whitespace runs collapsed to single spaces and has & doubled,
// so the menu shows the character instead of taking it as a shortcut marker.
INSTANTIATE_TEST_SUITE_P(
    Rows, HeadlineOrder,
    testing::Values(
        OrderCase{"byDate", {headline(u"old"_s, kMon), headline(u"new"_s, kTue)}, 2, {u"new"_s, u"old"_s}},
        OrderCase{"byInstantNotByText",
                  {headline(u"nine"_s, kTueEarlierInUtc), headline(u"ten"_s, kTue)}, 2, {u"ten"_s, u"nine"_s}},
        OrderCase{"isoDates", {headline(u"a"_s, u"2026-12-07T10:00:00Z"_s), headline(u"b"_s, u"2026-12-08T10:00:00Z"_s)},
                  2, {u"b"_s, u"a"_s}},
        OrderCase{"oneUndatedKeepsFeedOrder", {headline(u"first"_s, kMon), headline(u"second"_s, u"soon"_s)}, 2,
                  {u"first"_s, u"second"_s}},
        OrderCase{"sameDateKeepsFeedOrder", {headline(u"x"_s, kMon), headline(u"y"_s, kMon)}, 2, {u"x"_s, u"y"_s}},
        OrderCase{"onlyNewsCount", {headline(u"shown"_s, kMon), headline(u"stale"_s, kTue)}, 1, {u"shown"_s}},
        OrderCase{"countPastTheList", {headline(u"only"_s, kMon)}, 5, {u"only"_s}},
        OrderCase{"emptyTitleLeftOut", {headline(u"  "_s, kTue), headline(u"kept"_s, kMon)}, 2, {u"kept"_s}},
        OrderCase{"oneLineAndAmpersandShown", {headline(u" Tom\n&  Jerry "_s, kMon)}, 1, {u"Tom && Jerry"_s}}),
    [](const testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

TEST(HeadlineEntriesTest, longTitlesAreCutBetweenWordsAndNeverInsideACharacter) {
    // Forty repeats of "word " are long enough that the test expects a cut, and the cut must land
    // after a whole word with an ellipsis appended.
    const QString words = QString(u"word "_s).repeated(40);
    const QString caption = HeadlineEntries::captionOf(words);
    EXPECT_LE(caption.size(), HeadlineEntries::kLongestCaption);
    EXPECT_TRUE(caption.endsWith(u"word…"_s)) << caption.toStdString();
    // 😀 is two UTF-16 units: a cut at the bound must not split one.
    const QString faces = QString(u"😀"_s).repeated(60);
    const QString cut = HeadlineEntries::captionOf(faces);
    EXPECT_LE(cut.size(), HeadlineEntries::kLongestCaption);
    EXPECT_FALSE(cut.at(cut.size() - 2).isHighSurrogate() && !cut.at(cut.size() - 1).isLowSurrogate());
    // Dropping the ellipsis leaves only faces of two units each, so an even count proves no
    // surrogate pair was split.
    EXPECT_EQ(cut.chopped(1).size() % 2, 0);
}

TEST(HeadlineEntriesTest, hiddenHeadlinesAndTheAddressOpened) {
    const NewsList news{{headline(u"keep"_s, {}, u"https://a.example/1"_s),
                         headline(u"mute me"_s, {}, u"https://a.example/2"_s),
                         headline(u"tracked"_s, {}, u"https://a.example/3"_s, u" https://r.example/3 "_s)},
                        3};
    const QList<HeadlineEntry> entries =
        HeadlineEntries::ofRow(news, [](const NewsItem& item) { return item.title.contains(u"mute"_s); });
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries.at(0).address, u"https://a.example/1"_s);
    EXPECT_EQ(entries.at(1).address, u"https://r.example/3"_s); // the redirect, as a click opens
    // index keeps the item's position in the row (2), not its position among the shown entries
    // (1).
    EXPECT_EQ(entries.at(1).index, 2);
}

class HeadlinesMenuTest : public testing::Test {
protected:
    // Loads the default labels, which give the captions the expected lists compare against.
    void SetUp() override { labels.loadDefaults(store, u"https://zavnews.test/"_s); }
    QStringList shown() const {
        QStringList out;
        for (QAction* a : menu.menu()->actions())
            out << (a->isSeparator() ? u"-"_s : a->text());
        return out;
    }
    QAction* entry(const QString& text) const {
        for (QAction* a : menu.menu()->actions()) {
            if (a->text() == text)
                return a;
        }
        return nullptr;
    }

    test::FakeSettingsStore store;
    test::FakeShell shell;
    Labels labels;
    QList<HeadlineEntry> rows;
    bool paused = false;
    QMenu categories;
    // The menu reads rows, paused and the categories submenu through these lambdas each time it
    // fills itself. The fields are declared above the menu so they exist when it is constructed.
    HeadlinesMenu menu{{labels, shell, [this] { return rows; }, [this] { return paused; },
                        [this] { return &categories; }}};
};

TEST_F(HeadlinesMenuTest, headlinesOpenTheirAddressAndTheCommandsFollow) {
    categories.addAction(u"World"_s);
    // Rows are given as ready entries: an index, a caption with && already doubled, an address
    // (empty for the second) and the plain title.
    rows = {{0, u"Rain && wind"_s, u"https://a.example/rain"_s, u"Rain & wind"_s},
            {1, u"No address"_s, {}, u"No address"_s},
            {2, u"Hostile"_s, u"javascript:alert(1)"_s, u"Hostile"_s}};
    menu.rebuild();
    EXPECT_EQ(shown(), (QStringList{u"Rain && wind"_s, u"No address"_s, u"Hostile"_s, u"-"_s, u"Stop"_s,
                                    u"Refresh"_s, u"Categories"_s, u"-"_s, u"Settings"_s, u"Close"_s}));
    // An entry without an address is still listed, but disabled.
    EXPECT_FALSE(entry(u"No address"_s)->isEnabled());
    EXPECT_EQ(entry(u"Categories"_s)->menu(), &categories);
    entry(u"Rain && wind"_s)->trigger();
    entry(u"Hostile"_s)->trigger();
    EXPECT_EQ(shell.opened, QStringList{u"https://a.example/rain"_s});
    // Both clicks reach the shell, which records the ordinary address as opened and the
    // javascript: address as refused.
    EXPECT_EQ(shell.refused, QStringList{u"javascript:alert(1)"_s});
}

TEST_F(HeadlinesMenuTest, stopAndPlayFollowTheRowAndEachCommandIsAsked) {
    QSignalSpy pause(&menu, &HeadlinesMenu::pauseRequested);
    QSignalSpy refresh(&menu, &HeadlinesMenu::refreshRequested);
    QSignalSpy settings(&menu, &HeadlinesMenu::settingsRequested);
    QSignalSpy close(&menu, &HeadlinesMenu::closeRequested);
    menu.rebuild();
    // With no rows the menu starts with a placeholder line, and the commands still follow it.
    EXPECT_EQ(shown().first(), u"No headlines yet"_s);
    entry(u"Stop"_s)->trigger();
    paused = true;
    Q_EMIT menu.menu()->aboutToShow(); // opening fills it afresh
    // Once paused reads true and the menu refills, Stop is gone and Play stands in its place.
    ASSERT_EQ(entry(u"Stop"_s), nullptr);
    entry(u"Play"_s)->trigger();
    entry(u"Refresh"_s)->trigger();
    entry(u"Settings"_s)->trigger();
    entry(u"Close"_s)->trigger();
    ASSERT_EQ(pause.size(), 2);
    EXPECT_TRUE(pause.at(0).at(0).toBool());
    // pauseRequested carries true for the Stop click and false for the Play click.
    EXPECT_FALSE(pause.at(1).at(0).toBool());
    // Refresh, Settings and Close together fire three times, one for each click.
    EXPECT_EQ(refresh.size() + settings.size() + close.size(), 3);
}

TEST_F(HeadlinesMenuTest, arabicLabelsGiveArabicCaptionsAndTheOptionsMenuKeepsTheSubmenu) {
    labels.set(u"settings"_s, u"الإعدادات"_s);
    menu.rebuild();
    EXPECT_EQ(menu.menu()->title(), u"العناوين"_s);
    EXPECT_NE(entry(u"إيقاف"_s), nullptr);

    OptionsMenu options(labels, nullptr);
    options.build();
    // The action count before the headlines menu joins the options menu.
    const qsizetype fixed = options.menu()->actions().size();
    options.addTrailingMenu(menu.menu());
    options.build(); // a language switch rebuilds the options menu
    options.build();
    // After two more rebuilds there are exactly two extra actions, so build() adds the trailing
    // menu back once instead of dropping it or adding it again; the last action carries the
    // headlines submenu.
    ASSERT_EQ(options.menu()->actions().size(), fixed + 2);
    EXPECT_EQ(options.menu()->actions().last()->menu(), menu.menu());
    // The second entry is still the one captioned from the hide label.
    EXPECT_EQ(options.menu()->actions().at(1)->text(), labels.text(u"hide-quarranews"_s));
}

} // namespace
