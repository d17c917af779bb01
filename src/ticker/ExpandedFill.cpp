#include "ExpandedFill.h"

#include "core/BoundedNumber.h"
#include "platform/Log.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {

// The movie's size when the ad gives none.
constexpr QSize kDefaultMovieSize(400, 200);
// Pictures and movies larger than this are not drawn at a size the ad asks for.
constexpr int kMaxAskedSide = 4096;

bool given(const QString& value) { return !value.isEmpty() && value != u"no"_s; }

bool isPicture(const QString& name) {
    return name.contains(u".gif"_s) || name.contains(u".jpg"_s) || name.contains(u".jpeg"_s) ||
           name.contains(u".bmp"_s);
}

// Both sizes, when both are given as usable numbers. A size that is not a number counts as not
// given rather than breaking the view.
std::optional<QSize> askedSize(const AdItem& ad) {
    if (ad.subexpWidth.isEmpty() || ad.subexpHeight.isEmpty())
        return std::nullopt;
    const int w = boundedInt(ad.subexpWidth, {"subexp-width", 1, kMaxAskedSide, 0}, lcTicker());
    const int h = boundedInt(ad.subexpHeight, {"subexp-height", 1, kMaxAskedSide, 0}, lcTicker());
    if (w == 0 || h == 0)
        return std::nullopt;
    return QSize(w, h);
}

} // namespace

bool hasExpandedView(const AdItem& ad) { return given(ad.subexp); }

QString expandedViewFile(const AdItem& ad, const QString& imagesDir) {
    return imagesDir + ad.subexp.mid(ad.subexp.lastIndexOf(u'/') + 1);
}

ExpandedFill planExpandedFill(const ExpandedFillInput& in) {
    ExpandedFill fill;
    fill.file = expandedViewFile(in.ad, in.imagesDir);
    const bool up = in.dockedEdge == u"Up"_s;
    const int contentTop = in.captionHeight + (up ? 30 : 10);
    const std::optional<QSize> asked = askedSize(in.ad);
    const QString name = fill.file.mid(in.imagesDir.size());

    if (isPicture(name)) {
        fill.view = in.fileExists ? ExpandedFill::View::Picture : ExpandedFill::View::Placeholder;
        fill.stretch = asked.has_value();
        fill.contentSize = asked ? *asked : (in.fileExists ? in.pictureSize : in.placeholderSize);
        fill.link = given(in.ad.redirectSubexp) ? in.ad.redirectSubexp
                    : given(in.ad.subexpLink)   ? in.ad.subexpLink
                                                : QString();
        fill.hint = given(in.ad.subexpLink) ? in.ad.subexpLink : QString();
    } else if (name.contains(u".swf"_s)) {
        if (in.fileExists) {
            fill.view = ExpandedFill::View::Movie;
            fill.contentSize = asked ? *asked : kDefaultMovieSize;
        } else {
            fill.view = ExpandedFill::View::Placeholder;
            fill.contentSize = in.placeholderSize;
        }
    }
    if (fill.view != ExpandedFill::View::Unchanged) {
        fill.windowSize = fill.contentSize + QSize(20, 60);
        fill.contentPos = QPoint(10, contentTop);
    }
    fill.captionTop = up ? 25 : 5;
    return fill;
}

} // namespace zavnews
