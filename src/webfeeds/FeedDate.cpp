/*
 * Reads feed dates into UTC QDateTimes. parse picks RFC 3339 or RFC 822 by the text's first
 * characters. Each parser breaks the text up with digitsValue, monthOf, readClock and zoneOffset,
 * and make checks the calendar and applies the offset. Any part that fails gives nullopt, so a
 * half-read date never comes back. toIsoUtc writes a time the other way.
 */
#include "webfeeds/FeedDate.h"

#include <QList>

#include <algorithm>
#include <array>

namespace zavnews::FeedDate {

using namespace Qt::StringLiterals;

namespace {

// Digits only, at most `most` of them; -1 otherwise.
int digitsValue(QStringView text, int least, int most) {
    // The size bound is checked first, which also keeps value within int, since callers ask for at
    // most nine digits. Only ASCII digits count; a sign or a blank gives -1.
    if (text.size() < least || text.size() > most)
        return -1;
    int value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

bool isLetters(QStringView text) {
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            return false;
    return true;
}

// 1..12 for a month name or its first three letters, any case; 0 otherwise.
int monthOf(QStringView text) {
    static constexpr std::array<const char16_t*, 12> kMonths{u"jan", u"feb", u"mar", u"apr", u"may", u"jun",
                                                             u"jul", u"aug", u"sep", u"oct", u"nov", u"dec"};
    static constexpr std::array<const char16_t*, 12> kFull{u"january",   u"february", u"march",    u"april",
                                                           u"may",       u"june",     u"july",     u"august",
                                                           u"september", u"october",  u"november", u"december"};
    // Three-letter and full names are both compared case-insensitively, so "DEC", "dec" and
    // "December" all give 12.
    for (int i = 0; i < 12; ++i) {
        if (text.compare(QStringView(kMonths[i]), Qt::CaseInsensitive) == 0 ||
            text.compare(QStringView(kFull[i]), Qt::CaseInsensitive) == 0)
            return i + 1;
    }
    // "Sept" is common enough to accept.
    if (text.compare(u"sept", Qt::CaseInsensitive) == 0)
        return 9;
    return 0;
}

// Seconds east of UTC for an RFC 822 zone; nullopt for an unknown one.
std::optional<int> zoneOffset(QStringView zone) {
    // A numeric zone needs a sign and at least four more characters; "+03:30" becomes "0330"
    // first.
    if (zone.size() >= 5 && (zone[0] == u'+' || zone[0] == u'-')) {
        QStringView digits = zone.mid(1);
        QString joined;
        if (digits.size() == 5 && digits[2] == u':') {
            joined = digits.left(2).toString() + digits.mid(3).toString();
            digits = joined;
        }
        const int hhmm = digitsValue(digits, 4, 4);
        // Example: "+0330" gives hhmm 330, which is 3 hours 30 minutes or 12600 seconds. "+2400"
        // and "+0075" are refused.
        if (hhmm < 0 || hhmm / 100 > 23 || hhmm % 100 > 59)
            return std::nullopt;
        const int seconds = (hhmm / 100) * 3600 + (hhmm % 100) * 60;
        return zone[0] == u'-' ? -seconds : seconds;
    }
    struct Named {
        const char16_t* name;
        int hours;
    };
    static constexpr std::array<Named, 12> kNamed{{{u"UT", 0},
                                                   {u"UTC", 0},
                                                   {u"GMT", 0},
                                                   {u"Z", 0},
                                                   {u"EST", -5},
                                                   {u"EDT", -4},
                                                   {u"CST", -6},
                                                   {u"CDT", -5},
                                                   {u"MST", -7},
                                                   {u"MDT", -6},
                                                   {u"PST", -8},
                                                   {u"PDT", -7}}};
    for (const Named& named : kNamed)
        if (zone.compare(QStringView(named.name), Qt::CaseInsensitive) == 0)
            return named.hours * 3600;
    // A..I, K..Z: RFC 822's military zones. Their signs were written backwards and senders
    // disagree about them, so they tell nothing and read as UTC (as RFC 2822 advises).
    if (zone.size() == 1 && isLetters(zone) && zone[0].toUpper() != u'J')
        return 0;
    return std::nullopt;
}

std::optional<QDateTime> make(int year, int month, int day, int hour, int minute, int second, int msec,
                              int offsetSeconds) {
    // A leap second is read as :59 so that QTime accepts it.
    if (second == 60)
        second = 59;
    const QDate date(year, month, day);
    const QTime time(hour, minute, second, msec);
    // QDate rejects days such as 31 Feb, and years below 1 are refused as well.
    if (year < 1 || !date.isValid() || !time.isValid())
        return std::nullopt;
    // The clock is read as UTC and the offset taken off, so 14:35 at +03:30 becomes 11:05 UTC.
    return QDateTime(date, time, Qt::UTC).addSecs(-offsetSeconds);
}

// "hh:mm" or "hh:mm:ss" into its parts.
bool readClock(QStringView text, int& hour, int& minute, int& second) {
    const QList<QStringView> parts = text.split(u':');
    // The hour takes one or two digits, and minute and second exactly two, so "9:05" reads but
    // "9:5" does not.
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    hour = digitsValue(parts[0], 1, 2);
    minute = digitsValue(parts[1], 2, 2);
    second = parts.size() == 3 ? digitsValue(parts[2], 2, 2) : 0;
    return hour >= 0 && minute >= 0 && second >= 0;
}

} // namespace

std::optional<QDateTime> parseRfc822(QStringView text) {
    text = text.trimmed();
    // A trailing comment such as "(Pacific Standard Time)".
    if (text.endsWith(u')')) {
        // A ")" with no "(" before it gives no date rather than a guess.
        const qsizetype open = text.lastIndexOf(u'(');
        if (open < 0)
            return std::nullopt;
        text = text.left(open).trimmed();
    }
    // Longer text is refused before it is split.
    if (text.size() > 80)
        return std::nullopt;
    QList<QStringView> parts;
    qsizetype start = -1;
    // Blanks, tabs and commas all separate, and a run of them counts as one, so "Sun,13 Dec" and
    // "Sun,  13 Dec" split the same.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool separator = i == text.size() || text[i] == u' ' || text[i] == u',' || text[i] == u'\t';
        if (separator && start >= 0) {
            parts.append(text.mid(start, i - start));
            start = -1;
        } else if (!separator && start < 0) {
            start = i;
        }
    }
    qsizetype at = 0;
    // A leading word counts as a weekday only when it is not a month name. So "May 13 2026 10:00"
    // keeps May as the day and fails there.
    if (at < parts.size() && isLetters(parts[at]) && monthOf(parts[at]) == 0)
        ++at; // the weekday
    // After the weekday come the day, month, year and clock, then an optional zone.
    if (parts.size() - at < 4 || parts.size() - at > 5)
        return std::nullopt;
    const int day = digitsValue(parts[at], 1, 2);
    const int month = monthOf(parts[at + 1]);
    int year = digitsValue(parts[at + 2], 2, 4);
    if (day < 0 || month == 0 || year < 0)
        return std::nullopt;
    // Example: "26" gives 2026, "75" gives 1975 and "126" gives 2026.
    if (parts[at + 2].size() == 2)
        year += year < 50 ? 2000 : 1900;
    else if (parts[at + 2].size() == 3)
        year += 1900;
    int hour = 0;
    int minute = 0;
    int second = 0;
    if (!readClock(parts[at + 3], hour, minute, second))
        return std::nullopt;
    int offset = 0;
    // With no zone the offset stays 0, which is UTC.
    if (parts.size() - at == 5) {
        const std::optional<int> zone = zoneOffset(parts[at + 4]);
        if (!zone)
            return std::nullopt;
        offset = *zone;
    }
    return make(year, month, day, hour, minute, second, 0, offset);
}

std::optional<QDateTime> parseRfc3339(QStringView text) {
    text = text.trimmed();
    // The year, month and day are read at fixed places. A text that stops after any of them gives
    // the first moment of that period. What follows the separator is split into zone, fraction and
    // clock, in that order.
    if (text.size() < 4 || text.size() > 64)
        return std::nullopt;
    const int year = digitsValue(text.left(4), 4, 4);
    if (year < 0)
        return std::nullopt;
    if (text.size() == 4)
        return make(year, 1, 1, 0, 0, 0, 0, 0);
    if (text[4] != u'-' || text.size() < 7)
        return std::nullopt;
    const int month = digitsValue(text.mid(5, 2), 2, 2);
    if (month < 0)
        return std::nullopt;
    if (text.size() == 7)
        return make(year, month, 1, 0, 0, 0, 0, 0);
    if (text.size() < 10 || text[7] != u'-')
        return std::nullopt;
    const int day = digitsValue(text.mid(8, 2), 2, 2);
    if (day < 0)
        return std::nullopt;
    if (text.size() == 10)
        return make(year, month, day, 0, 0, 0, 0, 0);
    const QChar separator = text[10];
    if (separator != u'T' && separator != u't' && separator != u' ')
        return std::nullopt;
    QStringView rest = text.mid(11);
    // The zone: "Z", or a sign after the clock.
    int offset = 0;
    if (rest.endsWith(u'Z') || rest.endsWith(u'z')) {
        rest.chop(1);
    } else {
        // The last sign in the time part starts the offset; a sign at the very start of that part
        // does not count.
        const qsizetype sign = std::max(rest.lastIndexOf(u'+'), rest.lastIndexOf(u'-'));
        if (sign > 0) {
            const std::optional<int> zone = zoneOffset(rest.mid(sign));
            if (!zone)
                return std::nullopt;
            offset = *zone;
            rest = rest.left(sign);
        }
    }
    int msec = 0;
    const qsizetype dot = rest.indexOf(u'.');
    if (dot >= 0) {
        const QStringView fraction = rest.mid(dot + 1);
        // The whole fraction must be digits, of any length, but only its first three digits count
        // as milliseconds.
        if (fraction.isEmpty() || digitsValue(fraction.left(9), 1, 9) < 0)
            return std::nullopt;
        for (const QChar c : fraction)
            if (c < u'0' || c > u'9')
                return std::nullopt;
        // Padding goes on the right, so ".5" gives 500 ms and ".123456" gives 123.
        msec = digitsValue(fraction.left(3).toString().leftJustified(3, u'0'), 3, 3);
        rest = rest.left(dot);
    }
    int hour = 0;
    int minute = 0;
    int second = 0;
    // rest[2] == ':' needs a two-digit hour here, unlike the RFC 822 clock.
    if (!readClock(rest, hour, minute, second) || rest.size() < 5 || rest[2] != u':')
        return std::nullopt;
    return make(year, month, day, hour, minute, second, msec, offset);
}

std::optional<QDateTime> parse(QStringView text) {
    const QStringView trimmed = text.trimmed();
    // RFC 3339 is chosen when the first four characters read as a positive number and are either
    // the whole text or followed by '-'. "2026-12-13" goes there, while "13 Dec 2026" starts with
    // "13 D", which reads as 0, so it goes to RFC 822.
    if (!trimmed.isEmpty() && trimmed[0].isDigit() && trimmed.size() >= 4 && trimmed.left(4).toString().toInt() > 0 &&
        (trimmed.size() == 4 || trimmed[4] == u'-'))
        return parseRfc3339(trimmed);
    return parseRfc822(trimmed);
}

// Whole seconds only; the format drops milliseconds.
QString toIsoUtc(const QDateTime& time) { return time.toUTC().toString(u"yyyy-MM-dd'T'HH:mm:ss'Z'"_s); }

} // namespace zavnews::FeedDate
