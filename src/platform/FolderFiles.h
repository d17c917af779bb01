#pragma once

#include <QString>

#include <functional>

// Removing and renaming files inside one of the ticker's own folders, never through a link: the
// folder is opened without following a link at its last component and must be this user's alone;
// every entry is then named relative to that open folder, so a folder swapped in its place after the
// check is not touched either. Only regular files of this user are removed or renamed.
namespace zavnews::FolderFiles {

struct Outcome {
    int removed = 0;
    QString problem; // empty when the folder could be used (a missing folder is no problem)
};

// Removes each regular file of this user in folder whose name `wanted` accepts; links, folders and
// other users' files stay whatever their names.
Outcome removeIf(const QString& folder, const std::function<bool(const QString& name)>& wanted);

// Renames the regular file `from` to `to` inside folder, replacing whatever file `to` names. Empty
// on success, else why nothing was renamed. Names are plain file names, never paths.
QString rename(const QString& folder, const QString& from, const QString& to);

} // namespace zavnews::FolderFiles
