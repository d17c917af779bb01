#pragma once

// Drawing and encoding shared by the build-time programs that make the shipped demo pictures and the
// sample news service's media, so both draw with one set of tools.
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

namespace MediaDrawing {

// GIF89a with one 256-colour table. The LZW stream uses literal codes only and clears the table
// before the code width would grow, which keeps the encoder tiny at the cost of size.
QByteArray encodeGif(const QImage& source);

// A movie of our own: an uncompressed header with the stage size and a background colour, one
// frame. The ticker's movie stand-in reads no more than that.
QByteArray encodeSwf(int width, int height, const QColor& background);

// A picture filled with a vertical gradient from top to bottom.
QImage gradient(int width, int height, const QColor& top, const QColor& bottom);

// A gradient band with a row of dashes dashFromBottom pixels above its lower edge; each dash is
// dashLength long and followed by a gap as long.
QImage dashedBand(int width, int height, const QColor& top, const QColor& bottom, const QColor& dash, int dashLength,
                  int dashFromBottom);

// Bold DejaVu Sans text of the given pixel size inside box, aligned by flags.
void drawBoldText(QImage& image, const QRect& box, const QString& text, const QColor& colour, int pixelSize, int flags);

// Writes bytes to path; false when the file cannot be written whole.
bool saveBytes(const QString& path, const QByteArray& bytes);

} // namespace MediaDrawing
