/*
 * Reads an Atom document into a WebFeed. read takes the feed's title, alternate link and author
 * from the root, then turns each entry child, in document order, into an item through readEntry.
 * An element counts as Atom by its local name plus its namespace family, so childOf and
 * alternateLink also accept feeds that left the namespace off. Every text goes through
 * WebFeedText, which adds what it cuts to the shared *cuts. Every link goes through
 * FeedAddress::openable against the element's own xml:base.
 */
#include "webfeeds/AtomReader.h"

#include "platform/Log.h"
#include "webfeeds/FeedAddress.h"
#include "webfeeds/FeedDate.h"
#include "webfeeds/FeedXml.h"
#include "webfeeds/WebFeedLimits.h"
#include "webfeeds/WebFeedText.h"

namespace zavnews::AtomReader {

using namespace Qt::StringLiterals;
using FeedXml::Family;

namespace {

// Atom names, and unqualified ones for feeds that forgot the namespace.
bool isAtom(pugi::xml_node node, std::string_view local) {
    // Text, comment and other non-element nodes never match.
    if (node.type() != pugi::node_element || FeedXml::localName(node) != local)
        return false;
    const Family family = FeedXml::familyOf(node);
    // A Core family element counts only when it has no namespace at all, which is how an
    // unqualified feed shows up.
    return family == Family::Atom || (family == Family::Core && FeedXml::namespaceOf(node).empty());
}

// Only direct children are searched, and the first match wins. With no match the result is a null
// node, which the callers hand on to textConstruct or childOf.
pugi::xml_node childOf(pugi::xml_node parent, std::string_view local) {
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
        if (isAtom(c, local))
            return c;
    return {};
}

enum class Kind { Line, Summary };

// A text construct by its type: html is escaped markup, xhtml is markup in the document, anything
// else is plain text.
QString textConstruct(pugi::xml_node node, Kind kind, int* cuts) {
    // A missing element gives an empty string and leaves *cuts alone.
    if (!node)
        return {};
    // The type is trimmed and lower-cased first, so type=" HTML " takes the html branch. A missing
    // or unknown type falls through to plain text.
    const QString type = FeedXml::attribute(node, "type").trimmed().toLower();
    const bool line = kind == Kind::Line;
    if (type == u"html"_s || type == u"text/html"_s)
        return line ? WebFeedText::lineFromHtml(FeedXml::text(node), cuts)
                    : WebFeedText::summaryFromHtml(FeedXml::text(node), cuts);
    if (type == u"xhtml"_s || type == u"application/xhtml+xml"_s) {
        // xhtml content is the element's child markup itself, so it is read as markup rather than
        // as its text.
        const QString markup = FeedXml::innerMarkup(node);
        return line ? WebFeedText::lineFromHtml(markup, cuts) : WebFeedText::summaryFromHtml(markup, cuts);
    }
    return line ? WebFeedText::lineFromPlain(FeedXml::text(node), cuts)
                : WebFeedText::summaryFromPlain(FeedXml::text(node), cuts);
}

// The first rel="alternate" link (no rel means alternate), resolved against its own xml:base.
QString alternateLink(pugi::xml_node parent, const QUrl& feedAddress) {
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
        if (!isAtom(c, "link"))
            continue;
        const QString rel = FeedXml::attribute(c, "rel").trimmed();
        // An empty rel counts as alternate, while rel="self" or "enclosure" is skipped.
        if (!rel.isEmpty() && rel != u"alternate"_s && rel != u"http://www.iana.org/assignments/relation/alternate"_s)
            continue;
        const QString link = FeedAddress::openable(FeedXml::attribute(c, "href"), FeedXml::baseOf(c, feedAddress));
        // A link whose href openable refuses does not end the search, so a later alternate link
        // can still win.
        if (!link.isEmpty())
            return link;
    }
    return {};
}

QString authorName(pugi::xml_node parent, int* cuts) {
    const pugi::xml_node author = childOf(parent, "author");
    // Only the first author element and its first name child are read.
    return WebFeedText::lineFromPlain(FeedXml::text(childOf(author, "name")), cuts);
}

WebFeedItem readEntry(pugi::xml_node entry, const QUrl& feedAddress, const QString& feedAuthor, int* cuts) {
    WebFeedItem item;
    item.title = textConstruct(childOf(entry, "title"), Kind::Line, cuts);
    item.link = alternateLink(entry, feedAddress);
    item.id = WebFeedText::identifier(FeedXml::text(childOf(entry, "id")), cuts);
    pugi::xml_node summary = childOf(entry, "summary");
    // content stands in only when summary is absent; an empty summary element is still used.
    if (!summary)
        summary = childOf(entry, "content");
    item.summary = textConstruct(summary, Kind::Summary, cuts);
    // The first of these elements whose text parses wins. A present but unreadable published moves
    // on to updated, and so on; with none readable, published stays unset.
    for (const char* name : {"published", "updated", "issued", "modified"}) {
        if (const pugi::xml_node date = childOf(entry, name)) {
            item.published = FeedDate::parse(FeedXml::text(date));
            if (item.published)
                break;
        }
    }
    item.author = authorName(entry, cuts);
    // The feed's author fills in when the entry has no author or its name reads empty.
    if (item.author.isEmpty())
        item.author = feedAuthor;
    return item;
}

} // namespace

WebFeed read(pugi::xml_node root, const QUrl& feedAddress, int* cuts) {
    WebFeed feed;
    feed.format = WebFeedFormat::Atom;
    feed.title = textConstruct(childOf(root, "title"), Kind::Line, cuts);
    feed.link = alternateLink(root, feedAddress);
    const QString feedAuthor = authorName(root, cuts);
    for (pugi::xml_node c = root.first_child(); c; c = c.next_sibling()) {
        if (!isAtom(c, "entry"))
            continue;
        // The check comes before appending, so the warning fires only when an entry beyond the
        // limit exists. A feed with exactly the limit is read whole.
        if (feed.items.size() == WebFeedLimits::kMostItemsRead) {
            qCWarning(lcFeeds) << "web feed holds more than" << WebFeedLimits::kMostItemsRead
                               << "entries: the rest are dropped";
            break;
        }
        feed.items.append(readEntry(c, feedAddress, feedAuthor, cuts));
    }
    return feed;
}

} // namespace zavnews::AtomReader
