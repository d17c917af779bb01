/*
 * Holds running download workers with a text for each, and ends them: retire frees one finished
 * worker and terminateAll frees them all. Lookups compare worker pointers by identity. Marking an
 * entry with kDeleted changes only its text, and the worker runs on until it is retired.
 */
#include "net/ThreadList.h"

#include "net/DownloadThread.h"

#include <utility>

namespace zavnews {

ThreadList::~ThreadList() { terminateAll(); }

void ThreadList::add(const QString& text, DownloadThread* worker) {
    // A null worker is never listed, so every stored entry can be dereferenced.
    if (worker)
        m_entries.append({text, worker});
}

QString ThreadList::retire(DownloadThread* worker) {
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).worker == worker) {
            // The entry is removed before the wait, so the list never names a worker that is about
            // to be freed.
            const QString text = m_entries.takeAt(i).text;
            worker->wait();
            delete worker;
            return text;
        }
    }
    return {};
}

void ThreadList::markAllDeleted() {
    for (Entry& entry : m_entries)
        entry.text = kDeleted;
}

void ThreadList::markDeleted(const std::function<bool(const DownloadThread&)>& abandoned) {
    for (Entry& entry : m_entries) {
        if (abandoned(*entry.worker))
            entry.text = kDeleted;
    }
}

void ThreadList::terminateAll() {
    // The list is emptied before any wait, so a later call, such as the destructor's, finds
    // nothing to stop or free again.
    const QList<Entry> entries = std::exchange(m_entries, {});
    // Ask all first, so their aborts overlap instead of adding up.
    for (const Entry& entry : entries)
        entry.worker->requestStop();
    for (const Entry& entry : entries) {
        entry.worker->wait();
        delete entry.worker;
    }
}

bool ThreadList::contains(const DownloadThread* worker) const {
    for (const Entry& entry : m_entries) {
        if (entry.worker == worker)
            return true;
    }
    return false;
}

QString ThreadList::textOf(const DownloadThread* worker) const {
    for (const Entry& entry : m_entries) {
        if (entry.worker == worker)
            return entry.text;
    }
    return {};
}

} // namespace zavnews
