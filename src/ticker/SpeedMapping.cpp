/*
 * Converts between the speed setting text and the per-tick step text, in both directions. Text
 * that matches no known value passes through unchanged or gives an empty result.
 */
#include "SpeedMapping.h"

#include <array>

using namespace Qt::StringLiterals;

namespace zavnews {

QString speedStepForSpeed(const QString& speed) {
    static const std::array<int, 11> kSteps{5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5};
    for (int i = 0; i < int(kSteps.size()); ++i) {
        // Example: "7" gives step "2", and "3" gives "2" as well; "12" is returned unchanged.
        if (speed == QString::number(i))
            return QString::number(kSteps[std::size_t(i)]);
    }
    return speed;
}

QString speedForStep(const QString& direction, const QString& speedStep) {
    // Example: step "2" gives "7" for "L to R" and "3" for "R to L".
    for (int step = 1; step <= 5; ++step) {
        if (speedStep != QString::number(step))
            continue;
        if (direction == u"L to R"_s)
            return QString::number(5 + step);
        if (direction == u"R to L"_s)
            return QString::number(5 - step);
        return {};
    }
    return {};
}

} // namespace zavnews
