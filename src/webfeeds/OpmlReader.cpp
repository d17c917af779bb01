/*
 * Reads OPML bytes into a SubscriptionList. Input that is too large, will not parse or whose root
 * is not opml (in any case) gives an error and no feeds. Otherwise the first body element is
 * walked with an explicit stack instead of recursion. Each outline with a non-blank xmlUrl becomes
 * a Subscription offered to SubscriptionList::add. An outline without one that directly holds
 * outlines becomes a folder, named by its parents' path joined with " / ".
 */
#include "webfeeds/OpmlReader.h"

#include "feeds/XmlDocument.h"
#include "platform/Log.h"

#include <QList>

namespace zavnews::OpmlReader {

using namespace Qt::StringLiterals;

namespace {

// An attribute by its name in any case: exporters write xmlUrl, xmlurl and XMLURL.
QString attributeOf(pugi::xml_node node, const char* name) {
    // The first attribute whose name matches, ignoring case, wins; a missing attribute gives an
    // empty string.
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
        if (qstricmp(a.name(), name) == 0)
            return QString::fromUtf8(a.value());
    return {};
}

bool isOutline(pugi::xml_node node) {
    // Text, comment and other non-element children are never outlines.
    return node.type() == pugi::node_element && qstricmp(node.name(), "outline") == 0;
}

QString titleOf(pugi::xml_node outline) {
    QString title = attributeOf(outline, "title");
    // A title that is empty after cleaning, blanks only included, falls back to the text
    // attribute.
    if (SubscriptionList::cleanName(title).isEmpty())
        title = attributeOf(outline, "text");
    return SubscriptionList::cleanName(title);
}

bool holdsOutlines(pugi::xml_node node) {
    // Only direct children are looked at, so an outline whose only children are other elements is
    // not a folder and its contents are skipped.
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (isOutline(c))
            return true;
    return false;
}

} // namespace

Reading read(const QByteArray& bytes) {
    Reading reading;
    // The size is checked before parsing, so an oversized file is never parsed.
    if (bytes.size() > kLargestOpmlBytes) {
        reading.error = u"larger than %1 bytes"_s.arg(kLargestOpmlBytes);
        return reading;
    }
    const XmlDocument document = XmlDocument::parse(bytes);
    if (!document.isLoaded()) {
        reading.error = document.errorText();
        return reading;
    }
    const pugi::xml_node root = document.documentElement().raw();
    if (qstricmp(root.name(), "opml") != 0) {
        reading.error = u"not OPML: the document element is <%1>"_s.arg(QString::fromUtf8(root.name()).left(80));
        return reading;
    }
    pugi::xml_node body;
    // Only direct children of the root are searched, and the first body found is the only one
    // used.
    for (pugi::xml_node c = root.first_child(); c && !body; c = c.next_sibling())
        if (c.type() == pugi::node_element && qstricmp(c.name(), "body") == 0)
            body = c;
    // From here the file counts as OPML, so one without a body is readable and yields an empty
    // list.
    reading.readable = true;
    if (!body)
        return reading;

    // Walked with a stack of folder paths, not recursion: the nesting is bounded by the XML reader,
    // but a walk that does not depend on it is cheaper to trust.
    struct Level {
        pugi::xml_node next;
        QString folder;
    };
    QList<Level> stack{{body.first_child(), QString()}};
    int outlines = 0;
    bool warned = false;
    while (!stack.isEmpty()) {
        // This reference into the stack is only read before the append at the end of the
        // iteration, which may reallocate the list.
        Level& level = stack.last();
        const pugi::xml_node node = level.next;
        if (!node) {
            stack.removeLast();
            continue;
        }
        // The level advances before the node is handled, so when a folder's level is pushed, its
        // parent resumes at the next sibling.
        level.next = node.next_sibling();
        if (!isOutline(node))
            continue;
        // Feeds and folders both count, and the break ends the whole walk, not just this level.
        if (++outlines > kMostOutlines) {
            qCWarning(lcFeeds) << "OPML holds more than" << kMostOutlines << "outlines: the rest are dropped";
            break;
        }
        const QString address = attributeOf(node, "xmlUrl");
        if (!address.trimmed().isEmpty()) {
            Subscription feed;
            feed.address = address;
            feed.name = titleOf(node);
            // Our own export names an unnamed feed by its address.
            if (feed.name == SubscriptionList::cleanName(address.trimmed()) ||
                feed.name == SubscriptionList::normalised(address))
                feed.name.clear();
            feed.folder = level.folder;
            feed.siteAddress = attributeOf(node, "htmlUrl");
            // add refuses empty or unusable addresses, duplicates and a full list; the full-list
            // warning is logged once.
            if (!reading.feeds.add(feed)) {
                ++reading.skipped;
                if (reading.feeds.size() >= SubscriptionList::kMostFeeds && !warned) {
                    qCWarning(lcFeeds) << "OPML holds more than" << SubscriptionList::kMostFeeds
                                       << "feeds: the rest are dropped";
                    warned = true;
                }
            }
            // A feed outline's own children are never walked, even if they are outlines.
            continue;
        }
        if (holdsOutlines(node)) {
            const QString name = titleOf(node);
            // For example, "Tech" inside "News" becomes "News / Tech". An unnamed nested folder
            // merges into its parent, and an unnamed top-level folder leaves its feeds at top
            // level.
            const QString folder = level.folder.isEmpty() ? name
                                   : name.isEmpty()       ? level.folder
                                                          : level.folder + u" / "_s + name;
            // cleanName caps the length, so a very deep path is cut.
            stack.append({node.first_child(), SubscriptionList::cleanName(folder)});
        }
    }
    if (reading.skipped > 0)
        qCInfo(lcFeeds) << "OPML:" << reading.skipped << "feeds skipped (duplicate or not an http/https address)";
    return reading;
}

} // namespace zavnews::OpmlReader
