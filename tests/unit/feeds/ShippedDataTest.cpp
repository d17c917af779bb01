/*
 * Checks the data shipped with the program. Plain XML is read from ZAVNEWS_DATA_SOURCES, and
 * installed, enciphered files from ZAVNEWS_SHARE_DIR. The demo news must decipher to exactly the
 * plain source, and demo and fallback ads must find their pictures where their links point. Every
 * language file must carry every label. source() fails the test when a file won't open, yet still
 * returns the unloaded parse.
 */
#include "feeds/AdsReader.h"
#include "feeds/FeedText.h"
#include "feeds/NewsReader.h"
#include "feeds/StoredFeedReader.h"
#include "lang/LabelDefinitions.h"
#include "net/OneCrypt.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace zavnews;
using namespace Qt::StringLiterals;

namespace {

const QString kSources = QStringLiteral(ZAVNEWS_DATA_SOURCES) + u"/"_s;
const QString kShare = QStringLiteral(ZAVNEWS_SHARE_DIR) + u"/"_s;

XmlDocument source(const QString& name) {
    QFile file(kSources + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return XmlDocument::parse(file.readAll());
}

// A text counts as Arabic when any code unit lies in the block U+0600 to U+06FF.
bool isArabic(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x0600 && c.unicode() <= 0x06FF; });
}

// The base is empty because a Demo read leaves redirects unresolved. At least 15 headlines must be
// Arabic and at least 15 must not be.
TEST(ShippedData, DemoNewsHasEnoughHeadlinesInBothLanguagesAndDecipheresAsWritten) {
    NewsList plain;
    ASSERT_EQ(NewsReader::readNewsDocument(source(u"demo/demonews.xml"_s), FeedSource::Demo, {}, plain),
              FeedStatus::Items);
    const auto arabic = std::count_if(plain.newsItems.begin(), plain.newsItems.end(),
                                      [](const NewsItem& item) { return isArabic(item.title); });
    EXPECT_GE(arabic, 15);
    EXPECT_GE(plain.newsCount - arabic, 15);

    const OneCrypt crypt;
    NewsList shipped;
    ASSERT_EQ(StoredFeedReader::readDemoNewsFeed(crypt, kShare + u"demo/"_s, u"demonews"_s, shipped),
              FeedStatus::Items);
    // The enciphered demo copy must read to the same items as its plain source, not merely to some
    // items.
    EXPECT_EQ(shipped.newsItems, plain.newsItems);
    NewsList fallback;
    EXPECT_EQ(StoredFeedReader::readCachedNewsFeed(crypt, kShare + u"cache/news/defaultnews"_s, {}, fallback),
              FeedStatus::Items);
}

TEST(ShippedData, EveryDemoAdPictureIsShippedWhereItsLayoutLooksForIt) {
    const OneCrypt crypt;
    AdList menu;
    ASSERT_EQ(StoredFeedReader::readDemoAdsFeed(crypt, kShare + u"demo/"_s, u"ads"_s, menu), FeedStatus::Items);
    EXPECT_TRUE(QFileInfo::exists(kShare + u"demo/zavnews-logo.gif"_s));
    // Each ad's picture is sought by the file name of its link, inside the same demo directory.
    for (const AdItem& ad : std::as_const(menu.adItems))
        EXPECT_TRUE(QFileInfo::exists(kShare + u"demo/"_s + FeedText::fileNameOfAddress(ad.link)))
            << ad.link.toStdString();

    AdList fallback;
    ASSERT_EQ(
        StoredFeedReader::readCachedAdsFeed(crypt, kShare + u"cache/ads/defaultexp"_s, kShare + u"images/"_s, fallback),
        FeedStatus::Items);
    // The fallback ads must give a background path that names an existing file, and every ad must
    // have a positive order.
    EXPECT_TRUE(QFileInfo(fallback.cachedBackgroundPath).isFile());
    for (const AdItem& ad : std::as_const(fallback.adItems)) {
        EXPECT_GT(ad.order, 0);
        EXPECT_TRUE(QFileInfo::exists(kShare + u"images/"_s + FeedText::fileNameOfAddress(ad.link)));
    }
}

TEST(ShippedData, LanguageFilesCarryEveryLabel) {
    const XmlDocument list = source(u"languages/list.xml"_s);
    const XmlNode root = list.documentElement();
    const int count = root.childText("totallanguages").trimmed().toInt();
    ASSERT_EQ(count, 2);
    // Language entries are read from child 1 to totallanguages, so child 0 is never treated as a
    // language.
    for (int i = 1; i <= count; ++i) {
        const QString file = FeedText::trimBlanks(root.child(i).childText("file"));
        SCOPED_TRACE(file.toStdString());
        EXPECT_FALSE(root.child(i).childText("caption").trimmed().isEmpty());
        EXPECT_TRUE(QFileInfo::exists(kShare + u"languages/"_s + file));
        const XmlDocument labels = source(u"languages/"_s + file + u".xml"_s);
        const XmlNode element = labels.documentElement();
        for (const LabelDefinition& label : kLabelDefinitions) {
            const std::string key(label.key);
            EXPECT_FALSE(element.childText(key.c_str()).trimmed().isEmpty()) << key;
        }
        EXPECT_FALSE(element.childText("starting-quarranews-in").trimmed().isEmpty());
        // Together with the non-empty checks, a child count of one per label plus
        // "starting-quarranews-in" rules out any extra element.
        EXPECT_EQ(element.childCount(), int(kLabelCount) + 1);
    }
}

} // namespace
