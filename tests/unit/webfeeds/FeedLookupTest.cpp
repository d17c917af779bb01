/*
 * Tests FeedLookup::judge, which classifies a typed address and its fetched body as a feed, a page
 * naming feeds, nothing to subscribe to, or a failure. Each table row gives the address, the body,
 * the address after redirects and any fetch error, together with the expected kind, title and
 * first discovered address.
 */
#include "webfeeds/FeedLookup.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace zavnews;
using namespace Qt::StringLiterals;

namespace {

// An unopenable fixture gives an empty body, which the table treats like the empty-body case.
QByteArray fixture(const char* name) {
    QFile file(QStringLiteral(ZAVNEWS_FIXTURES_DIR "/webfeeds/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a typed address turns out to be decides what the user is offered: the feed itself, the
// page's feeds (resolved where a redirect ended), or a clear "nothing here".
TEST(FeedLookup, AFetchedBodyIsAFeedAPageOfFeedsOrNothingToSubscribeTo) {
    using Kind = FeedLookup::Answer::Kind;
    // Empty strings in a row mean that part is not given: no redirect, no fetch error, or no title
    // or address to check.
    const struct {
        const char* what;
        QString address;
        QByteArray body;
        QString finalAddress;
        QString fetchError;
        Kind kind;
        QString title;
        QString firstFound;
    } cases[] = {
        {"an RSS feed",
         u"https://Harbour.example/rss"_s,
         fixture("rss2.xml"),
         {},
         {},
         Kind::Feed,
         u"Harbour Daily"_s,
         {}},
        {"a JSON feed", u"https://harbour.example/feed.json"_s, fixture("feed.json"), {}, {}, Kind::Feed, {}, {}},
        {"a page naming feeds, moved",
         u"https://old.example/"_s,
         fixture("page.html"),
         u"https://harbour.example/index.html"_s,
         {},
         Kind::Page,
         {},
         u"https://harbour.example/site/feeds/rss.xml"_s},
        {"a page naming none",
         u"https://harbour.example/"_s,
         "<html><head><link rel=stylesheet href=a.css></head></html>",
         {},
         {},
         Kind::NoFeed,
         {},
         {}},
        {"an empty body", u"https://harbour.example/"_s, {}, {}, {}, Kind::NoFeed, {}, {}},
        {"a fetch that failed", u"https://harbour.example/"_s, {}, {}, u"HTTP 404"_s, Kind::Failed, {}, {}},
        {"no web address", u"file:///etc/passwd"_s, fixture("rss2.xml"), {}, {}, Kind::Failed, {}, {}},
    };
    for (const auto& c : cases) {
        const FeedLookup::Answer answer = FeedLookup::judge(c.address, c.body, c.finalAddress, c.fetchError);
        EXPECT_EQ(answer.kind, c.kind) << c.what;
        if (c.kind == Kind::Feed) {
            EXPECT_EQ(answer.address, c.address.toLower()) << c.what;
        }
        if (!c.title.isEmpty()) {
            EXPECT_EQ(answer.title, c.title) << c.what;
        }
        EXPECT_EQ(answer.found.isEmpty() ? QString() : answer.found.first().address, c.firstFound) << c.what;
        EXPECT_EQ(answer.error.isEmpty(), c.kind == Kind::Feed || c.kind == Kind::Page) << c.what;
    }
}

} // namespace
