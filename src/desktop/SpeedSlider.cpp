/*
 * Converts slider positions to stored speed settings and back.
 */
#include "desktop/SpeedSlider.h"

#include "ticker/SpeedMapping.h"

using namespace Qt::StringLiterals;

namespace zavnews {

SliderSetting sliderSetting(int position) {
    const QString speed = QString::number(position);
    // Positions 0 to 4 give "R to L", 5 to 10 "L to R".
    return SliderSetting{speed, position <= 4 ? u"R to L"_s : u"L to R"_s, speedStepForSpeed(speed)};
}

int sliderPosition(const QString& speed) {
    // Exact text match, so "05" gives -1.
    for (int p = kSliderMinimum; p <= kSliderMaximum; ++p) {
        if (speed == QString::number(p))
            return p;
    }
    return -1;
}

} // namespace zavnews
