/*
 * Finds the feeds a web page announces. find decodes the page and walks its tags with a light
 * scanner, collecting each <link rel=alternate> of a feed type. Each href is resolved against the
 * page address or the first <base href>. readAttributes reads one tag's attributes and tells the
 * scanner where the tag ends. Comments and the bodies of script and style are skipped so their
 * text is not taken for tags. Results keep page order and hold each address once, up to
 * WebFeedLimits::kMostDiscoveredFeeds.
 */
#include "webfeeds/FeedDiscovery.h"

#include "feeds/FeedLimits.h"
#include "feeds/FeedText.h"
#include "webfeeds/FeedAddress.h"
#include "webfeeds/HtmlText.h"
#include "webfeeds/WebFeedLimits.h"

#include <QHash>
#include <QSet>
#include <QStringDecoder>

#include <array>

namespace zavnews::FeedDiscovery {

using namespace Qt::StringLiterals;

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }

QString decodePage(const QByteArray& bytes) {
    // The encoding comes from a byte-order mark or a meta charset when Qt finds one; otherwise the
    // page is read as UTF-8.
    const std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForHtml(bytes);
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
    return decoder.decode(bytes);
}

// The attributes of the tag whose name ends at `at`, up to its ">"; `end` receives the index past
// it, or -1 when the tag never closes (a browser takes nothing from such a tag either).
QHash<QString, QString> readAttributes(QStringView html, qsizetype at, qsizetype& end) {
    QHash<QString, QString> attributes;
    qsizetype i = at;
    const qsizetype size = html.size();
    while (i < size && html[i] != u'>') {
        // Blanks and slashes between attributes are skipped, so a <link ... /> tag ends cleanly.
        if (isBlank(html[i]) || html[i] == u'/') {
            ++i;
            continue;
        }
        const qsizetype nameStart = i;
        while (i < size && !isBlank(html[i]) && html[i] != u'=' && html[i] != u'>' && html[i] != u'/')
            ++i;
        const QString name = html.mid(nameStart, i - nameStart).toString().toLower();
        while (i < size && isBlank(html[i]))
            ++i;
        QString value;
        if (i < size && html[i] == u'=') {
            ++i;
            while (i < size && isBlank(html[i]))
                ++i;
            // A quote that never closes takes the rest of the page as its value, and the tag then
            // counts as unclosed.
            if (i < size && (html[i] == u'"' || html[i] == u'\'')) {
                const QChar quote = html[i];
                const qsizetype close = html.indexOf(quote, i + 1);
                const qsizetype valueEnd = close < 0 ? size : close;
                value = html.mid(i + 1, valueEnd - i - 1).toString();
                i = close < 0 ? size : close + 1;
            } else {
                const qsizetype valueStart = i;
                while (i < size && !isBlank(html[i]) && html[i] != u'>')
                    ++i;
                value = html.mid(valueStart, i - valueStart).toString();
            }
        }
        // Names are lower-cased, so REL and rel are one attribute, and the first of two with the
        // same name is kept.
        if (!name.isEmpty() && !attributes.contains(name))
            attributes.insert(name, HtmlText::decodeReferences(value));
    }
    end = i < size ? i + 1 : -1;
    return attributes;
}

bool isFeedType(const QString& type) {
    static constexpr std::array<const char16_t*, 4> kTypes{u"application/rss+xml", u"application/atom+xml",
                                                           u"application/feed+json", u"application/json"};
    for (const char16_t* known : kTypes)
        if (type == QStringView(known))
            return true;
    return false;
}

bool isAlternate(const QString& rel) {
    // rel is a space-separated list, so "alternate feed" counts but "alternates" does not.
    const QStringList tokens = rel.toLower().split(u' ', Qt::SkipEmptyParts);
    return tokens.contains(u"alternate"_s);
}

} // namespace

QList<FoundFeed> find(const QByteArray& page, const QUrl& pageAddress) {
    // Only the first kLargestPageBytes are decoded, so a feed link past that point is not found.
    const QString html = decodePage(page.left(WebFeedLimits::kLargestPageBytes));
    QUrl base = pageAddress;
    bool baseSeen = false;
    QList<FoundFeed> found;
    QSet<QString> seen;
    qsizetype i = 0;
    while (found.size() < WebFeedLimits::kMostDiscoveredFeeds) {
        i = html.indexOf(u'<', i);
        if (i < 0)
            break;
        if (QStringView(html).mid(i, 4) == u"<!--") {
            const qsizetype close = html.indexOf(u"-->", i + 4);
            // An unclosed comment hides the rest of the page, so the scan stops.
            if (close < 0)
                break;
            i = close + 3;
            continue;
        }
        qsizetype nameEnd = i + 1;
        // Only ASCII letters and digits make a tag name. "</a>", "<!DOCTYPE" and a lone "<" give
        // an empty name, and the scan moves on by one character.
        while (nameEnd < html.size() && html[nameEnd].isLetterOrNumber() && html[nameEnd].unicode() < 0x80)
            ++nameEnd;
        const QString name = html.mid(i + 1, nameEnd - i - 1).toLower();
        if (name.isEmpty()) {
            ++i;
            continue;
        }
        qsizetype end = nameEnd;
        const QHash<QString, QString> attributes = readAttributes(html, nameEnd, end);
        // A tag that never closes ends the scan.
        if (end < 0)
            break;
        i = end;
        if (name == u"script"_s || name == u"style"_s) {
            // The scan resumes at the closing tag, found case-insensitively, so markup inside a
            // script is never read.
            const qsizetype close = html.indexOf(u"</"_s + name, i, Qt::CaseInsensitive);
            if (close < 0)
                break;
            i = close;
        } else if (name == u"base"_s && !baseSeen && attributes.contains(u"href"_s)) {
            // The first <base href> is the page's base for every later address.
            baseSeen = true;
            // This resolves against the page address, not an earlier base. Links before the <base>
            // keep the addresses they already had.
            base = FeedAddress::withXmlBase(pageAddress, attributes.value(u"href"_s));
        } else if (name == u"link"_s && isAlternate(attributes.value(u"rel"_s))) {
            // Parameters after ';' are dropped, so "application/rss+xml; charset=utf-8" counts as
            // RSS.
            const QString type = attributes.value(u"type"_s).section(u';', 0, 0).trimmed().toLower();
            if (!isFeedType(type))
                continue;
            const QString address = FeedAddress::openable(attributes.value(u"href"_s), base);
            // Duplicates are compared after resolving, so "feed.xml" and its absolute form count
            // as one feed.
            if (address.isEmpty() || seen.contains(address))
                continue;
            seen.insert(address);
            found.append({address, FeedText::capped(attributes.value(u"title"_s), FeedLimits::kLongestLine), type});
        }
    }
    return found;
}

} // namespace zavnews::FeedDiscovery
