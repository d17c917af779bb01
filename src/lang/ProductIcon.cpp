/*
 * Draws the product icon into a transparent square pixmap: a green rounded square with a white
 * border and a bold white letter centered on it.
 */
#include "lang/ProductIcon.h"

#include <QFont>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace zavnews {

QPixmap productIcon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0, 128, 0));
    painter.setPen(QPen(Qt::white, 1.5));
    // Inset one pixel so the 1.5-pixel pen is not clipped; at size 28 the square spans 26 pixels
    // with corners of radius 5.6.
    painter.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 5.0, size / 5.0);
    QFont font(u"DejaVu Sans"_s);
    font.setBold(true);
    // Integer division: size 28 gives 56 / 3 = 18 pixels.
    font.setPixelSize(size * 2 / 3);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, u"Z"_s);
    return pixmap;
}

} // namespace zavnews
