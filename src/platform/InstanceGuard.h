#pragma once

namespace zavnews {

// Keeps a second copy of the ticker from running in the same user session.
class InstanceGuard {
public:
    virtual ~InstanceGuard() = default;
    // True when this process is now the only ticker; the claim lasts until the guard is destroyed.
    virtual bool tryAcquire() = 0;
};

} // namespace zavnews
