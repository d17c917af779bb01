#pragma once

namespace zavnews {

// What the desktop asks of programs that move and speak up. Each answer is read afresh when asked;
// where the desktop does not say (another desktop, a setting missing or unreadable) it is false.
class DesktopPreferences {
public:
    virtual ~DesktopPreferences() = default;
    // The desktop turned its animations off.
    virtual bool reducedMotion() = 0;
    // The desktop's do-not-disturb is on: no notification bubbles.
    virtual bool doNotDisturb() = 0;
};

} // namespace zavnews
