/*
 * Tests whole-file encryption with a built-in 82-character key, and EncipheredFile, which stores
 * and reads data through it. Each OneCryptTest case works in its own temporary directory, and most
 * end by listing every file there, hidden ones too, so a temporary or working copy left behind
 * fails the test. Failures are expected as a thrown CryptError from OneCrypt and as false or an
 * empty optional from EncipheredFile, with any file at the target left as it was. A file-size
 * limit makes writes fail part way, as on a full disk, and the command-line tool is checked by
 * running it as a child process.
 */
#include "net/OneCrypt.h"
#include "FileSizeLimit.h"
#include "net/EncipheredFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using zavnews::CryptError;
using zavnews::OneCrypt;

namespace {

// Preamble + stream header, then sealed 64 KiB chunks.
constexpr qint64 kHeaderSize = 5 + 24;
// Each sealed chunk is 17 bytes longer than its input, the shorter last one too: 3 * 64 KiB + 100
// input bytes give 29 + 3 * 65553 + 117 = 196805 bytes.
constexpr qint64 kSealedChunk = 64 * 1024 + 17;

QByteArray randomBytes(qint64 size) {
    QByteArray bytes(size, Qt::Uninitialized);
    // A fixed seed gives the same bytes on every call, a shorter result being a prefix of a longer
    // one; the data does not repeat, so 64 input bytes found in the output would mean plain text
    // got through.
    QRandomGenerator gen(42);
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(gen.generate() & 0xff);
    return bytes;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // A failed ASSERT here returns only from this helper; the calling test carries on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as empty, just like an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class OneCryptTest : public testing::Test {
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Hidden files are listed too, so a dot-named temporary file left behind is counted.
    QStringList entries() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir m_dir;
    OneCrypt m_crypt;
    const QString m_key = OneCrypt::builtInKey();
};

TEST(OneCryptKey, IsEightyTwoPrintableAsciiCharacters) {
    const QString key = OneCrypt::builtInKey();
    // Each character must lie in 0x21..0x7e: printable ASCII without the space.
    ASSERT_EQ(key.size(), 82);
    for (QChar c : key)
        EXPECT_TRUE(c.unicode() >= 0x21 && c.unicode() <= 0x7e) << int(c.unicode());
}

TEST_F(OneCryptTest, RoundTripsByteIdentical) {
    // Sizes cover nothing, less than one chunk, an exact multiple of 64 KiB, and several megabytes
    // ending mid-chunk. Files are overwritten each case, and only the three named files may
    // remain.
    const struct {
        const char* name;
        qint64 size;
    } cases[] = {
        {"empty", 0},
        {"small", 300},
        {"exactlyTwoChunks", 2 * 64 * 1024},
        {"multiMegabyte", 3 * 1024 * 1024 + 17},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray plain = randomBytes(c.size);
        writeFile(path(u"plain"_s), plain);
        m_crypt.EncryptFileA(m_key, path(u"plain"_s), path(u"enc"_s));
        const QByteArray enc = readFile(path(u"enc"_s));
        if (c.size > 0) {
            EXPECT_FALSE(enc.contains(plain.left(64)));
        }
        m_crypt.DecryptFileA(m_key, path(u"enc"_s), path(u"back"_s));
        EXPECT_EQ(readFile(path(u"back"_s)), plain);
        EXPECT_EQ(entries(), (QStringList{u"back"_s, u"enc"_s, u"plain"_s}));
    }
}

TEST_F(OneCryptTest, RejectsDamagedForeignAndMisKeyedFilesAndKeepsTheTarget) {
    const QByteArray plain = randomBytes(3 * 64 * 1024 + 100); // four chunks
    writeFile(path(u"plain"_s), plain);
    m_crypt.EncryptFileA(m_key, path(u"plain"_s), path(u"good"_s));
    const QByteArray good = readFile(path(u"good"_s));
    // Three full chunks and a last one of 100 bytes, as traced at kSealedChunk.
    ASSERT_EQ(good.size(), kHeaderSize + 3 * kSealedChunk + 100 + 17);

    auto flip = [](QByteArray b, qint64 at) {
        b[at] = static_cast<char>(b[at] ^ 0x01);
        return b;
    };
    // headerOnly is refused although empty input round-trips, so an encrypted empty file holds
    // more than the header. lastChunkDropped cuts exactly after the third sealed chunk and is
    // refused though every chunk left is intact. otherKey changes only the key's last character.
    const struct {
        const char* name;
        QByteArray bytes;
        QString key;
    } cases[] = {
        {"emptyFile", QByteArray(), m_key},
        {"plainXml", "<?xml version=\"1.0\"?><rss><channel/></rss>"_ba, m_key},
        {"cutInHeader", good.left(kHeaderSize - 3), m_key},
        {"headerOnly", good.left(kHeaderSize), m_key},
        {"cutInChunk", good.left(kHeaderSize + 1000), m_key},
        {"lastChunkDropped", good.left(kHeaderSize + 3 * kSealedChunk), m_key},
        {"lastByteDropped", good.left(good.size() - 1), m_key},
        {"trailingGarbage", good + "x"_ba, m_key},
        {"flippedMagic", flip(good, 0), m_key},
        {"flippedVersion", flip(good, 4), m_key},
        {"flippedStreamHeader", flip(good, 10), m_key},
        {"flippedBody", flip(good, kHeaderSize + kSealedChunk + 5), m_key},
        {"flippedLastTag", flip(good, good.size() - 1), m_key},
        {"otherKey", good, m_key.left(81) + u"!"_s},
    };
    const QByteArray previous = "previous contents"_ba;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path(u"bad"_s), c.bytes);
        // Known contents in out show whether a failed decryption touched the target.
        writeFile(path(u"out"_s), previous);
        EXPECT_THROW(m_crypt.DecryptFileA(c.key, path(u"bad"_s), path(u"out"_s)), CryptError);
        EXPECT_EQ(readFile(path(u"out"_s)), previous);
        EXPECT_EQ(entries(), (QStringList{u"bad"_s, u"good"_s, u"out"_s, u"plain"_s}));
    }
}

