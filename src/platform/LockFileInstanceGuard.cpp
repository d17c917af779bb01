#include "LockFileInstanceGuard.h"

#include <QDir>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace zavnews {

LockFileInstanceGuard::LockFileInstanceGuard(const QString& path) : m_lock(path) {
    // Only a dead owner's lock is stale; a live ticker keeps its lock however long it runs.
    m_lock.setStaleLockTime(0);
}

QString LockFileInstanceGuard::defaultPath() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir + u"/ZAVNEWSAPP.lock"_s;
}

bool LockFileInstanceGuard::tryAcquire() {
    if (m_lock.isLocked())
        return true;
    return m_lock.tryLock(0);
}

} // namespace zavnews
