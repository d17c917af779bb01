/*
 * Reads and writes files enciphered by OneCrypt under its built-in key, keeping the plain text in
 * memory only; both functions log a CryptError and report failure by an empty result or false.
 */
#include "net/EncipheredFile.h"

#include "platform/Log.h"
#include "platform/SafeFile.h"

namespace zavnews::EncipheredFile {

std::optional<QByteArray> read(const OneCrypt& crypt, const QString& path) {
    try {
        // Failures to open or read the file also arrive as CryptError, thrown by OneCrypt itself.
        return crypt.decryptToBytes(OneCrypt::builtInKey(), path);
    } catch (const CryptError& error) {
        qCWarning(lcNet) << "cannot decipher" << path << error.what();
        return std::nullopt;
    }
}

bool store(const OneCrypt& crypt, const QByteArray& plainXml, const QString& path) {
    QByteArray enciphered;
    try {
        enciphered = crypt.encryptBytes(OneCrypt::builtInKey(), plainXml);
    } catch (const CryptError& error) {
        qCWarning(lcNet) << "cannot encipher" << path << error.what();
        return false;
    }
    const QString problem = SafeFile::write(path, enciphered);
    if (!problem.isEmpty())
        qCWarning(lcNet) << "cannot write" << path << ":" << qUtf8Printable(problem);
    return problem.isEmpty();
}

} // namespace zavnews::EncipheredFile
