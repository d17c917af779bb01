/*
 * Tests how the strip's size follows the headline font. The row and window heights are derived
 * either from a real font or from the height of its tallest line. A stored size string is read
 * into bounded points, and pictures are scaled to a taller row.
 */
#include "ticker/StripHeight.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

// Arabic with its vowel marks reaches above and below the font's own line.
const QString kArabic = u"\u0625\u0650\u0645\u0627\u0645\u064f \u0627\u0644\u0623\u062e\u0628\u0627\u0631\u0650"_s;
const QString kLatin = u"\u00c9tat g\u00e9n\u00e9ral: Jypq"_s;

// The sizes the settings dialog offers, in the faces the strip meets on this desktop (the stored
// default face stands for whatever the desktop puts in its place).
TEST(StripHeights, followTheHeadlineFontAndNeverDropBelowTheLeastStrip) {
    struct Case {
        const char* face;
        int points;
        StripHeights expected;
    };
    const Case cases[] = {
        {"DejaVu Sans", 8, {28, 30}},      {"DejaVu Sans", 10, {28, 30}},     {"DejaVu Sans", 12, {28, 30}},
        {"DejaVu Sans", 15, {34, 36}},     {"DejaVu Serif", 15, {34, 36}},    {"Times New Roman", 8, {28, 30}},
        {"Times New Roman", 10, {28, 30}}, {"Times New Roman", 15, {34, 36}}, {"DejaVu Sans", 72, {128, 130}},
    };
    // Beyond the exact heights, each case also proves that both sample texts fit inside the row
    // with a margin above and below.
    for (const Case& c : cases) {
        const QFont font = headlineFont(QString::fromLatin1(c.face), c.points);
        const StripHeights h = stripHeights(font);
        EXPECT_EQ(h.row, c.expected.row) << c.face << " " << c.points;
        EXPECT_EQ(h.window, c.expected.window) << c.face << " " << c.points;
        // Whatever the numbers, a headline in either script fits the row with room to spare.
        const QFontMetrics metrics(font);
        for (const QString& text : {kArabic, kLatin})
            EXPECT_LE(metrics.boundingRect(text).height() + 2 * StripHeights::kTextMargin, h.row)
                << c.face << " " << c.points << " " << text.toStdString();
    }
}

TEST(StripHeights, theRuleFromTheTallestLine) {
    const struct {
        int line;
        StripHeights expected;
    } cases[] = {
        {0, {28, 30}}, {-5, {28, 30}}, {20, {28, 30}}, {21, {29, 31}}, {26, {34, 36}}, {120, {128, 130}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stripHeights(c.line), c.expected) << c.line;
}

TEST(StripHeights, theStoredSizeIsReadAsBoundedPoints) {
    const struct {
        const char* stored;
        int points;
    } cases[] = {
        {"15", 15}, {" 8 ", 8}, {"72", 72}, {"", 12}, {"0", 12}, {"73", 12}, {"-5", 12}, {"12pt", 12}, {"1e3", 12},
    };
    for (const auto& c : cases)
        EXPECT_EQ(headlinePoints(QString::fromLatin1(c.stored)), c.points) << c.stored;
    const QFont font = headlineFont(u"DejaVu Sans"_s, 15);
    EXPECT_EQ(font.pointSize(), 15);
    // The headline font is always built bold.
    EXPECT_TRUE(font.bold());
}

TEST(StripHeights, picturesGrowWithATallerRowButNotBeyondIt) {
    const struct {
        const char* what;
        QSize picture;
        int row;
        QSize expected;
    } cases[] = {
        {"the least row shows it as it came", {88, 28}, 28, {88, 28}},
        {"a tall picture in the least row", {60, 40}, 28, {60, 40}},
        {"a row picture fills the taller row", {88, 28}, 34, {107, 34}},
        {"a smaller one grows by as much", {40, 14}, 34, {49, 17}},
        {"one the growth would lift above the row stops at it", {30, 30}, 34, {34, 34}},
        {"one already taller keeps its size", {60, 40}, 34, {60, 40}},
        {"an empty picture stays empty", {0, 0}, 34, {0, 0}},
        {"a thread of a picture keeps a pixel of width", {1, 28}, 56, {2, 56}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rowPictureSize(c.picture, c.row), c.expected) << c.what;
}

} // namespace
