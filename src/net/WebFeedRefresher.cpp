#include "net/WebFeedRefresher.h"

#include "net/WebFeedSchedule.h"
#include "net/WebFeedStoreCopy.h"
#include "platform/Log.h"
#include "platform/SafeFile.h"

#include <QCoreApplication>
#include <QEvent>

namespace zavnews {

namespace {

// A write of the state goes ahead of fetches still waiting for a worker.
constexpr int kSavePriority = 1;

} // namespace

WebFeedRefresher::WebFeedRefresher(WebFeedRefresherSettings settings, WebFeedReadStep reader, Clock clock,
                                   QObject* parent)
    : QObject(parent), m_settings(std::move(settings)), m_reader(std::move(reader)), m_clock(std::move(clock)),
      m_abort(std::make_shared<std::atomic<bool>>(false)) {
    m_pool.setMaxThreadCount(std::max(1, m_settings.maxConcurrent));
    m_checkTimer.setInterval(std::max(1000, m_settings.checkIntervalMs));
    connect(&m_checkTimer, &QTimer::timeout, this, &WebFeedRefresher::checkDue);
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(std::max(0, m_settings.saveDelayMs));
    connect(&m_saveTimer, &QTimer::timeout, this, &WebFeedRefresher::saveInBackground);
}

WebFeedRefresher::~WebFeedRefresher() { stop(); }

QDateTime WebFeedRefresher::now() const { return m_clock ? m_clock() : QDateTime::currentDateTimeUtc(); }

void WebFeedRefresher::setFeeds(const QStringList& keys) {
    QStringList unique;
    for (const QString& key : keys) {
        if (!key.isEmpty() && !unique.contains(key))
            unique.append(key);
    }
    m_keys = unique;
    WebFeedStore::States kept;
    for (const QString& key : std::as_const(m_keys)) {
        // A feed subscribed after the start takes what the file remembered of it.
        WebFeedState s = m_states.contains(key) ? m_states.value(key) : m_remembered.value(key);
        if (s.address.isEmpty())
            s.address = key;
        kept.insert(key, s);
    }
    // A feed the user dropped starts afresh if it is added again (a gone one is tried again).
    for (auto it = m_states.cbegin(); it != m_states.cend(); ++it) {
        if (!kept.contains(it.key()))
            m_remembered.remove(it.key());
    }
    if (kept.keys() != m_states.keys())
        scheduleSave();
    m_states = kept;
    if (m_running)
        checkDue();
}

void WebFeedRefresher::start() {
    if (m_running)
        return;
    m_abort = std::make_shared<std::atomic<bool>>(false);
    if (const QString problem = SafeFile::makePrivateFolder(m_settings.copyFolder); !problem.isEmpty())
        qCWarning(lcNet) << "web feeds: no copy folder" << m_settings.copyFolder << ":" << qUtf8Printable(problem);
    if (!m_loaded) {
        m_remembered = WebFeedStore::load(m_settings.stateFile, now());
        for (const QString& key : std::as_const(m_keys)) {
            if (const auto it = m_remembered.find(key); it != m_remembered.end())
                m_states.insert(key, it.value());
        }
        m_loaded = true;
    }
    m_running = true;
    qCInfo(lcNet) << "web feeds: refreshing" << m_keys.size() << "feeds";
    // The copies first, so the feeds show before (and without) the network; a due feed is fetched
    // once its copy is read.
    for (const QString& key : std::as_const(m_keys)) {
        if (WebFeedStoreCopy::exists(WebFeedStoreCopy::pathFor(m_settings.copyFolder, key)))
            startJob(key, true);
    }
    checkDue();
    m_checkTimer.start();
}

void WebFeedRefresher::stop() {
    const bool wasRunning = m_running;
    m_running = false;
    m_checkTimer.stop();
    m_saveTimer.stop();
    m_abort->store(true);
    m_pool.clear();
    m_pool.waitForDone();
    // Results that finished before the stop are applied, so their state is written below.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    m_pending.clear();
    if (m_dirty || m_saving)
        saveNow();
    if (wasRunning)
        qCInfo(lcNet) << "web feeds: stopped";
}

void WebFeedRefresher::checkDue() {
    if (!m_running)
        return;
    const QDateTime at = now();
    for (const QString& key : std::as_const(m_keys)) {
        if (!m_pending.contains(key) && WebFeedSchedule::isDue(m_states.value(key), at))
            startJob(key, false);
    }
}

std::optional<WebFeedState> WebFeedRefresher::state(const QString& key) const {
    if (const auto it = m_states.find(key); it != m_states.end())
        return it.value();
    return std::nullopt;
}

void WebFeedRefresher::acknowledgeGone(const QString& key) {
    const auto it = m_states.find(key);
    if (it == m_states.end() || !it->goneNotice)
        return;
    it->goneNotice = false;
    scheduleSave();
    Q_EMIT feedStateChanged(key, it.value());
}

WebFeedFetchJob WebFeedRefresher::jobFor(const QString& key) const {
    WebFeedFetchJob job;
    job.key = key;
    job.state = m_states.value(key);
    job.copyPath = WebFeedStoreCopy::pathFor(m_settings.copyFolder, key);
    job.userAgent = m_settings.userAgent;
    job.proxy = m_settings.proxy;
    job.settings = m_settings.download;
    job.reader = m_reader;
    return job;
}

void WebFeedRefresher::startJob(const QString& key, bool copyOnly) {
    m_pending.insert(key);
    // The worker gets its own copy of everything; `this` only names where the result is posted.
    m_pool.start([this, job = jobFor(key), abort = m_abort, copyOnly] {
        WebFeedFetchResult result = copyOnly ? WebFeedFetch::readCopy(job) : WebFeedFetch::run(job, *abort);
        QMetaObject::invokeMethod(
            this, [this, result = std::move(result), copyOnly]() mutable { onFinished(std::move(result), copyOnly); },
            Qt::QueuedConnection);
    });
}

void WebFeedRefresher::onFinished(WebFeedFetchResult result, bool copyOnly) {
    const QString key = result.key;
    m_pending.remove(key);
    bool moved = false;
    if (!m_states.contains(key) && !copyOnly && result.outcome.kind == WebFeedOutcome::Kind::Fresh) {
        // Dropped while it was fetched: the copy the fetch kept belongs to no subscription.
        WebFeedStoreCopy::remove(m_settings.copyFolder, key);
    }
    if (const auto it = m_states.find(key); it != m_states.end()) {
        if (copyOnly) {
            if (result.reading.ok)
                Q_EMIT feedRead(key, result.reading, true);
        } else {
            const WebFeedState next =
                WebFeedSchedule::afterFetch(it.value(), result.outcome, now(), m_settings.intervalSeconds);
            if (result.outcome.kind == WebFeedOutcome::Kind::Fresh)
                Q_EMIT feedRead(key, result.reading, false);
            if (next != m_states.value(key)) {
                m_states.insert(key, next);
                scheduleSave();
                Q_EMIT feedStateChanged(key, next);
            }
            using Kind = WebFeedOutcome::Kind;
            const Kind kind = result.outcome.kind;
            moved = (kind == Kind::Fresh || kind == Kind::NotModified) && next.address != key;
        }
        if (copyOnly && m_running && !m_pending.contains(key) && WebFeedSchedule::isDue(m_states.value(key), now()))
            startJob(key, false);
    }
    // Last: whoever takes the move changes the subscriptions and the states under this call.
    if (moved)
        Q_EMIT feedMoved(key, m_states.value(key).address);
    if (m_pending.isEmpty())
        Q_EMIT idle();
}

bool WebFeedRefresher::moveFeed(const QString& from, const QString& to) {
    if (from == to || to.isEmpty() || !m_states.contains(from))
        return false;
    WebFeedState state = m_states.take(from);
    m_remembered.remove(from);
    if (m_states.contains(to)) {
        // Already subscribed: that subscription keeps its own clock and validators.
        if (WebFeedStoreCopy::exists(WebFeedStoreCopy::pathFor(m_settings.copyFolder, to)))
            WebFeedStoreCopy::remove(m_settings.copyFolder, from);
        else
            WebFeedStoreCopy::move(m_settings.copyFolder, from, to);
    } else {
        state.address = to;
        m_states.insert(to, state);
        m_remembered.remove(to);
        // Without its copy the validators would vouch for nothing: the feed is then fetched whole.
        if (!WebFeedStoreCopy::move(m_settings.copyFolder, from, to)) {
            m_states[to].etag.clear();
            m_states[to].lastModified.clear();
        }
    }
    QStringList keys;
    for (const QString& key : std::as_const(m_keys)) {
        const QString now = key == from ? to : key;
        if (!keys.contains(now))
            keys.append(now);
    }
    m_keys = keys;
    qCInfo(lcNet) << "web feed" << from << "moved to" << to;
    scheduleSave();
    return true;
}

void WebFeedRefresher::discardUnsubscribed() {
    if (m_loaded) {
        bool forgot = false;
        for (auto it = m_remembered.begin(); it != m_remembered.end();) {
            if (m_keys.contains(it.key())) {
                ++it;
            } else {
                it = m_remembered.erase(it);
                forgot = true;
            }
        }
        // The file still lists them until it is written again.
        if (forgot)
            scheduleSave();
    }
    WebFeedStoreCopy::removeAllBut(m_settings.copyFolder, m_keys);
}

void WebFeedRefresher::scheduleSave() {
    m_dirty = true;
    if (!m_saving && !m_saveTimer.isActive() && m_running)
        m_saveTimer.start();
}

void WebFeedRefresher::saveInBackground() {
    if (m_saving || !m_dirty || !m_loaded || m_settings.stateFile.isEmpty())
        return;
    m_saving = true;
    m_dirty = false;
    m_pool.start(
        [this, path = m_settings.stateFile, states = m_states] {
            WebFeedStore::save(path, states);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_saving = false;
                    if (m_dirty)
                        scheduleSave();
                },
                Qt::QueuedConnection);
        },
        kSavePriority);
}

void WebFeedRefresher::saveNow() {
    m_saving = false;
    m_dirty = false;
    // Before the file was read, the states in memory are blank: writing them would lose it.
    if (m_loaded && !m_settings.stateFile.isEmpty())
        WebFeedStore::save(m_settings.stateFile, m_states);
}

} // namespace zavnews
