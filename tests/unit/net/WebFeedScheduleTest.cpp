// The clock of each web feed: what a server may ask for (max-age, Retry-After, the feed's own
// hint), the caps that keep a hostile number from silencing a feed, back-off after failures, and how
// each kind of answer changes what is remembered.
#include "net/WebFeedSchedule.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

// The longest wait the schedule allows; every capped expectation below is written in terms of it,
// so the tables still hold if the cap itself changes.
constexpr qint64 kDay = WebFeedSchedule::kLongestWaitSeconds;
// The schedule's default interval, used below as the user's interval in the wait, back-off and
// after-fetch expectations.
constexpr qint64 kRegular = WebFeedSchedule::kDefaultIntervalSeconds;

// One fixed UTC instant serves as "now" for every case, so absolute times such as Retry-After
// dates and next tries can be compared exactly instead of within a tolerance.
const QDateTime kNow = QDateTime(QDate(2026, 12, 13), QTime(12, 0), Qt::UTC);

// Each Cache-Control value maps either to a number of max-age seconds or to nothing; the oversized
// values check that the result is capped at kDay instead of overflowing.
TEST(WebFeedSchedule, maxAgeIsReadBoundedAndCapped) {
    // A nullopt expectation means the header gives no usable max-age: a negative value, trailing
    // letters, an empty value, only s-maxage, or no max-age at all.
    const struct {
        const char* value;
        std::optional<qint64> seconds;
    } cases[] = {
        {"max-age=600", 600},
        {"public, max-age=3600, must-revalidate", 3600},
        {"MAX-AGE = 60", 60},
        {"max-age=\"120\"", 120},
        {"no-cache, max-age=0", 0},
        {"max-age=315360000", kDay},                  // ten years: a day at most
        {"max-age=99999999999999999999999999", kDay}, // past any integer: a day, no overflow
        {"max-age=-5", std::nullopt},
        {"max-age=12abc", std::nullopt},
        {"max-age=", std::nullopt},
        {"s-maxage=600", std::nullopt},
        {"no-store", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // The header is passed as a view, so each case is read straight from its literal.
        EXPECT_EQ(WebFeedSchedule::maxAgeSeconds(QByteArrayView(c.value)), c.seconds);
    }
    // A valid first directive followed by 2000 filler bytes still yields nothing, so a header of
    // this length is refused as a whole rather than read up to the first match.
    EXPECT_EQ(WebFeedSchedule::maxAgeSeconds(QByteArray("max-age=60, ") + QByteArray(2000, 'x')), std::nullopt);
}

// Retry-After turns into an absolute time from kNow: "120" gives kNow plus 120 seconds, and a GMT
// date half an hour after kNow gives plus 1800. A date already past gives kNow itself, and
// anything further away than kDay is pulled back to kNow plus kDay.
TEST(WebFeedSchedule, retryAfterTakesSecondsOrADateWithinADay) {
    const struct {
        const char* value;
        // nullopt marks values that are refused outright: a numeric offset instead of GMT, an hour
        // of 25, a negative number, words, or an empty header.
        std::optional<QDateTime> at;
    } cases[] = {
        {"120", kNow.addSecs(120)},
        {" 0 ", kNow},
        {"315360000", kNow.addSecs(kDay)},
        {"99999999999999999999999999", kNow.addSecs(kDay)},
        {"Sun, 13 Dec 2026 12:30:00 GMT", kNow.addSecs(1800)},
        {"Sun, 13 Dec 2026 11:00:00 GMT", kNow}, // already past: at once, not before now
        {"Fri, 01 Jan 2100 00:00:00 GMT", kNow.addSecs(kDay)},
        {"Sun, 13 Dec 2026 12:30:00 +0000", std::nullopt}, // HTTP dates are always GMT
        {"Sun, 13 Dec 2026 25:30:00 GMT", std::nullopt},
        {"-1", std::nullopt},
        {"soon", std::nullopt},
        {"12 minutes", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(WebFeedSchedule::retryAfter(QByteArrayView(c.value), kNow), c.at);
    }
}

// The expected waits take the longest of the interval, max-age and hint, ignore negative values,
// cap the result at kDay and raise it to at least 60 seconds. For example, an interval of 1 gives
// 60, and max-age 3600 with hint 7200 gives 7200.
TEST(WebFeedSchedule, regularWaitIsNeverShorterThanTheFeedAsksNorLongerThanADay) {
    const struct {
        const char* name;
        qint64 interval;
        // nullopt stands for a response without max-age or a feed without its own interval hint.
        std::optional<qint64> maxAge;
        std::optional<qint64> hint;
        qint64 wait;
    } cases[] = {
        {"the user's interval", kRegular, std::nullopt, std::nullopt, kRegular},
        {"a shorter max-age does not hurry it", kRegular, 60, std::nullopt, kRegular},
        {"a longer max-age stretches it", kRegular, 3600, std::nullopt, 3600},
        {"the feed's own hint stretches it", kRegular, std::nullopt, 7200, 7200},
        {"the longer of both", kRegular, 3600, 7200, 7200},
        {"a huge hint is capped", kRegular, std::nullopt, qint64(10) * 365 * kDay, kDay},
        {"a negative hint counts for nothing", kRegular, -5, -5, kRegular},
        {"never more than once a minute", 1, std::nullopt, std::nullopt, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WebFeedSchedule::regularWaitSeconds(c.interval, c.maxAge, c.hint), c.wait);
    }
}

// Zero and one failure both wait the base interval, and each further failure doubles it: 3
// failures give 4 × kRegular and 7 give 64 × kRegular. From 8 failures on the expected wait is
// kDay, and the largest int still gives kDay, so the doubling must saturate rather than wrap.
TEST(WebFeedSchedule, backoffDoublesAfterEachFailureUpToADay) {
    const struct {
        int failures;
        qint64 wait;
    } cases[] = {
        {0, kRegular},      {1, kRegular}, {2, 2 * kRegular}, {3, 4 * kRegular},
        {7, 64 * kRegular}, {8, kDay},     {1000000, kDay},   {std::numeric_limits<int>::max(), kDay},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failures);
        EXPECT_EQ(WebFeedSchedule::backoffSeconds(kRegular, c.failures), c.wait);
    }
}

// The baseline state every case starts from: validators, a success an hour before kNow, and a feed
// hint of 1800 seconds, so each expected state differs from it only in the fields a rule changes.
WebFeedState remembered() {
    WebFeedState s;
    s.address = u"https://feeds.example/a.xml"_s;
    s.etag = u"\"e1\""_s;
    s.lastModified = u"Sat, 12 Dec 2026 08:00:00 GMT"_s;
    s.lastSuccess = kNow.addSecs(-3600);
    s.feedIntervalSeconds = 1800;
    return s;
}

// Every kind except Fresh and NotModified carries the error text "why", which failed() puts into
// lastError. The callback runs last, so a case can override finalAddress or add headers.
WebFeedOutcome answer(WebFeedOutcome::Kind kind, long status, const std::function<void(WebFeedOutcome&)>& more = {}) {
    WebFeedOutcome o;
    o.kind = kind;
    o.status = status;
    o.finalAddress = u"https://feeds.example/a.xml"_s;
    if (kind != WebFeedOutcome::Kind::Fresh && kind != WebFeedOutcome::Kind::NotModified)
        o.error = u"why"_s;
    if (more)
        more(o);
    return o;
}

// The state is taken by value, so shared states such as before stay untouched while cases derive
// from them.
WebFeedState with(WebFeedState s, const std::function<void(WebFeedState&)>& change) {
    change(s);
    return s;
}

// The expected state after a success: the failure count and error are cleared, lastSuccess becomes
// kNow and the next try is kNow plus wait. Validators and hint are left as they arrive in s.
WebFeedState succeeded(WebFeedState s, qint64 wait) {
    s.failures = 0;
    s.lastError.clear();
    s.lastSuccess = kNow;
    s.nextTry = kNow.addSecs(wait);
    return s;
}

// The expected state after a failure: lastSuccess, the validators and the hint are kept from s,
// and only the count, the error and the next try change.
WebFeedState failed(WebFeedState s, int failures, qint64 wait) {
    s.failures = failures;
    s.lastError = u"why"_s;
    s.nextTry = kNow.addSecs(wait);
    return s;
}

TEST(WebFeedSchedule, eachAnswerChangesTheRememberedStateByItsRule) {
    using Kind = WebFeedOutcome::Kind;
    const WebFeedState before = remembered();
    // Two earlier failures and an old error, so the cases can show a success clearing both and a
    // new failure counting on from 2 to 3.
    const WebFeedState twiceFailed = with(before, [](WebFeedState& s) {
        s.failures = 2;
        s.lastError = u"old"_s;
    });
    const QString moved = u"https://new.example/feed"_s;
    const struct {
        const char* name;
        WebFeedState before;
        WebFeedOutcome outcome;
        WebFeedState after;
    } cases[] = {
        {"a fresh body renews validators and hint", twiceFailed,
         answer(Kind::Fresh, 200,
                [](WebFeedOutcome& o) {
                    // The new hint of 3600 is longer than the default interval, so the expected
                    // next try is kNow plus 3600.
                    o.etag = "\"e2\"";
                    o.lastModified = "Sun, 13 Dec 2026 11:00:00 GMT";
                    o.feedIntervalSeconds = 3600;
                }),
         succeeded(with(before,
                        [](WebFeedState& s) {
                            s.etag = u"\"e2\""_s;
                            s.lastModified = u"Sun, 13 Dec 2026 11:00:00 GMT"_s;
                            s.feedIntervalSeconds = 3600;
                        }),
                   3600)},
        {"a fresh body without validators forgets the old ones", before, answer(Kind::Fresh, 200),
         succeeded(with(before,
                        [](WebFeedState& s) {
                            // Without validators or a hint in the answer, the stored ones are
                            // dropped and the wait falls back to kRegular.
                            s.etag.clear();
                            s.lastModified.clear();
                            s.feedIntervalSeconds.reset();
                        }),
                   kRegular)},
        {"a 304 keeps the validators and the feed's hint", before, answer(Kind::NotModified, 304),
         succeeded(before, 1800)},
        {"a 304 with a new ETag takes it", before,
         answer(Kind::NotModified, 304, [](WebFeedOutcome& o) { o.etag = "\"e3\""; }),
         succeeded(with(before, [](WebFeedState& s) { s.etag = u"\"e3\""_s; }), 1800)},
        {"max-age stretches the next try", before,
         answer(Kind::NotModified, 304, [](WebFeedOutcome& o) { o.cacheControl = "max-age=7200"; }),
         succeeded(before, 7200)},
        {"ten years of max-age wait a day", before,
         answer(Kind::NotModified, 304, [](WebFeedOutcome& o) { o.cacheControl = "max-age=315360000"; }),
         succeeded(before, kDay)},
        {"an ETag that could not be sent back is not kept", before,
         answer(Kind::Fresh, 200,
                [](WebFeedOutcome& o) {
                    // The ETag holds a control byte; the expected state drops it and also clears
                    // lastModified, which this answer lacks. The hint of 1800 keeps the wait at
                    // 1800.
                    o.etag = "\"a\x01b\"";
                    o.feedIntervalSeconds = 1800;
                }),
         succeeded(with(before,
                        [](WebFeedState& s) {
                            s.etag.clear();
                            s.lastModified.clear();
                        }),
                   1800)},
        {"permanent redirects move the address", before,
         answer(Kind::Fresh, 200,
                [&](WebFeedOutcome& o) {
                    // The validators and hint match the remembered ones, so the address is the
                    // only expected difference.
                    o.finalAddress = moved;
                    o.permanentlyMoved = true;
                    o.etag = "\"e1\"";
                    o.lastModified = "Sat, 12 Dec 2026 08:00:00 GMT";
                    o.feedIntervalSeconds = 1800;
                }),
         succeeded(with(before, [&](WebFeedState& s) { s.address = moved; }), 1800)},
        {"a temporary redirect leaves it", before,
         answer(Kind::NotModified, 304, [&](WebFeedOutcome& o) { o.finalAddress = moved; }), succeeded(before, 1800)},
        {"a permanent redirect to a failure leaves it", before,
         answer(Kind::Failed, 404,
                [&](WebFeedOutcome& o) {
                    // The address stays put on a 404. The first failure waits the regular 1800
                    // seconds, and the twice-failed row goes to 3 failures and 4 × 1800 = 7200
                    // seconds. Retry-After counts only on 503 and 429, and only when it is longer
                    // than the back-off: a date three hours after kNow gives 10800, "10" keeps
                    // 1800, and a 500 ignores it.
                    o.finalAddress = moved;
                    o.permanentlyMoved = true;
                }),
         failed(before, 1, 1800)},
        {"failures back off from the feed's regular wait", twiceFailed, answer(Kind::Failed, 500),
         failed(before, 3, 4 * 1800)},
        {"Retry-After on 503 waits longer than the back-off", before,
         answer(Kind::Failed, 503, [](WebFeedOutcome& o) { o.retryAfter = "7200"; }), failed(before, 1, 7200)},
        {"Retry-After on 429 as a date", before,
         answer(Kind::Failed, 429, [](WebFeedOutcome& o) { o.retryAfter = "Sun, 13 Dec 2026 15:00:00 GMT"; }),
         failed(before, 1, 3 * 3600)},
        {"a short Retry-After does not undercut the back-off", before,
         answer(Kind::Failed, 429, [](WebFeedOutcome& o) { o.retryAfter = "10"; }), failed(before, 1, 1800)},
        {"Retry-After on other statuses is not read", before,
         answer(Kind::Failed, 500, [](WebFeedOutcome& o) { o.retryAfter = "7200"; }), failed(before, 1, 1800)},
        {"an unreadable body keeps the validators of the last good copy", before,
         answer(Kind::Unreadable, 200, [](WebFeedOutcome& o) { o.etag = "\"broken\""; }), failed(before, 1, 1800)},
        {"410: gone, and the user is to be told", before, answer(Kind::Gone, 410),
         with(before,
              [](WebFeedState& s) {
                  // A 410 sets gone and raises the notice but leaves failures, nextTry and the
                  // validators as they were.
                  s.gone = true;
                  s.goneNotice = true;
                  s.lastError = u"why"_s;
              })},
        {"410 again once told: not told twice", with(before, [](WebFeedState& s) { s.gone = true; }),
         answer(Kind::Gone, 410),
         with(before,
              [](WebFeedState& s) {
                  // The earlier state was already gone, so the notice stays unset and the user is
                  // not told a second time.
                  s.gone = true;
                  s.lastError = u"why"_s;
              })},
        {"a stopped fetch learns nothing", twiceFailed, answer(Kind::Stopped, 0), twiceFailed},
    };
    // Fields are compared one by one so a failure names the field. The stopped fetch expects its
    // input state back unchanged.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const WebFeedState after = WebFeedSchedule::afterFetch(c.before, c.outcome, kNow);
        EXPECT_EQ(after.address, c.after.address);
        EXPECT_EQ(after.etag, c.after.etag);
        EXPECT_EQ(after.lastModified, c.after.lastModified);
        EXPECT_EQ(after.lastSuccess, c.after.lastSuccess);
        EXPECT_EQ(after.lastError, c.after.lastError);
        EXPECT_EQ(after.nextTry, c.after.nextTry);
        EXPECT_EQ(after.failures, c.after.failures);
        EXPECT_EQ(after.gone, c.after.gone);
        EXPECT_EQ(after.goneNotice, c.after.goneNotice);
        EXPECT_EQ(after.feedIntervalSeconds, c.after.feedIntervalSeconds);
    }
}

// The expected results make a feed due when nextTry is invalid or not after now, and never due
// while it is gone.
TEST(WebFeedSchedule, aFeedIsDueAtItsNextTryUnlessGone) {
    const struct {
        const char* name;
        QDateTime nextTry;
        bool gone;
        bool due;
    } cases[] = {
        {"never tried", QDateTime(), false, true},
        {"its time has come", kNow, false, true},
        {"its time has passed", kNow.addSecs(-1), false, true},
        {"not yet", kNow.addSecs(1), false, false},
        {"gone", QDateTime(), true, false},
        {"gone, its time passed", kNow.addSecs(-1), true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from a default state with only nextTry and gone set.
        WebFeedState s;
        s.nextTry = c.nextTry;
        s.gone = c.gone;
        EXPECT_EQ(WebFeedSchedule::isDue(s, kNow), c.due);
    }
}

} // namespace
