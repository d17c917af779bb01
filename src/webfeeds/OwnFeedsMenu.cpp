/*
 * OwnFeedFilter tells which subscriptions a strip choice covers, and within checks that a stored
 * choice still matches something. build turns a SubscriptionList into plain menu data. It starts
 * with an "all" entry, followed by top-level feeds and folders in list order. Each folder sits at
 * its first feed, and its children start with an "all in" entry that carries the folder's own
 * filter. Every caption passes through menuText.
 */
#include "webfeeds/OwnFeedsMenu.h"

#include "feeds/MenuCaption.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace zavnews {

bool OwnFeedFilter::admits(const Subscription& feed) const {
    switch (kind) {
    case Kind::All: return true;
    // An empty key admits nothing, although top-level feeds have an empty folder.
    case Kind::Folder: return !key.isEmpty() && feed.folder == key;
    case Kind::Feed: return feed.address == key;
    }
    return false;
}

bool OwnFeedFilter::within(const SubscriptionList& list) const {
    // All is valid even for an empty list; the other kinds need at least one admitted feed, found
    // by a linear scan.
    if (kind == Kind::All)
        return true;
    for (const Subscription& feed : list.feeds()) {
        if (admits(feed))
            return true;
    }
    return false;
}

namespace OwnFeedsMenu {

QString menuText(const QString& plain) { return plainMenuCaption(plain); }

namespace {

OwnFeedsMenuEntry feedEntry(const Subscription& feed, const QHash<QString, QString>& titles) {
    // The name chain is the trimmed user name, then the trimmed feed title found by address, then
    // the address itself.
    QString name = feed.name.trimmed();
    if (name.isEmpty())
        name = titles.value(feed.address).trimmed();
    if (name.isEmpty())
        name = feed.address;
    return {menuText(name), {OwnFeedFilter::Kind::Feed, feed.address}, {}};
}

} // namespace

QList<OwnFeedsMenuEntry> build(const SubscriptionList& list, const QHash<QString, QString>& titles,
                               const OwnFeedsMenuTexts& texts) {
    QList<OwnFeedsMenuEntry> entries;
    if (list.isEmpty())
        return entries;
    // The "all" entry keeps the default filter, Kind::All, with no key.
    entries.append({menuText(texts.all), {}, {}});
    QSet<QString> foldersPlaced;
    for (const Subscription& feed : list.feeds()) {
        if (feed.folder.isEmpty()) {
            entries.append(feedEntry(feed, titles));
            continue;
        }
        if (foldersPlaced.contains(feed.folder))
            continue;
        foldersPlaced.insert(feed.folder);
        OwnFeedsMenuEntry folder{menuText(feed.folder), {OwnFeedFilter::Kind::Folder, feed.folder}, {}};
        // Every "%1" in the text is replaced by the raw folder name, for example "All in %1" and
        // "News" give "All in News", and only then is the result made menu-safe.
        folder.children.append({menuText(QString(texts.allInFolder).replace(u"%1"_s, feed.folder)), folder.filter, {}});
        for (const Subscription& inside : list.inFolder(feed.folder))
            folder.children.append(feedEntry(inside, titles));
        entries.append(folder);
    }
    return entries;
}

} // namespace OwnFeedsMenu

} // namespace zavnews