TEST_F(OneCryptTest, MissingSourceOrUnwritableTargetThrows) {
    writeFile(path(u"plain"_s), "x"_ba);
    EXPECT_THROW(m_crypt.EncryptFileA(m_key, path(u"missing"_s), path(u"enc"_s)), CryptError);
    EXPECT_THROW(m_crypt.DecryptFileA(m_key, path(u"missing"_s), path(u"out"_s)), CryptError);
    EXPECT_THROW(m_crypt.EncryptFileA(m_key, path(u"plain"_s), path(u"no/such/dir/enc"_s)), CryptError);
    EXPECT_THROW(m_crypt.EncryptFileA(QString(), path(u"plain"_s), path(u"enc"_s)), CryptError);
    // Neither the missing source nor the empty key left an enc file behind.
    EXPECT_FALSE(QFile::exists(path(u"enc"_s)));
}

// A disk that fills up mid-write fails the write; the file it was to replace stays as it was.
TEST_F(OneCryptTest, AWriteThatCannotFinishFailsAndKeepsTheOldFile) {
    const QByteArray old = randomBytes(1000);
    writeFile(path(u"out"_s), old);
    // Small files matter most: what Qt buffers is written only when the file is closed.
    for (const qint64 size : {qint64(500), qint64(3 * 64 * 1024)}) {
        const QByteArray plain = randomBytes(size);
        writeFile(path(u"plain"_s), plain);
        writeFile(path(u"enc"_s), "the old enciphered file"_ba);
        // Room of 0, 100 and half the input: for 500 bytes that is 0, 100 and 250. Both the
        // encryption and EncipheredFile::store must fail each time, and enc keeps its old
        // contents.
        for (const rlim_t room : {rlim_t(0), rlim_t(100), rlim_t(size / 2)}) {
            SCOPED_TRACE(testing::Message() << size << " bytes, room for " << room);
            // The limit is set only after the input files were written, so they are complete.
            const zavnews::test::FileSizeLimit full(room);
            ASSERT_TRUE(full.set());
            EXPECT_THROW(m_crypt.EncryptFileA(m_key, path(u"plain"_s), path(u"enc"_s)), CryptError);
            EXPECT_FALSE(zavnews::EncipheredFile::store(m_crypt, plain, path(u"enc"_s)));
        }
        EXPECT_EQ(readFile(path(u"enc"_s)), "the old enciphered file"_ba);
        // Made with no limit in force, so the decryption below has valid input and can fail only
        // on writing out.
        m_crypt.EncryptFileA(m_key, path(u"plain"_s), path(u"enc"_s));
        for (const rlim_t room : {rlim_t(0), rlim_t(100)}) {
            SCOPED_TRACE(testing::Message() << size << " bytes, room for " << room);
            const zavnews::test::FileSizeLimit full(room);
            ASSERT_TRUE(full.set());
            EXPECT_THROW(m_crypt.DecryptFileA(m_key, path(u"enc"_s), path(u"out"_s)), CryptError);
        }
        EXPECT_EQ(readFile(path(u"out"_s)), old);
    }
    // No temporary file from any failed write remains.
    EXPECT_EQ(entries(), (QStringList{u"enc"_s, u"out"_s, u"plain"_s}));
}

