#pragma once

#include <QFont>
#include <QSize>
#include <QStringView>

namespace zavnews {

// How tall the strip is for the headline font: the row holds the tallest line the font draws with
// a margin above and below, and the window adds its border lines. Neither is ever lower than the
// strip has always been, so the small sizes keep their look.
struct StripHeights {
    static constexpr int kLeastRow = 28;
    static constexpr int kBorders = 2; // one line above the row and one below
    static constexpr int kTextMargin = 4;

    int row = kLeastRow;
    int window = kLeastRow + kBorders;

    bool operator==(const StripHeights&) const = default;
};

// The point size a stored FontSize stands for: a whole number from 1 to 72, 12 for anything else.
inline constexpr int kDefaultHeadlinePoints = 12;
inline constexpr int kLargestHeadlinePoints = 72;
int headlinePoints(QStringView storedSize);

// Headlines are drawn bold in the chosen family.
QFont headlineFont(const QString& family, int points);

// The tallest line of the font: its own height, or the ink of accented Latin or of Arabic with its
// vowel marks, which can reach beyond it.
int tallestLine(const QFont& font);

StripHeights stripHeights(int tallestLineHeight);
inline StripHeights stripHeights(const QFont& font) { return stripHeights(tallestLine(font)); }

// A picture of the row grows with the row, as much as the row grew beyond its least height, but not
// beyond the row; one already taller keeps its size, as does every picture of the least row. Its
// proportions are kept.
QSize rowPictureSize(const QSize& picture, int rowHeight);

} // namespace zavnews
