#pragma once

#include "platform/DialogRunner.h"

#include <QDialog>
#include <QPushButton>
#include <QStringList>

#include <functional>

namespace zavnews::test {

// Answers every modal question at once without showing it: by the test's answer when one is set,
// else by pressing the dialog's default button (its OK).
class FakeDialogRunner final : public DialogRunner {
public:
    int exec(QDialog& dialog) override {
        asked << dialog.objectName();
        if (answer) {
            answer(dialog);
        } else {
            for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
                if (button->isDefault()) {
                    button->click();
                    break;
                }
            }
        }
        return dialog.result();
    }

    QStringList asked;
    std::function<void(QDialog&)> answer;
};

} // namespace zavnews::test
