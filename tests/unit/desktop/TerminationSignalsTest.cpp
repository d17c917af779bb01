#include "platform/TerminationSignals.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <csignal>

using namespace zavnews;

namespace {

// A signal arrives on the event loop as a Qt signal instead of ending the process.
TEST(TerminationSignals, aSignalBecomesAQtSignalOnTheEventLoop) {
    TerminationSignals watcher;
    QSignalSpy spy(&watcher, &TerminationSignals::terminationRequested);
    for (int number : {SIGTERM, SIGHUP}) {
        ASSERT_EQ(std::raise(number), 0);
        ASSERT_TRUE(spy.wait(2000));
        EXPECT_EQ(spy.takeFirst().at(0).toInt(), number);
    }
}

} // namespace
