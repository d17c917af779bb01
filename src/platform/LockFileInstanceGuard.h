#pragma once

#include "InstanceGuard.h"

#include <QLockFile>
#include <QString>

namespace zavnews {

// A lock file in the session's runtime directory; a lock left by a crashed ticker is taken over.
class LockFileInstanceGuard final : public InstanceGuard {
public:
    explicit LockFileInstanceGuard(const QString& path = defaultPath());
    bool tryAcquire() override;

    static QString defaultPath();

private:
    QLockFile m_lock;
};

} // namespace zavnews
