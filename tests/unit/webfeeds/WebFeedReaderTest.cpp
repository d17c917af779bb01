#include "webfeeds/WebFeedReader.h"
#include "webfeeds/FeedDate.h"
#include "webfeeds/WebFeedLimits.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace zavnews;
using namespace Qt::StringLiterals;

namespace {

QByteArray fixture(const char* name) {
    QFile file(QStringLiteral(ZAVNEWS_FIXTURES_DIR "/webfeeds/") + QString::fromUtf8(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString hint(const std::optional<qint64>& seconds) { return seconds ? QString::number(*seconds) : u"-"_s; }

// The feed in one line, and each item in one line: what a fault anywhere would change.
QString head(const WebFeed& feed) {
    return u"%1|%2|%3|ttl %4|sy %5"_s.arg(webFeedFormatName(feed.format), feed.title, feed.link,
                                          hint(feed.hints.ttlSeconds), hint(feed.hints.syndicationSeconds));
}

QStringList lines(const WebFeed& feed) {
    QStringList out;
    for (const WebFeedItem& item : feed.items)
        out << u"%1|%2|%3|%4|%5|%6"_s.arg(item.title, item.link, item.id, item.summary,
                                          item.published ? FeedDate::toIsoUtc(*item.published) : QString(),
                                          item.author);
    return out;
}

struct FixtureCase {
    const char* file;
    const char* base;
    QString head;
    QStringList items;
};

void PrintTo(const FixtureCase& c, std::ostream* out) { *out << c.file << " at \"" << c.base << '"'; }

class WebFeedFixtures : public testing::TestWithParam<FixtureCase> {};

TEST_P(WebFeedFixtures, ReadAsTheTickerShowsThem) {
    const FixtureCase& c = GetParam();
    const QByteArray bytes = fixture(c.file);
    ASSERT_FALSE(bytes.isEmpty()) << c.file;
    const WebFeedReader::Reading reading = WebFeedReader::read(bytes, QUrl(QString::fromUtf8(c.base)));
    ASSERT_TRUE(reading.feed) << c.file << ": " << reading.error.toStdString();
    EXPECT_EQ(head(*reading.feed), c.head);
    EXPECT_EQ(lines(*reading.feed), c.items);
}

const FixtureCase kFixtures[] = {
    // RSS 2.0: guid as the link unless isPermaLink="false", content:encoded when there is no
    // description, dc:creator and author, <ttl> in minutes.
    {"rss2.xml",
     "",
     u"rss|Harbour Daily|https://harbour.example/|ttl 1800|sy -"_s,
     {u"Lighthouse reopens|https://harbour.example/lighthouse|https://harbour.example/lighthouse|Open daily.\nFree entry.|2026-06-02T09:30:00Z|desk@harbour.example (News desk)"_s,
      u"Ferry timetable changes|https://harbour.example/ferry|harbour-1|New times from Monday.|2026-06-01T08:00:00Z|Mira"_s}},
    // RSS 0.91 without guids or dates: the feed's order.
    {"rss091.xml",
     "",
     u"rss|Old Town Notes|http://oldtown.example/|ttl -|sy -"_s,
     {u"Market day|http://oldtown.example/market||Stalls from nine.||"_s,
      u"Bridge repairs|http://oldtown.example/bridge|||"_s + u"|"_s}},
    // RSS 1.0: items beside the channel, rdf:about as id, dc:date, sy:updatePeriod / updateFrequency.
    {"rdf.xml",
     "",
     u"rdf|Valley Weekly|https://valley.example/|ttl -|sy 1800"_s,
     {u"Road closed|https://valley.example/b|https://valley.example/b|Until Friday.|2026-05-31T00:00:00Z|"_s,
      u"Orchard harvest|https://valley.example/a|https://valley.example/a||2026-05-30T08:00:00Z|Tomas"_s}},
    // Atom: text constructs by type (html, xhtml, text), the alternate link, published before
    // updated, the feed's author for an entry without one.
    {"atom.xml",
     "",
     u"atom|Coast & Cliffs|https://coast.example/|ttl -|sy -"_s,
     {u"Storm warning|https://coast.example/storm|urn:coast:storm|Winds up to 90 km/h.\nStay inland.|2026-06-03T10:00:00Z|Ana"_s,
      u"Tide <table> for June|https://coast.example/tides|urn:coast:tides|High at 6:12|2026-06-02T08:00:00Z|Coast team"_s}},
    // Markup and entities, escaped once or twice, become plain text; script, style and comments go.
    {"entities-markup.xml",
     "",
     u"rss|Café & Co|https://cafe.example/|ttl -|sy -"_s,
     {u"Bold move — café … AT&T|https://cafe.example/1||One\ntwo\n3 < 4||"_s,
      u"Spaces and tabs 😀 &#0; &bogus;|https://cafe.example/2||||"_s}},
    {"cdata.xml",
     "",
     u"rss|Night Owl|https://owl.example/|ttl -|sy -"_s,
     {u"Stars & planets tonight|https://owl.example/stars?a=1&b=2||Look east at ten.||"_s}},
    // Nested xml:base, an xml:base on the link itself, and schemes that must never open.
    {"xml-base.xml",
     "https://feeds.example/atom",
     u"atom|Bases|https://base.example/news/|ttl -|sy -"_s,
     {u"Nested base|https://base.example/news/2026/june/first.html|b1|||"_s,
      u"Absolute path|https://other.example/y|b2|||"_s, u"Hostile schemes||b3|||"_s, u"File scheme||b4|||"_s}},
    // Relative links against the feed's address; without one they are dropped.
    {"relative-links.xml",
     "https://rel.example/feeds/main/rss.xml",
     u"rss|Relative|https://rel.example/|ttl -|sy -"_s,
     {u"Up a level|https://rel.example/feeds/story/1||||"_s, u"Root path|https://rel.example/story/2||||"_s,
      u"Scheme relative|https://cdn.example/story/3||||"_s}},
    {"relative-links.xml",
     "",
     u"rss|Relative||ttl -|sy -"_s,
     {u"Up a level|||||"_s, u"Root path|||||"_s, u"Scheme relative|||||"_s}},
    // Every RFC 822 shape, newest first; an unreadable date has none and stays after its predecessor.
    {"dates-rfc822.xml",
     "",
     u"rss|Dates|https://dates.example/|ttl -|sy -"_s,
     {u"gmt||d1||2026-06-01T12:00:00Z|"_s, u"unknown zone||d18|||"_s, u"no weekday ut||d2||2026-06-01T11:00:00Z|"_s,
      u"no seconds||d3||2026-06-01T10:00:00Z|"_s, u"offset||d4||2026-06-01T09:00:00Z|"_s,
      u"est||d5||2026-06-01T08:00:00Z|"_s, u"edt||d6||2026-06-01T07:00:00Z|"_s, u"cst||d7||2026-06-01T06:00:00Z|"_s,
      u"cdt||d8||2026-06-01T05:00:00Z|"_s, u"mst||d9||2026-06-01T04:00:00Z|"_s, u"mdt||d10||2026-06-01T03:00:00Z|"_s,
      u"pst||d11||2026-06-01T02:00:00Z|"_s, u"pdt||d12||2026-06-01T01:00:00Z|"_s,
      u"military||d13||2026-06-01T00:30:00Z|"_s, u"two-digit year||d14||2026-06-01T00:20:00Z|"_s,
      u"negative offset||d16||2026-06-01T00:10:00Z|"_s, u"comment||d17||2026-06-01T00:05:00Z|"_s,
      u"no day 30 feb||d19|||"_s, u"old two-digit year||d15||1998-01-01T00:00:00Z|"_s}},
    {"dates-rfc3339.xml",
     "",
     u"atom|Times||ttl -|sy -"_s,
     {u"lower t, half-hour offset||t3||2026-06-01T14:45:00Z|"_s, u"zulu||t1||2026-06-01T12:00:00Z|"_s,
      u"no month 13||t8|||"_s, u"fraction and offset||t2||2026-06-01T10:30:00Z|"_s,
      u"blank, offset without colon||t4||2026-06-01T07:00:00Z|"_s, u"no zone||t5||2026-06-01T06:00:00Z|"_s,
      u"leap second||t7||2026-06-01T05:59:59Z|"_s, u"date only||t6||2026-06-01T00:00:00Z|"_s}},
    // Undated items: the top ones stay on top, the others follow the item above them in the feed.
    {"missing-date.xml",
     "",
     u"rss|Mixed|https://mixed.example/|ttl -|sy -"_s,
     {u"A undated on top||a|||"_s, u"D 3 June||d||2026-06-03T10:00:00Z|"_s, u"E undated after D||e|||"_s,
      u"F 2 June||f||2026-06-02T10:00:00Z|"_s, u"B 1 June||b||2026-06-01T10:00:00Z|"_s, u"C undated after B||c|||"_s}},
    // Told apart by guid, then link, then title; an item with none of them is dropped.
    {"duplicate-ids.xml",
     "",
     u"rss|Duplicates|https://dup.example/|ttl -|sy -"_s,
     {u"first g1|https://dup.example/1|g1|||"_s, u"link only|https://dup.example/L||||"_s,
      u"own id, same link|https://dup.example/L|g2|||"_s, u"title only|||||"_s}},
    // JSON Feed: numeric id, relative url, external_url, summary before content, date_modified,
    // authors of 1.1 and author of 1.0, the feed's authors for an item without any; an entry that
    // is no object is skipped, so the undated item follows the roses.
    {"feed.json",
     "https://garden.example/feed.json",
     u"json|Garden & Shed|https://garden.example/|ttl -|sy -"_s,
     {u"|https://roses.example/pruning|roses|When to prune|2026-06-02T09:00:00Z|Garden crew"_s,
      u"No date||no-date|||Old style"_s,
      u"Tomatoes|https://garden.example/posts/tomatoes|101|Water daily.|2026-06-01T11:00:00Z|Lea"_s}},
    // Legacy encodings named in the declaration.
    {"windows-1256.xml",
     "",
     u"rss|أخبار المدينة|https://madina.example/|ttl -|sy -"_s,
     {u"افتتاح المكتبة الجديدة|https://madina.example/1||غداً في التاسعة||"_s}},
    {"iso-8859-1.xml",
     "",
     u"rss|Café Zürich|https://zuerich.example/|ttl -|sy -"_s,
     {u"Crème brûlée für alle|https://zuerich.example/1||||"_s}},
};

INSTANTIATE_TEST_SUITE_P(Fixtures, WebFeedFixtures, testing::ValuesIn(kFixtures), [](const auto& info) {
    std::string name = info.param.file;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name + (info.param.base[0] ? "_with_base" : "");
});

struct RefusedCase {
    const char* name;
    QByteArray bytes;
};

TEST(WebFeedReader, DocumentsThatAreNoFeedAreRefusedWithAReason) {
    const RefusedCase cases[] = {
        {"a web page", "<html><head><title>x</title></head></html>"},
        {"broken XML", "<rss><channel><title>x</channel></rss>"},
        {"not JSON", "{\"items\": [}"},
        {"JSON without items", "{\"title\": \"x\"}"},
        {"JSON nested too deep", "{\"items\": [" + QByteArray("[").repeated(WebFeedLimits::kDeepestJson) + "]}"},
        {"too large", "<rss>" + QByteArray(WebFeedLimits::kLargestFeedBytes, ' ') + "</rss>"},
        {"empty", ""},
    };
    for (const RefusedCase& c : cases) {
        const WebFeedReader::Reading reading = WebFeedReader::read(c.bytes, QUrl(u"https://f.example/"_s));
        EXPECT_FALSE(reading.feed) << c.name;
        EXPECT_FALSE(reading.error.isEmpty()) << c.name;
    }
}

// Entities declared in a DTD are never expanded, internal or external: the text stays as written.
TEST(WebFeedReader, DocumentTypeEntitiesAreNotExpanded) {
    const QByteArray bytes = "<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY a \"aaaaaaaaaa\">"
                             "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                             "<!ENTITY xxe SYSTEM \"file:///etc/passwd\">]>"
                             "<rss><channel><title>&b;</title><item><title>&xxe;</title><guid>1</guid></item>"
                             "</channel></rss>";
    const WebFeedReader::Reading reading = WebFeedReader::read(bytes, QUrl());
    ASSERT_TRUE(reading.feed) << reading.error.toStdString();
    EXPECT_EQ(reading.feed->title, u"&b;"_s);
    ASSERT_EQ(reading.feed->items.size(), 1);
    EXPECT_EQ(reading.feed->items[0].title, u"&xxe;"_s);
}

TEST(WebFeedReader, ItemsAndTextsAreBounded) {
    QByteArray many = "<rss><channel><title>" + QByteArray(100'000, 'T') + "</title>";
    for (int i = 0; i < WebFeedLimits::kMostItemsPerFeed + 50; ++i)
        many += "<item><guid>" + QByteArray::number(i) + "</guid><pubDate>Mon, 01 Jun 2026 00:00:00 +" +
                QByteArray::number(100 + i % 1000).rightJustified(4, '0') + "</pubDate><description>" +
                QByteArray(200, 'd') + "</description></item>";
    many += "</channel></rss>";
    const WebFeedReader::Reading reading = WebFeedReader::read(many, QUrl());
    ASSERT_TRUE(reading.feed) << reading.error.toStdString();
    EXPECT_EQ(reading.feed->items.size(), WebFeedLimits::kMostItemsPerFeed);
    EXPECT_EQ(reading.feed->title.size(), 400);
    // The oldest go: the largest offsets are the earliest times.
    EXPECT_EQ(reading.feed->items.front().id, u"0"_s);
    EXPECT_EQ(reading.feed->items.back().id, QString::number(WebFeedLimits::kMostItemsPerFeed - 1));
}

TEST(WebFeedReader, RefreshHintsAreBoundedAndBadOnesIgnored) {
    struct HintCase {
        const char* channel;
        std::optional<qint64> ttl;
        std::optional<qint64> syndication;
    };
    const HintCase cases[] = {
        {"<ttl>60</ttl>", 3600, std::nullopt},
        {"<ttl>0</ttl>", std::nullopt, std::nullopt},
        {"<ttl>soon</ttl>", std::nullopt, std::nullopt},
        {"<ttl>99999999999999999999</ttl>", std::nullopt, std::nullopt},
        {"<ttl>100000</ttl>", WebFeedLimits::kLongestHintSeconds, std::nullopt},
        {"<sy:updatePeriod>daily</sy:updatePeriod>", std::nullopt, 86400},
        {"<sy:updateFrequency>4</sy:updateFrequency>", std::nullopt, 21600},
        {"<sy:updatePeriod>yearly</sy:updatePeriod>", std::nullopt, WebFeedLimits::kLongestHintSeconds},
        {"<sy:updatePeriod>hourly</sy:updatePeriod><sy:updateFrequency>1000</sy:updateFrequency>", std::nullopt,
         WebFeedLimits::kShortestHintSeconds},
        {"<sy:updatePeriod>fortnightly</sy:updatePeriod>", std::nullopt, std::nullopt},
        {"<sy:updatePeriod>hourly</sy:updatePeriod><sy:updateFrequency>-1</sy:updateFrequency>", std::nullopt,
         std::nullopt},
    };
    for (const HintCase& c : cases) {
        const QByteArray bytes =
            QByteArray("<rss xmlns:sy=\"http://purl.org/rss/1.0/modules/syndication/\"><channel>") + c.channel +
            "</channel></rss>";
        const WebFeedReader::Reading reading = WebFeedReader::read(bytes, QUrl());
        ASSERT_TRUE(reading.feed) << c.channel;
        EXPECT_EQ(reading.feed->hints.ttlSeconds, c.ttl) << c.channel;
        EXPECT_EQ(reading.feed->hints.syndicationSeconds, c.syndication) << c.channel;
    }
    RefreshHints both{600, 3600};
    EXPECT_EQ(both.minimumIntervalSeconds(), 3600);
    EXPECT_EQ(RefreshHints{}.minimumIntervalSeconds(), std::nullopt);
}

} // namespace
