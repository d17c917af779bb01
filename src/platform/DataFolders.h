#pragma once

#include <QString>
#include <QStringList>

namespace zavnews {

// Where data shared by all users of the machine lives.
class DataFolders {
public:
    virtual ~DataFolders() = default;
    // The all-users application-data folder; empty when it cannot be had.
    virtual QString commonAppData() const = 0;
    // Folders to fall back on, in order, when commonAppData() is empty; only existing ones count.
    virtual QStringList fallbackAppData() const = 0;
    // The directory of the running executable (the installation).
    virtual QString executableDir() const = 0;
};

} // namespace zavnews
