/*
 * Checks how category title files are read, bounded and searched, how a category menu is built
 * from the category table and those files in live and archive modes, and how the start category,
 * the first category and the select action are chosen. Title files are found by the number in a
 * category's label file, and entries within them by tag. A found entry supplies the menu caption
 * and a hint made of date, time and tag. The fixed tail of commands after the categories differs
 * between live and archive menus and can be rebuilt in place. Remembering a category writes user
 * settings for the last viewed total and category number.
 */
#include "feeds/CategoryMenu.h"

#include "FakeSettingsStore.h"
#include "ServiceTestSupport.h"
#include "feeds/CategoryChoice.h"
#include "feeds/CategoryTitleFile.h"
#include "feeds/FeedLimits.h"

#include <gtest/gtest.h>

using namespace zavnews;
using namespace zavnews::test;
using namespace Qt::StringLiterals;

namespace {

// Base address handed to CategoryTable::read, against which relative feed addresses are resolved.
const QString kBase = u"http://s.example/live/"_s;

// Entries are built as link, last-modified date, last-modified time and title; each gets the
// placeholder date d and time t.
CategoryTitleFile titleFile(const QList<std::pair<QString, QString>>& linksAndTitles) {
    QList<CategoryTitleEntry> entries;
    for (const auto& [link, title] : linksAndTitles)
        entries.append(CategoryTitleEntry{link, u"d"_s, u"t"_s, title});
    return CategoryTitleFile::fromEntries(entries);
}

TEST(CategoryTitleFile, ReadsTrimmedEntries) {
    const CategoryTitleFile file = CategoryTitleFile::read(fixtureDocument("titles-en.xml"));
    // An entry without a date in the fixture reads as an empty string.
    EXPECT_TRUE(file.loaded);
    ASSERT_EQ(file.entryCount, 3);
    EXPECT_EQ(file.entries[0].link, u"world"_s);
    EXPECT_EQ(file.entries[0].title, u"World News"_s);
    EXPECT_EQ(file.entries[0].lastModifiedDate, u"12-02-2010"_s);
    EXPECT_EQ(file.entries[0].lastModifiedTime, u"10:15"_s);
    EXPECT_EQ(file.entries[1].lastModifiedDate, QString());

    // An empty list, a missing list and unparseable text all leave the file unloaded with no
    // entries.
    for (const QByteArray& xml : {QByteArray("<t><list/></t>"), QByteArray("<t/>"), QByteArray("broken")}) {
        const CategoryTitleFile empty = CategoryTitleFile::read(XmlDocument::parse(xml));
        EXPECT_FALSE(empty.loaded) << xml.constData();
        EXPECT_EQ(empty.entryCount, 0);
    }
}

// An 11 MB title file of 200,000 entries stalled the interface: the file keeps its first entries
// only, each text cut to a line, and a look-up finds any of them at once.
TEST(CategoryTitleFile, KeepsItsFirstEntriesWithTextsCutToALine) {
    const QString longTitle(100'000, u'T');
    QString xml = u"<t><list>"_s;
    // Twice the bound of entries are written, and only the first carries a 100,000-character
    // title.
    for (int i = 0; i < 2 * FeedLimits::kMostTitleEntries; ++i)
        xml += u"<e><link>Tag%1</link><title>%2</title></e>"_s.arg(i).arg(i == 0 ? longTitle : u"Title %1"_s.arg(i));
    xml += u"</list></t>"_s;
    const CategoryTitleFile file = CategoryTitleFile::read(XmlDocument::parse(xml.toUtf8()));
    EXPECT_TRUE(file.loaded);
    EXPECT_EQ(file.entryCount, FeedLimits::kMostTitleEntries);
    EXPECT_EQ(file.entries.size(), FeedLimits::kMostTitleEntries);
    // As the first file in the list, it answers to label file lang1.
    const QList<CategoryTitleFile> files{file};
    const struct {
        QString tag;
        QString title;
    } cases[] = {
        {u"tag0"_s, longTitle.left(FeedLimits::kLongestLine)},
        {u" TAG1 "_s, u"Title 1"_s},
        {u"Tag%1"_s.arg(FeedLimits::kMostTitleEntries - 1), u"Title %1"_s.arg(FeedLimits::kMostTitleEntries - 1)},
        {u"Tag%1"_s.arg(FeedLimits::kMostTitleEntries), QString()}, // dropped
    };
    // Look-ups trim the tag and ignore its case, return the first title cut to kLongestLine, and
    // find nothing for the first entry past the bound.
    for (const auto& c : cases) {
        const CategoryTitleEntry* found = CategoryTitleFile::lookup(files, u"lang1"_s, c.tag);
        EXPECT_EQ(found ? found->title : QString(), c.title) << c.tag;
    }
}

TEST(CategoryTitleFile, Lookup) {
    // Three files numbered 1 to 3 by position: the first holds two links differing only in case,
    // the second is default-constructed and so not loaded, and the third holds Sport.
    const QList<CategoryTitleFile> files{titleFile({{u"world"_s, u"World News"_s}, {u"WORLD"_s, u"Second"_s}}),
                                         CategoryTitleFile{}, titleFile({{u"Sport"_s, u"Sports"_s}})};
    struct Case {
        QString labelFile;
        QString tag;
        QString title; // empty: no entry found
    };
    const Case cases[] = {
        {u"lang1"_s, u" World "_s, u"World News"_s}, // first match, links and tags compared in lower case
        {u"LANG3"_s, u"sport"_s, u"Sports"_s},
        {u" lang3 "_s, u"SPORT"_s, u"Sports"_s},
        {u"lang2"_s, u"world"_s, QString()}, // not loaded
        {u"lang4"_s, u"world"_s, QString()}, // only three files
        {u"lang0"_s, u"world"_s, QString()},
        {u"no"_s, u"world"_s, QString()},
        {u"No"_s, u"world"_s, QString()},
        {u"langX"_s, u"world"_s, QString()}, // not a number: no title file
        {u"lang"_s, u"world"_s, QString()},
        {QString(), u"world"_s, QString()},
        {u"file1"_s, u"world"_s, u"World News"_s}, // only the number counts
        {u"lang1"_s, u"sport"_s, QString()},
    };
    for (const Case& c : cases) {
        const CategoryTitleEntry* found = CategoryTitleFile::lookup(files, c.labelFile, c.tag);
        EXPECT_EQ(found ? found->title : QString(), c.title) << c.labelFile << " " << c.tag;
    }
    // The hint is date, one space, time, two spaces, then the number passed in.
    EXPECT_EQ(CategoryTitleFile::hintText(CategoryTitleEntry{u"l"_s, u"12-02-2010"_s, u"10:15"_s, u"T"_s}, 7),
              u"12-02-2010 10:15  7"_s);
}

TEST(CategoryMenu, EntriesFromTheTreeAndTheTitleFiles) {
    const CategoryTable table = CategoryTable::read(fixtureDocument("config-full.xml"), kBase);
    const QList<CategoryTitleFile> files{CategoryTitleFile::read(fixtureDocument("titles-en.xml"))};
    const CategoryMenu menu = CategoryMenu::build(table, files, CategoryMenu::Source::Live);

    // Two top-level categories, News and Sport, followed by five fixed entries.
    ASSERT_EQ(menu.entries.size(), 2 + 5);
    const CategoryMenuEntry& news = menu.entries[0];
    EXPECT_EQ(news.tag, 0);
    EXPECT_FALSE(news.clickable); // no urlnews: only a submenu parent
    EXPECT_EQ(news.hint, QString());
    ASSERT_EQ(news.children.size(), 2);
    const CategoryMenuEntry& world = news.children[0];
    EXPECT_EQ(world.caption, u"World News"_s);
    EXPECT_TRUE(world.clickable);
    // The hint's last number is the entry's tag: 1 for World here and 3 for City.
    EXPECT_EQ(world.hint, u"12-02-2010 10:15  1"_s);
    ASSERT_EQ(news.children[1].children.size(), 1);
    const CategoryMenuEntry& city = news.children[1].children[0];
    EXPECT_EQ(city.tag, 3);
    EXPECT_EQ(city.caption, u"City"_s); // an empty title keeps the configuration's caption
    EXPECT_EQ(city.hint, u"11-02-2010 09:00  3"_s);
    const CategoryMenuEntry& sport = menu.entries[1];
    EXPECT_EQ(sport.caption, u"Sport"_s); // lang3 with one title file configured
    EXPECT_TRUE(sport.clickable);         // "no" is a text: the entry can be chosen

    // Title-file captions live only in the menu; the table read from configuration is left
    // unchanged.
    EXPECT_EQ(table.categories[1].caption, u"World"_s); // the table keeps the configuration's caption
    EXPECT_EQ(menu.findCategory(3), &city);
    EXPECT_EQ(menu.findCategory(5), nullptr);
    EXPECT_EQ(menu.findCategory(CategoryMenu::kCloseTag), nullptr);

    // From the third entry on is the fixed tail; the archive menu gains a 4000 entry after the
    // first separator, and -1 marks the separators.
    const CategoryMenu archive = CategoryMenu::build(table, files, CategoryMenu::Source::Archive);
    QList<int> tags;
    for (qsizetype i = 2; i < archive.entries.size(); ++i)
        tags << archive.entries[i].tag;
    EXPECT_EQ(tags, (QList<int>{-1, 4000, 3000, 5000, -1, 1000}));
}

TEST(CategoryMenu, TheFixedTailLaidAnewAfterALanguageSwitch) {
    const CategoryTable table = CategoryTable::read(fixtureDocument("config-full.xml"), kBase);
    const auto tags = [](const CategoryMenu& menu) {
        QList<int> list;
        for (const CategoryMenuEntry& entry : menu.entries)
            list << entry.tag;
        return list;
    };
    // Four entries: the fixed entries of an empty menu without their leading separator.
    CategoryMenu offline = CategoryMenu::build({}, {}, CategoryMenu::Source::Live);
    offline.entries.removeFirst();
    struct Case {
        const char* name;
        CategoryMenu menu;
        bool archiveMode;
        QList<int> expected;
    };
    // Each case rebuilds the tail for the mode asked, whatever source built the menu, so a live
    // menu can be switched to archive and back.
    const Case cases[] = {
        {"live", CategoryMenu::build(table, {}, CategoryMenu::Source::Live), false, {0, 4, -1, 3000, 5000, -1, 1000}},
        {"archive",
         CategoryMenu::build(table, {}, CategoryMenu::Source::Archive),
         true,
         {0, 4, -1, 4000, 3000, 5000, -1, 1000}},
        {"archive mode over a live menu",
         CategoryMenu::build(table, {}, CategoryMenu::Source::Live),
         true,
         {0, 4, -1, 4000, 3000, 5000, -1, 1000}},
        {"back to live",
         CategoryMenu::build(table, {}, CategoryMenu::Source::Archive),
         false,
         {0, 4, -1, 3000, 5000, -1, 1000}},
        {"fixed entries only",
         CategoryMenu::build({}, {}, CategoryMenu::Source::Live),
         false,
         {-1, 3000, 5000, -1, 1000}},
        // Too few entries to remove four or five: nothing but the tail is touched.
        {"offline in archive mode", offline, true, {4000, 3000, 5000, -1, 1000}},
    };
    for (const Case& c : cases) {
        // The cases are const, so each menu is copied before its tail is rebuilt in place.
        CategoryMenu menu = c.menu;
        menu.rebuildFixedTail(c.archiveMode);
        EXPECT_EQ(tags(menu), c.expected) << c.name;
        // Where News leads the menu, its two children must come through the rebuild untouched.
        if (!c.expected.isEmpty() && c.expected.front() == 0) {
            EXPECT_EQ(menu.entries[0].children.size(), 2) << c.name;
        }
    }
}

CategoryMenu sampleMenu() {
    // 0 News (no feed) > 1 World, 2 Local > 3 City; 4 Sport ("no")
    return CategoryMenu::build(CategoryTable::read(fixtureDocument("config-full.xml"), kBase), {},
                               CategoryMenu::Source::Live);
}

// The menu has five categories and 5 is passed with them. A saved total that differs or is missing
// gives 1, as does a missing, non-numeric, out-of-range or submenu number. Forcing is a
// case-insensitive yes with a number; with no number, or with no, the saved number stands.
TEST(CategoryChoice, StartCategory) {
    const CategoryMenu menu = sampleMenu();
    struct Case {
        QString lastNo;
        QString total;
        QString force;
        QString forceNo;
        int chosen;
    };
    const Case cases[] = {
        {u"3"_s, u"5"_s, QString(), QString(), 3},    {u"4"_s, u"5"_s, u"no"_s, u"3"_s, 4},
        {u"4"_s, u"5"_s, u"YES"_s, u"3"_s, 3},    // forced
        {u"4"_s, u"5"_s, u"yes"_s, QString(), 4}, // forced without a number: the last one
        {u"3"_s, u"6"_s, u"yes"_s, u"3"_s, 1},    // another total: the first, even when forced
        {QString(), u"5"_s, u"yes"_s, u"3"_s, 1}, // never viewed: the first
        {u"3"_s, QString(), QString(), QString(), 1}, {u"2"_s, u"5"_s, QString(), QString(), 1}, // a submenu
        {u"0"_s, u"5"_s, QString(), QString(), 1},    {u"5"_s, u"5"_s, QString(), QString(), 1}, // out of range
        {u"-1"_s, u"5"_s, QString(), QString(), 1},   {u"x"_s, u"5"_s, QString(), QString(), 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CategoryChoice::chooseStartCategory(menu, 5, {c.lastNo, c.total, c.force, c.forceNo}), c.chosen)
            << c.lastNo << "/" << c.total << " " << c.force << c.forceNo;
}

TEST(CategoryChoice, FirstCategory) {
    // World is the first category in pre-order that is not a bare submenu parent.
    EXPECT_EQ(CategoryChoice::chooseFirstCategory(sampleMenu()), 1);
    const auto first = [](const QString& container) {
        // Each container is read as the whole tree of a fresh configuration; -1 means no category
        // can be chosen.
        const CategoryTable table = CategoryTable::read(configDocument(sixteenSlots(), container), kBase);
        return CategoryChoice::chooseFirstCategory(CategoryMenu::build(table, {}, CategoryMenu::Source::Live));
    };
    EXPECT_EQ(first(QString()), -1);
    // An item with a caption but no feed is skipped, while urlnews no still counts, so tag 1 is
    // chosen.
    EXPECT_EQ(first(u"<item><caption>a</caption></item><item><urlnews>no</urlnews></item>"_s), 1);
    EXPECT_EQ(first(u"<item><caption>a</caption></item>"_s), -1);
    // Only the innermost of three nested items has a feed; pre-order tags run 0, 1, 2, so 2 is
    // chosen.
    EXPECT_EQ(first(u"<item><item><item><urlnews>x</urlnews></item></item></item>"_s), 2);
}

TEST(CategoryChoice, Select) {
    using A = CategoryChoice::SelectAction;
    Category withFeed;
    withFeed.urlnews = u"http://x/a.xml"_s;
    Category noFeed;
    noFeed.urlnews = u"no"_s;
    struct Case {
        bool configRead;
        QString established;
        bool checked;
        const Category* category;
        A action;
    };
    // Before the configuration is read, established No shows the menu demo, Yes does nothing and
    // an empty value downloads. Once it is read, an unchecked feed downloads and a checked one
    // does nothing. A category whose feed is no shows the demo, unless established is empty, which
    // reports the category as not found.
    const Case cases[] = {
        {false, u"No"_s, false, &withFeed, A::ShowMenuDemo},    {false, u"Yes"_s, false, &withFeed, A::Nothing},
        {false, QString(), false, &withFeed, A::DownloadNews},  {true, u"No"_s, false, &withFeed, A::DownloadNews},
        {true, u"No"_s, true, &withFeed, A::Nothing},           {true, u"No"_s, false, &noFeed, A::ShowDemo},
        {true, QString(), false, &noFeed, A::CategoryNotFound},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CategoryChoice::decideSelect(c.configRead, c.established, c.checked, *c.category), c.action)
            << c.configRead << c.established << c.checked;
}

TEST(CategoryChoice, RememberCategory) {
    FakeSettingsStore settings;
    // The arguments are the total, 5, and the category number, 3; with no DefaultLanguage setting
    // only the total is written.
    CategoryChoice::rememberCategory(settings, 5, 3);
    EXPECT_EQ(settings.read(Hive::User, u"LastViewedTotalItems"_s), u"5"_s);
    EXPECT_EQ(settings.read(Hive::User, u"LastViewedCategoryNo"_s), QString());
    // With DefaultLanguage set to Last Seen, the category number is written as well.
    settings.user.insert(u"DefaultLanguage"_s, u"Last Seen"_s);
    CategoryChoice::rememberCategory(settings, 5, 3);
    EXPECT_EQ(settings.read(Hive::User, u"LastViewedCategoryNo"_s), u"3"_s);
}

} // namespace
