#pragma once

#include <QPoint>
#include <QSize>

namespace zavnews::AboutLayout {

// The text layout used when there is no about picture, and where its maker labels go.
inline constexpr QSize kTextLayoutSize{470, 360};
inline constexpr QPoint kMakerPos{48, 32};
inline constexpr QPoint kMakerSuffixPos{255, 61};
inline constexpr QPoint kMakerCompanyPos{127, 261};
// The picture sits inside the 3-px frame.
inline constexpr QPoint kPicturePos{3, 3};
inline constexpr int kTopLineY = 15;

// The client size: the picture's size + 6 each way, or the text layout's when there is no picture.
QSize windowSize(const QSize& pictureSize);

// The top line: the web address at the left, the version 40 px after it, the close link 30 px
// from the right edge.
struct TopLine {
    QPoint webSite;
    QPoint version;
    QPoint close;
};
TopLine topLine(int windowWidth, int webSiteWidth, int closeWidth);

} // namespace zavnews::AboutLayout
