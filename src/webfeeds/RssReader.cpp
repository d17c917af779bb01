/*
 * Reads RSS 2.0 and RDF-based RSS from a pugixml root into a WebFeed. Both entry points share
 * readChannel for the title, link and refresh hints, and readItems, which calls readItem for each
 * item. They differ in where items are found: under channel for RSS, beside it under the root for
 * RDF. Elements are matched by local name together with the namespace family that FeedXml reports.
 * Texts go through WebFeedText, which counts cut texts in *cuts.
 */
#include "webfeeds/RssReader.h"

#include "core/BoundedNumber.h"
#include "platform/Log.h"
#include "webfeeds/FeedAddress.h"
#include "webfeeds/FeedDate.h"
#include "webfeeds/FeedXml.h"
#include "webfeeds/WebFeedLimits.h"
#include "webfeeds/WebFeedText.h"

#include <algorithm>

namespace zavnews::RssReader {

using namespace Qt::StringLiterals;
using FeedXml::Family;

namespace {

bool is(pugi::xml_node node, Family family, std::string_view local) {
    // Both must match, so an element with the same local name from another namespace is not taken.
    return FeedXml::localName(node) == local && FeedXml::familyOf(node) == family;
}

pugi::xml_node childOf(pugi::xml_node parent, Family family, std::string_view local) {
    // Only direct element children are searched; the first match wins, and a null node is returned
    // when there is none.
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && is(c, family, local))
            return c;
    return {};
}

std::optional<qint64> boundedHint(qint64 seconds) {
    // Any hint outside the WebFeedLimits bounds becomes the nearest bound.
    return std::clamp(seconds, WebFeedLimits::kShortestHintSeconds, WebFeedLimits::kLongestHintSeconds);
}

// <ttl> and sy:updatePeriod / sy:updateFrequency of the channel.
RefreshHints hintsOf(pugi::xml_node channel) {
    RefreshHints hints;
    if (const pugi::xml_node ttl = childOf(channel, Family::Core, "ttl")) {
        // The range is 1 minute to 366 days in minutes; for example, 60 gives 3600 seconds before
        // bounding.
        const NumberReading minutes = readBoundedNumber(FeedXml::text(ttl), 1, 366 * 24 * 60);
        if (minutes.kind == NumberReading::Kind::InRange)
            hints.ttlSeconds = boundedHint(minutes.value * 60);
        else
            qCWarning(lcFeeds) << "web feed: <ttl> is not a number of minutes, ignored:" << FeedXml::text(ttl).left(40);
    }
    const pugi::xml_node period = childOf(channel, Family::Syndication, "updatePeriod");
    const pugi::xml_node frequency = childOf(channel, Family::Syndication, "updateFrequency");
    if (period || frequency) {
        // A missing updatePeriod reads as empty and so as daily; the name is trimmed and compared
        // in lower case.
        const QString name = FeedXml::text(period).trimmed().toLower();
        qint64 seconds = 0;
        if (name.isEmpty() || name == u"daily"_s)
            seconds = 24 * 3600; // the module's default
        else if (name == u"hourly"_s)
            seconds = 3600;
        else if (name == u"weekly"_s)
            seconds = 7 * 24 * 3600;
        else if (name == u"monthly"_s)
            seconds = 30 * 24 * 3600;
        else if (name == u"yearly"_s)
            seconds = 365 * 24 * 3600;
        // Without updateFrequency, the feed updates once per period.
        NumberReading times{NumberReading::Kind::InRange, 1};
        if (frequency)
            times = readBoundedNumber(FeedXml::text(frequency), 1, 1'000'000);
        // An unknown period name or an unreadable frequency drops the syndication hint entirely;
        // the ttl hint is kept.
        if (seconds == 0 || times.kind != NumberReading::Kind::InRange)
            qCWarning(lcFeeds) << "web feed: sy:updatePeriod / sy:updateFrequency unreadable, ignored";
        else
            hints.syndicationSeconds = boundedHint(seconds / times.value);
    }
    return hints;
}

// One `item` of either family.
WebFeedItem readItem(pugi::xml_node item, const QUrl& feedAddress, int* cuts) {
    const QUrl base = FeedXml::baseOf(item, feedAddress);
    WebFeedItem out;
    QString description;
    QString encoded;
    QString date;
    QString dcDate;
    QString author;
    QString creator;
    QString guidLink;
    // Each field keeps its first occurrence; later duplicates are ignored through the isEmpty
    // checks.
    for (pugi::xml_node c = item.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element)
            continue;
        const std::string_view local = FeedXml::localName(c);
        switch (FeedXml::familyOf(c)) {
        case Family::Core:
            if (local == "title" && out.title.isEmpty())
                out.title = WebFeedText::lineFromHtml(FeedXml::text(c), cuts);
            else if (local == "link" && out.link.isEmpty())
                out.link = FeedAddress::openable(FeedXml::text(c), FeedXml::baseOf(c, base));
            else if (local == "guid" && out.id.isEmpty()) {
                out.id = WebFeedText::identifier(FeedXml::text(c), cuts);
                // A guid is the item's address unless it says it is not.
                if (FeedXml::attribute(c, "isPermaLink").trimmed().compare(u"false"_s, Qt::CaseInsensitive) != 0)
                    guidLink = FeedAddress::openable(out.id, FeedXml::baseOf(c, base));
            } else if (local == "description" && description.isEmpty())
                description = FeedXml::text(c);
            else if (local == "pubDate" && date.isEmpty())
                date = FeedXml::text(c);
            else if (local == "author" && author.isEmpty())
                author = FeedXml::text(c);
            break;
        case Family::Dc:
            if (local == "date" && dcDate.isEmpty())
                dcDate = FeedXml::text(c);
            else if (local == "creator" && creator.isEmpty())
                creator = FeedXml::text(c);
            break;
        case Family::Content:
            if (local == "encoded" && encoded.isEmpty())
                encoded = FeedXml::text(c);
            break;
        default: break;
        }
    }
    // RDF items have no guid, so their rdf:about attribute serves as the id.
    if (out.id.isEmpty())
        out.id = WebFeedText::identifier(FeedXml::attribute(item, "rdf:about"), cuts);
    // The guid link is used only when there is no link element.
    if (out.link.isEmpty())
        out.link = guidLink;
    // content:encoded is used only when description is empty.
    out.summary = WebFeedText::summaryFromHtml(description.isEmpty() ? encoded : description, cuts);
    out.published = FeedDate::parse(date.isEmpty() ? dcDate : date);
    // pubDate is preferred. If it is present but does not parse, dc:date is tried next; when
    // pubDate is absent, dc:date was already the one parsed.
    if (!out.published && !date.isEmpty() && !dcDate.isEmpty())
        out.published = FeedDate::parse(dcDate);
    // author is preferred over dc:creator, and both are reduced to one line of plain text.
    out.author = WebFeedText::lineFromHtml(author.isEmpty() ? creator : author, cuts);
    return out;
}

