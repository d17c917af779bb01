// The sample tree must be whole: every file its configurations, category trees and feeds name has
// to be there, under the lower-case name the ticker will ask for.
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <vector>

using namespace Qt::StringLiterals;

namespace zavnews {
namespace {

// Checks a sample tree of XML files against itself, once for each folder listed at the bottom.
// SetUp loads that folder's config.xml and splits it into the section container and the category
// tree. The tests then check the container's section order and settings, that every asset and
// title file it names exists, that each category's title, news feed and ads feed agree, and that
// the inspect tool reads every feed. Every file name is checked by expectFile, which resolves it
// below the live folder exactly as written.
const QString kTree = QStringLiteral(ZAVNEWS_SAMPLE_TREE);

// Trimmed text of the named child; a missing child gives an empty string, which callers treat as
// naming nothing.
QString text(const pugi::xml_node& node, const char* child) {
    return QString::fromUtf8(node.child(child).text().get()).trimmed();
}

// Element children in document order, leaving out text, comment and other node kinds so that
// indexes count only elements.
std::vector<pugi::xml_node> elements(const pugi::xml_node& node) {
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element)
            out.push_back(child);
    }
    return out;
}

// One tree to check: its test-name suffix, its folder below kTree, and the least number of
// top-level categories it must have.
struct TreeCase {
    const char* name;
    const char* liveDir; // the folder relative names resolve against
    int minLevel1;
};

// Lets googletest print the case by its name in failure messages instead of as raw bytes.
void PrintTo(const TreeCase& c, std::ostream* os) {
    *os << c.name;
}

class SampleTree : public testing::TestWithParam<TreeCase> {
protected:
    void SetUp() override {
        // Ends in a slash so relative names can be appended directly, e.g. kTree/quarranews/live/
        // plus config.xml.
        m_live = kTree + u'/' + QString::fromUtf8(GetParam().liveDir) + u'/';
        ASSERT_TRUE(m_config.load_file((m_live + u"config.xml"_s).toLocal8Bit().constData()))
            << qPrintable(m_live);
        // The document element holds one wrapper whose first two element children are the section
        // container and the category tree; fewer than two stops every test of this case.
        const pugi::xml_node wrapper = m_config.document_element().first_child();
        const auto parts = elements(wrapper);
        ASSERT_GE(parts.size(), 2u);
        m_container = parts[0];
        m_categories = parts[1];
    }

    // A relative address as the ticker reads it: lower-cased, below the live folder.
    void expectFile(const QString& value, const QString& what) {
        // Each check is an EXPECT, so every reason a name is bad gets reported; the literal "no"
        // counts as naming nothing.
        EXPECT_FALSE(value.isEmpty() || value == u"no"_s) << qPrintable(what) << " names no file";
        EXPECT_EQ(value, value.toLower()) << qPrintable(what) << " would be asked for in lower case";
        // A relative name must not be a web address, since it is resolved below the live folder.
        EXPECT_FALSE(value.startsWith(u"http"_s)) << qPrintable(what);
        EXPECT_TRUE(QFileInfo(m_live + value).isFile()) << qPrintable(what) << ": " << qPrintable(m_live + value);
    }

    QString m_live;
    pugi::xml_document m_config;
    pugi::xml_node m_container;
    pugi::xml_node m_categories;
};

TEST_P(SampleTree, configurationHasAllSixteenSectionsAndTheNamedSettings) {
    // Sixteen sections in container order; a null entry leaves that position's name unchecked.
    const char* slots[] = {"updates",       "service",      "backgrounds",        "sounds",      "logos",
                           "welcomeimage",  nullptr,        "flash-news",         "delete-cache-images",
                           "server",        "config-label-files", "frame-image",  "default-news", "about-image",
                           nullptr,         "more-services"};
    const auto children = elements(m_container);
    // The sixteen sections plus at least the six named settings looked for below.
    ASSERT_GE(children.size(), 16u + 6u);
    for (int i = 0; i < 16; ++i) {
        if (slots[i]) {
            EXPECT_STREQ(children[size_t(i)].name(), slots[i]) << "slot " << i;
        }
    }
    for (const char* setting : {"refresh", "tell-a-friend", "user-agent", "archive-min-date", "border-color",
                                "close-sec"}) {
        bool found = false;
        // Settings may come in any order, but only after the sixteen sections.
        for (size_t i = 16; i < children.size(); ++i)
            found = found || std::string_view(children[i].name()) == setting;
        EXPECT_TRUE(found) << setting;
    }
    const pugi::xml_node updates = children[0];
    EXPECT_EQ(text(updates, "version"), u"quarranews-final-1.0"_s); // nothing newer than what is installed
    // Position 9 is the server section, as listed in slots.
    const pugi::xml_node server = children[9];
    EXPECT_EQ(text(server, "primary"), u"http://127.0.0.1:8639/"_s);
    EXPECT_EQ(text(server, "pathtolivedir"), u"quarranews/live/"_s);
    EXPECT_EQ(text(server, "pathtoredirect"), u"quarranews/redirect/"_s);
    EXPECT_EQ(text(server, "pathtotouch"), u"quarranews/touch/"_s);
}

