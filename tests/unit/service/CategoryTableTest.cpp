/*
 * Checks how CategoryTable::read turns a configuration's item tree into flat pre-order lists of
 * categories, parent indices and levels, down to three levels. It also covers how the fields of
 * each category are read, how feed addresses are resolved against the base address and how refresh
 * texts are parsed. Further tests cover the bounds on category count and text length. The last
 * test ties an empty tree to the menu's fixed entries and to the display state named by a category
 * count.
 */
#include "feeds/CategoryTable.h"
#include "ServiceTestSupport.h"
#include "feeds/CategoryMenu.h"
#include "feeds/FeedLimits.h"

#include <gtest/gtest.h>

using namespace zavnews;
using namespace zavnews::test;
using namespace Qt::StringLiterals;

namespace {

// Base address joined in front of relative feed and advertisement addresses.
const QString kBase = u"http://s.example/live/"_s;

// Builds one item whose caption also names its feed, caption plus .xml, with inner placed inside
// it for sub-items.
QString item(const QString& caption, const QString& inner = QString()) {
    return u"<item><caption>%1</caption><urlnews>%1.xml</urlnews>%2</item>"_s.arg(caption, inner);
}

QStringList captions(const CategoryTable& table) {
    QStringList out;
    for (const Category& c : table.categories)
        out << c.caption;
    return out;
}

TEST(CategoryTable, PreOrderOnThreeLevels) {
    struct Case {
        QString container;
        QStringList captions;
        QList<int> parents;
        QList<int> levels;
    };
    // Parents are indices into the category list, with -1 at level 1, so the parent 2 of A2a is
    // A2; an empty container, or a lone newsupdated holding text, yields nothing.
    const Case cases[] = {
        {u"<newsupdated>x</newsupdated>"_s, {}, {}, {}},
        {QString(), {}, {}, {}},
        // A level-1 category with two sub-categories, the second with one of its own.
        {u"<newsupdated/>"_s + item(u"A"_s, item(u"A1"_s) + item(u"A2"_s, item(u"A2a"_s))) + item(u"B"_s),
         {u"A"_s, u"A1"_s, u"A2"_s, u"A2a"_s, u"B"_s},
         {-1, 0, 0, 2, -1},
         {1, 2, 2, 3, 1}},
        // Before the first item nothing counts; after it everything does, whatever its name.
        {u"<other><caption>X</caption></other>"_s + item(u"A"_s) + u"<newsupdated><caption>N</caption></newsupdated>"_s,
         {u"A"_s, u"N"_s},
         {-1, -1},
         {1, 1}},
        // Inside a category: the same rule; level 3 is never searched.
        {item(u"A"_s, u"<tag>t</tag>"_s + item(u"A1"_s, item(u"A1a"_s, item(u"deep"_s))) + u"<odd/>"_s),
         {u"A"_s, u"A1"_s, u"A1a"_s, QString()},
         {-1, 0, 1, 0},
         {1, 2, 3, 2}},
    };
    // In the last case the odd element after A1 becomes a level-2 category with an empty caption,
    // and the deep item under A1a is dropped.
    for (const Case& c : cases) {
        const CategoryTable table = CategoryTable::read(configDocument(sixteenSlots(), c.container), kBase);
        EXPECT_EQ(captions(table), c.captions) << c.container;
        EXPECT_EQ(table.parents, c.parents) << c.container;
        EXPECT_EQ(table.levels, c.levels) << c.container;
        EXPECT_EQ(table.categoryCount(), c.captions.size());
    }
}

// Relative feed and advertisement addresses gain the base; an absent refresh value reads as -1.
TEST(CategoryTable, ReadsTheFieldsOfACategory) {
    const CategoryTable table = CategoryTable::read(fixtureDocument("config-full.xml"), kBase);
    ASSERT_EQ(table.categoryCount(), 5);
    const Category& world = table.categories[1];
    EXPECT_EQ(world.caption, u"World"_s);
    EXPECT_EQ(world.labelFile, u"lang1"_s);
    EXPECT_EQ(world.tag, u"World"_s);
    EXPECT_EQ(world.urlnews, kBase + u"feeds/world.xml"_s);
    EXPECT_EQ(world.refreshEveryCycle, u"On"_s);
    EXPECT_TRUE(CategoryTable::refreshesEveryCycle(world.refreshEveryCycle));
    EXPECT_EQ(world.refreshMins, 10);
    EXPECT_EQ(world.scrollDirection, u"rtol"_s);
    EXPECT_EQ(world.urladvt, kBase + u"ads/world.xml"_s);

    const Category& news = table.categories[0];
    EXPECT_EQ(news.urlnews, QString());
    EXPECT_EQ(news.refreshMins, -1);
    EXPECT_EQ(news.scrollDirection, u"ltor"_s);
    EXPECT_EQ(table.categories[3].urlnews, u"http://feeds.example.org/City.xml"_s); // case kept
    EXPECT_EQ(table.categories[3].urladvt, u"no"_s);
    EXPECT_EQ(table.categories[4].urlnews, u"no"_s);
}

TEST(CategoryTable, FeedAddressRule) {
    const std::pair<QString, QString> cases[] = {
        {u"feeds/a.xml"_s, kBase + u"feeds/a.xml"_s},
        {u"http://x/A.xml"_s, u"http://x/A.xml"_s},
        {u"https://x/a"_s, u"https://x/a"_s},
        {u"HTTP://x/a"_s, kBase + u"HTTP://x/a"_s}, // the prefix test is exact-case
        {u"No"_s, u"no"_s},
        {u"NO"_s, u"no"_s},
        {QString(), QString()}, // not the live directory itself
    };
    for (const auto& [text, address] : cases)
        EXPECT_EQ(CategoryTable::feedAddress(text, kBase), address) << text;
    // hasFeed trims and ignores case, so none of empty, no and a padded No counts as a feed.
    for (const QString& none : {QString(), u"no"_s, u" No "_s})
        EXPECT_FALSE(CategoryTable::hasFeed(none)) << none;
    EXPECT_TRUE(CategoryTable::hasFeed(u"http://x/a"_s));
}

TEST(CategoryTable, RefreshValues) {
    // Minutes must be a trimmed whole number from 1 to 35791; zero, negatives, words, larger
    // values and overflowing text all give -1.
    const std::pair<QString, int> minutes[] = {
        {QString(), -1}, {u"5"_s, 5},         {u" 12 "_s, 12},  {u"ten"_s, -1},         {u"0"_s, -1},
        {u"-3"_s, -1},   {u"35791"_s, 35791}, {u"35792"_s, -1}, {u"99999999999"_s, -1},
    };
    for (const auto& [text, value] : minutes)
        EXPECT_EQ(CategoryTable::refreshMinsValue(text), value) << text;
    // On in any case counts once trimmed; spaces inside the word are not removed.
    const std::pair<QString, bool> cycles[] = {
        {u"on"_s, true}, {u"On "_s, true}, {u" ON"_s, true}, {u"off"_s, false}, {QString(), false}, {u"o n"_s, false},
    };
    for (const auto& [text, on] : cycles)
        EXPECT_EQ(CategoryTable::refreshesEveryCycle(text), on) << text;
}

TEST(CategoryTable, TreeIsReadUpToItsBoundInPreOrder) {
    // Twice the bound of level-1 categories, each with a sub-category: the first nodes in pre-order
    // are kept and the table says it was cut.
    QString container;
    for (int i = 0; i < FeedLimits::kMostCategories; ++i)
        container += item(QString::number(i), item(u"sub"_s));
    const CategoryTable table = CategoryTable::read(configDocument(sixteenSlots(), container), kBase);
    ASSERT_EQ(table.categoryCount(), FeedLimits::kMostCategories);
    EXPECT_TRUE(table.truncated);
    EXPECT_EQ(table.categories.last().caption, u"sub"_s);
    // The last kept node is a sub at index kMostCategories - 1, whose parent is the level-1 item
    // just before it.
    EXPECT_EQ(table.parents.last(), FeedLimits::kMostCategories - 2);

    // No category is numbered like a menu command (the first is Close).
    const CategoryMenu menu = CategoryMenu::build(table, {}, CategoryMenu::Source::Live);
    // Category tags reach kCloseTag - 1 at the bound but never kCloseTag itself.
    EXPECT_EQ(menu.findCategory(CategoryMenu::kCloseTag), nullptr);
    EXPECT_NE(menu.findCategory(CategoryMenu::kCloseTag - 1), nullptr);

    const CategoryTable small = CategoryTable::read(configDocument(sixteenSlots(), item(u"A"_s)), kBase);
    EXPECT_FALSE(small.truncated);
}

TEST(CategoryTable, LongValuesAreCutWhenRead) {
    const QString huge(1'500'000, u'x');
    const CategoryTable table = CategoryTable::read(
        configDocument(sixteenSlots(), u"<item><caption>%1</caption><tag>%1</tag><label-file>%1</label-file>"
                                       "<urlnews>%1</urlnews><urladvt>%1</urladvt></item>"_s.arg(huge)),
        kBase);
    ASSERT_EQ(table.categoryCount(), 1);
    const Category& c = table.categories[0];
    for (const QString* line : {&c.caption, &c.tag, &c.labelFile})
        EXPECT_EQ(line->size(), FeedLimits::kLongestLine);
    for (const QString* address : {&c.urlnews, &c.urladvt})
        EXPECT_EQ(address->size(), kBase.size() + FeedLimits::kLongestAddress);
}

TEST(CategoryTable, EmptyTreeGivesTheFixedEntriesOnly) {
    const CategoryTable table = CategoryTable::read(configDocument(sixteenSlots(), u"<newsupdated/>"_s), kBase);
    const CategoryMenu menu = CategoryMenu::build(table, {}, CategoryMenu::Source::Live);
    QStringList keys;
    for (const CategoryMenuEntry& e : menu.entries)
        keys << (e.kind == CategoryMenuEntry::Kind::Separator ? u"-"_s : e.labelKey);
    EXPECT_EQ(keys, (QStringList{u"-"_s, u"archives"_s, u"morefeatures"_s, u"-"_s, u"close"_s}));
    // A count of zero names the no-menu state and a count of 1 the menu-created state.
    EXPECT_EQ(CategoryMenu::displayStateFor(table.categoryCount()), u"Net_Present_Config_Read_And_No_Menu_Present"_s);
    EXPECT_EQ(CategoryMenu::displayStateFor(1), u"Net_Present_Config_Read_And_Menu_Created_Properly"_s);
}

} // namespace
