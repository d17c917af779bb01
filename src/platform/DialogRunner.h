#pragma once

class QDialog;

namespace zavnews {

// Runs a modal question (first-run language, default news) to its end, so tests can answer it.
class DialogRunner {
public:
    virtual ~DialogRunner() = default;
    // The dialog's result code once it is closed.
    virtual int exec(QDialog& dialog) = 0;
};

} // namespace zavnews