void readChannel(pugi::xml_node channel, const QUrl& feedAddress, WebFeed& feed, int* cuts) {
    const QUrl base = FeedXml::baseOf(channel, feedAddress);
    feed.title = WebFeedText::lineFromHtml(FeedXml::text(childOf(channel, Family::Core, "title")), cuts);
    const pugi::xml_node link = childOf(channel, Family::Core, "link");
    feed.link = FeedAddress::openable(FeedXml::text(link), FeedXml::baseOf(link, base));
    feed.hints = hintsOf(channel);
}

// The `item` children of parent, in order, up to the bound.
void readItems(pugi::xml_node parent, const QUrl& feedAddress, WebFeed& feed, int* cuts) {
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element || !is(c, Family::Core, "item"))
            continue;
        // The check comes before the append, so exactly kMostItemsRead items are kept and the
        // warning is logged once.
        if (feed.items.size() == WebFeedLimits::kMostItemsRead) {
            qCWarning(lcFeeds) << "web feed holds more than" << WebFeedLimits::kMostItemsRead
                               << "items: the rest are dropped";
            break;
        }
        feed.items.append(readItem(c, feedAddress, cuts));
    }
}

} // namespace

WebFeed readRss(pugi::xml_node root, const QUrl& feedAddress, int* cuts) {
    WebFeed feed;
    feed.format = WebFeedFormat::Rss;
    // In RSS 2.0 the channel holds both the metadata and the items.
    const pugi::xml_node channel = childOf(root, Family::Core, "channel");
    readChannel(channel, feedAddress, feed, cuts);
    readItems(channel, feedAddress, feed, cuts);
    return feed;
}

WebFeed readRdf(pugi::xml_node root, const QUrl& feedAddress, int* cuts) {
    WebFeed feed;
    feed.format = WebFeedFormat::Rdf;
    // In RDF the channel holds only the metadata, and the items are siblings of the channel under
    // the root.
    readChannel(childOf(root, Family::Core, "channel"), feedAddress, feed, cuts);
    readItems(root, feedAddress, feed, cuts);
    return feed;
}

} // namespace zavnews::RssReader
