/*
 * Turns a stored font size and a family into the bold headline font, measures the tallest line
 * that font can draw, and derives the row and window heights of the strip from it. The functions
 * chain in that order: headlinePoints, headlineFont, tallestLine, then stripHeights.
 * rowPictureSize then scales pictures to whatever row height came out.
 */
#include "StripHeight.h"

#include "core/BoundedNumber.h"

#include <QFontMetrics>
#include <QString>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace zavnews {

int headlinePoints(QStringView storedSize) {
    // Only a reading inside 1 to 72 is used; any other kind of reading gives the default of 12.
    const NumberReading reading = readBoundedNumber(storedSize, 1, kLargestHeadlinePoints);
    return reading.kind == NumberReading::Kind::InRange ? int(reading.value) : kDefaultHeadlinePoints;
}

QFont headlineFont(const QString& family, int points) {
    QFont font(family);
    // Sizes outside the range still give a usable font, so 0 becomes 1 and 100 becomes 72.
    font.setPointSize(std::clamp(points, 1, kLargestHeadlinePoints));
    font.setBold(true);
    return font;
}

int tallestLine(const QFont& font) {
    const QFontMetrics metrics(font);
    // Marks above and below the letters; Arabic takes them from whichever face has the script.
    static const QString latin = u"\u00c9\u00c5\u0162gjpqy|"_s;
    static const QString arabic =
        u"\u0623\u062e\u0628\u0627\u0631\u064f \u0627\u0644\u0625\u0650\u0645\u0627\u0645\u0650"_s;
    return std::max({metrics.height(), metrics.boundingRect(latin).height(), metrics.boundingRect(arabic).height()});
}

StripHeights stripHeights(int tallestLineHeight) {
    StripHeights h;
    // A tallest line of 18 gives 18 + 8 = 26, under the least row, so the row is 28 and the window
    // 30. A line of 30 gives a row of 38 and a window of 40.
    h.row = std::max(StripHeights::kLeastRow, tallestLineHeight + 2 * StripHeights::kTextMargin);
    h.window = h.row + StripHeights::kBorders;
    return h;
}

QSize rowPictureSize(const QSize& picture, int rowHeight) {
    if (picture.isEmpty() || rowHeight <= StripHeights::kLeastRow)
        return picture;
    // A picture 20 high in a row of 42 grows to 20 × 42 / 28 = 30. A picture 50 high grows to 75,
    // is held to 42 by the row, and keeps 50.
    const int grown = int(std::lround(double(picture.height()) * rowHeight / StripHeights::kLeastRow));
    const int height = std::max(picture.height(), std::min(grown, rowHeight));
    if (height == picture.height())
        return picture;
    // Width is scaled by the same ratio, so 40×20 becomes 60×30. The floor of 1 keeps very narrow
    // pictures visible.
    const int width = std::max(1, int(std::lround(double(picture.width()) * height / picture.height())));
    return {width, height};
}

} // namespace zavnews
