/*
 * Keeps settings in memory: one hash table of values and one set of subkey names for each hive.
 * Every write lands in the hive's table and appends the value name to `writes`, so a test can
 * check which names were written and in what order; deletes and key creations are not logged.
 * Autostart is a flag plus a count of the calls that set it.
 */
#pragma once

#include "platform/SettingsStore.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace zavnews::test {

// Settings in memory, with a record of every write and the autostart state.
class FakeSettingsStore final : public SettingsStore {
public:
    QString read(Hive hive, const QString& name) const override { return values(hive).value(name); }
    // Always succeeds, and a name written twice appears twice in `writes`.
    bool write(Hive hive, const QString& name, const QString& text) override {
        values(hive).insert(name, text);
        writes << name;
        return true;
    }
    // Removing a name that is not there leaves the table as it was.
    void deleteValue(Hive hive, const QString& name) override { values(hive).remove(name); }
    bool keyExists(Hive hive, const QString& subkey) const override { return keys(hive).contains(subkey); }
    void createKey(Hive hive, const QString& subkey) override { keys(hive).insert(subkey); }
    void setAutoStart() override {
        autoStart = true;
        ++autoStartWrites;
    }
    void clearAutoStart() override { autoStart = false; }

    // Hive::Machine picks the machine table; any other hive picks the user one.
    QHash<QString, QString>& values(Hive hive) { return hive == Hive::Machine ? machine : user; }
    const QHash<QString, QString>& values(Hive hive) const { return hive == Hive::Machine ? machine : user; }
    QSet<QString>& keys(Hive hive) { return hive == Hive::Machine ? machineKeys : userKeys; }
    const QSet<QString>& keys(Hive hive) const { return hive == Hive::Machine ? machineKeys : userKeys; }

    QHash<QString, QString> machine;
    QHash<QString, QString> user;
    QSet<QString> machineKeys;
    QSet<QString> userKeys;
    QStringList writes;
    bool autoStart = false;
    int autoStartWrites = 0;
};

} // namespace zavnews::test
