/*
 * Answers the special-folder queries with what the test put in the three public fields; a field
 * left unset yields an empty string or list.
 */
#pragma once

#include "platform/SpecialFolders.h"

namespace zavnews::test {

class FakeSpecialFolders final : public SpecialFolders {
public:
    QString commonAppData() const override { return appData; }
    QStringList fallbackAppData() const override { return fallbacks; }
    QString executableDir() const override { return exeDir; }

    QString appData;
    QStringList fallbacks;
    QString exeDir;
};

} // namespace zavnews::test
