#pragma once

#include <QString>

#include <stdexcept>

namespace zavnews {

class CryptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Enciphers whole files in the ticker's own authenticated format:
//   "ZVNC" | version byte | secretstream header | chunks of (64 KiB plain + tag)
// A truncated, altered or foreign file fails to decipher instead of yielding garbage.
class OneCrypt {
public:
    // The fixed 82-character key every caller passes.
    static QString builtInKey();

    // Both throw CryptError on any failure and leave an existing target untouched;
    // the target is written to a temporary file and renamed into place.
    void EncryptFileA(const QString& key, const QString& plainPath, const QString& encipheredPath) const;
    void DecryptFileA(const QString& key, const QString& encipheredPath, const QString& plainPath) const;
};

} // namespace zavnews
