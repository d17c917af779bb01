#include "webfeeds/FeedDate.h"

#include <gtest/gtest.h>

using namespace zavnews;
using namespace Qt::StringLiterals;

namespace {

// The shapes feeds use are in the fixture table; these are the near misses that must give no date
// rather than a wrong one, and the few tolerances beside them.
TEST(FeedDate, NearMissesGiveNoDate) {
    const QString noDate[] = {
        u""_s,
        u"Mon,"_s,
        u"32 Jan 2026 00:00 GMT"_s,
        u"01 Jun 2026 24:00 GMT"_s,
        u"01 Jun 2026 12:60 GMT"_s,
        u"01 Foo 2026 12:00 GMT"_s,
        u"01 Jun 2026 12:00 +2400"_s,
        u"01 Jun 2026 12:00 J"_s,
        u"01 Jun 2026 12:00:00 GMT extra"_s,
        u"01 Jun 2026 12:00 GMT)"_s,
        u"2026-06-01T25:00:00Z"_s,
        u"2026-06-01T12:00:00+05"_s,
        u"2026-06-01T12:00:00.Z"_s,
        u"2026-06-01T12:00:00.12a4Z"_s,
        u"2026-06-01X12:00:00Z"_s,
        u"2026-6-1"_s,
        u"0000-01-01T00:00:00Z"_s,
        u"1 "_s.repeated(100),
    };
    for (const QString& text : noDate)
        EXPECT_EQ(FeedDate::parse(text), std::nullopt) << text.toStdString();
}

TEST(FeedDate, TolerancesReadAsTheSameTime) {
    const QDateTime noon(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC);
    const QString same[] = {
        u"  Mon, 01 Jun 2026 12:00:00 GMT  "_s, u"mon,01 june 2026 12:00:00 gmt"_s, u"Mon, 01 Jun 2026 12:00:00"_s,
        u"Mon, 01 Jun 2026 15:00:00 +03:00"_s,  u"Mon, 01 Jun 2026 12:00:00 Z"_s,   u"2026-06-01T12:00:00.000000000Z"_s,
        u"2026-06-01T07:00:00-0500"_s,
    };
    for (const QString& text : same)
        EXPECT_EQ(FeedDate::parse(text), noon) << text.toStdString();
    EXPECT_EQ(FeedDate::parseRfc3339(u"2026-06-01T12:00:00.25Z"_s)->time().msec(), 250);
}

} // namespace
