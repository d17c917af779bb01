/*
 * Tests reading and writing subscription lists as OPML. OpmlReader::read turns bytes into a
 * Reading with a readable flag, an error, the SubscriptionList and a count of skipped outlines.
 * OpmlWriter::write goes the other way, stamping a creation time. The round trip writes a list,
 * inspects the XML through XmlDocument and pugixml, and then reads it back.
 */
#include "feeds/XmlDocument.h"
#include "webfeeds/OpmlReader.h"
#include "webfeeds/OpmlWriter.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace zavnews;
using namespace Qt::StringLiterals;

namespace {

// Formats each subscription as address|name|folder|siteAddress, so whole lists compare as string
// lists and an empty field shows as nothing between bars.
QStringList describe(const SubscriptionList& list) {
    QStringList out;
    for (const Subscription& s : list.feeds())
        out << u"%1|%2|%3|%4"_s.arg(s.address, s.name, s.folder, s.siteAddress);
    return out;
}

// A fixed creation time makes the written dateCreated predictable.
const QDateTime kCreated(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC);

// Nested folders are joined with " / ", and outlines outside any folder get no folder. An address
// repeated in other letter case, a mailto link and a gopher link are skipped rather than failing
// the read.
TEST(OpmlReader, AnotherReadersExportIsTakenTolerantly) {
    QFile file(QStringLiteral(ZAVNEWS_FIXTURES_DIR "/webfeeds/other-reader.opml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const OpmlReader::Reading reading = OpmlReader::read(file.readAll());
    ASSERT_TRUE(reading.readable) << reading.error.toStdString();
    EXPECT_EQ(describe(reading.feeds), (QStringList{
                                           u"https://loose.example/rss|Loose feed||https://loose.example/"_s,
                                           u"https://cafe.example/feed|Café daily|News|"_s,
                                           u"https://valley.example/rss|Valley|News / Regional|"_s,
                                           u"https://tech.example/atom.xml|Atom here|Tech|"_s,
                                       }));
    // The second cafe feed (the same address in other letters), mailto and gopher.
    EXPECT_EQ(reading.skipped, 3);
}

// Names and folders carry &, quotes, < and > and Arabic text, so the writer's escaping and
// encoding are exercised. b.example has no name, yet its outline still needs a non-empty text.
// d.example shares b's folder but was added after c, so on reading back it comes right after b.
TEST(OpmlWriter, WhatIsWrittenReadsBackTheSame) {
    SubscriptionList list;
    ASSERT_TRUE(list.add({u"https://a.example/rss?x=1&y=2"_s, u"Tom & \"Jerry\" <'s>"_s, {}, u"https://a.example/"_s}));
    ASSERT_TRUE(list.add({u"https://b.example/atom"_s, {}, u"News & <More>"_s, {}}));
    ASSERT_TRUE(list.add({u"https://c.example/feed.json"_s, u"أخبار"_s, {}, {}}));
    ASSERT_TRUE(list.add({u"https://d.example/rss"_s, u"Later in the folder"_s, u"News & <More>"_s, {}}));
    const QByteArray opml = OpmlWriter::write(list, kCreated);

    const XmlDocument document = XmlDocument::parse(opml);
    ASSERT_TRUE(document.isLoaded()) << opml.constData();
    const pugi::xml_node root = document.documentElement().raw();
    EXPECT_STREQ(root.name(), "opml");
    EXPECT_STREQ(root.attribute("version").value(), "2.0");
    // dateCreated is kCreated in RFC 822 form, with the day name and GMT.
    EXPECT_STREQ(root.child("head").child_value("dateCreated"), "Mon, 01 Jun 2026 12:00:00 GMT");
    // Every outline has the text OPML 2.0 requires.
    for (const pugi::xpath_node& outline : root.select_nodes("//outline"))
        EXPECT_FALSE(QByteArray(outline.node().attribute("text").value()).isEmpty());

    const OpmlReader::Reading back = OpmlReader::read(opml);
    ASSERT_TRUE(back.readable);
    // Folders are written where their first feed stands, so the folder's feeds come together.
    EXPECT_EQ(describe(back.feeds), (QStringList{
                                        u"https://a.example/rss?x=1&y=2|Tom & \"Jerry\" <'s>||https://a.example/"_s,
                                        u"https://b.example/atom||News & <More>|"_s,
                                        u"https://d.example/rss|Later in the folder|News & <More>|"_s,
                                        u"https://c.example/feed.json|أخبار||"_s,
                                    }));
}

// The refused inputs are plain text, a document whose root is not opml, a body whose spaces alone
// fill kLargestOpmlBytes, and outlines nested 300 deep. Each gives readable false, an error and no
// feeds.
TEST(OpmlReader, HostileFilesAreRefusedOrBounded) {
    struct Refused {
        const char* name;
        QByteArray bytes;
    };
    const Refused refused[] = {
        {"not XML", "just text"},
        {"a web page", "<html><body><outline xmlUrl=\"https://x.example/\"/></body></html>"},
        {"too large", "<opml><body>" + QByteArray(OpmlReader::kLargestOpmlBytes, ' ') + "</body></opml>"},
        {"nested too deep", "<opml><body>" + QByteArray("<outline text=\"f\">").repeated(300) + "</body></opml>"},
    };
    for (const Refused& c : refused) {
        const OpmlReader::Reading reading = OpmlReader::read(c.bytes);
        EXPECT_FALSE(reading.readable) << c.name;
        EXPECT_FALSE(reading.error.isEmpty()) << c.name;
        EXPECT_TRUE(reading.feeds.isEmpty()) << c.name;
    }

    // Entities of a document type are not expanded; names lose controls and are capped; a deep
    // folder path is capped like any name.
    const QByteArray odd = "<!DOCTYPE opml [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]>"
                           "<opml><body><outline text=\"&b;\" xmlUrl=\"https://e.example/\"/>"
                           "<outline text=\"ctl&#9;&#10;name " +
                           QByteArray(1000, 'n') + "\" xmlUrl=\"https://n.example/\"/>" +
                           QByteArray("<outline text=\"folder\">").repeated(200) +
                           "<outline text=\"deep\" xmlUrl=\"https://deep.example/\"/>" +
                           QByteArray("</outline>").repeated(200) + "</body></opml>";
    // The text ctl&#9;&#10;name reads as "ctl name", so the tab and newline collapse into one
    // space. The 1000 n's push the name past 400 characters, where it is cut. The path of 200
    // nested folders is cut to 400 as well, so 200 levels are read where 300 were refused.
    const OpmlReader::Reading reading = OpmlReader::read(odd);
    ASSERT_TRUE(reading.readable) << reading.error.toStdString();
    ASSERT_EQ(reading.feeds.size(), 3);
    EXPECT_EQ(reading.feeds.feeds()[0].name, u"&b;"_s);
    EXPECT_TRUE(reading.feeds.feeds()[1].name.startsWith(u"ctl name nnn"_s));
    EXPECT_EQ(reading.feeds.feeds()[1].name.size(), 400);
    EXPECT_EQ(reading.feeds.feeds()[2].folder.size(), 400);

    // More feeds than a list holds: the list is full, the rest skipped.
    QByteArray many = "<opml><body>";
    // With kMostFeeds + 5 distinct addresses, the list fills to kMostFeeds and the 5 extra
    // outlines count as skipped.
    for (int i = 0; i < SubscriptionList::kMostFeeds + 5; ++i)
        many += "<outline xmlUrl=\"https://m.example/" + QByteArray::number(i) + "\"/>";
    many += "</body></opml>";
    const OpmlReader::Reading full = OpmlReader::read(many);
    EXPECT_EQ(full.feeds.size(), SubscriptionList::kMostFeeds);
    EXPECT_EQ(full.skipped, 5);
}

} // namespace
