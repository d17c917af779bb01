#include "MessageBoxPrompter.h"

#include <QMessageBox>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {
const QString kTitle = u"QuarraNews"_s;
}

void MessageBoxPrompter::inform(const QString& text) {
    QMessageBox box(QMessageBox::Information, kTitle, text, QMessageBox::Ok);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

bool MessageBoxPrompter::confirm(const QString& text) {
    QMessageBox box(QMessageBox::Question, kTitle, text, QMessageBox::Yes | QMessageBox::No);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    return box.exec() == QMessageBox::Yes;
}

} // namespace zavnews
