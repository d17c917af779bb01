#pragma once

#include "platform/Prompter.h"

#include <QList>
#include <QStringList>

namespace zavnews::test {

// Records every message; confirmations take the scripted answers in order, then the default.
class FakePrompter final : public Prompter {
public:
    void inform(const QString& text) override { informed << text; }
    bool confirm(const QString& text) override {
        asked << text;
        return answers.isEmpty() ? defaultAnswer : answers.takeFirst();
    }

    QStringList informed;
    QStringList asked;
    QList<bool> answers;
    bool defaultAnswer = false;
};

} // namespace zavnews::test
