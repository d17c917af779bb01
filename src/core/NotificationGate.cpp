/*
 * consider() checks news in a fixed order: empty key or title, then wanted (headlines only), then
 * seen before, then do-not-disturb, and last the rate. Seen keys are kept as SHA-256 digests in a
 * set bounded by `remembered`, with a queue to forget the oldest first. Send times from the last
 * hour and a count of drops since the last send carry the rate state between calls.
 */
#include "NotificationGate.h"

#include "TextFold.h"

#include <QCryptographicHash>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {
constexpr qint64 kMinute = 60 * 1000;
constexpr qint64 kHour = 60 * kMinute;
} // namespace

NotificationGate::NotificationGate(Limits limits) : m_limits(limits) {
    // Negative limits become zero, and a zero rate limit refuses every send. At least one digest
    // is always remembered.
    m_limits.perMinute = std::max(0, m_limits.perMinute);
    m_limits.perHour = std::max(0, m_limits.perHour);
    m_limits.remembered = std::max(1, m_limits.remembered);
}

QString NotificationGate::keyOf(const News& news) {
    const QString link = news.link.trimmed();
    if (!link.isEmpty())
        return u"link "_s + link;
    const QStringList words = TextFold::words(news.title);
    return words.isEmpty() ? QString() : u"title "_s + words.join(u' ');
}

NotificationGate::Decision NotificationGate::consider(const News& news, const std::function<bool()>& doNotDisturb,
                                                      qint64 nowMs) {
    Decision decision;
    const QString key = keyOf(news);
    // A link with an empty title is still Empty: there is nothing to show.
    if (key.isEmpty() || news.title.trimmed().isEmpty()) {
        decision.verdict = Verdict::Empty;
        return decision;
    }
    if (!news.flash) {
        decision.alertWord = m_alertsWanted ? m_alertWords.findIn(news.title, news.summary) : QString();
        if (decision.alertWord.isEmpty() || m_muteWords.matches(news.title, news.summary)) {
            decision.alertWord.clear();
            decision.verdict = Verdict::NotWanted;
            return decision;
        }
    }
    const QByteArray digest = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256);
    if (alreadyDone(digest)) {
        decision.verdict = Verdict::AlreadyDone;
        return decision;
    }
    // Remembered before the do-not-disturb and rate checks, so news that is quieted or dropped
    // reads as AlreadyDone later and is never sent afterwards.
    remember(digest);
    if (doNotDisturb && doNotDisturb()) {
        decision.verdict = Verdict::Quiet;
        return decision;
    }
    // Times are pushed in clock order, so the oldest is at the front. After this loop,
    // m_sentAt.size() counts the sends in the last hour.
    while (!m_sentAt.empty() && nowMs - m_sentAt.front() >= kHour)
        m_sentAt.pop_front();
    const auto inLastMinute =
        std::count_if(m_sentAt.begin(), m_sentAt.end(), [&](qint64 at) { return nowMs - at < kMinute; });
    // With perMinute 3 and sends at 0, 10 and 20 s, news at 30 s is TooMany (firstDropped true).
    // At 61 s the send at 0 s is out of the minute, so the news is sent with droppedBefore 1.
    if (inLastMinute >= m_limits.perMinute || static_cast<qsizetype>(m_sentAt.size()) >= m_limits.perHour) {
        decision.verdict = Verdict::TooMany;
        decision.firstDropped = m_dropped == 0;
        ++m_dropped;
        return decision;
    }
    m_sentAt.push_back(nowMs);
    decision.verdict = Verdict::Send;
    decision.droppedBefore = m_dropped;
    m_dropped = 0;
    return decision;
}

void NotificationGate::remember(const QByteArray& digest) {
    m_done.insert(digest);
    m_order.push_back(digest);
    while (static_cast<qsizetype>(m_order.size()) > m_limits.remembered) {
        m_done.remove(m_order.front());
        m_order.pop_front();
    }
}

} // namespace zavnews
