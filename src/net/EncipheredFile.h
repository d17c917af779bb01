#pragma once

#include "net/OneCrypt.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace zavnews::EncipheredFile {

// The plain text of an enciphered file only ever lives in memory: no plain copy is written beside it.

// The deciphered bytes of path; empty when the file is missing, foreign, truncated or altered.
std::optional<QByteArray> read(const OneCrypt& crypt, const QString& path);

// Enciphers plainXml in memory and puts it at path (SafeFile, mode 0600). False on failure, in which
// case an existing enciphered file at path is left as it was.
bool store(const OneCrypt& crypt, const QByteArray& plainXml, const QString& path);

} // namespace zavnews::EncipheredFile
