// The message boxes: a confirmation answered with Enter or Escape takes the answer that changes
// nothing.
#include "platform/MessageBoxPrompter.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zavnews {
namespace {

// Presses a key in the next modal box; only records inside the callback, so a failure cannot hang.
struct BoxDriver {
    Qt::Key key;
    bool defaultIsNo = false;
    bool sawBox = false;

    void arm() {
        QTimer::singleShot(0, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            sawBox = true;
            defaultIsNo = box->defaultButton() && box->defaultButton() == box->button(QMessageBox::No);
            QTest::keyClick(box, key);
        });
        // Watchdog: a box the key did not answer is answered "Yes", which the test refuses.
        QTimer::singleShot(5000, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->done(QMessageBox::Yes);
        });
    }
};

TEST(MessageBoxPrompter, EnterOrEscapeOnAConfirmationAnswersNo) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        MessageBoxPrompter prompter;
        BoxDriver driver{key};
        driver.arm();
        const bool answer = prompter.confirm(u"Are you sure you want to close QuarraNews?"_s);
        EXPECT_TRUE(driver.sawBox);
        EXPECT_FALSE(answer) << "key " << key;
        EXPECT_TRUE(driver.defaultIsNo) << "key " << key;
    }
}

} // namespace
} // namespace zavnews
