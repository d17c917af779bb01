/*
 * Builds the name of the periodic touch page from the number of elapsed periods.
 */
#include "net/TouchPages.h"

using namespace Qt::StringLiterals;

namespace zavnews::TouchPages {

QString touchPageName(int touchCount) {
    // For example, 100 periods give 1500 minutes: 1 day with 60 left, so 1 hour and 0 minutes,
    // giving "tch-001-01-00.html".
    const int touchMinutes = touchCount * kTouchPeriodMinutes;
    const int touchDays = touchMinutes / 1440;
    const int rest = touchMinutes % 1440;
    const int touchHours = rest / 60;
    const int touchRestMinutes = rest % 60;
    return u"tch-%1-%2-%3.html"_s.arg(touchDays, 3, 10, QLatin1Char('0'))
        .arg(touchHours, 2, 10, QLatin1Char('0'))
        .arg(touchRestMinutes, 2, 10, QLatin1Char('0'));
}

} // namespace zavnews::TouchPages
