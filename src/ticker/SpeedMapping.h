#pragma once

#include <QString>

namespace zavnews {

// The speed setting "0".."10" is a slider with the stop in the middle: it gives the pixels the row
// moves per tick. Any other text is taken over unchanged.
QString speedStepForSpeed(const QString& speed);

} // namespace zavnews
