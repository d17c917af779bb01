#pragma once

#include "feeds/XmlDocument.h"

#include <QString>

namespace zavnews {

class OneCrypt;

// Enciphered language files (the list and the label files).
namespace LanguageFile {

// Deciphers path to path + ".xml", parses it and deletes the plain copy at once, also on failure.
// An unloaded document when any step fails.
XmlDocument read(const OneCrypt& crypt, const QString& path);

// Whether a language file of this name is present in the folder. Only a plain file name counts:
// a name that is empty or reaches out of the folder is treated as missing.
bool exists(const QString& languagesDir, const QString& file);

} // namespace LanguageFile

} // namespace zavnews