TEST_P(SampleTree, everyAssetTheConfigurationNamesExists) {
    const pugi::xml_node c = m_container;
    // Section and child pairs whose text names an asset file below the live folder.
    const struct {
        const char* section;
        const char* value;
    } assets[] = {
        {"backgrounds", "bgcolor"},      {"sounds", "startup-sound"},   {"sounds", "close-sound"},
        {"sounds", "alert-sound"},       {"logos", "logoname"},         {"welcomeimage", "imagename"},
        {"flash-news", "f-sound"},       {"frame-image", "begin-img"},  {"frame-image", "end-img"},
        {"about-image", "about-image-path"},
    };
    for (const auto& a : assets)
        expectFile(text(c.child(a.section), a.value), QString::fromUtf8(a.section) + u'/' + QString::fromUtf8(a.value));
    // The welcome splash and the about window look for these names.
    EXPECT_TRUE(text(c.child("welcomeimage"), "imagename").endsWith(u"/welcome-image.jpg"_s));
    EXPECT_TRUE(text(c.child("about-image"), "about-image-path").endsWith(u"/about.jpg"_s));

    // Title files must be named lang1, lang2 and so on in order, at least two of them; categories
    // refer to them by that number.
    const auto labelFiles = elements(c.child("config-label-files"));
    ASSERT_GE(labelFiles.size(), 2u);
    for (size_t i = 0; i < labelFiles.size(); ++i) {
        EXPECT_EQ(QString::fromUtf8(labelFiles[i].name()), u"lang%1"_s.arg(i + 1));
        expectFile(QString::fromUtf8(labelFiles[i].text().get()).trimmed(), u"title file"_s);
    }
}

TEST_P(SampleTree, everyCategoryHasItsFeedsPicturesAndTitle) {
    // Titles by file number and tag, from the title files.
    QList<QStringList> titleTags;
    // titleTags[n - 1] holds the lower-cased link tags of file langn, so a category's tag can be
    // looked up without regard to case.
    for (const pugi::xml_node& lang : elements(m_container.child("config-label-files"))) {
        pugi::xml_document titles;
        ASSERT_TRUE(titles.load_file((m_live + QString::fromUtf8(lang.text().get()).trimmed()).toLocal8Bit().constData()));
        QStringList tags;
        for (const pugi::xml_node& entry : elements(titles.document_element().first_child())) {
            tags.append(text(entry, "link").toLower());
            EXPECT_FALSE(text(entry, "title").isEmpty());
        }
        titleTags.append(tags);
    }

    int level1 = 0;
    int deepest = 0;
    int clickable = 0;
    const QRegularExpression arabic(u"[\\x{0600}-\\x{06FF}]"_s);
    // The lambda takes itself as self because a lambda cannot name itself. An ASSERT failure
    // returns only from the current call, so the walk goes on with that category's siblings.
    auto walk = [&](auto&& self, const pugi::xml_node& category, int level) -> void {
        deepest = std::max(deepest, level);
        const QString caption = text(category, "caption");
        const QString direction = text(category, "scroll-direction");
        EXPECT_TRUE(direction == u"ltor"_s || direction == u"rtol"_s) << qPrintable(caption);
        const QString labelFile = text(category, "label-file");
        // The number after lang, e.g. lang2 gives 2; a bare lang or a non-number gives 0 and fails
        // the range check.
        const int file = labelFile.mid(4).toInt();
        ASSERT_TRUE(labelFile.startsWith(u"lang"_s) && file >= 1 && file <= titleTags.size()) << qPrintable(caption);
        EXPECT_TRUE(titleTags[file - 1].contains(text(category, "tag").toLower())) << qPrintable(caption);

        const QString news = text(category, "urlnews");
        // Only categories with a news feed count as clickable; one without still has its
        // direction, title and subcategories checked.
        if (!news.isEmpty()) {
            ++clickable;
            expectFile(news, caption + u" news"_s);
            pugi::xml_document feed;
            ASSERT_TRUE(feed.load_file((m_live + news).toLocal8Bit().constData())) << qPrintable(news);
            const auto items = elements(feed.document_element().first_child());
            int headlines = 0;
            // Stays true only if every headline title holds a character in the Arabic block U+0600
            // to U+06FF.
            bool allArabic = true;
            for (const pugi::xml_node& item : items) {
                if (std::string_view(item.name()) == "item") {
                    ++headlines;
                    allArabic = allArabic && text(item, "title").contains(arabic);
                }
            }
            EXPECT_GE(headlines, 8) << qPrintable(news);
            // The row moves so that a headline's first word enters first: English, read from the
            // left, moves right to left; Arabic, read from the right, moves left to right.
            EXPECT_EQ(direction, allArabic ? u"ltor"_s : u"rtol"_s) << qPrintable(news);

            const QString ads = text(category, "urladvt");
            expectFile(ads, caption + u" ads"_s);
            pugi::xml_document adsFeed;
            ASSERT_TRUE(adsFeed.load_file((m_live + ads).toLocal8Bit().constData())) << qPrintable(ads);
            const pugi::xml_node channel = adsFeed.document_element().first_child();
            // The ads channel names a background file of its own.
            expectFile(text(channel, "background"), ads + u" background"_s);
            int adCount = 0;
            for (const pugi::xml_node& item : elements(channel)) {
                if (std::string_view(item.name()) != "item")
                    continue;
                ++adCount;
                const QString link = text(item, "link");
                expectFile(link, ads + u" picture"_s);
                // Only checks that the extension appears somewhere in the link, not that the link
                // ends with it.
                EXPECT_TRUE(link.contains(u".gif"_s) || link.contains(u".jpg"_s) || link.contains(u".swf"_s))
                    << qPrintable(link);
                const QString subexp = text(item, "subexp");
                // Compared without regard to case, so No also means no expanded picture; an empty
                // value is not "no" and fails expectFile.
                if (subexp.toLower() != u"no"_s) {
                    expectFile(subexp, ads + u" expanded picture"_s);
                }
            }
            EXPECT_GE(adCount, 1) << qPrintable(ads);
        }
        // Subcategories are followed down to level 3; items deeper than that are not visited.
        if (level < 3) {
            for (const pugi::xml_node& sub : elements(category)) {
                if (std::string_view(sub.name()) == "item")
                    self(self, sub, level + 1);
            }
        }
    };
    // Only item elements of the category tree are top-level categories, each walked from level 1.
    for (const pugi::xml_node& category : elements(m_categories)) {
        if (std::string_view(category.name()) != "item")
            continue;
        ++level1;
        walk(walk, category, 1);
    }
    EXPECT_GE(level1, GetParam().minLevel1);
    // The tree needs at least one subcategory and at least two categories with feeds.
    EXPECT_GE(deepest, 2);
    EXPECT_GE(clickable, 2);
}

