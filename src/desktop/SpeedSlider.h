#pragma once

#include <QString>

namespace zavnews {

// The settings dialog's one slider for speed and direction: position p (0 .. 10) is the stored
// `Speed`; the left half runs right to left, the right half left to right, and the middle stops.
struct SliderSetting {
    QString speed;     // "0" .. "10"
    QString direction; // "R to L" or "L to R"
    QString speedStep; // pixels per scroll tick, "0" .. "5"
};

constexpr int kSliderMinimum = 0;
constexpr int kSliderMaximum = 10;

SliderSetting sliderSetting(int position);
// The position of a stored `Speed`; -1 for any text that is not 0 .. 10.
int sliderPosition(const QString& speed);

} // namespace zavnews
