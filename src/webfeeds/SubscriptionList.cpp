/*
 * Keeps an ordered list of Subscriptions keyed by normalised address. Every lookup goes through
 * indexOf, which normalises its argument, so callers may pass addresses that are not yet normal.
 * add enforces a non-empty normalised address, uniqueness and kMostFeeds, and it cleans names.
 * Folders have no storage of their own: a folder exists while some feed names it. Block operations
 * treat a top-level feed as a block of its own and gather all of a folder's feeds into one block
 * at the folder's first feed.
 */
#include "webfeeds/SubscriptionList.h"

#include "feeds/FeedLimits.h"
#include "feeds/FeedText.h"
#include "webfeeds/FeedAddress.h"
#include "webfeeds/HtmlText.h"

#include <algorithm>

namespace zavnews {

// Normalised against an empty base; an empty result means the address is refused wherever it is
// checked.
QString SubscriptionList::normalised(const QString& address) { return FeedAddress::openable(address, QUrl()); }

QString SubscriptionList::cleanName(const QString& name) {
    // Blanks are collapsed first, then the text is capped at FeedLimits::kLongestLine.
    return FeedText::capped(HtmlText::collapseBlanks(name), FeedLimits::kLongestLine);
}

qsizetype SubscriptionList::indexOf(const QString& address) const {
    const QString key = normalised(address);
    // An address that normalises to empty never matches, even an empty stored one.
    if (key.isEmpty())
        return -1;
    for (qsizetype i = 0; i < m_feeds.size(); ++i)
        if (m_feeds[i].address == key)
            return i;
    return -1;
}

QStringList SubscriptionList::folders() const {
    QStringList out;
    // Folders come in order of first appearance, without duplicates.
    for (const Subscription& feed : m_feeds)
        if (!feed.folder.isEmpty() && !out.contains(feed.folder))
            out.append(feed.folder);
    return out;
}

QList<Subscription> SubscriptionList::inFolder(const QString& folder) const {
    QList<Subscription> out;
    for (const Subscription& feed : m_feeds)
        if (feed.folder == folder)
            out.append(feed);
    return out;
}

bool SubscriptionList::add(Subscription feed) {
    feed.address = normalised(feed.address);
    // Checked in order: an unusable address, a duplicate, then a full list.
    if (feed.address.isEmpty() || indexOf(feed.address) >= 0 || m_feeds.size() >= kMostFeeds)
        return false;
    feed.name = cleanName(feed.name);
    // A name equal to the address is dropped, so the feed's own title is shown instead.
    if (feed.name == feed.address)
        feed.name.clear();
    feed.folder = cleanName(feed.folder);
    feed.siteAddress = normalised(feed.siteAddress);
    m_feeds.append(std::move(feed));
    return true;
}

bool SubscriptionList::remove(const QString& address) {
    const qsizetype i = indexOf(address);
    if (i < 0)
        return false;
    m_feeds.removeAt(i);
    return true;
}

bool SubscriptionList::rename(const QString& address, const QString& name) {
    const qsizetype i = indexOf(address);
    if (i < 0)
        return false;
    const QString cleaned = cleanName(name);
    // Renaming to the address clears the name, as add does.
    m_feeds[i].name = cleaned == m_feeds[i].address ? QString() : cleaned;
    return true;
}

bool SubscriptionList::move(const QString& address, qsizetype to) {
    const qsizetype i = indexOf(address);
    if (i < 0)
        return false;
    // Out-of-range targets are clamped; for example, with three feeds, moving to 10 makes the feed
    // last.
    m_feeds.move(i, std::clamp<qsizetype>(to, 0, m_feeds.size() - 1));
    return true;
}

bool SubscriptionList::setFolder(const QString& address, const QString& folder) {
    const qsizetype i = indexOf(address);
    if (i < 0)
        return false;
    // The feed keeps its position in the list; fileInto moves it as well.
    m_feeds[i].folder = cleanName(folder);
    return true;
}

bool SubscriptionList::renameFolder(const QString& folder, const QString& newName) {
    const QString cleaned = cleanName(newName);
    const QStringList existing = folders();
    // Renaming onto another existing folder, which would merge the two, is refused; a new name
    // that cleans to the same folder is allowed.
    if (folder.isEmpty() || cleaned.isEmpty() || !existing.contains(folder) ||
        (cleaned != folder && existing.contains(cleaned)))
        return false;
    for (Subscription& feed : m_feeds)
        if (feed.folder == folder)
            feed.folder = cleaned;
    return true;
}

bool SubscriptionList::dissolveFolder(const QString& folder) {
    if (folder.isEmpty() || !folders().contains(folder))
        return false;
    // The feeds keep their places and become top-level feeds where they stand.
    for (Subscription& feed : m_feeds)
        if (feed.folder == folder)
            feed.folder.clear();
    return true;
}

bool SubscriptionList::changeAddress(const QString& address, const QString& newAddress) {
    const qsizetype i = indexOf(address);
    const QString key = normalised(newAddress);
    if (i < 0 || key.isEmpty())
        return false;
    const qsizetype other = indexOf(key);
    // A key equal to the feed's own address passes, because other equals i.
    if (other >= 0 && other != i)
        return false;
    m_feeds[i].address = key;
    return true;
}

QList<QList<Subscription>> SubscriptionList::blocks() const {
    QList<QList<Subscription>> out;
    QStringList folderOfBlock;
    for (const Subscription& feed : m_feeds) {
        // Top-level feeds never share a block. For example, A(top), B(f), C(top), D(f) gives [A],
        // [B, D], [C].
        const qsizetype at = feed.folder.isEmpty() ? -1 : folderOfBlock.indexOf(feed.folder);
        if (at >= 0) {
            out[at].append(feed);
        } else {
            out.append({feed});
            folderOfBlock.append(feed.folder);
        }
    }
    return out;
}

bool SubscriptionList::stepBlock(qsizetype block, int by) {
    QList<QList<Subscription>> all = blocks();
    // Only the sign of by counts: the block moves one step either way.
    const qsizetype to = block + (by < 0 ? -1 : 1);
    if (block < 0 || by == 0 || to < 0 || to >= all.size())
        return false;
    all.swapItemsAt(block, to);
    // The list is rebuilt from blocks, so afterwards each folder's feeds stand together.
    m_feeds.clear();
    for (const QList<Subscription>& feeds : all)
        m_feeds.append(feeds);
    return true;
}

bool SubscriptionList::step(const QString& address, int by) {
    const qsizetype i = indexOf(address);
    if (i < 0 || by == 0)
        return false;
    const QString folder = m_feeds[i].folder;
    if (folder.isEmpty()) {
        const QList<QList<Subscription>> all = blocks();
        for (qsizetype b = 0; b < all.size(); ++b)
            if (all[b].first().folder.isEmpty() && all[b].first().address == m_feeds[i].address)
                return stepBlock(b, by);
        return false;
    }
    // Inside a folder the feed trades places with its neighbour: the folder keeps its place.
    QList<qsizetype> siblings;
    for (qsizetype k = 0; k < m_feeds.size(); ++k)
        if (m_feeds[k].folder == folder)
            siblings.append(k);
    // The neighbour is the next feed of the same folder in list order, which may stand far away in
    // m_feeds.
    const qsizetype at = siblings.indexOf(i) + (by < 0 ? -1 : 1);
    if (at < 0 || at >= siblings.size())
        return false;
    m_feeds.swapItemsAt(i, siblings[at]);
    return true;
}

bool SubscriptionList::stepFolder(const QString& folder, int by) {
    if (folder.isEmpty())
        return false;
    const QList<QList<Subscription>> all = blocks();
    for (qsizetype b = 0; b < all.size(); ++b)
        if (all[b].first().folder == folder)
            return stepBlock(b, by);
    return false;
}

bool SubscriptionList::fileInto(const QString& address, const QString& folder) {
    const qsizetype i = indexOf(address);
    if (i < 0)
        return false;
    const QString cleaned = cleanName(folder);
    const QString old = m_feeds[i].folder;
    // Filing into the current folder succeeds without moving the feed.
    if (cleaned == old)
        return true;
    const bool existing = !cleaned.isEmpty() && folders().contains(cleaned);
    Subscription feed = m_feeds.takeAt(i);
    feed.folder = cleaned;
    // The folder whose end the feed goes to: the one it joins, or the one it leaves.
    const QString after = existing ? cleaned : cleaned.isEmpty() ? old : QString();
    // After takeAt, i is at most the new size, so it is a valid insert position.
    qsizetype at = i;
    if (!after.isEmpty()) {
        for (qsizetype k = 0; k < m_feeds.size(); ++k)
            if (m_feeds[k].folder == after)
                at = k + 1;
    }
    m_feeds.insert(at, std::move(feed));
    return true;
}

int SubscriptionList::addAll(const SubscriptionList& other) {
    int added = 0;
    // Only feeds that add accepts are counted; duplicates and refusals are skipped quietly.
    for (const Subscription& feed : other.feeds())
        if (add(feed))
            ++added;
    return added;
}

int SubscriptionList::addNewSince(const SubscriptionList& before, const SubscriptionList& now) {
    int added = 0;
    for (const Subscription& feed : now.feeds())
        if (before.indexOf(feed.address) < 0 && add(feed))
            ++added;
    return added;
}

} // namespace zavnews
