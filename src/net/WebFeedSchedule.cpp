/*
 * Turns the outcome of one web feed fetch into the feed's next state and the time of its next
 * fetch. Numbers a server gives (the max-age of Cache-Control, Retry-After as seconds or an HTTP
 * date) go through the bounded number parser and are capped at kLongestWaitSeconds.
 * regularWaitSeconds stretches the user's interval to those hints, backoffSeconds doubles that
 * wait for each failure in a row, and afterFetch combines them according to the outcome's kind.
 * isDue then compares the stored nextTry with the current time.
 */
#include "net/WebFeedSchedule.h"

#include "core/BoundedNumber.h"
#include "net/HeaderValue.h"
#include "platform/Log.h"

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace zavnews::WebFeedSchedule {

namespace {

// The shortest interval a user setting can give: nothing is asked for more than once a minute.
constexpr qint64 kShortestIntervalSeconds = 60;

// A count of seconds from a server: capped at the longest wait; none when it is not a number.
// A number too large to read is a very long wait, so it gets the cap.
std::optional<qint64> serverSeconds(QByteArrayView text, const char* what) {
    // A value past kMaxFieldLength is ignored without a log line.
    const QString value = QString::fromLatin1(text).trimmed();
    if (value.size() > kMaxFieldLength)
        return std::nullopt;
    // A negative number such as "-5" is below the lower bound of 0, so it cannot be InRange.
    const NumberReading reading = readBoundedNumber(value, 0, std::numeric_limits<qint64>::max());
    switch (reading.kind) {
    case NumberReading::Kind::InRange:
        // "3600" comes back as 3600; "90000" is past the one-day cap and falls through to be
        // capped at 86400.
        if (reading.value <= kLongestWaitSeconds)
            return reading.value;
        [[fallthrough]];
    case NumberReading::Kind::OutOfRange:
        // Only a value without a leading minus is a wait too long to read; a negative one goes on
        // to the warning below.
        if (!value.startsWith(u'-')) {
            qCInfo(lcNet) << what << "of" << value.left(64) << "seconds capped at" << kLongestWaitSeconds;
            return kLongestWaitSeconds;
        }
        break;
    case NumberReading::Kind::Empty:
    case NumberReading::Kind::NotANumber: break;
    }
    // Reached by empty text, text that is not a number, and negative numbers.
    qCWarning(lcNet) << "ignored" << what << "of" << value.left(64) << ": not a number of seconds";
    return std::nullopt;
}

// An HTTP date ("Sun, 06 Nov 1994 08:49:37 GMT"): the mail date form with the zone always GMT,
// which Qt's mail date reader does not take by that name.
QDateTime httpDate(QByteArrayView text) {
    // "Sun, 06 Nov 1994 08:49:37 GMT" becomes "Sun, 06 Nov 1994 08:49:37 +0000" for the RFC 2822
    // reader; any other zone name gives an invalid QDateTime.
    if (!text.endsWith(" GMT"))
        return {};
    const QString mailForm = QString::fromLatin1(text.chopped(4)) + u" +0000"_s;
    return QDateTime::fromString(mailForm, Qt::RFC2822Date);
}

// The empty string stands for no validator, and callers test for it.
QString validator(const QByteArray& value) {
    const QString text = QString::fromUtf8(value);
    // A validator that could not go back into a request is worth nothing: the request would be refused.
    if (text.size() > kMaxFieldLength || !HeaderValue::isSafe(text))
        return {};
    return text;
}

} // namespace

// The first directive named max-age (in any case) decides, even when its value is malformed;
// directives without '=', such as no-cache, are skipped. A quoted value such as max-age="600"
// gives 600.
std::optional<qint64> maxAgeSeconds(QByteArrayView cacheControl) {
    if (cacheControl.size() > kMaxFieldLength)
        return std::nullopt;
    for (QByteArrayView directive : cacheControl.toByteArray().split(',')) {
        directive = directive.trimmed();
        const qsizetype equals = directive.indexOf('=');
        if (equals < 0 || directive.first(equals).trimmed().compare("max-age", Qt::CaseInsensitive) != 0)
            continue;
        QByteArrayView value = directive.sliced(equals + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.sliced(1, value.size() - 2);
        return serverSeconds(value, "max-age");
    }
    return std::nullopt;
}

std::optional<QDateTime> retryAfter(QByteArrayView value, const QDateTime& now) {
    const QByteArrayView text = value.trimmed();
    if (text.isEmpty() || text.size() > kMaxFieldLength)
        return std::nullopt;
    // A leading digit means delay seconds: "120" gives now plus 120 seconds.
    if (text.front() >= '0' && text.front() <= '9') {
        const std::optional<qint64> seconds = serverSeconds(text, "Retry-After");
        if (!seconds)
            return std::nullopt;
        return now.addSecs(*seconds);
    }
    const QDateTime at = httpDate(text);
    if (!at.isValid()) {
        qCWarning(lcNet) << "ignored Retry-After of"
                         << QString::fromLatin1(text.first(std::min<qsizetype>(text.size(), 64)))
                         << ": neither seconds nor a date";
        return std::nullopt;
    }
    // A date already past means at once (now); a date two days ahead becomes now plus 86400
    // seconds.
    return std::clamp(at.toUTC(), now, now.addSecs(kLongestWaitSeconds));
}

qint64 regularWaitSeconds(qint64 intervalSeconds, std::optional<qint64> maxAge, std::optional<qint64> feedHint) {
    // With an interval of 900 and a max-age of 3600, the result is 3600; with an interval of 30
    // and no hints, the result is 60.
    const qint64 asked = std::clamp(std::max(maxAge.value_or(0), feedHint.value_or(0)), qint64(0), kLongestWaitSeconds);
    return std::max({intervalSeconds, kShortestIntervalSeconds, asked});
}

// Zero failures or one failure give the regular wait. With a regular wait of 900 and 3 failures,
// the loop goes 1800, then 3600. The loop ends early once the cap is reached, so a huge count
// costs nothing.
qint64 backoffSeconds(qint64 regularWait, int failures) {
    qint64 wait = std::min(regularWait, kLongestWaitSeconds);
    for (int i = 1; i < failures && wait < kLongestWaitSeconds; ++i)
        wait = std::min(wait * 2, kLongestWaitSeconds);
    return wait;
}

WebFeedState afterFetch(const WebFeedState& before, const WebFeedOutcome& outcome, const QDateTime& now,
                        qint64 intervalSeconds) {
    using Kind = WebFeedOutcome::Kind;
    // Every kind starts from a copy of before, so any field a case leaves untouched carries over.
    WebFeedState state = before;
    const std::optional<qint64> maxAge = maxAgeSeconds(outcome.cacheControl);
    switch (outcome.kind) {
    case Kind::Stopped: return state;
    // A fresh body replaces the validators and the feed's hint, even with empty values or none,
    // then falls through to the success bookkeeping it shares with a 304.
    case Kind::Fresh:
        state.etag = validator(outcome.etag);
        state.lastModified = validator(outcome.lastModified);
        state.feedIntervalSeconds = outcome.feedIntervalSeconds;
        [[fallthrough]];
    case Kind::NotModified:
        // A 304 may renew the validators; one without them keeps those it confirmed.
        if (outcome.kind == Kind::NotModified) {
            if (const QString etag = validator(outcome.etag); !etag.isEmpty())
                state.etag = etag;
            if (const QString modified = validator(outcome.lastModified); !modified.isEmpty())
                state.lastModified = modified;
        }
        // The address moves only when every redirect was permanent and an address came back.
        if (outcome.permanentlyMoved && !outcome.finalAddress.isEmpty())
            state.address = outcome.finalAddress;
        state.failures = 0;
        state.lastError.clear();
        state.lastSuccess = now;
        // For a 304 this uses the hint kept from the last fresh reading.
        state.nextTry = now.addSecs(regularWaitSeconds(intervalSeconds, maxAge, state.feedIntervalSeconds));
        return state;
    case Kind::Gone:
        // goneNotice is raised only on the first answer that makes the feed gone. An invalid
        // nextTry does not make the feed due, because isDue tests gone first.
        state.goneNotice = !before.gone;
        state.gone = true;
        state.lastError = outcome.error;
        state.nextTry = QDateTime();
        return state;
    case Kind::Unreadable:
    case Kind::Failed: break;
    }
    // A saturating increment: a count already at the int maximum stays there instead of
    // overflowing.
    state.failures = std::min(before.failures, std::numeric_limits<int>::max() - 1) + 1;
    state.lastError = outcome.error;
    const qint64 regular = regularWaitSeconds(intervalSeconds, maxAge, state.feedIntervalSeconds);
    // With an interval of 900 and a third failure, the next try is 3600 seconds ahead.
    QDateTime next = now.addSecs(backoffSeconds(regular, state.failures));
    // Retry-After is read only for 429 and 503, and can only push the next try later than the
    // back-off, never earlier.
    if (outcome.status == 429 || outcome.status == 503) {
        if (const std::optional<QDateTime> allowed = retryAfter(outcome.retryAfter, now); allowed && *allowed > next)
            next = *allowed;
    }
    state.nextTry = next;
    return state;
}

bool isDue(const WebFeedState& state, const QDateTime& now) {
    // A gone feed is never due; a valid feed with an invalid nextTry is due at once.
    return !state.gone && (!state.nextTry.isValid() || state.nextTry <= now);
}

} // namespace zavnews::WebFeedSchedule
