#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>

// Dates as feeds write them, read into one UTC time. Anything that is not a valid date in one of the
// shapes below gives no date: a feed's wrong date must never become a right-looking one.
namespace zavnews::FeedDate {

// RFC 822 / RFC 2822 as RSS uses it: "[Sun,] 13 Dec 2026 14:35[:11] zone". The weekday is optional
// and not checked; two-digit years are 2000-2049 and 1950-1999, three-digit ones count from 1900.
// Zones: +hhmm / -hhmm, UT, UTC, GMT, Z, EST/EDT, CST/CDT, MST/MDT, PST/PDT, and the military
// letters, which RFC 822 defined with the wrong sign and so carry no offset: they read as UTC.
// No zone at all reads as UTC; an unknown zone name gives no date. A trailing "(comment)" is skipped.
std::optional<QDateTime> parseRfc822(QStringView text);

// RFC 3339 / W3C date-time: "2026-12-13T14:35:11.123+03:30", "Z" or an offset (with or without the
// colon), "t" or a blank between date and time; a bare date ("2026-12-13", "2026-12", "2026") is
// midnight UTC of its first day. A missing offset reads as UTC. A leap second reads as :59.
std::optional<QDateTime> parseRfc3339(QStringView text);

// Whichever of the two the text is in.
std::optional<QDateTime> parse(QStringView text);

// "2026-12-13T14:35:11Z".
QString toIsoUtc(const QDateTime& time);

} // namespace zavnews::FeedDate
