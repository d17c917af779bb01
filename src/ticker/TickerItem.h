#pragma once

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QString>

namespace zavnews {

class MovieItem;

// One item of the scrolling row, in panel coordinates. Headlines and pictures are drawn by the
// panel from images made once per layout; movies are widgets of their own on the panel.
struct TickerItem {
    enum class Kind { NewsLabel, AdPicture, FlashAd, LogoPicture, FramePicture };

    Kind kind = Kind::NewsLabel;
    int tag = 0;          // headline index, ad index, -1 for a logo, 0 for a frame
    QRect geometry;       // left, top, width, height on the panel
    QString text;         // a headline's title
    QImage picture;       // a picture's image, as it came
    QImage shown;         // the picture grown with a row taller than the least; null while it shows as it came
    bool centred = false; // a picture kept in the middle of the row, whatever its height
    QPointer<MovieItem> movie;
};

} // namespace zavnews
