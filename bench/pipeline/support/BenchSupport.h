#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <functional>

namespace zavnews::bench {

// Resident memory of this process (VmRSS of /proc/self/status) in kilobytes; -1 when unreadable.
qint64 residentKilobytes();

// Runs the event loop until `done` holds or `timeoutMs` passes; true when it held. Unlike
// QTest::qWaitFor it never sleeps between checks, so the wait adds nothing to a measured time.
bool runUntil(const std::function<bool()>& done, int timeoutMs);

// `count` headlines of the length and mix the service sends: English and Arabic in turn.
QStringList headlines(int count);

} // namespace zavnews::bench
