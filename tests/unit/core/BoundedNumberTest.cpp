/*
 * Tests readBoundedNumber, which sorts a text into Empty, InRange, OutOfRange or NotANumber
 * against inclusive bounds and gives a value only when in range. It also tests boundedInt, which
 * applies a NumberRule to a text and falls back on the rule's default for anything not in range.
 * The second test swaps the Qt message handler to count the log lines: an empty text is quiet, and
 * each bad text writes one.
 */
#include "core/BoundedNumber.h"

#include <QLoggingCategory>
#include <QStringList>
#include <gtest/gtest.h>
#include <limits>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

Q_LOGGING_CATEGORY(lcNumbersTest, "zavnews.test.numbers")

using Kind = NumberReading::Kind;
// The limits of qint64 itself, for cases that sit exactly on or just past the edge of the type.
constexpr qint64 kMin = std::numeric_limits<qint64>::min();
constexpr qint64 kMax = std::numeric_limits<qint64>::max();

// Both bounds belong to the range, so 10 is in 0 to 10 and 0 is out of 1 to 10. Whitespace around
// the text is ignored, a single leading sign is allowed, and the value stays 0 whenever the kind
// is not InRange.
TEST(BoundedNumber, readsOnlyWholeDecimalNumbersWithinTheRange) {
    const struct {
        QString text;
        qint64 smallest;
        qint64 largest;
        Kind kind;
        qint64 value;
    } cases[] = {
        {u""_s, 0, 10, Kind::Empty, 0},
        {u"  \t "_s, 0, 10, Kind::Empty, 0},
        {u"5"_s, 0, 10, Kind::InRange, 5},
        {u" 7 "_s, 0, 10, Kind::InRange, 7},
        {u"0"_s, 0, 10, Kind::InRange, 0},
        {u"10"_s, 0, 10, Kind::InRange, 10},
        {u"0007"_s, 0, 10, Kind::InRange, 7},
        {u"11"_s, 0, 10, Kind::OutOfRange, 0},
        {u"35791"_s, 0, 10, Kind::OutOfRange, 0},
        {u"-1"_s, 0, 10, Kind::OutOfRange, 0},
        {u"-0"_s, 0, 10, Kind::InRange, 0},
        {u"-3"_s, -5, 5, Kind::InRange, -3},
        {u"-6"_s, -5, 5, Kind::OutOfRange, 0},
        {u"0"_s, 1, 10, Kind::OutOfRange, 0},
        // Past int, past qint64, past quint64: never wraps round into the range.
        {u"4294967301"_s, 0, 10, Kind::OutOfRange, 0},
        {u"18446744073709551621"_s, 0, 10, Kind::OutOfRange, 0},
        {u"99999999999999999999999999999999999999"_s, 0, kMax, Kind::OutOfRange, 0},
        {u"9223372036854775807"_s, 0, kMax, Kind::InRange, kMax},
        {u"9223372036854775808"_s, 0, kMax, Kind::OutOfRange, 0},
        {u"-9223372036854775808"_s, kMin, kMax, Kind::InRange, kMin},
        {u"-9223372036854775809"_s, kMin, kMax, Kind::OutOfRange, 0},
        // Garbage, even after digits that already left the range.
        {u"abc"_s, 0, 10, Kind::NotANumber, 0},
        {u"5s"_s, 0, 10, Kind::NotANumber, 0},
        {u"99999999999x"_s, 0, 10, Kind::NotANumber, 0},
        {u"+5"_s, 0, 10, Kind::InRange, 5},
        {u"+-5"_s, -10, 10, Kind::NotANumber, 0},
        {u"+"_s, 0, 10, Kind::NotANumber, 0},
        {u"-"_s, 0, 10, Kind::NotANumber, 0},
        {u"--5"_s, -10, 10, Kind::NotANumber, 0},
        {u"5 5"_s, 0, 100, Kind::NotANumber, 0},
        {u"0x10"_s, 0, 100, Kind::NotANumber, 0},
        {u"1e3"_s, 0, 10000, Kind::NotANumber, 0},
        {u"2.5"_s, 0, 10, Kind::NotANumber, 0},
        {u"٣"_s, 0, 10, Kind::NotANumber, 0},  // an Arabic-Indic digit
        {u"５"_s, 0, 10, Kind::NotANumber, 0}, // a full-width digit
    };
    for (const auto& c : cases) {
        const NumberReading r = readBoundedNumber(c.text, c.smallest, c.largest);
        EXPECT_EQ(int(r.kind), int(c.kind)) << c.text.toStdString();
        EXPECT_EQ(r.value, c.value) << c.text.toStdString();
    }
}

// A QtMessageHandler is a plain function pointer and cannot capture, so the lines go to this
// global, cleared at the start of the test.
QStringList g_lines;
void captureLine(QtMsgType, const QMessageLogContext&, const QString& message) { g_lines << message; }

TEST(BoundedNumber, aBadTextGivesTheFallbackWithOneLineAnEmptyOneQuietly) {
    // Name, bounds 0 to 10 and fallback 5: "3" passes, while the empty text, "35791" and the
    // 100000-character garbage all give 5.
    const NumberRule closeSeconds{"close-sec", 0, 10, 5};
    g_lines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureLine);
    const int set = boundedInt(u"3"_s, closeSeconds, lcNumbersTest());
    const int empty = boundedInt(u""_s, closeSeconds, lcNumbersTest());
    // Copied after the first two calls, to show that an in-range and an empty text log nothing.
    const QStringList quiet = g_lines;
    const int huge = boundedInt(u"35791"_s, closeSeconds, lcNumbersTest());
    const int garbage = boundedInt(QString(100000, u'x'), closeSeconds, lcNumbersTest());
    // The previous handler comes back before any check, so later output of the process is not
    // captured.
    qInstallMessageHandler(previous);

    EXPECT_EQ(set, 3);
    EXPECT_EQ(empty, 5);
    EXPECT_TRUE(quiet.isEmpty()) << quiet.join(u'\n').toStdString();
    EXPECT_EQ(huge, 5);
    EXPECT_EQ(garbage, 5);
    ASSERT_EQ(g_lines.size(), 2) << g_lines.join(u'\n').toStdString();
    EXPECT_TRUE(g_lines[0].contains(u"close-sec"_s) && g_lines[0].contains(u"35791"_s)) << g_lines[0].toStdString();
    EXPECT_LT(g_lines[1].size(), 200) << "a long text is cut in the log line";
}

} // namespace
