/*
 * Builds an OPML 2.0 document with pugixml and returns it as UTF-8 bytes. The document has an XML
 * declaration, a head with a fixed title and the creation date, and a body. The feeds are walked
 * in list order. A top-level feed is written where it stands. A folder is written once, at its
 * first feed, with all its members taken from inFolder.
 */
#include "webfeeds/OpmlWriter.h"

#include "webfeeds/WebFeedNews.h"

#include <pugixml.hpp>

#include <sstream>

namespace zavnews::OpmlWriter {

using namespace Qt::StringLiterals;

namespace {

void setAttribute(pugi::xml_node node, const char* name, const QString& value) {
    node.append_attribute(name).set_value(value.toUtf8().constData());
}

void appendFeed(pugi::xml_node parent, const Subscription& feed) {
    pugi::xml_node outline = parent.append_child("outline");
    // An unnamed feed is written with its address as text and title; OpmlReader clears such a name
    // again when reading.
    const QString text = feed.name.isEmpty() ? feed.address : feed.name;
    setAttribute(outline, "type", u"rss"_s);
    setAttribute(outline, "text", text);
    setAttribute(outline, "title", text);
    setAttribute(outline, "xmlUrl", feed.address);
    if (!feed.siteAddress.isEmpty())
        setAttribute(outline, "htmlUrl", feed.siteAddress);
}

} // namespace

QByteArray write(const SubscriptionList& list, const QDateTime& created) {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("UTF-8");
    pugi::xml_node opml = document.append_child("opml");
    opml.append_attribute("version").set_value("2.0");
    pugi::xml_node head = opml.append_child("head");
    head.append_child("title").text().set("zavnews feeds");
    head.append_child("dateCreated").text().set(WebFeedNews::dateText(created).toUtf8().constData());
    pugi::xml_node body = opml.append_child("body");
    // Folders already written; the later members of a folder are skipped because inFolder has
    // already written them all.
    QStringList written;
    for (const Subscription& feed : list.feeds()) {
        if (feed.folder.isEmpty()) {
            appendFeed(body, feed);
        } else if (!written.contains(feed.folder)) {
            written.append(feed.folder);
            // A folder outline carries only text and title and no xmlUrl, which is how OpmlReader
            // tells it from a feed.
            pugi::xml_node folder = body.append_child("outline");
            setAttribute(folder, "text", feed.folder);
            setAttribute(folder, "title", feed.folder);
            // Members come in list order, even when they are not next to each other in the list.
            for (const Subscription& member : list.inFolder(feed.folder))
                appendFeed(folder, member);
        }
    }
    std::ostringstream out;
    // Written with two-space indentation; the declaration node appended at the top already names
    // version and encoding.
    document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return QByteArray::fromStdString(out.str());
}

} // namespace zavnews::OpmlWriter
