/*
 * Draws the strip's button icons and the product icon with QPainter onto transparent pixmaps, with
 * antialiasing. icon() paints one 32 by 32 picture per Kind in the given colour; the arrow shapes
 * come from triangle(). productIcon() paints one design laid out on a 64-unit grid, scaled down to
 * six pixel sizes, and puts all of them in one QIcon.
 */
#include "StripIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace zavnews {

namespace {

// Points in the 32-pixel box: Left's tip is at x 8, Right's at x 24, Up's at y 8; the default case
// serves both Down and Drop, whose tip is at y 24.
QPolygonF triangle(StripIcons::Kind kind) {
    switch (kind) {
    case StripIcons::Kind::Left: return QPolygonF({{22, 6}, {22, 26}, {8, 16}});
    case StripIcons::Kind::Right: return QPolygonF({{10, 6}, {10, 26}, {24, 16}});
    case StripIcons::Kind::Up: return QPolygonF({{6, 22}, {26, 22}, {16, 8}});
    default: return QPolygonF({{6, 10}, {26, 10}, {16, 24}});
    }
}

} // namespace

QIcon StripIcons::icon(Kind kind, const QColor& color) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(color, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // Arrows and the pause bars are filled with no outline; Refresh, Help and Close are stroked
    // with the 3.2-pixel round pen.
    switch (kind) {
    case Kind::Drop:
    case Kind::Left:
    case Kind::Right:
    case Kind::Up:
    case Kind::Down:
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawPolygon(triangle(kind));
        break;
    case Kind::Pause:
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawRoundedRect(QRectF(8, 7, 6, 18), 1.5, 1.5);
        p.drawRoundedRect(QRectF(18, 7, 6, 18), 1.5, 1.5);
        break;
    case Kind::Refresh: {
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // Arc angles are in sixteenths of a degree: it starts at 60 degrees and runs 290, leaving
        // a 70-degree gap where the filled arrowhead sits.
        p.drawArc(QRectF(7, 7, 18, 18), 60 * 16, 290 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawPolygon(QPolygonF({{18, 3}, {26, 9}, {17, 13}}));
        break;
    }
    case Kind::Help: {
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        QPainterPath hook;
        hook.moveTo(11, 12);
        hook.cubicTo(11, 5, 22, 5, 22, 12);
        hook.cubicTo(22, 16, 16, 16, 16, 21);
        p.drawPath(hook);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(QPointF(16, 26.5), 2.2, 2.2);
        break;
    }
    case Kind::Close:
        p.setPen(pen);
        p.drawLine(QPointF(9, 9), QPointF(23, 23));
        p.drawLine(QPointF(23, 9), QPointF(9, 23));
        break;
    }
    // Painting is ended before the pixmap is turned into an icon.
    p.end();
    return QIcon(pixmap);
}

QIcon StripIcons::productIcon() {
    QIcon icon;
    // Each pass scales the 64-unit drawing by size / 64, so at 16 pixels the factor is 0.25 and
    // the 60-unit background square becomes 15 pixels.
    for (int size : {16, 22, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 64.0, size / 64.0);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x16, 0x32, 0x4f));
        p.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
        p.setBrush(QColor(0xf2, 0xb1, 0x34));
        p.drawRoundedRect(QRectF(8, 26, 48, 12), 3, 3);
        p.setBrush(QColor(0xe4, 0x57, 0x2e));
        p.drawEllipse(QPointF(50, 14), 5, 5);
        p.setPen(QPen(QColor(0x16, 0x32, 0x4f), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(12, 32), QPointF(40, 32));
        p.drawPolyline(QPolygonF({{34, 28}, {40, 32}, {34, 36}}));
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace zavnews
