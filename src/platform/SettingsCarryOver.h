#pragma once

#include <QString>

namespace zavnews {

class SettingsStore;

// Earlier versions kept the machine hive in a folder all users shared, and the proxy credentials in
// it. What they stored is carried over once into the hives in use now, so an upgrade keeps the
// user's settings.
namespace SettingsCarryOver {

// The user-hive value that records which old machine hive was carried over.
inline constexpr char16_t kMarker[] = u"MachineSettingsCarriedFrom";

// Copies the values of the settings file in previousDir (a machine folder this run no longer uses)
// into the machine hive, where it has no value yet, once: the user hive remembers the file. Left
// out: GlobalDirectory and other paths into previousDir, which is no longer used; the proxy user
// name and password go to the user hive. The old file is read, never written, and only when it is
// a plain file of reasonable size.
void fromPreviousMachineFolder(SettingsStore& settings, const QString& previousDir);

// Proxy credentials still in the machine hive move to the user hive (unless it has its own) and
// leave the machine hive.
void moveProxyCredentials(SettingsStore& settings);

} // namespace SettingsCarryOver

} // namespace zavnews
