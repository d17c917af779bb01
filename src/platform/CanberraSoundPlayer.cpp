/*
 * Plays one sound file and blocks the caller until it ends or a time limit passes. A shared
 * completion record is handed to the library's finished callback, which marks it done and wakes
 * the waiting thread. open() creates the context on the first sound, and a failure there is
 * remembered so later calls return at once.
 */
#include "CanberraSoundPlayer.h"

#include "Log.h"

#include <QFileInfo>

#include <canberra.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace zavnews {

namespace {

// A safety net only: a sound normally reports its own end long before this.
constexpr auto kLongestSound = std::chrono::seconds(30);

// Shared by the waiting caller and the finished callback. done is only read or written under
// mutex, and the predicate wait also covers spurious wakeups.
struct Completion {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
};

void onFinished(ca_context*, uint32_t, int, void* userdata) {
    // Shared ownership keeps the record alive even if the waiter gave up first.
    auto* holder = static_cast<std::shared_ptr<Completion>*>(userdata);
    {
        std::lock_guard lock((*holder)->mutex);
        (*holder)->done = true;
    }
    (*holder)->ended.notify_all();
    // This heap-held shared_ptr exists only for the callback, so deleting it here drops just the
    // callback's share. The record lives on while the waiter still holds its own copy.
    delete holder;
}

} // namespace

CanberraSoundPlayer::~CanberraSoundPlayer() {
    if (m_context)
        ca_context_destroy(m_context);
}

bool CanberraSoundPlayer::open() {
    if (m_context)
        return true;
    if (m_unavailable)
        return false;
    if (ca_context_create(&m_context) != CA_SUCCESS || ca_context_open(m_context) != CA_SUCCESS) {
        if (m_context)
            ca_context_destroy(m_context);
        m_context = nullptr;
        m_unavailable = true;
        qCInfo(lcPlatform) << "no audio device; sounds are skipped";
        return false;
    }
    return true;
}

void CanberraSoundPlayer::playSync(const QString& path) { playSyncAtMost(path, kLongestSound); }

void CanberraSoundPlayer::playSyncAtMost(const QString& path, std::chrono::milliseconds longest) {
    if (!QFileInfo(path).isFile() || !open())
        return;
    auto completion = std::make_shared<Completion>();
    auto* holder = new std::shared_ptr<Completion>(completion);
    ca_proplist* props = nullptr;
    ca_proplist_create(&props);
    const QByteArray file = path.toLocal8Bit();
    ca_proplist_sets(props, CA_PROP_MEDIA_FILENAME, file.constData());
    ca_proplist_sets(props, CA_PROP_CANBERRA_CACHE_CONTROL, "never");
    const int result = ca_context_play_full(m_context, 1, props, onFinished, holder);
    ca_proplist_destroy(props);
    if (result != CA_SUCCESS) {
        // The callback is not called for a sound that never started.
        delete holder;
        qCInfo(lcPlatform) << "cannot play" << path << ca_strerror(result);
        return;
    }
    std::unique_lock lock(completion->mutex);
    if (!completion->ended.wait_for(lock, longest, [&] { return completion->done; })) {
        lock.unlock();
        // Cancels by the id 1 given to ca_context_play_full. Unlocking first lets a late callback,
        // which takes the same mutex, finish without waiting on this thread.
        ca_context_cancel(m_context, 1);
        qCInfo(lcPlatform) << "gave up waiting for" << path;
    }
}

} // namespace zavnews
