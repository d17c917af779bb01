#pragma once

#include <QString>

namespace zavnews {

// The speed setting "0".."10" is a slider with the stop in the middle: it gives the pixels the row
// moves per tick. Any other text is taken over unchanged.
QString speedStepForSpeed(const QString& speed);

// The reverse: the speed setting that keeps a step "1".."5" in the given direction ("L to R" or
// "R to L"). Empty when nothing is to be written (a step of "0", any other text, another direction).
QString speedForStep(const QString& direction, const QString& speedStep);

} // namespace zavnews
