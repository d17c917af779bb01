#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include <sys/types.h>

// Every file the ticker writes goes through here. A folder that other users can write into may hold
// links they planted, so nothing here ever writes through a link: a new file is made beside the
// target (O_TMPFILE, which has no name until it is whole, else a fresh name opened with
// O_CREAT | O_EXCL | O_NOFOLLOW), written, flushed to disk, given its mode on the open descriptor
// and renamed over the target, which replaces a link instead of following it. QSaveFile resolves
// links, which is why it is not used for this.
namespace zavnews::SafeFile {

constexpr mode_t kFileMode = 0600;
constexpr mode_t kFolderMode = 0700;

enum class Existing {
    Replace, // an existing file is replaced whole
    Keep,    // an existing file (or anything else under the name) is left alone: the write fails
};

// Puts bytes at path, whole or not at all; the old file stays when anything fails. Refused, with a
// log line: a folder that is neither the effective user's nor root's (root's only when others cannot
// write into it or it is sticky), a link another user made in the folder's place, and an existing
// entry at path that the effective user does not own or that is a folder.
// Returns an empty string on success, else why it failed.
QString write(const QString& path, const QByteArray& bytes, mode_t mode = kFileMode,
              Existing existing = Existing::Replace);

// Creates folder and any missing parents, each new one with mode. The folder must then be one
// write() accepts. Returns an empty string on success, else why it failed.
QString makeFolders(const QString& folder, mode_t mode = kFolderMode);

// makeFolders(), and then the folder's mode set to 0700 when this user owns it: for the ticker's own
// folders, which an older version or a loose umask may have left open to others.
QString makePrivateFolder(const QString& folder);

// The bytes of a regular file of at most maxBytes, never read through a link at its last component;
// nullopt otherwise.
std::optional<QByteArray> readRegular(const QString& path, qint64 maxBytes);

} // namespace zavnews::SafeFile
