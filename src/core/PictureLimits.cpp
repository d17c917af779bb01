#include "core/PictureLimits.h"

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {

constexpr int kBytesPerPixel = 4;

constexpr int allocationMb(int width, int height) {
    // The decoded picture, rounded up, and one megabyte for the decoder's own buffers.
    return int((qint64(width) * height * kBytesPerPixel + (1 << 20) - 1) >> 20) + 1;
}

} // namespace

PictureLimit pictureLimit(PictureUse use) {
    switch (use) {
    case PictureUse::StripItem:
        // Wide banners are fine; anything much taller than the strip is cut off anyway.
        return {4096, 256, allocationMb(4096, 256)};
    case PictureUse::StripBackground: return {8192, 512, allocationMb(8192, 512)};
    case PictureUse::Window:
        // A 4K screen: nothing larger can be shown whole.
        return {3840, 2160, allocationMb(3840, 2160)};
    }
    return {0, 0, 1};
}

QString pictureSizeProblem(PictureUse use, const QSize& declared) {
    if (!declared.isValid() || declared.isEmpty())
        return u"the picture declares no size"_s;
    const PictureLimit limit = pictureLimit(use);
    if (declared.width() > limit.maxWidth || declared.height() > limit.maxHeight)
        return u"the picture declares %1 x %2 pixels, more than the %3 x %4 it may have here"_s.arg(declared.width())
            .arg(declared.height())
            .arg(limit.maxWidth)
            .arg(limit.maxHeight);
    return {};
}

} // namespace zavnews
