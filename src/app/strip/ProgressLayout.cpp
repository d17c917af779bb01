#include "ProgressLayout.h"

#include <algorithm>

namespace zavnews {

namespace {
constexpr int kLeading = 8;  // before the message
constexpr int kGap = 8;      // between two parts
constexpr int kTrailing = 7; // after the refresh picture
} // namespace

ProgressLayout layoutProgress(const ProgressWidths& widths, bool rightToLeft) {
    ProgressLayout at;
    int x = kLeading;
    // An empty part takes no room and no gap.
    const auto next = [&x](int width) {
        const int start = x;
        if (width > 0)
            x += width + kGap;
        return start;
    };
    at.messageX = next(std::max(0, widths.message));
    at.statusX = next(std::max(0, widths.status));
    at.countriesX = next(std::max(0, widths.countries));
    at.refreshX = x;
    at.panelWidth = at.refreshX + std::max(0, widths.refresh) + kTrailing;
    if (rightToLeft) {
        const auto mirror = [&at](int x, int width) { return at.panelWidth - x - std::max(0, width); };
        at.messageX = mirror(at.messageX, widths.message);
        at.statusX = mirror(at.statusX, widths.status);
        at.countriesX = mirror(at.countriesX, widths.countries);
        at.refreshX = mirror(at.refreshX, widths.refresh);
    }
    return at;
}

} // namespace zavnews
