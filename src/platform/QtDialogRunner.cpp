/*
 * Runs the dialog through QDialog::exec and returns its result code.
 */
#include "platform/QtDialogRunner.h"

#include <QDialog>

namespace zavnews {

int QtDialogRunner::exec(QDialog& dialog) { return dialog.exec(); }

} // namespace zavnews
