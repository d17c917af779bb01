#pragma once

#include <QString>

namespace zavnews::MachineFolder {

struct Choice {
    QString folder;  // the folder to keep files in; empty when refused
    QString refusal; // why the requested folder is not used; empty when it is
};

enum class Missing { Create, Refuse };

// The folder the ticker may keep its files in when asked to use requested (an absolute path): the
// folder itself (its real path) when every folder on the way and the folder itself pass the folder
// rule (FolderSafety) and this user can write into it; in a root-owned sticky folder that others can
// write, this user's own subfolder (mode 0700), made when missing. A folder that fails is refused.
Choice open(const QString& requested, Missing missing);

// The name of this user's subfolder in a shared folder: the user name, else the user id.
QString ownSubfolderName();

} // namespace zavnews::MachineFolder
