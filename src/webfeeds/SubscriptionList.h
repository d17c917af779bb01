#pragma once

#include "webfeeds/Subscription.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zavnews {

// The user's feeds in the user's order, each address once, each feed at the top level or in one
// folder. Folders have one level (a folder holds feeds, not folders) and exist while they hold a
// feed. Every change that would break these rules is refused (returns false) and changes nothing.
class SubscriptionList {
public:
    // Feeds one list holds at most: far beyond any reader's use, small enough to refresh.
    static constexpr int kMostFeeds = 2000;

    // The form addresses are kept and compared in (scheme and host in lower case, encoded), or ""
    // when the text is no absolute http/https address.
    static QString normalised(const QString& address);
    // A name or folder name as kept: plain, one line, blanks collapsed, capped.
    static QString cleanName(const QString& name);

    const QList<Subscription>& feeds() const { return m_feeds; }
    bool isEmpty() const { return m_feeds.isEmpty(); }
    qsizetype size() const { return m_feeds.size(); }
    // Index of the feed with this address (in any form normalised() accepts), or -1.
    qsizetype indexOf(const QString& address) const;
    // The folders, in the order of their first feed.
    QStringList folders() const;
    // The feeds in one folder ("" for the top level), in list order.
    QList<Subscription> inFolder(const QString& folder) const;

    // Adds at the end; refused for an address that is not http/https, one already there, or a
    // full list. The address, name and folder are stored cleaned; a name that is only the address is
    // no name (rename() too).
    bool add(Subscription feed);
    bool remove(const QString& address);
    bool rename(const QString& address, const QString& name);
    // Moves the feed to index `to` in the list (clamped to the list).
    bool move(const QString& address, qsizetype to);
    // Puts the feed in folder ("" takes it out of any).
    bool setFolder(const QString& address, const QString& folder);
    // Renames a folder; refused when the new name is empty or another folder's.
    bool renameFolder(const QString& folder, const QString& newName);
    // Takes every feed of the folder to the top level (the feeds stay).
    bool dissolveFolder(const QString& folder);
    // Takes the feed's new address after a permanent redirect; refused like add().
    bool changeAddress(const QString& address, const QString& newAddress);

    // The list as a tree shows it: top-level feeds and folders in the order of their first feed, each
    // folder's feeds in list order. The moves below keep the list grouped so that the tree and the
    // list agree.
    // Moves the feed one place up (by < 0) or down (by > 0) among its neighbours in the tree: inside
    // its folder past the feed before or after, at the top level past the feed or the whole folder
    // before or after. Refused at either end.
    bool step(const QString& address, int by);
    // Moves a whole folder one place among the top-level feeds and folders.
    bool stepFolder(const QString& folder, int by);
    // Puts the feed at the end of an existing folder, or makes a new folder of it where it is; ""
    // takes it out of its folder, to just after what stays in that folder.
    bool fileInto(const QString& address, const QString& folder);
    // Adds the feeds of `other` that are not here yet, in its order, as add() takes them; returns
    // how many were added.
    int addAll(const SubscriptionList& other);
    // Adds the feeds that `now` has and `before` had not: what another program added meanwhile
    // survives a list edited from `before` being written over it. Returns how many were added.
    int addNewSince(const SubscriptionList& before, const SubscriptionList& now);

private:
    // Top-level feeds and folders as the tree shows them, each with its feeds.
    QList<QList<Subscription>> blocks() const;
    bool stepBlock(qsizetype block, int by);

    QList<Subscription> m_feeds;
};

} // namespace zavnews
