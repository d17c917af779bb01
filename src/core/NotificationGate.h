#pragma once

#include "WordList.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <deque>
#include <functional>

namespace zavnews {

// Decides which news becomes a desktop notification. Flash news always may; a headline only when
// the user asked for alerts, one of their alert words is found in it and none of their mute
// words. Each piece of news is notified at most once (known by its link, else by its title), and
// no more than a few a minute and a few more an hour: what comes past that is dropped, never
// saved up for later. When the desktop's do-not-disturb is on nothing is sent, and what arrives
// then is not sent afterwards either.
class NotificationGate {
public:
    struct Limits {
        int perMinute = 3;
        int perHour = 20;
        int remembered = 1000; // keys of news already dealt with
    };

    struct News {
        QString title;
        QString summary;
        QString link;
        bool flash = false;
    };

    enum class Verdict {
        Send,
        Empty,       // neither title nor link: nothing to show
        NotWanted,   // a headline without an alert word, alerts off, or muted
        AlreadyDone, // sent, or dropped, before
        Quiet,       // do-not-disturb
        TooMany,     // over the rate
    };

    struct Decision {
        Verdict verdict = Verdict::NotWanted;
        QString alertWord; // the alert word found, for a headline that is sent
        // With TooMany: true for the first one dropped since the last one sent, so the caller
        // logs one line for the whole burst. With Send: how many were dropped since the last one.
        bool firstDropped = false;
        int droppedBefore = 0;
    };

    explicit NotificationGate(Limits limits);
    NotificationGate() : NotificationGate(Limits{}) {}

    void setAlertsWanted(bool wanted) { m_alertsWanted = wanted; }
    void setAlertWords(WordList words) { m_alertWords = std::move(words); }
    void setMuteWords(WordList words) { m_muteWords = std::move(words); }

    // `nowMs` is a monotonic clock in milliseconds (QElapsedTimer, QDeadlineTimer).
    // `doNotDisturb` is asked only for news that is wanted and new: reading the desktop's state
    // may start a program.
    Decision consider(const News& news, const std::function<bool()>& doNotDisturb, qint64 nowMs);
    Decision consider(const News& news, bool doNotDisturb, qint64 nowMs) {
        return consider(
            news, [doNotDisturb] { return doNotDisturb; }, nowMs);
    }

    // What names a piece of news: its link, else its title folded (case, marks, blanks).
    static QString keyOf(const News& news);

private:
    bool alreadyDone(const QByteArray& digest) const { return m_done.contains(digest); }
    void remember(const QByteArray& digest);

    Limits m_limits;
    bool m_alertsWanted = false;
    WordList m_alertWords;
    WordList m_muteWords;
    QSet<QByteArray> m_done;        // digests: a hostile link of any length costs the same
    std::deque<QByteArray> m_order; // oldest first, to forget in order
    std::deque<qint64> m_sentAt;    // within the last hour
    int m_dropped = 0;
};

} // namespace zavnews
