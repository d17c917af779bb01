#pragma once

#include "service/ConfigSections.h"

#include <QString>

#include <functional>

namespace zavnews {

// What the update check does to the ticker around the dialog.
struct UpdateCheckHooks {
    // Before the dialog: hide the progress panel, stop the connection checks and the flash news.
    std::function<void()> pauseTicker;
    // A minor update declined: the connection checks run again.
    std::function<void()> resumeTicker;
    // Ends the ticker at once with closeReason "Update", without the closing countdown.
    std::function<void()> closeForUpdate;
    // Shows the dialog modally and returns its result word.
    std::function<QString(const UpdatesSection& updates, bool major)> runDialog;
};

// The update check the configuration reader runs first: whether to offer the announced version,
// and what follows the user's answer. Remembers a declined minor update for the rest of the run.
class UpdateCheck {
public:
    explicit UpdateCheck(UpdateCheckHooks hooks) : m_hooks(std::move(hooks)) {}

    // True when the ticker is closing for the update: nothing further is applied.
    bool checkForUpdate(const UpdatesSection& updates);

    // "DisplayedOnce" after a minor update was declined in this run, else empty.
    QString displayedOnce() const { return m_displayedOnce; }

private:
    UpdateCheckHooks m_hooks;
    QString m_displayedOnce;
};

} // namespace zavnews
