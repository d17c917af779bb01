#include "webfeeds/SubscriptionList.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zavnews;
using namespace Qt::StringLiterals;

namespace {

QStringList order(const SubscriptionList& list) {
    QStringList out;
    for (const Subscription& s : list.feeds())
        out << s.name + u"@"_s + s.folder;
    return out;
}

SubscriptionList threeFeeds() {
    SubscriptionList list;
    list.add({u"https://a.example/"_s, u"a"_s, {}, {}});
    list.add({u"https://b.example/"_s, u"b"_s, u"News"_s, {}});
    list.add({u"https://c.example/"_s, u"c"_s, u"News"_s, {}});
    return list;
}

TEST(SubscriptionList, AddRefusesWhatIsNoFeedAddressOrAlreadyThere) {
    SubscriptionList list = threeFeeds();
    // Refused as a duplicate: only the case of scheme and host differs from a feed already in the
    // list.
    EXPECT_FALSE(list.add({u"HTTPS://A.Example/"_s, {}, {}, {}}));
    // Non-web schemes and relative paths are refused just as a duplicate is.
    EXPECT_FALSE(list.add({u"file:///etc/passwd"_s, {}, {}, {}}));
    EXPECT_FALSE(list.add({u"javascript:alert(1)"_s, {}, {}, {}}));
    EXPECT_FALSE(list.add({u"/relative"_s, {}, {}, {}}));
    // None of the refusals changed the list.
    EXPECT_EQ(list.size(), 3);
    // The accepted input shows the normalisation. Surrounding spaces are trimmed, the host is
    // lowercased and the inner space is percent-encoded. The name's newline becomes a space and
    // its edges are trimmed, and the ftp address in the last field is not kept.
    ASSERT_TRUE(list.add({u" http://D.example/x y "_s, u"  spaced\nname "_s, {}, u"ftp://site/"_s}));
    EXPECT_EQ(list.feeds().back(), (Subscription{u"http://d.example/x%20y"_s, u"spaced name"_s, {}, {}}));
    // The normalised address finds the feed; as the fourth feed it sits at index 3.
    EXPECT_EQ(list.indexOf(u"http://d.example/x%20y"_s), 3);
    // A name that is only the address is no name: OPML files name unnamed feeds so, and a name kept
    // here would not survive a round trip through one.
    ASSERT_TRUE(list.add({u"HTTPS://E.example/"_s, u"https://e.example/"_s, {}, {}}));
    EXPECT_EQ(list.feeds().back().name, QString());
    // Renaming to the address padded with spaces still counts as no name, and the call still
    // reports success.
    EXPECT_TRUE(list.rename(u"https://e.example/"_s, u" https://e.example/ "_s));
    EXPECT_EQ(list.feeds().back().name, QString());
}

TEST(SubscriptionList, FeedsAreRenamedMovedAndGroupedInOneLevelOfFolders) {
    SubscriptionList list = threeFeeds();
    EXPECT_TRUE(list.rename(u"https://a.example/"_s, u"A!"_s));
    // move() takes a target index in the flat list: c goes to the front, giving c, a, b. Moving a
    // to 99 then puts it last.
    EXPECT_TRUE(list.move(u"https://c.example/"_s, 0));
    EXPECT_TRUE(list.move(u"https://a.example/"_s, 99)); // clamped to the end
    EXPECT_EQ(order(list), (QStringList{u"c@News"_s, u"b@News"_s, u"A!@"_s}));
    EXPECT_TRUE(list.setFolder(u"https://a.example/"_s, u"Sport"_s));
    // Each folder is named once, though News holds two feeds.
    EXPECT_EQ(list.folders(), (QStringList{u"News"_s, u"Sport"_s}));
    // The rename is refused because Sport already exists, and a blank name is refused too.
    EXPECT_FALSE(list.renameFolder(u"News"_s, u"Sport"_s)); // would merge two folders
    EXPECT_FALSE(list.renameFolder(u"News"_s, u"  "_s));
    EXPECT_TRUE(list.renameFolder(u"News"_s, u"World"_s));
    // Both of News's feeds, c and b, moved to the renamed folder together.
    EXPECT_EQ(list.inFolder(u"World"_s).size(), 2);
    EXPECT_TRUE(list.dissolveFolder(u"World"_s));
    // Dissolving leaves each feed where it was, now at the top level.
    EXPECT_EQ(order(list), (QStringList{u"c@"_s, u"b@"_s, u"A!@Sport"_s}));
    // Removal matches the address case-insensitively in the host, so the second remove finds
    // nothing.
    EXPECT_TRUE(list.remove(u"https://B.example/"_s));
    EXPECT_FALSE(list.remove(u"https://b.example/"_s));
    EXPECT_FALSE(list.rename(u"https://nowhere.example/"_s, u"x"_s));
    // A permanent redirect to an address the list already has is refused.
    EXPECT_FALSE(list.changeAddress(u"https://c.example/"_s, u"https://a.example/"_s));
    EXPECT_TRUE(list.changeAddress(u"https://c.example/"_s, u"https://c2.example/"_s));
    // The redirected feed keeps its place at the front under its new address.
    EXPECT_EQ(list.indexOf(u"https://c2.example/"_s), 0);
}

// The list behind a tree: a, News{b, c}, d, Sport{e}.
SubscriptionList treeOfFeeds() {
    SubscriptionList list;
    list.add({u"https://a.example/"_s, u"a"_s, {}, {}});
    list.add({u"https://b.example/"_s, u"b"_s, u"News"_s, {}});
    list.add({u"https://c.example/"_s, u"c"_s, u"News"_s, {}});
    list.add({u"https://d.example/"_s, u"d"_s, {}, {}});
    list.add({u"https://e.example/"_s, u"e"_s, u"Sport"_s, {}});
    return list;
}

QString feedOf(const char* name) { return u"https://%1.example/"_s.arg(QLatin1String(name)); }

// step() moves a feed one place among its neighbours in the tree. A top-level feed jumps past a
// whole folder as one unit, while a feed inside a folder only trades places with feeds of that
// folder. stepFolder() moves the folder's whole block past the neighbour above or below it. Every
// refused case returns false.
TEST(SubscriptionList, StepsMoveFeedsAndFoldersAmongTheirNeighboursInTheTree) {
    const struct {
        const char* what;
        // A std::function lets each case carry its own edit.
        std::function<bool(SubscriptionList&)> edit;
        bool done;
        QStringList after;
    } cases[] = {
        {"a top-level feed down past a whole folder",
         [](SubscriptionList& l) { return l.step(feedOf("a"), 1); },
         true,
         {u"b@News"_s, u"c@News"_s, u"a@"_s, u"d@"_s, u"e@Sport"_s}},
        {"a top-level feed up past a whole folder",
         [](SubscriptionList& l) { return l.step(feedOf("d"), -1); },
         true,
         {u"a@"_s, u"d@"_s, u"b@News"_s, u"c@News"_s, u"e@Sport"_s}},
        {"a feed inside its folder",
         [](SubscriptionList& l) { return l.step(feedOf("c"), -1); },
         true,
         {u"a@"_s, u"c@News"_s, u"b@News"_s, u"d@"_s, u"e@Sport"_s}},
        {"the first feed of the tree up", [](SubscriptionList& l) { return l.step(feedOf("a"), -1); }, false, {}},
        {"the last feed of a folder down: it never leaves the folder",
         [](SubscriptionList& l) { return l.step(feedOf("c"), 1); },
         false,
         {}},
        {"a lone feed of a folder", [](SubscriptionList& l) { return l.step(feedOf("e"), -1); }, false, {}},
        {"an unknown feed", [](SubscriptionList& l) { return l.step(feedOf("x"), 1); }, false, {}},
        {"a folder up",
         [](SubscriptionList& l) { return l.stepFolder(u"News"_s, -1); },
         true,
         {u"b@News"_s, u"c@News"_s, u"a@"_s, u"d@"_s, u"e@Sport"_s}},
        {"a folder down past another feed",
         [](SubscriptionList& l) { return l.stepFolder(u"News"_s, 1); },
         true,
         {u"a@"_s, u"d@"_s, u"b@News"_s, u"c@News"_s, u"e@Sport"_s}},
        {"the last folder down", [](SubscriptionList& l) { return l.stepFolder(u"Sport"_s, 1); }, false, {}},
        {"the top level is no folder", [](SubscriptionList& l) { return l.stepFolder(QString(), 1); }, false, {}},
    };
    for (const auto& c : cases) {
        // Each case edits a fresh tree, so no case depends on another.
        SubscriptionList list = treeOfFeeds();
        const QStringList before = order(list);
        EXPECT_EQ(c.edit(list), c.done) << c.what;
        // A refused edit must leave the order exactly as it was.
        EXPECT_EQ(order(list), c.done ? c.after : before) << c.what;
    }
}

// fileInto() appends a feed to the end of an existing folder's block. A feed filed into a new
// folder stays in place, with the name trimmed ("  Tech " becomes Tech). A feed leaving a folder
// lands right after the feeds still in it, or stays put if it was alone. Filing into its own
// folder moves nothing and still succeeds.
TEST(SubscriptionList, FilingAFeedPutsItAtTheEndOfTheFolderOrJustAfterTheOneItLeft) {
    const struct {
        const char* what;
        const char* feed;
        QString folder;
        QStringList after;
    } cases[] = {
        {"into an existing folder: at its end, the folder stays where it is",
         "a",
         u"Sport"_s,
         {u"b@News"_s, u"c@News"_s, u"d@"_s, u"e@Sport"_s, u"a@Sport"_s}},
        {"into a new folder: where it is",
         "d",
         u"  Tech "_s,
         {u"a@"_s, u"b@News"_s, u"c@News"_s, u"d@Tech"_s, u"e@Sport"_s}},
        {"out of a folder: just after what stays in it",
         "b",
         QString(),
         {u"a@"_s, u"c@News"_s, u"b@"_s, u"d@"_s, u"e@Sport"_s}},
        {"out of a folder it was alone in: where it is",
         "e",
         QString(),
         {u"a@"_s, u"b@News"_s, u"c@News"_s, u"d@"_s, u"e@"_s}},
        {"from one folder to another", "e", u"News"_s, {u"a@"_s, u"b@News"_s, u"c@News"_s, u"e@News"_s, u"d@"_s}},
        {"into the folder it is in: nothing moves",
         "b",
         u"News"_s,
         {u"a@"_s, u"b@News"_s, u"c@News"_s, u"d@"_s, u"e@Sport"_s}},
    };
    for (const auto& c : cases) {
        SubscriptionList list = treeOfFeeds();
        EXPECT_TRUE(list.fileInto(feedOf(c.feed), c.folder)) << c.what;
        EXPECT_EQ(order(list), c.after) << c.what;
    }
    SubscriptionList list = treeOfFeeds();
    // An unknown feed is refused and the list keeps all five feeds.
    EXPECT_FALSE(list.fileInto(feedOf("x"), u"News"_s));
    EXPECT_EQ(list.size(), 5);
}

// addAll() adds only addresses not yet present and returns how many it added. Here that is f and
// d, which the user had removed, so 2. The differently cased b already matches and keeps its own
// name. addNewSince(before, now) adds only what now has and before lacked, so g is appended. d,
// present in both, stays removed from the edited list.
TEST(SubscriptionList, MergingAddsOnlyWhatIsNewAndKeepsWhatTheUserRemoved) {
    SubscriptionList edited = treeOfFeeds();
    ASSERT_TRUE(edited.remove(feedOf("d")));
    SubscriptionList other;
    other.add({u"HTTPS://B.example/"_s, u"other b"_s, {}, {}});
    other.add({feedOf("f"), u"f"_s, u"Tech"_s, {}});
    other.add({feedOf("d"), u"d"_s, {}, {}});
    SubscriptionList imported = edited;
    EXPECT_EQ(imported.addAll(other), 2); // f, and d the user had removed: an import brings it back
    EXPECT_EQ(imported.feeds()[imported.indexOf(feedOf("b"))].name, u"b"_s) << "a feed already there keeps its name";

    // Written over a file another program changed meanwhile: its new feed stays, the feed the user
    // removed stays removed.
    const SubscriptionList before = treeOfFeeds();
    SubscriptionList now = treeOfFeeds();
    now.add({feedOf("g"), u"g"_s, {}, {}});
    EXPECT_EQ(edited.addNewSince(before, now), 1);
    EXPECT_EQ(order(edited), (QStringList{u"a@"_s, u"b@News"_s, u"c@News"_s, u"e@Sport"_s, u"g@"_s}));
}

} // namespace
