#pragma once

#include "feeds/XmlDocument.h"

#include <QString>

namespace zavnews {

class OneCrypt;

// Enciphered language files (the list and the label files).
namespace LanguageFile {

// Language files hold a few kilobytes of labels; a file past this many bytes is refused unread, so
// a planted or downloaded giant cannot fill memory.
inline constexpr qint64 kMostBytes = 1024 * 1024;

// Deciphers path to path + ".xml", parses it and deletes the plain copy at once, also on failure.
// An unloaded document when any step fails or the file is larger than kMostBytes.
XmlDocument read(const OneCrypt& crypt, const QString& path);

// Whether a language file of this name is present in the folder. Only a plain file name counts:
// a name that is empty or reaches out of the folder is treated as missing.
bool exists(const QString& languagesDir, const QString& file);

} // namespace LanguageFile

} // namespace zavnews