// The listing holds only news after storing and after reading, so no plain working copy outlives
// either call.
TEST_F(OneCryptTest, EncipheredFileStoresAndReadsWithoutLeavingAWorkingCopy) {
    const QByteArray xml = u"<rss><item><title>عاجل: headline</title></item></rss>"_s.toUtf8();
    ASSERT_TRUE(zavnews::EncipheredFile::store(m_crypt, xml, path(u"news"_s)));
    EXPECT_EQ(entries(), QStringList{u"news"_s});
    EXPECT_EQ(zavnews::EncipheredFile::read(m_crypt, path(u"news"_s)), std::optional<QByteArray>(xml));
    EXPECT_EQ(entries(), QStringList{u"news"_s});
}

// On a full disk the plain working copy cannot be written; the cache must still be readable.
TEST_F(OneCryptTest, EncipheredFileReadsOnAFullDisk) {
    // Hex doubles 192 KiB of random bytes into 384 KiB of text, so the stored file spans several
    // chunks.
    const QByteArray xml = "<rss><item><title>" + randomBytes(3 * 64 * 1024).toHex() + "</title></item></rss>";
    ASSERT_TRUE(zavnews::EncipheredFile::store(m_crypt, xml, path(u"news"_s)));
    writeFile(path(u"foreign"_s), "<rss>not enciphered</rss>"_ba);
    // With no room at all nothing can be written, yet both read paths must return the data, and a
    // file that was never encrypted is still rejected.
    const zavnews::test::FileSizeLimit full(0);
    ASSERT_TRUE(full.set());
    EXPECT_EQ(zavnews::EncipheredFile::read(m_crypt, path(u"news"_s)), std::optional<QByteArray>(xml));
    EXPECT_EQ(m_crypt.decryptToBytes(m_key, path(u"news"_s)), xml);
    EXPECT_FALSE(zavnews::EncipheredFile::read(m_crypt, path(u"foreign"_s)).has_value());
    EXPECT_EQ(entries(), (QStringList{u"foreign"_s, u"news"_s}));
}