// The ticker's own readers, through zavnews-inspect, must read every feed of the tree.
TEST_P(SampleTree, theTickersReadersReadEveryFeed) {
    // Per folder: the role the tool reads its files as, the JSON key holding the count it reports,
    // and the least count each file must give.
    const struct {
        const char* folder;
        const char* as;
        const char* countKey;
        int minimum;
    } kinds[] = {{"feeds", "news", "newsCount", 8}, {"ads", "ads", "adCount", 1}};
    for (const auto& kind : kinds) {
        // Only .xml files directly in the folder; subfolders are not searched.
        QDirIterator files(m_live + QString::fromUtf8(kind.folder), {u"*.xml"_s}, QDir::Files);
        int seen = 0;
        while (files.hasNext()) {
            const QString file = files.next();
            ++seen;
            QProcess inspect;
            inspect.start(QStringLiteral(ZAVNEWS_INSPECT_TOOL),
                          {file, u"--as"_s, QString::fromUtf8(kind.as), u"--base"_s, u"http://127.0.0.1:8639/"_s});
            // Waits up to 60 seconds; a tool that hangs fails this file and ends the test.
            ASSERT_TRUE(inspect.waitForFinished(60000)) << qPrintable(file);
            EXPECT_EQ(inspect.exitCode(), 0) << qPrintable(file);
            // Output that is not a JSON object gives an empty object, so the count reads 0 and the
            // check fails.
            const QJsonObject report = QJsonDocument::fromJson(inspect.readAllStandardOutput()).object();
            EXPECT_GE(report.value(QString::fromUtf8(kind.countKey)).toInt(), kind.minimum) << qPrintable(file);
        }
        // At least two files of each kind must be found, so an empty or misnamed folder fails.
        EXPECT_GE(seen, 2) << kind.folder;
    }
}

// The live tree and the archived day's copy are checked alike; the archive needs only two
// top-level categories.
INSTANTIATE_TEST_SUITE_P(Trees, SampleTree,
                         testing::Values(TreeCase{"live", "quarranews/live", 3},
                                         TreeCase{"archive", "quarranews/backup/template-day/live", 2}),
                         [](const testing::TestParamInfo<TreeCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace zavnews
