/*
 * Turns SIGTERM, SIGINT and SIGHUP into a Qt signal through a socket pair: the handler writes the
 * signal number as one byte into one end, and a QSocketNotifier on the other end wakes the event
 * loop, which reads every pending byte and emits terminationRequested for each. The pair lives at
 * file scope, so one instance at a time can use it.
 */
#include "TerminationSignals.h"

#include "Log.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zavnews {

namespace {

// Index 1 is written by the handler, index 0 read by the notifier; -1 means not open.
int g_pipe[2] = {-1, -1};

// Only async-signal-safe work here: the number goes through a socket to the event loop.
void onSignal(int signalNumber) {
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
}

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pipe) != 0) {
        qCWarning(lcPlatform) << "cannot watch termination signals";
        return;
    }
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);
    for (int signalNumber : kSignals) {
        struct sigaction action {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        // SA_RESTART lets the system restart calls the signal interrupts instead of having them
        // fail with EINTR.
        action.sa_flags = SA_RESTART;
        ::sigaction(signalNumber, &action, nullptr);
    }
}

TerminationSignals::~TerminationSignals() {
    for (int signalNumber : kSignals)
        std::signal(signalNumber, SIG_DFL);
    if (g_pipe[0] >= 0) {
        ::close(g_pipe[0]);
        ::close(g_pipe[1]);
    }
    g_pipe[0] = g_pipe[1] = -1;
}

void TerminationSignals::readSignal() {
    unsigned char byte = 0;
    // The read end is non-blocking, so the loop ends once every queued byte is read instead of
    // waiting for more.
    while (::read(g_pipe[0], &byte, 1) == 1) {
        qCInfo(lcPlatform) << "termination signal" << int(byte);
        Q_EMIT terminationRequested(byte);
    }
}

} // namespace zavnews
