#pragma once

#include "net/OneCrypt.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace zavnews::EncipheredFile {

// The plain working copy of an enciphered file p is p + ".xml"; it never outlives these calls.

// Deciphers path to path + ".xml", reads its bytes and deletes the copy at once. Where the copy
// cannot be written (a full disk), the file is deciphered in memory instead.
// Empty when the file is missing, foreign, truncated or altered.
std::optional<QByteArray> read(const OneCrypt& crypt, const QString& path);

// Writes plainXml to path + ".xml", enciphers it to path and deletes the copy. False on failure,
// in which case an existing enciphered file at path is left as it was.
bool store(const OneCrypt& crypt, const QByteArray& plainXml, const QString& path);

} // namespace zavnews::EncipheredFile
