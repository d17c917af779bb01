// A termination signal before the ticker window exists: during a first-run question or before
// the application's loop runs, it must end the start-up, not be forgotten.
#include "app/root/TerminationLatch.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

using namespace zavnews;

namespace {
// A quit request an earlier test of this process left (a closing ticker) ends the next loop at
// once; it is spent here, so each test starts with none.
void spendQuitRequest() {
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}
} // namespace

TEST(TerminationLatch, aSignalDuringAFirstRunQuestionEndsItAndTheApplicationLoopIsNeverEntered) {
    spendQuitRequest();
    TerminationLatch latch;
    QEventLoop question; // what a modal first-run dialog runs
    bool questionEnded = false;
    QTimer::singleShot(0, [&] { latch.request(15); });
    QTimer::singleShot(5000, &question, [&] { question.exit(1); });
    questionEnded = question.exec() == 0;
    EXPECT_TRUE(questionEnded) << "the question was left to its watchdog";
    EXPECT_TRUE(latch.requested());

    bool loopRan = false;
    QTimer probe;
    probe.setSingleShot(true);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        loopRan = true;
        QCoreApplication::exit(1);
    });
    probe.start(0);
    EXPECT_EQ(latch.exec(), 0);
    EXPECT_FALSE(loopRan) << "the application's loop ran after the signal";
    probe.stop();
    spendQuitRequest();
}

TEST(TerminationLatch, withoutASignalTheApplicationLoopRuns) {
    spendQuitRequest();
    TerminationLatch latch;
    QTimer::singleShot(0, [] { QCoreApplication::exit(3); });
    EXPECT_EQ(latch.exec(), 3);
    EXPECT_FALSE(latch.requested());
}
