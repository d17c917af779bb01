#pragma once

#include "platform/DialogRunner.h"

namespace zavnews {

// Shows the dialog and waits in its own event loop until it is closed.
class QtDialogRunner final : public DialogRunner {
public:
    int exec(QDialog& dialog) override;
};

} // namespace zavnews
