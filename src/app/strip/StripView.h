#pragma once

#include <QString>

namespace zavnews {

class StripControls;

// The window side of the strip that components drive: its fixed controls and their layout, the
// lamps, the words that say what is shown, and the builders of the scrolling row.
class StripView {
public:
    virtual ~StripView() = default;

    virtual StripControls& controls() = 0;
    virtual void layoutStrip() = 0;
    virtual void showLamps(bool green, bool red, bool serverFailure) = 0;
    // A colour name or number; black when it is neither.
    virtual void setBorderColor(const QString& colorText) = 0;

    // Every change is logged.
    virtual void setDisplayMode(const QString& mode) = 0;
    virtual void setDisplayState(const QString& state) = 0;
    virtual void setStatus(const QString& statusKey) = 0;

    // The row from the live, cached or demo feeds in the shared state.
    virtual void buildLiveRow() = 0;
    virtual void buildCachedRow() = 0;
    virtual void buildDemoRow() = 0;
};

} // namespace zavnews