TEST_F(OneCryptTest, EncipheredFileFailuresLeaveNoWorkingCopy) {
    // A plain file beside it (a working copy an older version left after a crash) is never read
    // back as if it were the deciphered file.
    writeFile(path(u"news"_s), "<rss>not enciphered</rss>"_ba);
    writeFile(path(u"news.xml"_s), "<rss>stale</rss>"_ba);
    // read does not fall back to the stale news.xml beside it.
    EXPECT_FALSE(zavnews::EncipheredFile::read(m_crypt, path(u"news"_s)).has_value());

    EXPECT_FALSE(zavnews::EncipheredFile::read(m_crypt, path(u"missing"_s)).has_value());
    // A failed read creates no .xml file beside the missing path.
    EXPECT_FALSE(QFile::exists(path(u"missing.xml"_s)));

    // The working copy can be written but the target cannot: a directory stands in its way.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(u"blocked"_s));
    writeFile(path(u"blocked/inner"_s), "x"_ba);
    // A directory holds the target path, so store fails; no blocked.xml remains and the
    // directory's contents are untouched.
    EXPECT_FALSE(zavnews::EncipheredFile::store(m_crypt, "<rss/>"_ba, path(u"blocked"_s)));
    EXPECT_FALSE(QFile::exists(path(u"blocked.xml"_s)));
    EXPECT_EQ(readFile(path(u"blocked/inner"_s)), "x"_ba);
}

TEST_F(OneCryptTest, EncipheredFileNeverWritesThroughALinkAtItsWorkingCopy) {
    // In a shared data folder another user may plant a link where the plain copy goes.
    QTemporaryDir elsewhere;
    const QString victim = elsewhere.filePath(u"victim"_s);
    writeFile(victim, "precious"_ba);
    // A symbolic link at news.xml leads to a file in another directory, which store and read must
    // leave as it was.
    ASSERT_TRUE(QFile::link(victim, path(u"news.xml"_s)));
    const QByteArray xml = "<rss><item><title>t</title></item></rss>"_ba;
    ASSERT_TRUE(zavnews::EncipheredFile::store(m_crypt, xml, path(u"news"_s)));
    EXPECT_EQ(readFile(victim), "precious"_ba);
    EXPECT_EQ(zavnews::EncipheredFile::read(m_crypt, path(u"news"_s)), std::optional<QByteArray>(xml));
    EXPECT_EQ(readFile(victim), "precious"_ba);
    EXPECT_EQ(entries(), (QStringList{u"news"_s, u"news.xml"_s})) << "no plain copy is made, the link is not used";

    // A plain file left there (an earlier crash) is replaced, not appended to or kept.
    writeFile(path(u"news.xml"_s), QByteArray(100000, 'x'));
    // Storing over a large leftover plain file still succeeds, and reading returns only the new
    // data.
    ASSERT_TRUE(zavnews::EncipheredFile::store(m_crypt, xml, path(u"news"_s)));
    EXPECT_EQ(zavnews::EncipheredFile::read(m_crypt, path(u"news"_s)), std::optional<QByteArray>(xml));
}

TEST_F(OneCryptTest, CommandLineToolRoundTripsAndReportsFailure) {
    const QByteArray plain = randomBytes(200 * 1024);
    writeFile(path(u"plain"_s), plain);
    auto run = [](const QStringList& args, QByteArray* err = nullptr) {
        QProcess p;
        p.start(QStringLiteral(ZAVNEWS_CRYPT_TOOL), args);
        p.waitForFinished(30000);
        if (err)
            *err = p.readAllStandardError();
        // The exit code, or -1 when the tool crashed or did not end normally within the 30 seconds
        // given.
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    };
    EXPECT_EQ(run({u"encrypt"_s, path(u"plain"_s), path(u"enc"_s)}), 0);
    EXPECT_EQ(run({u"decrypt"_s, path(u"enc"_s), path(u"back"_s)}), 0);
    EXPECT_EQ(readFile(path(u"back"_s)), plain);

    QByteArray err;
    // Decrypting a file that was never encrypted exits with 1, a message on standard error and no
    // out file; an unknown verb and a missing target path also give 1.
    EXPECT_EQ(run({u"decrypt"_s, path(u"plain"_s), path(u"out"_s)}, &err), 1);
    EXPECT_TRUE(err.contains("decrypt failed")) << err.constData();
    EXPECT_FALSE(QFile::exists(path(u"out"_s)));
    EXPECT_EQ(run({u"scramble"_s, path(u"plain"_s), path(u"out"_s)}, &err), 1);
    EXPECT_TRUE(err.contains("usage")) << err.constData();
    EXPECT_EQ(run({u"encrypt"_s, path(u"plain"_s)}), 1);
}

} // namespace
