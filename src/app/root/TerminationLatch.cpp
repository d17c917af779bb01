#include "TerminationLatch.h"

#include "platform/Log.h"

#include <QCoreApplication>

namespace zavnews {

void TerminationLatch::request(int signalNumber) {
    qCInfo(lcApp) << "signal" << signalNumber << "before the ticker runs: the start-up ends";
    m_requested = true;
    // Ends a first-run dialog's loop too; exit() alone would be forgotten by a later exec().
    QCoreApplication::exit(0);
}

int TerminationLatch::exec() { return m_requested ? 0 : QCoreApplication::exec(); }

} // namespace zavnews
