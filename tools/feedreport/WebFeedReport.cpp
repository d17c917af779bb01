/*
 * Describes as JSON what the web feed reader takes from a file or from bytes: the format, the
 * feed's title and link, each item's fields, and any minimum refresh interval the feed asks for.
 * reportFile reads at most one byte beyond the reader's limit, defers to reportBytes, and then
 * adds the file path.
 */
#include "WebFeedReport.h"

#include "webfeeds/FeedDate.h"
#include "webfeeds/WebFeedLimits.h"
#include "webfeeds/WebFeedReader.h"

#include <QFile>
#include <QJsonArray>
#include <QUrl>

namespace zavnews {

using namespace Qt::StringLiterals;

FeedReport::Report WebFeedReport::reportFile(const QString& path, const QString& base) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        FeedReport::Report report;
        report.json[u"file"_s] = path;
        report.json[u"error"_s] = file.errorString();
        report.exitCode = 1;
        return report;
    }
    // One byte more than the reader takes, so that a larger file is refused as such.
    FeedReport::Report report = reportBytes(file.read(WebFeedLimits::kLargestFeedBytes + 1), base);
    report.json[u"file"_s] = path;
    return report;
}

FeedReport::Report WebFeedReport::reportBytes(const QByteArray& bytes, const QString& base) {
    FeedReport::Report report;
    QJsonObject& out = report.json;
    // The base is parsed tolerantly and used for relative links. A failed reading yields only the
    // reader's error text and exit code 1.
    const WebFeedReader::Reading reading = WebFeedReader::read(bytes, QUrl(base, QUrl::TolerantMode));
    if (!reading.feed) {
        out[u"error"_s] = reading.error;
        report.exitCode = 1;
        return report;
    }
    const WebFeed& feed = *reading.feed;
    out[u"format"_s] = webFeedFormatName(feed.format);
    out[u"title"_s] = feed.title;
    out[u"link"_s] = feed.link;
    QJsonArray items;
    // An item without a publication date gets JSON null rather than text, and known dates are
    // written as ISO UTC text.
    for (const WebFeedItem& item : feed.items) {
        items.append(QJsonObject{
            {u"title"_s, item.title},
            {u"link"_s, item.link},
            {u"id"_s, item.id},
            {u"summary"_s, item.summary},
            {u"published"_s, item.published ? QJsonValue(FeedDate::toIsoUtc(*item.published)) : QJsonValue()},
            {u"author"_s, item.author},
        });
    }
    out[u"items"_s] = items;
    // The refresh field appears only when the feed's hints give a minimum interval.
    if (const std::optional<qint64> interval = feed.hints.minimumIntervalSeconds())
        out[u"minimumRefreshSeconds"_s] = *interval;
    return report;
}

} // namespace zavnews
