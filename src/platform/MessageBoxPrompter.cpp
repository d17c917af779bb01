#include "MessageBoxPrompter.h"

#include <QMessageBox>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {
const QString kTitle = u"QuarraNews"_s;

// The strip does not keep the application alive on its own: a dismissed message box must not
// end it.
void keepApplication(QMessageBox& box) { box.setAttribute(Qt::WA_QuitOnClose, false); }

// Messages come from language files and the hive: markup in them is shown as it stands.
void showAsText(QMessageBox& box) {
    box.setTextFormat(Qt::PlainText);
}
} // namespace

void MessageBoxPrompter::inform(const QString& text) {
    QMessageBox box(QMessageBox::Information, kTitle, text, QMessageBox::Ok);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    keepApplication(box);
    showAsText(box);
    box.exec();
}

bool MessageBoxPrompter::confirm(const QString& text) {
    QMessageBox box(QMessageBox::Question, kTitle, text, QMessageBox::Yes | QMessageBox::No);
    // Enter and Escape take the answer that changes nothing.
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    keepApplication(box);
    showAsText(box);
    return box.exec() == QMessageBox::Yes;
}

} // namespace zavnews
