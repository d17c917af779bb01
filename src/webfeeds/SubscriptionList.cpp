#include "webfeeds/SubscriptionList.h"

#include "feeds/FeedLimits.h"
#include "feeds/FeedText.h"
#include "webfeeds/FeedAddress.h"
#include "webfeeds/HtmlText.h"

#include <algorithm>

namespace zavnews {

QString SubscriptionList::normalised(const QString& address) { return FeedAddress::openable(address, QUrl()); }

QString SubscriptionList::cleanName(const QString& name) {
    return FeedText::capped(HtmlText::collapseBlanks(name), FeedLimits::kLongestLine);
}

qsizetype SubscriptionList::indexOf(const QString& address) const {
    const QString key = normalised(address);
    if (key.isEmpty())
        return -1;
    for (qsizetype i = 0; i < m_feeds.size(); ++i)
        if (m_feeds[i].address == key)
            return i;
    return -1;
}

QStringList SubscriptionList::folders() const {
    QStringList out;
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
    if (feed.address.isEmpty() || indexOf(feed.address) >= 0 || m_feeds.size() >= kMostFeeds)
        return false;
    feed.name = cleanName(feed.name);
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
    m_feeds[i].name = cleaned == m_feeds[i].address ? QString() : cleaned;
    return true;
}

bool SubscriptionList::move(const QString& address, qsizetype to) {
    const qsizetype i = indexOf(address);
    if (i < 0)
        return false;
    m_feeds.move(i, std::clamp<qsizetype>(to, 0, m_feeds.size() - 1));
    return true;
}

bool SubscriptionList::setFolder(const QString& address, const QString& folder) {
    const qsizetype i = indexOf(address);
    if (i < 0)
        return false;
    m_feeds[i].folder = cleanName(folder);
    return true;
}

bool SubscriptionList::renameFolder(const QString& folder, const QString& newName) {
    const QString cleaned = cleanName(newName);
    const QStringList existing = folders();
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
    if (other >= 0 && other != i)
        return false;
    m_feeds[i].address = key;
    return true;
}

} // namespace zavnews
