#pragma once

#include <QString>

namespace zavnews::PrivateFolder {

// Where the update installer is downloaded: $XDG_CACHE_HOME/zavnews/install/ (by default
// ~/.cache/zavnews/install/), in the user's own folders and never in one other users share.
QString installerFolder();

// Makes `path` (and its missing parents) and leaves it a folder only this user can use: a real
// folder (not a link) owned by the effective user, mode 0700. Empty when it is, else why not.
QString make(const QString& path);

} // namespace zavnews::PrivateFolder
