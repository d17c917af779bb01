#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

#include <stdexcept>

namespace zavnews {

class CryptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The source deciphered or enciphered well, but the target could not be written (a full disk, a
// folder that forbids it): the caller may still have what it needs another way.
class CryptWriteError : public CryptError {
public:
    using CryptError::CryptError;
};

// Enciphers whole files in the ticker's own authenticated format:
//   "ZVNC" | version byte | secretstream header | chunks of (64 KiB plain + tag)
// A truncated, altered or foreign file fails to decipher instead of yielding garbage.
class OneCrypt {
public:
    // The fixed 82-character key every caller passes.
    static QString builtInKey();

    // Both throw CryptError on any failure and leave an existing target untouched; the target is
    // written to a fresh file and renamed into place, never through a link (SafeFile). For the
    // enciphering tool; the ticker itself keeps plain text in memory only.
    void EncryptFileA(const QString& key, const QString& plainPath, const QString& encipheredPath) const;
    void DecryptFileA(const QString& key, const QString& encipheredPath, const QString& plainPath) const;
    // The same deciphering, into memory; throws CryptError for the same faults of the source.
    QByteArray decryptToBytes(const QString& key, const QString& encipheredPath) const;
    // The same enciphering, from and into memory.
    QByteArray encryptBytes(const QString& key, const QByteArray& plain) const;

private:
    // Authenticates the file chunk by chunk and hands each plain chunk to sink.
    void decipher(const QString& key, const QString& encipheredPath,
                  const std::function<void(const unsigned char*, qint64)>& sink) const;
};

} // namespace zavnews
