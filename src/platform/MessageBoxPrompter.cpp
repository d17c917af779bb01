#include "MessageBoxPrompter.h"

#include <QMessageBox>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {
const QString kTitle = u"QuarraNews"_s;

// The strip does not keep the application alive on its own: a dismissed message box must not
// end it.
void keepApplication(QMessageBox& box) { box.setAttribute(Qt::WA_QuitOnClose, false); }
} // namespace

void MessageBoxPrompter::inform(const QString& text) {
    QMessageBox box(QMessageBox::Information, kTitle, text, QMessageBox::Ok);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    keepApplication(box);
    box.exec();
}

bool MessageBoxPrompter::confirm(const QString& text) {
    QMessageBox box(QMessageBox::Question, kTitle, text, QMessageBox::Yes | QMessageBox::No);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    keepApplication(box);
    return box.exec() == QMessageBox::Yes;
}

} // namespace zavnews
