/*
 * Reports reduced motion and do-not-disturb as the test sets them; both default to off.
 */
#pragma once

#include "platform/DesktopPreferences.h"

namespace zavnews::test {

class FakeDesktopPreferences final : public DesktopPreferences {
public:
    bool reducedMotion() override { return motionReduced; }
    bool doNotDisturb() override { return quiet; }
    bool motionReduced = false;
    bool quiet = false;
};

} // namespace zavnews::test
