/*
 * Decides where the pop-ups beside the strip go, what outline each takes and which address heads a
 * headline's description. A docked edge of "Up" puts a pop-up below the strip, "Down" puts it
 * above, and any other edge gives no position or an empty outline. Each outline is a rounded box
 * joined to a small triangle that points at the strip.
 */
#include "PopupRules.h"

#include <QPainterPath>
#include <QPolygon>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {

// The prefix test ignores case, so "HTTP" and "https" both count.
bool isWebAddress(const QString& text) { return text.startsWith(u"http"_s, Qt::CaseInsensitive); }

// A box from (left, top) to (right, bottom), right and bottom excluded, whose corners are quarter
// ellipses of ellipseW x ellipseH.
QRegion roundBox(int left, int top, int right, int bottom, int ellipseW, int ellipseH) {
    const int w = right - left;
    const int h = bottom - top;
    if (w <= 0 || h <= 0)
        return {};
    // Corners larger than the box are cut to it; none below nothing.
    const qreal rx = std::clamp(ellipseW / 2.0, 0.0, w / 2.0);
    const qreal ry = std::clamp(ellipseH / 2.0, 0.0, h / 2.0);
    if (rx <= 0 || ry <= 0)
        return QRegion(left, top, w, h);
    QPainterPath path;
    path.addRoundedRect(QRectF(left, top, w, h), rx, ry);
    // The path is flattened to a polygon of whole-pixel points, because a region holds only whole
    // pixels.
    return QRegion(path.toFillPolygon().toPolygon(), Qt::WindingFill);
}

QRegion triangle(QPoint a, QPoint b, QPoint c) { return QRegion(QPolygon({a, b, c}), Qt::WindingFill); }

} // namespace

QString siteOfAddress(const QString& address) {
    if (address.isEmpty())
        return {};
    const qsizetype dot = address.indexOf(u'.');
    const QString head = dot < 0 ? QString() : address.left(dot + 1);
    const QString rest = dot < 0 ? address : address.mid(dot + 1);
    const qsizetype slash = rest.indexOf(u'/');
    return head + (slash < 0 ? rest : rest.left(slash));
}

QString headingAddress(const NewsItem& item) {
    const QString creator = item.creator.trimmed();
    const QString lower = creator.toLower();
    // The comparison is lowercased, so the service's contact address is refused in any case. An
    // empty creator or one without an http prefix also falls back to the link.
    if (!lower.isEmpty() && lower != QString::fromUtf16(kServiceContactEmail) && isWebAddress(creator))
        return creator;
    return item.link;
}

std::optional<QPoint> descriptionPopupTopLeft(const QString& dockedEdge, int stripTop, int pointerX, int stripHeight) {
    // The 150 is half the 300-wide description outline, so its point sits under the pointer. The
    // 110 is that outline's full height.
    if (dockedEdge == u"Up"_s)
        return QPoint(pointerX - 150, stripTop + stripHeight);
    if (dockedEdge == u"Down"_s)
        return QPoint(pointerX - 150, stripTop - 110);
    return std::nullopt;
}

std::optional<QPoint> centredPopupTopLeft(const QString& dockedEdge, int stripTop, int pointerX, QSize window,
                                          int stripHeight) {
    const int left = pointerX - window.width() / 2;
    if (dockedEdge == u"Up"_s)
        return QPoint(left, stripTop + stripHeight);
    if (dockedEdge == u"Down"_s)
        return QPoint(left, stripTop - window.height());
    return std::nullopt;
}

std::optional<QPoint> clockTopLeft(const QString& dockedEdge, int stripLeft, int stripTop, int stripWidth, QSize clock,
                                   int stripHeight) {
    // The strip's right end, wherever the strip begins (a second screen need not start at 0).
    const int left = stripLeft + stripWidth - clock.width();
    if (dockedEdge == u"Up"_s)
        return QPoint(left, stripTop + stripHeight);
    if (dockedEdge == u"Down"_s)
        return QPoint(left, stripTop - clock.height());
    return std::nullopt;
}

QRegion descriptionOutline(const QString& dockedEdge) {
    if (dockedEdge == u"Up"_s)
        return roundBox(0, 20, 300, 110, 25, 90).united(triangle({150, 0}, {130, 20}, {170, 20}));
    if (dockedEdge == u"Down"_s)
        return roundBox(0, 0, 300, 91, 25, 91).united(triangle({130, 90}, {150, 110}, {170, 90}));
    return {};
}

QRegion bubbleOutline(const QString& dockedEdge, int w, int h) {
    const int mid = w / 2;
    // The corner height follows the width: a 300-wide bubble gets 150 - 60 = 90. Any width of 120
    // or less makes it zero, which roundBox turns into square corners.
    const int ellipseH = mid - 60;
    if (dockedEdge == u"Up"_s)
        return triangle({mid, 0}, {mid - 20, 20}, {mid + 20, 20}).united(roundBox(0, 20, w, h, 25, ellipseH));
    if (dockedEdge == u"Down"_s)
        return roundBox(0, 0, w, h - 20, 25, ellipseH)
            .united(triangle({mid - 20, h - 21}, {mid, h}, {mid + 20, h - 21}));
    return {};
}

QRegion roundedOutline(int w, int h, int corner) { return roundBox(0, 0, w, h, corner, corner); }

} // namespace zavnews
