/*
 * Declares the Prompter that shows each text in a modal QMessageBox.
 */
#pragma once

#include "Prompter.h"

namespace zavnews {

class MessageBoxPrompter final : public Prompter {
public:
    void inform(const QString& text) override;
    bool confirm(const QString& text) override;
};

} // namespace zavnews
