#pragma once

#include <QString>

namespace zavnews {

class SettingsStore;
class DataFolders;

// The all-users data folder, machine setting "GlobalDirectory". Anyone who can write the machine hive
// can change it, and a broken or hand-edited hive can hold anything, so the value is never used as a
// path before it has passed these rules.
namespace GlobalDirectory {

// Why the value cannot name the folder by its form alone; empty when it can: an absolute path without
// control characters, "." or ".." components, and not the file-system root. Doubled and trailing
// slashes are harmless.
QString formProblem(const QString& value);

// formProblem(), then whether the value names an existing folder this user can write into and that
// passes the folder rule (MachineFolder); empty when it does.
QString folderProblem(const QString& value);

// The folder chosen when none is stored: the all-users folder, else the first fallback; empty when
// neither exists.
QString defaultFolder(const DataFolders& folders);

struct Choice {
    QString folder;  // the folder to use (cleaned), empty when none is available
    QString refusal; // why the stored value was not used; empty when it was
};

// The stored value when it passes folderProblem() (this user's own subfolder when the value names a
// shared sticky folder), otherwise the default folder for this run. The
// stored value itself is left as it is: the folder may only be missing for a while (an unmounted disk).
Choice choose(const QString& stored, const DataFolders& folders);

// choose() on the stored value: the folder every part of the ticker uses.
QString inUse(const SettingsStore& settings, const DataFolders& folders);

} // namespace GlobalDirectory

} // namespace zavnews
