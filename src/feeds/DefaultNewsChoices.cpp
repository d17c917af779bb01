/*
 * Builds the list of default-news choices and stores the one picked. entries starts with the Last
 * Seen entry, then adds the '$'-separated category names when the offer includes categories, then
 * each offered feed that has a key. storedEntry finds the entry matching the stored values, and
 * store writes an entry back. A category is identified by its position among the names, a feed by
 * its key.
 */
#include "DefaultNewsChoices.h"

#include "platform/SettingsStore.h"

using namespace Qt::StringLiterals;

namespace zavnews::DefaultNewsChoices {

QStringList categoryNames(const QString& categories, qsizetype* dropped) {
    QStringList names;
    qsizetype more = 0;
    if (!categories.isEmpty()) {
        // Piece by piece, so a text of a million "$" never becomes a million strings.
        for (const QStringView piece : QStringView(categories).tokenize(u'$')) {
            if (names.size() < kMostNames)
                names << piece.toString();
            else
                ++more;
        }
    }
    if (dropped)
        *dropped = more;
    return names;
}

QList<Entry> entries(const Offer& offer, const QString& categories, qsizetype* dropped) {
    // The first entry is always Last Seen, with no category number and no feed key.
    QList<Entry> list{{QString::fromUtf16(kLastSeen), -1, {}}};
    // Reset to 0 so the caller reads a defined count even when categories are not offered.
    if (dropped)
        *dropped = 0;
    if (offer.categories) {
        const QStringList names = categoryNames(categories, dropped);
        // A category's number is its position among the names: the third name is category 2.
        for (qsizetype n = 0; n < names.size(); ++n)
            list.append({names[n], int(n), {}});
    }
    for (const FeedChoice& feed : offer.feeds) {
        // An entry without a key could not be told from a category's.
        if (!feed.key.isEmpty())
            list.append({feed.text, -1, feed.key});
    }
    return list;
}

int storedEntry(const QList<Entry>& entries, const QString& defaultLanguage, const QString& feedKey) {
    // A stored feed key takes precedence over DefaultLanguage. If that key is no longer offered,
    // the first offered feed is chosen rather than a category.
    if (!feedKey.isEmpty()) {
        int firstFeed = -1;
        for (qsizetype i = 0; i < entries.size(); ++i) {
            if (entries[i].feedKey.isEmpty())
                continue;
            if (entries[i].feedKey == feedKey)
                return int(i);
            if (firstFeed < 0)
                firstFeed = int(i);
        }
        if (firstFeed >= 0)
            return firstFeed;
    }
    if (defaultLanguage.isEmpty())
        return -1;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // Only non-feed entries match by text, so a feed whose text equals a category name is
        // never picked here.
        if (entries[i].feedKey.isEmpty() && entries[i].text == defaultLanguage)
            return int(i);
    }
    return -1;
}

void store(SettingsStore& settings, const Entry& entry) {
    settings.write(Hive::User, u"DefaultLanguage"_s, entry.text);
    // Last Seen and feeds have category -1, so they leave LastViewedCategoryNo unchanged.
    if (entry.category >= 0)
        settings.write(Hive::User, u"LastViewedCategoryNo"_s, QString::number(entry.category));
    const QString key = QString::fromUtf16(kOwnFeedSetting);
    // Choosing a non-feed entry removes a stored feed key, so storedEntry will not pick a feed
    // next time.
    if (!entry.feedKey.isEmpty())
        settings.write(Hive::User, key, entry.feedKey);
    else if (!settings.read(Hive::User, key).isEmpty())
        settings.deleteValue(Hive::User, key);
}

} // namespace zavnews::DefaultNewsChoices
