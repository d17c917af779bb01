#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace zavnews {

class DownloadThread;

// The running registered downloads: (text, worker) pairs. The text is the address fetched, or
// "deleted" once the result is to be dropped. The list owns its workers.
class ThreadList {
public:
    struct Entry {
        QString text;
        DownloadThread* worker = nullptr;
    };

    static inline const QString kDeleted = QStringLiteral("deleted");

    ThreadList() = default;
    ~ThreadList(); // terminateAll()
    ThreadList(const ThreadList&) = delete;
    ThreadList& operator=(const ThreadList&) = delete;

    void add(const QString& text, DownloadThread* worker);
    // Completion of a finished worker: removes its entry, waits for the thread, frees it and returns
    // the entry's text. A worker that is not listed is left alone and gives the empty text.
    QString retire(DownloadThread* worker);
    // Results of everything still running are to be dropped (going offline).
    void markAllDeleted();
    // Results of the running workers `abandoned` picks are to be dropped.
    void markDeleted(const std::function<bool(const DownloadThread&)>& abandoned);
    // Shutdown: every listed worker is told to stop, waited for and freed.
    void terminateAll();

    bool contains(const DownloadThread* worker) const;
    QString textOf(const DownloadThread* worker) const;
    int count() const { return static_cast<int>(m_entries.size()); }
    const Entry& at(int index) const { return m_entries.at(index); }

private:
    QList<Entry> m_entries;
};

} // namespace zavnews
