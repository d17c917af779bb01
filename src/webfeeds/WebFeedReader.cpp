/*
 * Reads one downloaded feed document into a WebFeed. After a size check it picks JSON or XML by
 * the first significant byte. XML is passed to the RSS, RDF or Atom reader according to the root
 * element's local name and namespace family, and then the items are ordered and bounded. Each
 * failure is logged and returned as a Reading with no feed and a reason.
 */
#include "webfeeds/WebFeedReader.h"

#include "feeds/XmlDocument.h"
#include "platform/Log.h"
#include "webfeeds/AtomReader.h"
#include "webfeeds/FeedXml.h"
#include "webfeeds/ItemOrder.h"
#include "webfeeds/JsonFeedReader.h"
#include "webfeeds/RssReader.h"
#include "webfeeds/WebFeedLimits.h"

namespace zavnews::WebFeedReader {

using namespace Qt::StringLiterals;

namespace {

// The first character after a UTF-8 byte-order mark and blanks.
char firstSignificant(const QByteArray& bytes, qsizetype* at) {
    // Skips a UTF-8 byte-order mark so a JSON document that has one is still seen as JSON. Empty
    // or all-blank input yields '\0' and goes to the XML parser, which refuses it.
    qsizetype i = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    *at = i;
    return i < bytes.size() ? bytes[i] : '\0';
}

Reading failed(const QString& why) {
    qCWarning(lcFeeds) << "web feed unreadable:" << why;
    return {std::nullopt, why};
}

} // namespace

Reading read(const QByteArray& bytes, const QUrl& feedAddress) {
    // Checked before any parsing, so an oversized document costs nothing beyond its download.
    if (bytes.size() > WebFeedLimits::kLargestFeedBytes)
        return failed(u"larger than %1 bytes"_s.arg(WebFeedLimits::kLargestFeedBytes));
    int cuts = 0;
    std::optional<WebFeed> feed;
    qsizetype start = 0;
    if (firstSignificant(bytes, &start) == '{') {
        QString error;
        // The JSON reader gets the bytes from the opening brace on, without the mark and the
        // leading blanks.
        feed = JsonFeedReader::read(bytes.mid(start), feedAddress, &error, &cuts);
        if (!feed)
            return failed(error);
    } else {
        const XmlDocument document = XmlDocument::parse(bytes);
        if (!document.isLoaded())
            return failed(document.errorText());
        const pugi::xml_node root = document.documentElement().raw();
        const std::string_view local = FeedXml::localName(root);
        const FeedXml::Family family = FeedXml::familyOf(root);
        // "rss" is taken by its local name alone; "RDF" and "feed" also need the matching
        // namespace family, so a <feed> from another vocabulary is refused.
        if (local == "rss")
            feed = RssReader::readRss(root, feedAddress, &cuts);
        else if (local == "RDF" && family == FeedXml::Family::Rdf)
            feed = RssReader::readRdf(root, feedAddress, &cuts);
        else if (local == "feed" && (family == FeedXml::Family::Atom || family == FeedXml::Family::Core))
            feed = AtomReader::read(root, feedAddress, &cuts);
        else
            return failed(u"not a feed: the document element is <%1>"_s.arg(QString::fromUtf8(root.name()).left(80)));
    }
    // Cuts from the whole document are summed into one count, so one warning covers the feed.
    if (cuts > 0)
        qCWarning(lcFeeds) << "web feed:" << cuts << "texts were longer than their bound and were cut";
    // Each branch that reaches here has set feed. ItemOrder::arrange tells the items apart, puts
    // the newest first and keeps at most kMostItemsPerFeed.
    feed->items = ItemOrder::arrange(std::move(feed->items), WebFeedLimits::kMostItemsPerFeed);
    qCInfo(lcFeeds) << "web feed read:" << webFeedFormatName(feed->format) << feed->items.size() << "items";
    return {std::move(feed), QString()};
}

} // namespace zavnews::WebFeedReader
