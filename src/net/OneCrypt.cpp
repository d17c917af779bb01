#include "net/OneCrypt.h"

#include <QFile>
#include <QSaveFile>

#include <sodium.h>

#include <array>
#include <vector>

namespace zavnews {

namespace {

constexpr char kMagic[4] = {'Z', 'V', 'N', 'C'};
constexpr unsigned char kVersion = 1;
constexpr qint64 kChunk = 64 * 1024;
constexpr qint64 kSealedChunk = kChunk + crypto_secretstream_xchacha20poly1305_ABYTES;
constexpr int kPreamble = sizeof(kMagic) + 1;

// Printable ASCII only; changing it makes every enciphered file shipped or cached so far unreadable.
constexpr char kBuiltInKey[] =
    "}R4|jyI;tOZS2aHQ*W(T;Q>dOXgRe%&p[!got,h0dSD(WW@s81C)Ai-~4|k#Ld.1:A-/NP@j_=%Z[c~o/<";
static_assert(sizeof(kBuiltInKey) - 1 == 82);

using StreamKey = std::array<unsigned char, crypto_secretstream_xchacha20poly1305_KEYBYTES>;

void ensureSodium() {
    if (sodium_init() < 0)
        throw CryptError("libsodium could not be initialised");
}

// A keyed hash, not a password hash: the key is a long fixed secret, and every feed read pays for it.
StreamKey deriveKey(const QString& key) {
    if (key.isEmpty())
        throw CryptError("empty key");
    static constexpr char kContext[] = "zavnews.onecrypt.v1";
    const QByteArray material = key.toUtf8();
    StreamKey out{};
    crypto_generichash_state state;
    crypto_generichash_init(&state, nullptr, 0, out.size());
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(kContext), sizeof(kContext) - 1);
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(material.constData()),
                              static_cast<unsigned long long>(material.size()));
    crypto_generichash_final(&state, out.data(), out.size());
    return out;
}

QByteArray preamble() {
    QByteArray p(kMagic, sizeof(kMagic));
    p.append(static_cast<char>(kVersion));
    return p;
}

void openSource(QFile& file) {
    if (!file.open(QIODevice::ReadOnly))
        throw CryptError("cannot open " + file.fileName().toStdString() + ": " + file.errorString().toStdString());
}

void openTarget(QSaveFile& file) {
    // Unbuffered: a buffered write that fails only when the file is closed goes unnoticed, and
    // commit() would then put an empty or cut-off file in place of the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw CryptWriteError("cannot write " + file.fileName().toStdString() + ": " + file.errorString().toStdString());
}

void writeAll(QSaveFile& file, const unsigned char* data, qint64 size) {
    if (file.write(reinterpret_cast<const char*>(data), size) != size)
        throw CryptWriteError("write failed: " + file.errorString().toStdString());
}

void commit(QSaveFile& file) {
    if (!file.commit())
        throw CryptWriteError("cannot replace " + file.fileName().toStdString() + ": " + file.errorString().toStdString());
}

// Reads up to max bytes; fewer only at the end of the file.
qint64 readChunk(QFile& file, unsigned char* buffer, qint64 max) {
    qint64 total = 0;
    while (total < max) {
        const qint64 n = file.read(reinterpret_cast<char*>(buffer) + total, max - total);
        if (n < 0)
            throw CryptError("read failed: " + file.errorString().toStdString());
        if (n == 0)
            break;
        total += n;
    }
    return total;
}

} // namespace

QString OneCrypt::builtInKey() {
    return QString::fromLatin1(kBuiltInKey, sizeof(kBuiltInKey) - 1);
}

