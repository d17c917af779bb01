/*
 * Returns the folders a test sets in its public fields; each is empty until set.
 */
#pragma once

#include "platform/DataFolders.h"

namespace zavnews::test {

class FakeDataFolders final : public DataFolders {
public:
    QString commonAppData() const override { return appData; }
    QStringList fallbackAppData() const override { return fallbacks; }
    QString executableDir() const override { return exeDir; }

    QString appData;
    QStringList fallbacks;
    QString exeDir;
};

} // namespace zavnews::test
