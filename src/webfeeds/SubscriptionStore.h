#pragma once

#include "webfeeds/SubscriptionList.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace zavnews {

// The user's subscriptions in one OPML file, so that a user can copy a list in from another reader.
// Reads are tolerant, writes atomic (SafeFile), and a file that could not be read is never lost:
// it stays where it is until the next save, which first keeps it aside under a free name
// ("feeds.opml.unreadable", "feeds.opml.unreadable-2", ...) and writes the new list only when that
// worked.
class SubscriptionStore {
public:
    explicit SubscriptionStore(QString path, std::function<QDateTime()> clock = &QDateTime::currentDateTimeUtc);

    // $XDG_CONFIG_HOME/zavnews/feeds.opml.
    static QString defaultPath();

    const QString& path() const { return m_path; }

    // The list in the file. No file: an empty list. A file that cannot be read (not a regular file,
    // larger than OpmlReader::kLargestOpmlBytes, not OPML): an empty list and a log line; the file
    // stays, and loadProblem() says why until a save.
    SubscriptionList load();
    const QString& loadProblem() const { return m_loadProblem; }

    // Writes the list (creating the folder). Returns "" on success, else why nothing was written.
    QString save(const SubscriptionList& list);
    // Where the unreadable file was kept by the last save; empty when none was.
    const QString& keptCopy() const { return m_keptCopy; }

private:
    QString keepUnreadableAside();

    QString m_path;
    std::function<QDateTime()> m_clock;
    QString m_loadProblem;
    QString m_keptCopy;
};

} // namespace zavnews
