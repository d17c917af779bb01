/*
 * Keeps the subscription list in one OPML file at a fixed path. load() reads the file through
 * SafeFile with a byte bound and then OpmlReader; on any failure it returns an empty list, records
 * the reason in m_loadProblem and leaves the file untouched. save() checks that reason: while it
 * is set and the file still exists, the file is first renamed aside by keepUnreadableAside(), and
 * the new list is written only when that worked. A successful save clears the reason, so later
 * saves simply replace the file. The clock supplies the time written into the OPML.
 */
#include "webfeeds/SubscriptionStore.h"

#include "platform/Log.h"
#include "platform/SafeFile.h"
#include "webfeeds/OpmlReader.h"
#include "webfeeds/OpmlWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace zavnews {

using namespace Qt::StringLiterals;

SubscriptionStore::SubscriptionStore(QString path, std::function<QDateTime()> clock)
    : m_path(std::move(path)), m_clock(std::move(clock)) {}

QString SubscriptionStore::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u"/zavnews/feeds.opml"_s;
}

SubscriptionList SubscriptionStore::load() {
    m_loadProblem.clear();
    const QFileInfo info(m_path);
    // No file and no link by that name means a first run, not a problem, so loadProblem stays
    // empty; a link whose target is missing still goes on to the read and is refused there.
    if (!info.exists() && !info.isSymLink())
        return {};
    const std::optional<QByteArray> bytes = SafeFile::readRegular(m_path, OpmlReader::kLargestOpmlBytes);
    OpmlReader::Reading reading;
    // readRegular gives nothing for a file that is not regular or is over the bound; that case
    // then takes the same path as an OPML parse failure.
    if (!bytes)
        reading.error = u"not a regular file of at most %1 bytes"_s.arg(OpmlReader::kLargestOpmlBytes);
    else
        reading = OpmlReader::read(*bytes);
    if (!reading.readable) {
        m_loadProblem = reading.error;
        qCWarning(lcFeeds) << "subscriptions unreadable, starting with none; the file is kept:" << m_path << "-"
                           << reading.error;
        return {};
    }
    qCInfo(lcFeeds) << "subscriptions read:" << reading.feeds.size() << "feeds from" << m_path;
    return std::move(reading.feeds);
}

QString SubscriptionStore::keepUnreadableAside() {
    const QString stem = m_path + u".unreadable"_s;
    // Tries "<path>.unreadable", then "-2" to "-100"; any name already taken by a file or a link
    // is skipped.
    for (int n = 1; n <= 100; ++n) {
        const QString candidate = n == 1 ? stem : stem + u"-%1"_s.arg(n);
        const QFileInfo info(candidate);
        if (info.exists() || info.isSymLink())
            continue;
        // A rename keeps the file whole whatever it is and never replaces another.
        if (!QFile::rename(m_path, candidate))
            return u"could not keep the unreadable %1 aside as %2"_s.arg(m_path, candidate);
        m_keptCopy = candidate;
        qCWarning(lcFeeds) << "the unreadable subscriptions file is kept as" << candidate;
        return {};
    }
    return u"no free name to keep the unreadable %1 aside"_s.arg(m_path);
}

QString SubscriptionStore::save(const SubscriptionList& list) {
    QString error = SafeFile::makeFolders(QFileInfo(m_path).absolutePath());
    // Only after a failed load, and only if the file is still there; if it has since gone there is
    // nothing to keep aside.
    if (error.isEmpty() && !m_loadProblem.isEmpty()) {
        const QFileInfo info(m_path);
        if (info.exists() || info.isSymLink())
            error = keepUnreadableAside();
    }
    if (error.isEmpty())
        error = SafeFile::write(m_path, OpmlWriter::write(list, m_clock()));
    if (!error.isEmpty()) {
        qCWarning(lcFeeds) << "subscriptions not saved:" << error;
        return error;
    }
    // From now on the file holds a list that was written here, so the next save must not move it
    // aside again.
    m_loadProblem.clear();
    qCInfo(lcFeeds) << "subscriptions saved:" << list.size() << "feeds to" << m_path;
    return {};
}

} // namespace zavnews
