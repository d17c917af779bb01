/*
 * Reads and saves the subscriptions file for the Feeds page, keeping feeds written elsewhere since
 * the last read, and runs address look-ups each on its own thread. Every look-up gets a rising id
 * and an abort flag; only the one in m_current reaches its callback, while superseded ones are
 * still joined and removed when their answer arrives through the event queue. The destructor
 * aborts and joins whatever is left.
 */
#include "FeedsSettingsTarget.h"

#include "app/chains/OwnFeeds.h"
#include "platform/Log.h"
#include "webfeeds/SubscriptionStore.h"

namespace zavnews {

FeedsSettingsTarget::FeedsSettingsTarget(Uses uses) : m_uses(std::move(uses)) {}

FeedsSettingsTarget::~FeedsSettingsTarget() {
    // All abort flags are set before the first join, so the workers wind down together rather than
    // one after another.
    for (auto& [id, worker] : m_workers)
        worker.abort->store(true);
    for (auto& [id, worker] : m_workers)
        if (worker.thread.joinable())
            worker.thread.join();
}

SubscriptionList FeedsSettingsTarget::subscriptions(QString* problem) {
    SubscriptionStore store(m_uses.subscriptionsPath);
    // This becomes the baseline save() merges against.
    m_read = store.load();
    if (problem)
        *problem = store.loadProblem();
    return m_read;
}

QString FeedsSettingsTarget::save(const SubscriptionList& list) {
    SubscriptionStore store(m_uses.subscriptionsPath);
    const SubscriptionList now = store.load();
    SubscriptionList merged = list;
    // Feeds from another start are merged only when the file read without a problem; otherwise the
    // list is written as given.
    if (store.loadProblem().isEmpty()) {
        if (const int kept = merged.addNewSince(m_read, now); kept > 0)
            qCInfo(lcApp) << "feeds page: kept" << kept << "feeds added elsewhere while the dialog was open";
    }
    // An unreadable file is kept aside by the store before the list is written.
    const QString why = store.save(merged);
    // On failure m_read keeps the old baseline and the running feeds are not reloaded.
    if (!why.isEmpty())
        return why;
    m_read = merged;
    m_uses.ownFeeds.reload();
    return {};
}

std::optional<WebFeedState> FeedsSettingsTarget::state(const QString& address) const {
    return m_uses.ownFeeds.feedState(address);
}

void FeedsSettingsTarget::lookUp(const QString& address, std::function<void(const FeedLookup::Answer&)> done) {
    // A new look-up drops the awaited one; its worker runs on until it sees its flag, and finished
    // discards its answer.
    cancelLookUp();
    const int id = ++m_lastId;
    m_current = id;
    m_done = std::move(done);
    auto abort = std::make_shared<std::atomic<bool>>(false);
    // With no look-up provider, a look-up built from empty settings is used.
    const FeedAddressLookUp lookUp = m_uses.lookUp ? m_uses.lookUp() : FeedAddressLookUp({}, std::nullopt);
    // The worker has its own copies; its answer comes back through this object's event queue,
    // and this object waits for its workers before it goes.
    std::thread thread([this, id, lookUp, address, abort] {
        const FeedLookup::Answer answer = lookUp.run(address, *abort);
        QMetaObject::invokeMethod(
            this, [this, id, answer] { finished(id, answer); }, Qt::QueuedConnection);
    });
    // The queued finished call runs on this object's thread, so when lookUp is called there too,
    // the worker is in the map before finished can look for it.
    m_workers.emplace(id, Worker{std::move(thread), std::move(abort)});
}

void FeedsSettingsTarget::cancelLookUp() {
    if (m_current == 0)
        return;
    if (const auto it = m_workers.find(m_current); it != m_workers.end())
        it->second.abort->store(true);
    m_current = 0;
    m_done = nullptr;
}

void FeedsSettingsTarget::finished(int id, const FeedLookup::Answer& answer) {
    if (const auto it = m_workers.find(id); it != m_workers.end()) {
        // The worker has posted its answer, its last act: the join is immediate.
        if (it->second.thread.joinable())
            it->second.thread.join();
        m_workers.erase(it);
    }
    // A cancelled or superseded answer is joined and removed but not delivered.
    if (id != m_current)
        return;
    m_current = 0;
    // The callback is taken out and cleared before it runs, so it may start a new look-up without
    // its new callback being wiped.
    const auto done = std::move(m_done);
    m_done = nullptr;
    if (done)
        done(answer);
}

} // namespace zavnews
