#pragma once

#include "feeds/AdItem.h"

#include <QList>
#include <QString>

namespace zavnews {

// Which way the row is built: "rtol" rows read from the first headline on the left, "ltor" rows
// from the last. Anything else builds nothing.
enum class RowDirection { RightToLeft, LeftToRight, None };

RowDirection rowDirectionOfCategory(const QString& categoryDirection); // "rtol" / "ltor"
RowDirection rowDirectionOfScroll(const QString& direction);           // "R to L" / "L to R"

// One place in the row, left to right.
struct RowSlot {
    enum class Kind { EndFrame, BeginFrame, Label, Ad };
    Kind kind = Kind::Label;
    int index = -1; // headline or ad index; -1 for frames

    friend bool operator==(const RowSlot&, const RowSlot&) = default;
};

// The live and cached row: frames at both ends, headlines with the ads that follow them, and the
// ads whose order lies past the last headline. Only the first adCount ads count.
QList<RowSlot> rowOrder(RowDirection direction, int newsCount, const AdList& ads);
// The demo row: no frames, always first headline first, trailing ads in array order.
QList<RowSlot> demoRowOrder(int newsCount, const AdList& ads);

// True when the gap after the last item is taken off again. Both row orders close with the begin
// frame, which adds no gap after itself; without it the last headline or ad left one behind.
bool removeTrailingGap(RowDirection direction, bool beginFramePlaced);

// Top of a picture centred on the panel; a picture one pixel off the panel height sits at 0.
int centredTop(int panelHeight, int pictureHeight);

// Which of an ad's logo flags ("yes", any case) puts a logo on its left and on its right.
struct LogoSides {
    bool left = false;
    bool right = false;
};
LogoSides logoSides(RowDirection direction, const QString& logoBefore, const QString& logoAfter);

enum class AdFileKind { Picture, Movie, None };
// By case-sensitive substring, pictures first.
AdFileKind adFileKind(const QString& fileName);

} // namespace zavnews
