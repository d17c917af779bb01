/*
 * Exercises SafeFile. write creates or replaces a whole file with an explicit mode, 0600 unless
 * given, and returns an empty result on success and error text otherwise; Existing::Keep refuses
 * anything already at the path. makeFolders creates missing folders as 0700, makePrivateFolder
 * tightens an existing one, and readRegular reads only regular files up to a size bound. The
 * helpers use lstat, so a link is examined itself rather than its target.
 */
#include "platform/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

constexpr uid_t kSomeoneElse = 65534; // nobody

QByteArray native(const QString& path) { return QFile::encodeName(path); }

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

mode_t modeOf(const QString& path) {
    struct stat st {};
    // 07777 keeps the permission bits plus setuid, setgid and sticky; a failed lstat returns
    // 07777, which no check expects.
    return ::lstat(native(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 07777;
}

bool isLink(const QString& path) {
    struct stat st {};
    return ::lstat(native(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

class SafeFileTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Hidden and system entries are listed too, so a dot-named temporary file would show up.
    QStringList leftovers() const {
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(SafeFileTest, writesWholeFilesWithTheirModeAndReplacesOnlyWhenAsked) {
    ::umask(077); // the mode is set on the descriptor, whatever the umask takes away
    EXPECT_TRUE(SafeFile::write(path(u"a"_s), "first"_ba).isEmpty());
    EXPECT_EQ(modeOf(path(u"a"_s)), 0600u);
    // Under umask 077, a mode given only to open would come out 0600; the 0644 expected below
    // shows the mode is set on the descriptor.
    EXPECT_TRUE(SafeFile::write(path(u"a"_s), "second"_ba, 0644).isEmpty());
    ::umask(022);
    EXPECT_EQ(readFile(path(u"a"_s)), "second"_ba);
    EXPECT_EQ(modeOf(path(u"a"_s)), 0644u);
    // With Keep, an existing file is an error and its content stays.
    EXPECT_FALSE(SafeFile::write(path(u"a"_s), "third"_ba, 0600, SafeFile::Existing::Keep).isEmpty());
    EXPECT_EQ(readFile(path(u"a"_s)), "second"_ba);
    // With nothing at the path, Keep writes, even an empty file.
    EXPECT_TRUE(SafeFile::write(path(u"b"_s), QByteArray(), 0600, SafeFile::Existing::Keep).isEmpty());
    EXPECT_EQ(readFile(path(u"b"_s)), QByteArray());
    // No temporary name may remain beside the two files.
    EXPECT_EQ(leftovers(), (QStringList{u"a"_s, u"b"_s})) << "no temporary file stays behind";
}

TEST_F(SafeFileTest, aPlantedLinkIsReplacedOrRefusedButNeverWrittenThrough) {
    const QString victim = path(u"victim"_s);
    ASSERT_TRUE(SafeFile::write(victim, "the victim's"_ba).isEmpty());
    const QString nowhere = path(u"nowhere"_s);
    const bool root = ::geteuid() == 0;
    const struct {
        const char* name;
        QString target;
        bool someoneElses;
        bool written;
    } cases[] = {
        {"own link to a file", victim, false, true},
        {"own dangling link", nowhere, false, true},
        {"another user's link to a file", victim, true, false},
        {"another user's dangling link", nowhere, true, false},
    };
    // The two rows that need root are skipped otherwise.
    for (const auto& c : cases) {
        if (c.someoneElses && !root)
            continue; // making another user's link needs root
        const QString link = path(u"link"_s);
        QFile::remove(link);
        ASSERT_EQ(::symlink(native(c.target).constData(), native(link).constData()), 0);
        if (c.someoneElses) {
            ASSERT_EQ(::lchown(native(link).constData(), kSomeoneElse, kSomeoneElse), 0);
        }
        // An own link is replaced by a regular file holding the new bytes, while another user's
        // link is refused and stays a link. Neither outcome changes the victim or creates
        // "nowhere".
        EXPECT_EQ(SafeFile::write(link, "planted?"_ba).isEmpty(), c.written) << c.name;
        EXPECT_EQ(readFile(victim), "the victim's"_ba) << c.name;
        EXPECT_FALSE(QFile::exists(nowhere)) << c.name;
        EXPECT_EQ(isLink(link), !c.written) << c.name;
        if (c.written) {
            EXPECT_EQ(readFile(link), "planted?"_ba) << c.name;
        }
    }
    // Keeping what is there keeps a dangling link too, and writes nothing where it points.
    QFile::remove(path(u"link"_s));
    ASSERT_EQ(::symlink(native(nowhere).constData(), native(path(u"link"_s)).constData()), 0);
    // Keep treats the dangling link as something already there.
    EXPECT_FALSE(SafeFile::write(path(u"link"_s), "x"_ba, 0600, SafeFile::Existing::Keep).isEmpty());
    EXPECT_FALSE(QFile::exists(nowhere));
}

TEST_F(SafeFileTest, refusesFoldersAndFilesThatAreNotTheUsers) {
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(u"folder"_s));
    EXPECT_FALSE(SafeFile::write(path(u"folder"_s), "x"_ba).isEmpty()) << "a folder in the file's place";
    EXPECT_FALSE(SafeFile::write(path(u"missing/file"_s), "x"_ba).isEmpty()) << "a missing folder";
    // A trailing slash leaves no file name to write.
    EXPECT_FALSE(SafeFile::write(m_dir.path() + u"/"_s, "x"_ba).isEmpty()) << "no file name";
    if (::geteuid() != 0)
        GTEST_SKIP() << "making files and folders another user's needs root";
    const QString theirs = path(u"theirs"_s);
    ASSERT_TRUE(SafeFile::write(theirs, "theirs"_ba).isEmpty());
    // The file is written first as this user, then handed to kSomeoneElse.
    ASSERT_EQ(::chown(native(theirs).constData(), kSomeoneElse, kSomeoneElse), 0);
    EXPECT_FALSE(SafeFile::write(theirs, "mine"_ba).isEmpty()) << "another user's file";
    EXPECT_EQ(readFile(theirs), "theirs"_ba);
    const QString theirFolder = path(u"their-folder"_s);
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(u"their-folder"_s));
    ASSERT_EQ(::chown(native(theirFolder).constData(), kSomeoneElse, kSomeoneElse), 0);
    EXPECT_FALSE(SafeFile::write(theirFolder + u"/file"_s, "x"_ba).isEmpty()) << "another user's folder";
    // makeFolders refuses the same folder.
    EXPECT_FALSE(SafeFile::makeFolders(theirFolder).isEmpty()) << "another user's folder";
    // A link another user made in place of a folder is no way in.
    const QString linkedFolder = path(u"linked"_s);
    // The link leads back into the test folder, so writing through it would create via-link there.
    ASSERT_EQ(::symlink(native(m_dir.path()).constData(), native(linkedFolder).constData()), 0);
    ASSERT_EQ(::lchown(native(linkedFolder).constData(), kSomeoneElse, kSomeoneElse), 0);
    EXPECT_FALSE(SafeFile::write(linkedFolder + u"/via-link"_s, "x"_ba).isEmpty());
    EXPECT_FALSE(QFile::exists(path(u"via-link"_s)));
}

TEST_F(SafeFileTest, makesMissingFoldersPrivateAndTightensTheTickersOwn) {
    ::umask(0);
    EXPECT_TRUE(SafeFile::makeFolders(path(u"a/b/c"_s)).isEmpty());
    ::umask(022);
    for (const QString& folder : {path(u"a"_s), path(u"a/b"_s), path(u"a/b/c"_s)})
        EXPECT_EQ(modeOf(folder), 0700u) << folder.toStdString();
    // The user's own folder left open to the group (a umask of 002) stays usable, and the ticker's
    // own folders are made private again.
    ASSERT_EQ(::chmod(native(path(u"a/b"_s)).constData(), 0775), 0);
    // makeFolders accepts the user's own group-writable folder and leaves its mode alone;
    // makePrivateFolder brings it down to 0700.
    EXPECT_TRUE(SafeFile::makeFolders(path(u"a/b"_s)).isEmpty());
    EXPECT_EQ(modeOf(path(u"a/b"_s)), 0775u);
    EXPECT_TRUE(SafeFile::makePrivateFolder(path(u"a/b"_s)).isEmpty());
    EXPECT_EQ(modeOf(path(u"a/b"_s)), 0700u);
}

TEST_F(SafeFileTest, readsOnlyPlainFilesOfBoundedSize) {
    ASSERT_TRUE(SafeFile::write(path(u"small"_s), "12345"_ba).isEmpty());
    ASSERT_EQ(::symlink(native(path(u"small"_s)).constData(), native(path(u"link"_s)).constData()), 0);
    ASSERT_EQ(::mkfifo(native(path(u"fifo"_s)).constData(), 0600), 0);
    // The bound is inclusive: five bytes pass a bound of 5 but not a bound of 4.
    EXPECT_EQ(SafeFile::readRegular(path(u"small"_s), 5), std::optional<QByteArray>("12345"_ba));
    EXPECT_FALSE(SafeFile::readRegular(path(u"small"_s), 4)) << "too large";
    EXPECT_FALSE(SafeFile::readRegular(path(u"link"_s), 5)) << "through a link";
    // Opening a FIFO for reading would normally wait for a writer; the call must return without
    // one.
    EXPECT_FALSE(SafeFile::readRegular(path(u"fifo"_s), 5)) << "a FIFO, without waiting for a writer";
    EXPECT_FALSE(SafeFile::readRegular(path(u"missing"_s), 5));
}
