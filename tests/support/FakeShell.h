#pragma once

#include "platform/Shell.h"

#include <QStringList>

namespace zavnews::test {

class FakeShell final : public Shell {
public:
    bool open(const QString& addressOrPath) override {
        opened << addressOrPath;
        return true;
    }
    QStringList opened;
};

} // namespace zavnews::test
