/*
 * Reads a JSON Feed document into a WebFeed. A byte-level check first refuses nesting deeper than
 * kDeepestJson before Qt parses the bytes, and the root must then be an object holding an "items"
 * array. The feed's title, home page and author are read, and each object in the items array
 * becomes a WebFeedItem until kMostItemsRead are held. Text goes through the WebFeedText helpers
 * with `cuts` passed along, and links go through FeedAddress::openable against the feed's address.
 * A failure returns nullopt and writes the reason to `error` when one is given.
 */
#include "webfeeds/JsonFeedReader.h"

#include "platform/Log.h"
#include "webfeeds/FeedAddress.h"
#include "webfeeds/FeedDate.h"
#include "webfeeds/WebFeedLimits.h"
#include "webfeeds/WebFeedText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zavnews::JsonFeedReader {

using namespace Qt::StringLiterals;

namespace {

// Numbers, null and missing members all give an empty string, so a value of the wrong type reads
// as absent.
QString stringOf(const QJsonValue& value) { return value.isString() ? value.toString() : QString(); }

// JSON Feed 1.1 has `authors`, 1.0 had `author`: the first name given.
QString authorOf(const QJsonObject& object, int* cuts) {
    // A missing or non-array "authors" gives an empty array and falls through to "author". The
    // first name that is non-empty after cleaning wins, so [{"name":""},{"name":"B"}] gives "B".
    const QJsonArray authors = object.value(u"authors"_s).toArray();
    for (const QJsonValue& author : authors) {
        const QString name = WebFeedText::lineFromPlain(stringOf(author.toObject().value(u"name"_s)), cuts);
        if (!name.isEmpty())
            return name;
    }
    return WebFeedText::lineFromPlain(stringOf(object.value(u"author"_s).toObject().value(u"name"_s)), cuts);
}

WebFeedItem readItem(const QJsonObject& object, const QUrl& feedAddress, const QString& feedAuthor, int* cuts) {
    WebFeedItem item;
    const QJsonValue id = object.value(u"id"_s);
    // Ids must be strings; some feeds write numbers, which are taken as written.
    item.id = WebFeedText::identifier(id.isDouble() ? QString::number(id.toDouble(), 'g', 17) : stringOf(id), cuts);
    item.title = WebFeedText::lineFromHtml(stringOf(object.value(u"title"_s)), cuts);
    // "external_url" is used only when "url" yields no openable address.
    item.link = FeedAddress::openable(stringOf(object.value(u"url"_s)), feedAddress);
    if (item.link.isEmpty())
        item.link = FeedAddress::openable(stringOf(object.value(u"external_url"_s)), feedAddress);
    // The first non-empty of "summary", "content_text" (both plain) and "content_html" (HTML) is
    // used.
    const QString summary = stringOf(object.value(u"summary"_s));
    const QString contentText = stringOf(object.value(u"content_text"_s));
    if (!summary.isEmpty())
        item.summary = WebFeedText::summaryFromPlain(summary, cuts);
    else if (!contentText.isEmpty())
        item.summary = WebFeedText::summaryFromPlain(contentText, cuts);
    else
        item.summary = WebFeedText::summaryFromHtml(stringOf(object.value(u"content_html"_s)), cuts);
    // "date_modified" is used only when "date_published" is missing or does not parse.
    item.published = FeedDate::parseRfc3339(stringOf(object.value(u"date_published"_s)));
    if (!item.published)
        item.published = FeedDate::parseRfc3339(stringOf(object.value(u"date_modified"_s)));
    item.author = authorOf(object, cuts);
    if (item.author.isEmpty())
        item.author = feedAuthor;
    return item;
}

} // namespace

bool nestsDeeperThan(const QByteArray& bytes, int most) {
    int depth = 0;
    bool inString = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Bytes are counted, not parsed: brackets inside strings do not count, and a backslash
        // skips the next byte so an escaped quote does not end the string. With most = 2, "[[["
        // returns true at the third "[".
        const char c = bytes[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > most)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

std::optional<WebFeed> read(const QByteArray& bytes, const QUrl& feedAddress, QString* error, int* cuts) {
    // On success `error` is left untouched.
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    // The check runs before fromJson, so the parser never sees nesting beyond the limit.
    if (nestsDeeperThan(bytes, WebFeedLimits::kDeepestJson))
        return fail(u"JSON nested deeper than %1 levels"_s.arg(WebFeedLimits::kDeepestJson));
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return fail(u"not JSON: %1 at byte %2"_s.arg(parseError.errorString()).arg(parseError.offset));
    // object() of a document that is not an object is empty, so top-level arrays and scalars fail
    // with the same message as an object without items.
    const QJsonObject root = document.object();
    const QJsonValue items = root.value(u"items"_s);
    if (!document.isObject() || !items.isArray())
        return fail(u"JSON without an \"items\" array: not a JSON feed"_s);
    WebFeed feed;
    feed.format = WebFeedFormat::Json;
    feed.title = WebFeedText::lineFromHtml(stringOf(root.value(u"title"_s)), cuts);
    feed.link = FeedAddress::openable(stringOf(root.value(u"home_page_url"_s)), feedAddress);
    const QString feedAuthor = authorOf(root, cuts);
    for (const QJsonValue& value : items.toArray()) {
        // Entries that are not objects are skipped and do not count toward the limit.
        if (!value.isObject())
            continue;
        // The check comes before the append, so exactly kMostItemsRead items are kept, and the
        // warning is logged only when a further object follows them.
        if (feed.items.size() == WebFeedLimits::kMostItemsRead) {
            qCWarning(lcFeeds) << "web feed holds more than" << WebFeedLimits::kMostItemsRead
                               << "items: the rest are dropped";
            break;
        }
        feed.items.append(readItem(value.toObject(), feedAddress, feedAuthor, cuts));
    }
    return feed;
}

} // namespace zavnews::JsonFeedReader
