/*
 * Acquiring succeeds unless the test says another copy already runs.
 */
#pragma once

#include "platform/InstanceGuard.h"

namespace zavnews::test {

class FakeInstanceGuard final : public InstanceGuard {
public:
    bool tryAcquire() override { return !otherCopyRuns; }
    bool otherCopyRuns = false;
};

} // namespace zavnews::test
