#pragma once

#include <QSize>
#include <QString>

namespace zavnews {

// Where a picture from the service is shown; each place has room for pictures up to a size.
enum class PictureUse {
    StripItem,       // an ad, a logo or a frame in the 28-pixel row
    StripBackground, // a tile behind the row and the window
    Window,          // a picture in a window of its own: welcome, about, expanded ad, energy meter
};

// The largest picture a use takes, and the memory its decoder may ask for.
struct PictureLimit {
    int maxWidth;
    int maxHeight;
    int allocationMb;
};

PictureLimit pictureLimit(PictureUse use);

// Judges the size a picture file declares before anything is decoded: empty when it fits,
// otherwise why the picture is refused. A picture that declares no size is refused too, since
// every format the ticker shows declares one.
QString pictureSizeProblem(PictureUse use, const QSize& declared);

} // namespace zavnews
