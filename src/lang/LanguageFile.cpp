/*
 * Reads enciphered language files: read refuses an oversized file before deciphering it, deciphers
 * it through EncipheredFile and parses the plain bytes as XML, giving an unloaded document on any
 * failure, so callers test only isLoaded. exists accepts only a bare file name inside the
 * languages folder.
 */
#include "lang/LanguageFile.h"

#include "net/EncipheredFile.h"
#include "platform/Log.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace zavnews::LanguageFile {

XmlDocument read(const OneCrypt& crypt, const QString& path) {
    // A missing file has size 0, so it passes this test and fails at deciphering instead.
    if (const qint64 size = QFileInfo(path).size(); size > kMostBytes) {
        qCWarning(lcLang) << "language file" << path << "has" << size << "bytes, more than the" << kMostBytes
                          << "a language file may have: not read";
        return {};
    }
    const std::optional<QByteArray> plain = EncipheredFile::read(crypt, path);
    if (!plain) {
        qCWarning(lcLang) << "cannot decipher" << path;
        return {};
    }
    XmlDocument document = XmlDocument::parse(*plain);
    if (!document.isLoaded())
        qCWarning(lcLang) << "cannot read" << path << document.errorText();
    return document;
}

bool exists(const QString& languagesDir, const QString& file) {
    // Rejecting "/", "." and ".." keeps languagesDir + file inside the folder; isFile then also
    // rejects a directory.
    if (file.isEmpty() || file.contains(u'/') || file == u"."_s || file == u".."_s)
        return false;
    return QFileInfo(languagesDir + file).isFile();
}

} // namespace zavnews::LanguageFile
