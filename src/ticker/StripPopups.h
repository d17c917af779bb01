#pragma once

namespace zavnews {

class ExpandedAdView;

// The service pop-ups beside the strip (energy meter, clock, expanded ad) that the pointer over
// the row closes. Each is made on first use.
class StripPopups {
public:
    virtual ~StripPopups() = default;
    // Hide the window when it exists and shows.
    virtual void hideEnergy() = 0;
    virtual void hideClock() = 0;
    // The bubble; null when it was never made and `create` is false.
    virtual ExpandedAdView* expandedView(bool create) = 0;
};

} // namespace zavnews
