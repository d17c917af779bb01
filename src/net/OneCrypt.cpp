/*
 * Enciphers bytes and files with libsodium's XChaCha20-Poly1305 secretstream under a key hashed
 * from a text key with BLAKE2b. A file is a five-byte preamble (magic and version), the stream
 * header, then sealed chunks of at most 64 KiB of plain text, the last tagged FINAL; the preamble
 * is every chunk's associated data. encryptBytes builds the whole file in memory, decipher pulls
 * it chunk by chunk into a sink, and the file methods wrap these two.
 */
#include "net/OneCrypt.h"

#include "platform/SafeFile.h"

#include <QFile>

#include <sodium.h>

#include <algorithm>
#include <array>
#include <vector>

namespace zavnews {

namespace {

// Checked twice when reading: compared in decipher, and authenticated with every chunk.
constexpr char kMagic[4] = {'Z', 'V', 'N', 'C'};
constexpr unsigned char kVersion = 1;
constexpr qint64 kChunk = 64 * 1024;
// decipher reads kSealedChunk bytes per step, which works only because encryptBytes seals every
// chunk but the last from exactly kChunk plain bytes.
constexpr qint64 kSealedChunk = kChunk + crypto_secretstream_xchacha20poly1305_ABYTES;
constexpr int kPreamble = sizeof(kMagic) + 1;

// Printable ASCII only; changing it makes every enciphered file shipped or cached so far unreadable.
constexpr char kBuiltInKey[] = "}R4|jyI;tOZS2aHQ*W(T;Q>dOXgRe%&p[!got,h0dSD(WW@s81C)Ai-~4|k#Ld.1:A-/NP@j_=%Z[c~o/<";
static_assert(sizeof(kBuiltInKey) - 1 == 82);

using StreamKey = std::array<unsigned char, crypto_secretstream_xchacha20poly1305_KEYBYTES>;

void ensureSodium() {
    // sodium_init returns 1 once already initialised; only a negative result is a failure, so
    // calling this before each operation is allowed.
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
    // Unkeyed BLAKE2b with a KEYBYTES-long output; the context hashed first gives the same text
    // another key under any other context string.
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
    // Open failures surface as CryptError with the path and Qt's reason.
    if (!file.open(QIODevice::ReadOnly))
        throw CryptError("cannot open " + file.fileName().toStdString() + ": " + file.errorString().toStdString());
}

// The target is written through a fresh file and a rename that never follows a link.
void writeTarget(const QString& path, const QByteArray& bytes) {
    const QString problem = SafeFile::write(path, bytes);
    if (!problem.isEmpty())
        throw CryptWriteError("cannot write " + path.toStdString() + ": " + problem.toStdString());
}

QByteArray readWhole(const QString& path) {
    QFile file(path);
    openSource(file);
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw CryptError("read failed: " + file.errorString().toStdString());
    return bytes;
}

// Reads up to max bytes; fewer only at the end of the file.
qint64 readChunk(QFile& file, unsigned char* buffer, qint64 max) {
    qint64 total = 0;
    // QFile::read may return fewer bytes than asked, so it repeats until max or end of file;
    // decipher needs this to tell a short chunk.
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

// The 82 characters without the terminating NUL; being printable ASCII, their UTF-8 form in
// deriveKey is the same bytes.
QString OneCrypt::builtInKey() { return QString::fromLatin1(kBuiltInKey, sizeof(kBuiltInKey) - 1); }

QByteArray OneCrypt::encryptBytes(const QString& key, const QByteArray& plainBytes) const {
    ensureSodium();
    const StreamKey streamKey = deriveKey(key);
    crypto_secretstream_xchacha20poly1305_state state;
    std::array<unsigned char, crypto_secretstream_xchacha20poly1305_HEADERBYTES> header{};
    // init_push puts a fresh random nonce in the header, so enciphering the same bytes twice gives
    // different files.
    crypto_secretstream_xchacha20poly1305_init_push(&state, header.data(), streamKey.data());
    const QByteArray ad = preamble();
    QByteArray out = ad;
    out.append(reinterpret_cast<const char*>(header.data()), static_cast<qsizetype>(header.size()));

    const auto* plain = reinterpret_cast<const unsigned char*>(plainBytes.constData());
    const qint64 total = plainBytes.size();
    std::vector<unsigned char> sealed(kSealedChunk);
    // The last chunk, even an empty one, carries the final tag.
    qint64 offset = 0;
    // For 150000 bytes it pushes 65536, 65536 and 18928, the last tagged FINAL; for exactly 65536,
    // one full FINAL chunk; for empty input, one empty FINAL chunk.
    for (;;) {
        const qint64 have = std::min(kChunk, total - offset);
        const bool last = offset + have == total;
        unsigned long long sealedLen = 0;
        crypto_secretstream_xchacha20poly1305_push(
            &state, sealed.data(), &sealedLen, plain + offset, static_cast<unsigned long long>(have),
            reinterpret_cast<const unsigned char*>(ad.constData()), static_cast<unsigned long long>(ad.size()),
            last ? crypto_secretstream_xchacha20poly1305_TAG_FINAL : 0);
        out.append(reinterpret_cast<const char*>(sealed.data()), static_cast<qsizetype>(sealedLen));
        offset += have;
        if (last)
            break;
    }
    return out;
}

void OneCrypt::EncryptFileA(const QString& key, const QString& plainPath, const QString& encipheredPath) const {
    QByteArray plain = readWhole(plainPath);
    const QByteArray enciphered = encryptBytes(key, plain);
    sodium_memzero(plain.data(), static_cast<size_t>(plain.size()));
    writeTarget(encipheredPath, enciphered);
}

void OneCrypt::DecryptFileA(const QString& key, const QString& encipheredPath, const QString& plainPath) const {
    // Nothing is written unless every chunk authenticated and the final tag was seen.
    QByteArray plain = decryptToBytes(key, encipheredPath);
    writeTarget(plainPath, plain);
    sodium_memzero(plain.data(), static_cast<size_t>(plain.size()));
}

// If decipher throws midway, the partial buffer goes with the exception, so a caller gets all of
// the text or none.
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
        // Fewer than ABYTES bytes cannot hold even an empty sealed chunk, so the file ended early.
        const qint64 have = readChunk(source, sealed.data(), kSealedChunk);
        if (have < static_cast<qint64>(crypto_secretstream_xchacha20poly1305_ABYTES))
            throw CryptError("truncated file: " + encipheredPath.toStdString());
        unsigned long long plainLen = 0;
        unsigned char tag = 0;
        // A wrong key, a changed byte, or chunks dropped or reordered all fail authentication
        // here.
        if (crypto_secretstream_xchacha20poly1305_pull(&state, plain.data(), &plainLen, &tag, sealed.data(),
                                                       static_cast<unsigned long long>(have),
                                                       reinterpret_cast<const unsigned char*>(ad.constData()),
                                                       static_cast<unsigned long long>(ad.size())) != 0)
            throw CryptError("file altered or enciphered with another key: " + encipheredPath.toStdString());
        // Each chunk reaches the sink once it authenticates, before later chunks are checked;
        // decryptToBytes keeps everything until decipher returns.
        sink(plain.data(), static_cast<qint64>(plainLen));
        if (tag == crypto_secretstream_xchacha20poly1305_TAG_FINAL) {
            if (!source.atEnd())
                throw CryptError("data after the end of the stream: " + encipheredPath.toStdString());
            break;
        }
        // encryptBytes writes a short chunk only as the final one, so a short chunk without the
        // FINAL tag means the stream was cut.
        if (have < kSealedChunk)
            throw CryptError("truncated file: " + encipheredPath.toStdString());
    }
    // Clears the last plain chunk left in the work buffer; copies held by the sink are its own.
    sodium_memzero(plain.data(), plain.size());
}

} // namespace zavnews
