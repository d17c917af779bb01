#pragma once

#include <QString>

namespace zavnews {

// The two places settings live: shared by every user of the machine, or the user's own.
enum class Hive { Machine, User };

// Persistent string values by name. A missing value reads as the empty string.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual QString read(Hive hive, const QString& name) const = 0;
    // Returns false when the value could only be kept in memory.
    virtual bool write(Hive hive, const QString& name, const QString& text) = 0;
    virtual void deleteValue(Hive hive, const QString& name) = 0;
    virtual bool keyExists(Hive hive, const QString& subkey) const = 0;
    virtual void createKey(Hive hive, const QString& subkey) = 0;

    // Start at logon with the current executable; failures are ignored.
    virtual void setAutoStart() = 0;
    virtual void clearAutoStart() = 0;
};

} // namespace zavnews
