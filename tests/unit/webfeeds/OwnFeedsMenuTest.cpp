/*
 * Tests for the own-feeds submenu built from a subscription list, the filter each menu entry
 * carries, and the text key a filter is stored under. lines() flattens the menu tree into indented
 * strings so one EXPECT_EQ compares a whole menu, and listOf() builds a SubscriptionList that
 * fails the test on any address add refuses. The cases show three things. Menu captions have '&'
 * doubled and a tab becomes a space. A folder entry opens with its own "All in" entry before its
 * feeds. OwnFeedChoice flattens the same tree into plain (caption, key) pairs.
 */
#include "webfeeds/OwnFeedsMenu.h"
#include "webfeeds/OwnFeedChoice.h"

#include <gtest/gtest.h>

using namespace zavnews;
using namespace Qt::StringLiterals;

namespace {

using Kind = OwnFeedFilter::Kind;

// Entries flattened to one line each: depth, caption, what choosing it shows.
QStringList lines(const QList<OwnFeedsMenuEntry>& entries, const QString& indent = {}) {
    QStringList out;
    for (const OwnFeedsMenuEntry& e : entries) {
        // Any kind other than All or Folder is printed as a feed, so the feed case needs no test
        // of its own.
        const QString what = e.filter.kind == Kind::All      ? u"all"_s
                             : e.filter.kind == Kind::Folder ? u"folder:"_s + e.filter.key
                                                             : u"feed:"_s + e.filter.key;
        // An entry with children is a submenu. It prints as "caption >" and its children follow
        // two spaces further in, as in "R&&D >" then "  All in R&&D -> folder:R&D". A leaf prints
        // "caption -> target".
        if (e.children.isEmpty())
            out << indent + e.caption + u" -> "_s + what;
        else
            out << indent + e.caption + u" >"_s << lines(e.children, indent + u"  "_s);
    }
    return out;
}

SubscriptionList listOf(const QList<Subscription>& feeds) {
    SubscriptionList list;
    for (const Subscription& feed : feeds)
        EXPECT_TRUE(list.add(feed)) << feed.address.toStdString();
    return list;
}

TEST(OwnFeedsMenu, ListsAllThenFeedsAndFoldersInListOrderWithPlainCaptions) {
    // Titles are keyed by address and are used only when the user gave no name. The tab in this
    // one shows up as a single space in the caption.
    const QHash<QString, QString> titles{{u"https://b.example/"_s, u"Bee & Co\tnews"_s}};
    struct Case {
        const char* what;
        QList<Subscription> feeds;
        QStringList expected;
    };
    // In the folder case, R&D holds a and d and appears where a stands, before c, even though d
    // comes after c in the list.
    const Case cases[] = {
        {"no feeds: no submenu", {}, {}},
        {"top-level feeds: user's name, else the feed's title, else the address",
         {{u"https://a.example/"_s, u"Rock & Roll"_s, {}, {}},
          {u"https://b.example/"_s, {}, {}, {}},
          {u"https://c.example/"_s, {}, {}, {}}},
         {u"All my feeds -> all"_s, u"Rock && Roll -> feed:https://a.example/"_s,
          u"Bee && Co news -> feed:https://b.example/"_s, u"https://c.example/ -> feed:https://c.example/"_s}},
        {"a folder sits where its first feed is and holds all its feeds",
         {{u"https://a.example/"_s, u"A"_s, u"R&D"_s, {}},
          {u"https://c.example/"_s, u"C"_s, {}, {}},
          {u"https://d.example/"_s, u"D"_s, u"R&D"_s, {}}},
         {u"All my feeds -> all"_s, u"R&&D >"_s, u"  All in R&&D -> folder:R&D"_s, u"  A -> feed:https://a.example/"_s,
          u"  D -> feed:https://d.example/"_s, u"C -> feed:https://c.example/"_s}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lines(OwnFeedsMenu::build(listOf(c.feeds), titles)), c.expected) << c.what;
}

// The words come from the caller, in the interface's language; folder names stay as they are, and
// a translation without the folder's place still names the entry.
TEST(OwnFeedsMenu, TakesItsWordsFromTheCaller) {
    // The "%1" inside the folder name checks that the substituted name is not read as a
    // placeholder again: it appears literally in the "All in" caption.
    const SubscriptionList list = listOf({{u"https://a.example/"_s, u"A"_s, u"Sea 100%1 & co"_s, {}}});
    // The second translation has no "%1" at all, and it is still used unchanged as the folder
    // entry's caption.
    const struct {
        OwnFeedsMenuTexts texts;
        QStringList expected;
    } cases[] = {
        {{u"كل خلاصاتي"_s, u"الكل في %1"_s},
         {u"كل خلاصاتي -> all"_s, u"Sea 100%1 && co >"_s, u"  الكل في Sea 100%1 && co -> folder:Sea 100%1 & co"_s,
          u"  A -> feed:https://a.example/"_s}},
        {{u"Everything & more"_s, u"Whole folder"_s},
         {u"Everything && more -> all"_s, u"Sea 100%1 && co >"_s, u"  Whole folder -> folder:Sea 100%1 & co"_s,
          u"  A -> feed:https://a.example/"_s}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lines(OwnFeedsMenu::build(list, {}, c.texts)), c.expected) << c.texts.all.toStdString();
}

TEST(OwnFeedsMenu, AFilterAdmitsItsFeedsAndKnowsWhenItsChoiceIsGone) {
    const SubscriptionList list =
        listOf({{u"https://a.example/"_s, {}, u"News"_s, {}}, {u"https://b.example/"_s, {}, {}, {}}});
    // These references into feeds() stay valid because the list is const and never changes after
    // this point.
    const Subscription& inNews = list.feeds()[0];
    const Subscription& top = list.feeds()[1];
    struct Case {
        OwnFeedFilter filter;
        bool admitsInNews, admitsTop, within;
    };
    // The default filter admits every feed and is within any list. A folder or feed filter admits
    // only its members, and within() is false once its folder or feed is missing from the list.
    const Case cases[] = {
        {{}, true, true, true},
        {{Kind::Folder, u"News"_s}, true, false, true},
        {{Kind::Folder, u"Gone"_s}, false, false, false},
        // The top level is no folder: an empty folder name chooses nothing.
        {{Kind::Folder, {}}, false, false, false},
        {{Kind::Feed, u"https://b.example/"_s}, false, true, true},
        {{Kind::Feed, u"https://gone.example/"_s}, false, false, false},
    };
    for (const Case& c : cases) {
        // The key labels each case; the default filter's key is empty.
        const std::string name = c.filter.key.toStdString();
        EXPECT_EQ(c.filter.admits(inNews), c.admitsInNews) << name;
        EXPECT_EQ(c.filter.admits(top), c.admitsTop) << name;
        EXPECT_EQ(c.filter.within(list), c.within) << name;
    }
}

// A choice among the feeds is stored as a key and read back; a text that is no key (a category's
// name, a hand-edited value) never becomes a choice.
TEST(OwnFeedChoice, KeysReadBackAndTextsThatAreNoKeyChooseNothing) {
    // The keys contain '&', '?' and '='. A folder literally named "feed:odd" checks that the
    // stored kind, not the look of the name, decides how it reads back.
    const OwnFeedFilter kept[] = {
        {},
        {Kind::Folder, u"Sea & sky"_s},
        {Kind::Feed, u"https://a.example/rss?x=1&y=2"_s},
        {Kind::Folder, u"feed:odd"_s},
    };
    for (const OwnFeedFilter& filter : kept) {
        const std::optional<OwnFeedFilter> back = OwnFeedChoice::filterOf(OwnFeedChoice::keyOf(filter));
        ASSERT_TRUE(back.has_value()) << filter.key.toStdString();
        EXPECT_EQ(*back, filter) << filter.key.toStdString();
    }
    // The refused texts include the bare prefixes "folder:" and "feed:", a leading space, an empty
    // string and names with no prefix at all.
    for (const QString& text :
         {QString(), u"All"_s, u"Last Seen"_s, u"World"_s, u"folder:"_s, u"feed:"_s, u" all"_s, u"folder"_s})
        EXPECT_FALSE(OwnFeedChoice::filterOf(text).has_value()) << text.toStdString();
}

TEST(OwnFeedChoice, TheSubmenuBecomesPlainListEntriesWithTheirKeys) {
    // Flattening keeps the menu order: "All my feeds", then the folder's "All in" entry and its
    // feeds, then the top-level feed. These captions are plain, with no doubled '&'.
    const SubscriptionList list = listOf({{u"https://a.example/"_s, u"Harbour & bay"_s, u"Sea"_s, {}},
                                          {u"https://b.example/"_s, {}, {}, {}},
                                          {u"https://c.example/"_s, u"River"_s, u"Sea"_s, {}}});
    const QHash<QString, QString> titles{{u"https://b.example/"_s, u"Hills\tdaily"_s}};
    using Choice = DefaultNewsChoices::FeedChoice;
    EXPECT_EQ(OwnFeedChoice::choices(OwnFeedsMenu::build(list, titles)),
              (QList<Choice>{{u"All my feeds"_s, u"all"_s},
                             {u"All in Sea"_s, u"folder:Sea"_s},
                             {u"Harbour & bay"_s, u"feed:https://a.example/"_s},
                             {u"River"_s, u"feed:https://c.example/"_s},
                             {u"Hills daily"_s, u"feed:https://b.example/"_s}}));
    // An empty list builds no menu, so there are no choices either.
    EXPECT_TRUE(OwnFeedChoice::choices(OwnFeedsMenu::build(SubscriptionList{}, {})).isEmpty());
}

} // namespace
