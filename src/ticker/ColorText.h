#pragma once

#include <QColor>
#include <QString>

namespace zavnews {

// Colours as settings and configuration files write them: the toolkit's names ("clBlack",
// "clWhite", ...), "$00BBGGRR" hexadecimal numbers, or decimal numbers in the same byte order.
// Returns std::nullopt-like invalid QColor for text that names no colour.
QColor colorFromText(const QString& text);
// The name when the colour has one, else "$00BBGGRR".
QString colorToText(const QColor& color);

} // namespace zavnews