void OneCrypt::EncryptFileA(const QString& key, const QString& plainPath, const QString& encipheredPath) const {
    ensureSodium();
    const StreamKey streamKey = deriveKey(key);
    QFile source(plainPath);
    openSource(source);
    QSaveFile target(encipheredPath);
    openTarget(target);

    crypto_secretstream_xchacha20poly1305_state state;
    std::array<unsigned char, crypto_secretstream_xchacha20poly1305_HEADERBYTES> header{};
    crypto_secretstream_xchacha20poly1305_init_push(&state, header.data(), streamKey.data());
    const QByteArray ad = preamble();
    writeAll(target, reinterpret_cast<const unsigned char*>(ad.constData()), ad.size());
    writeAll(target, header.data(), static_cast<qint64>(header.size()));

    std::vector<unsigned char> plain(kChunk);
    std::vector<unsigned char> sealed(kSealedChunk);
    // Read one chunk ahead so the last one, even an empty one, carries the final tag.
    qint64 have = readChunk(source, plain.data(), kChunk);
    std::vector<unsigned char> next(kChunk);
    for (;;) {
        const qint64 nextHave = have == kChunk ? readChunk(source, next.data(), kChunk) : 0;
        const bool last = nextHave == 0;
        unsigned long long sealedLen = 0;
        crypto_secretstream_xchacha20poly1305_push(
            &state, sealed.data(), &sealedLen, plain.data(), static_cast<unsigned long long>(have),
            reinterpret_cast<const unsigned char*>(ad.constData()), static_cast<unsigned long long>(ad.size()),
            last ? crypto_secretstream_xchacha20poly1305_TAG_FINAL : 0);
        writeAll(target, sealed.data(), static_cast<qint64>(sealedLen));
        if (last)
            break;
        plain.swap(next);
        have = nextHave;
    }
    sodium_memzero(plain.data(), plain.size());
    sodium_memzero(next.data(), next.size());
    commit(target);
}

void OneCrypt::DecryptFileA(const QString& key, const QString& encipheredPath, const QString& plainPath) const {
    // Nothing is renamed into place unless every chunk authenticated and the final tag was seen.
    QSaveFile target(plainPath);
    openTarget(target);
    decipher(key, encipheredPath,
             [&target](const unsigned char* data, qint64 size) { writeAll(target, data, size); });
    commit(target);
}

QByteArray OneCrypt::decryptToBytes(const QString& key, const QString& encipheredPath) const {
    QByteArray plain;
    decipher(key, encipheredPath, [&plain](const unsigned char* data, qint64 size) {
        plain.append(reinterpret_cast<const char*>(data), size);
    });
    return plain;
}

void OneCrypt::decipher(const QString& key, const QString& encipheredPath,
                        const std::function<void(const unsigned char*, qint64)>& sink) const {
    ensureSodium();
    const StreamKey streamKey = deriveKey(key);
    QFile source(encipheredPath);
    openSource(source);

    const QByteArray ad = preamble();
    if (source.read(kPreamble) != ad)
        throw CryptError("not an enciphered file of this format: " + encipheredPath.toStdString());
    std::array<unsigned char, crypto_secretstream_xchacha20poly1305_HEADERBYTES> header{};
    if (readChunk(source, header.data(), static_cast<qint64>(header.size())) != static_cast<qint64>(header.size()))
        throw CryptError("truncated file: " + encipheredPath.toStdString());
    crypto_secretstream_xchacha20poly1305_state state;
    if (crypto_secretstream_xchacha20poly1305_init_pull(&state, header.data(), streamKey.data()) != 0)
        throw CryptError("bad stream header: " + encipheredPath.toStdString());

    std::vector<unsigned char> sealed(kSealedChunk);
    std::vector<unsigned char> plain(kChunk);
    for (;;) {
        const qint64 have = readChunk(source, sealed.data(), kSealedChunk);
        if (have < static_cast<qint64>(crypto_secretstream_xchacha20poly1305_ABYTES))
            throw CryptError("truncated file: " + encipheredPath.toStdString());
        unsigned long long plainLen = 0;
        unsigned char tag = 0;
        if (crypto_secretstream_xchacha20poly1305_pull(
                &state, plain.data(), &plainLen, &tag, sealed.data(), static_cast<unsigned long long>(have),
                reinterpret_cast<const unsigned char*>(ad.constData()),
                static_cast<unsigned long long>(ad.size())) != 0)
            throw CryptError("file altered or enciphered with another key: " + encipheredPath.toStdString());
        sink(plain.data(), static_cast<qint64>(plainLen));
        if (tag == crypto_secretstream_xchacha20poly1305_TAG_FINAL) {
            if (!source.atEnd())
                throw CryptError("data after the end of the stream: " + encipheredPath.toStdString());
            break;
        }
        if (have < kSealedChunk)
            throw CryptError("truncated file: " + encipheredPath.toStdString());
    }
    sodium_memzero(plain.data(), plain.size());
}

} // namespace zavnews
