#include "SpeedMapping.h"

#include <array>

namespace zavnews {

QString speedStepForSpeed(const QString& speed) {
    static const std::array<int, 11> kSteps{5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5};
    for (int i = 0; i < int(kSteps.size()); ++i) {
        if (speed == QString::number(i))
            return QString::number(kSteps[std::size_t(i)]);
    }
    return speed;
}

} // namespace zavnews
