#pragma once

#include "Shell.h"

namespace zavnews {

class DesktopShell final : public Shell {
public:
    bool open(const QString& addressOrPath) override;
};

} // namespace zavnews
