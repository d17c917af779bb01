#include "webfeeds/SubscriptionList.h"

#include <gtest/gtest.h>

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
    EXPECT_FALSE(list.add({u"HTTPS://A.Example/"_s, {}, {}, {}}));
    EXPECT_FALSE(list.add({u"file:///etc/passwd"_s, {}, {}, {}}));
    EXPECT_FALSE(list.add({u"javascript:alert(1)"_s, {}, {}, {}}));
    EXPECT_FALSE(list.add({u"/relative"_s, {}, {}, {}}));
    EXPECT_EQ(list.size(), 3);
    ASSERT_TRUE(list.add({u" http://D.example/x y "_s, u"  spaced\nname "_s, {}, u"ftp://site/"_s}));
    EXPECT_EQ(list.feeds().back(), (Subscription{u"http://d.example/x%20y"_s, u"spaced name"_s, {}, {}}));
    EXPECT_EQ(list.indexOf(u"http://d.example/x%20y"_s), 3);
    // A name that is only the address is no name: OPML files name unnamed feeds so, and a name kept
    // here would not survive a round trip through one.
    ASSERT_TRUE(list.add({u"HTTPS://E.example/"_s, u"https://e.example/"_s, {}, {}}));
    EXPECT_EQ(list.feeds().back().name, QString());
    EXPECT_TRUE(list.rename(u"https://e.example/"_s, u" https://e.example/ "_s));
    EXPECT_EQ(list.feeds().back().name, QString());
}

TEST(SubscriptionList, FeedsAreRenamedMovedAndGroupedInOneLevelOfFolders) {
    SubscriptionList list = threeFeeds();
    EXPECT_TRUE(list.rename(u"https://a.example/"_s, u"A!"_s));
    EXPECT_TRUE(list.move(u"https://c.example/"_s, 0));
    EXPECT_TRUE(list.move(u"https://a.example/"_s, 99)); // clamped to the end
    EXPECT_EQ(order(list), (QStringList{u"c@News"_s, u"b@News"_s, u"A!@"_s}));
    EXPECT_TRUE(list.setFolder(u"https://a.example/"_s, u"Sport"_s));
    EXPECT_EQ(list.folders(), (QStringList{u"News"_s, u"Sport"_s}));
    EXPECT_FALSE(list.renameFolder(u"News"_s, u"Sport"_s)); // would merge two folders
    EXPECT_FALSE(list.renameFolder(u"News"_s, u"  "_s));
    EXPECT_TRUE(list.renameFolder(u"News"_s, u"World"_s));
    EXPECT_EQ(list.inFolder(u"World"_s).size(), 2);
    EXPECT_TRUE(list.dissolveFolder(u"World"_s));
    EXPECT_EQ(order(list), (QStringList{u"c@"_s, u"b@"_s, u"A!@Sport"_s}));
    EXPECT_TRUE(list.remove(u"https://B.example/"_s));
    EXPECT_FALSE(list.remove(u"https://b.example/"_s));
    EXPECT_FALSE(list.rename(u"https://nowhere.example/"_s, u"x"_s));
    // A permanent redirect to an address the list already has is refused.
    EXPECT_FALSE(list.changeAddress(u"https://c.example/"_s, u"https://a.example/"_s));
    EXPECT_TRUE(list.changeAddress(u"https://c.example/"_s, u"https://c2.example/"_s));
    EXPECT_EQ(list.indexOf(u"https://c2.example/"_s), 0);
}

} // namespace
