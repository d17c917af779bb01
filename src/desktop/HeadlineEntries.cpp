/*
 * Turns a feed's news list into the Headlines menu's entries. Each kept item gets a one-line
 * caption, an address and its place in the feed. The entries are put newest first only when every
 * kept item has a readable date. ofRow calls captionOf for each caption and dateOf for each sort
 * key, and nothing is kept between calls.
 */
#include "HeadlineEntries.h"

#include "feeds/MenuCaption.h"

#include <QDateTime>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace zavnews::HeadlineEntries {

namespace {

// Tries the RFC 2822 form first, then ISO 8601. When neither reads it returns an invalid date, and
// that one date keeps ofRow from sorting the row.
QDateTime dateOf(const QString& pubDate) {
    const QString text = pubDate.trimmed();
    QDateTime date = QDateTime::fromString(text, Qt::RFC2822Date);
    if (!date.isValid())
        date = QDateTime::fromString(text, Qt::ISODate);
    return date;
}

} // namespace

QString captionOf(const QString& title) {
    QString line = title.simplified();
    // With the bound of 90, take a 100-character title whose last space before index 89 is at 80:
    // it is cut to 80 characters plus '…'. If that last space is at 30, below 45, the cut falls
    // hard at 89, so the caption is still 90 characters with the ellipsis.
    if (line.size() > kLongestCaption) {
        // Cut between words where one ends near the bound, and never inside a surrogate pair.
        qsizetype cut = line.lastIndexOf(u' ', kLongestCaption - 1);
        if (cut < kLongestCaption / 2)
            cut = kLongestCaption - 1;
        if (cut > 0 && line.at(cut - 1).isHighSurrogate())
            --cut;
        line = line.left(cut).trimmed() + u'…';
    }
    return plainMenuCaption(line);
}

QList<HeadlineEntry> ofRow(const NewsList& news, const std::function<bool(const NewsItem&)>& hidden) {
    struct Dated {
        HeadlineEntry entry;
        QDateTime date;
    };
    QList<Dated> rows;
    bool allDated = true;
    // Bounded by both newsCount and the list's size, so a count larger than the stored items reads
    // no further. i stays the item's feed position even when items before it are skipped.
    const int count = std::min<int>(news.newsCount, int(news.newsItems.size()));
    for (int i = 0; i < count; ++i) {
        const NewsItem& item = news.newsItems.at(i);
        if (item.title.trimmed().isEmpty() || (hidden && hidden(item)))
            continue;
        const QString address = item.redirect.trimmed().isEmpty() ? item.link.trimmed() : item.redirect.trimmed();
        Dated row{{i, captionOf(item.title), address, item.title.simplified()}, dateOf(item.pubDate)};
        allDated = allDated && row.date.isValid();
        rows << row;
    }
    // stable_sort keeps the feed's order among equal dates. A single missing or unreadable date
    // leaves the whole row in feed order.
    if (allDated)
        std::stable_sort(rows.begin(), rows.end(), [](const Dated& a, const Dated& b) { return a.date > b.date; });
    QList<HeadlineEntry> entries;
    for (const Dated& row : rows)
        entries << row.entry;
    return entries;
}

} // namespace zavnews::HeadlineEntries
