// The machine folder, the modes of what the ticker creates, and the names servers give files.
#include "TestHome.h"

#include "app/chains/Pipeline.h"
#include "app/root/ShippedData.h"
#include "app/root/SiteDefaults.h"
#include "core/DataDirectories.h"
#include "net/EncipheredFile.h"
#include "net/OneCrypt.h"
#include "platform/IniSettingsStore.h"
#include "platform/LinuxDataFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

constexpr uid_t kSomeoneElse = 65534; // nobody

mode_t modeOf(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 07777;
}

// chown to the running user's own id needs no root. The mode is set last, so the requested bits,
// sticky included, are final whatever the umask.
bool makeFolder(const QString& path, mode_t mode, uid_t owner = ::geteuid()) {
    const QByteArray native = QFile::encodeName(path);
    return ::mkdir(native.constData(), 0700) == 0 && ::chown(native.constData(), owner, owner) == 0 &&
           ::chmod(native.constData(), mode) == 0;
}

// The folder machineDirectory falls back to whenever the requested one is refused.
QString userDataFolder() { return qEnvironmentVariable("XDG_DATA_HOME") + u"/zavnews"_s; }

} // namespace

TEST(MachineFolder, anOptedInFolderIsUsedOnlyWhereNoOtherUserCanWriteIntoWhatTheTickerWrites) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const bool root = ::geteuid() == 0;
    const QString own = dir.filePath(u"own"_s);
    const QString open = dir.filePath(u"open"_s);
    const QString groupOpen = dir.filePath(u"group-open"_s);
    const QString sticky = dir.filePath(u"sticky"_s);
    // Owner-only, but inside a folder everyone may write, so the request must be refused.
    const QString inOpen = open + u"/inside"_s;
    const QString others = dir.filePath(u"others"_s);
    ASSERT_TRUE(makeFolder(own, 0755));
    ASSERT_TRUE(makeFolder(open, 0777));
    ASSERT_TRUE(makeFolder(groupOpen, 0775));
    ASSERT_TRUE(makeFolder(inOpen, 0700));
    // A shared sticky folder is safe only when root owns it; as any other user it stands for one
    // that is not root's.
    ASSERT_TRUE(makeFolder(sticky, 01777));

    const struct {
        const char* name;
        QString requested;
        QString expected;
    } cases[] = {
        {"own folder", own, own},
        {"missing folder is made", dir.filePath(u"new/zavnews"_s), dir.filePath(u"new/zavnews"_s)},
        {"writable by all", open, userDataFolder()},
        {"writable by the group", groupOpen, userDataFolder()},
        {"inside a folder writable by all", inOpen, userDataFolder()},
        {"relative path", u"machine"_s, userDataFolder()},
        {"root's sticky folder", sticky, root ? sticky + u'/' + u"root"_s : userDataFolder()},
    };
    for (const auto& c : cases) {
        qputenv("ZAVNEWS_MACHINE_DIR", c.requested.toUtf8());
        // Each case sets ZAVNEWS_MACHINE_DIR and asks a new LinuxDataFolders instance.
        EXPECT_EQ(LinuxDataFolders().machineDirectory(), c.expected) << c.name;
    }
    if (root) {
        // As root, the ticker uses its own subfolder in the shared sticky folder, named after the
        // user, and that subfolder is private.
        EXPECT_EQ(modeOf(sticky + u"/root"_s), 0700u) << "the own subfolder in a shared folder";
        // Another user's folder, even one only its owner can write, and a subfolder planted under
        // this user's name in the shared folder.
        ASSERT_TRUE(makeFolder(others, 0755, kSomeoneElse));
        qputenv("ZAVNEWS_MACHINE_DIR", others.toUtf8());
        EXPECT_EQ(LinuxDataFolders().machineDirectory(), userDataFolder()) << "another user's folder";
        QDir(sticky + u"/root"_s).removeRecursively();
        // A subfolder under this user's name but owned by someone else is refused.
        ASSERT_TRUE(makeFolder(sticky + u"/root"_s, 0700, kSomeoneElse));
        qputenv("ZAVNEWS_MACHINE_DIR", sticky.toUtf8());
        EXPECT_EQ(LinuxDataFolders().machineDirectory(), userDataFolder()) << "a planted subfolder";
        // QFile::remove and rmdir together clear either a file or a folder at that name before the
        // link is made.
        QFile::remove(sticky + u"/root"_s);
        ::rmdir(QFile::encodeName(sticky + u"/root"_s).constData());
        ASSERT_EQ(::symlink(QFile::encodeName(own).constData(), QFile::encodeName(sticky + u"/root"_s).constData()), 0);
        EXPECT_EQ(LinuxDataFolders().machineDirectory(), userDataFolder()) << "a link in place of the subfolder";
    }
    qunsetenv("ZAVNEWS_MACHINE_DIR");
    // With the variable unset, the user's own data folder is used.
    EXPECT_EQ(LinuxDataFolders().machineDirectory(), userDataFolder()) << "nothing asked for";
}

TEST(MachineFolder, theSiteFileMayNameItAndTheOldSharedFolderIsLeftForTheCarryOver) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString legacy = dir.filePath(u"var-lib-zavnews"_s);
    const QString site = dir.filePath(u"srv-zavnews"_s);
    // Writable by all, like the old shared folder: it is still reported for the carry-over but
    // never used as the machine folder.
    ASSERT_TRUE(makeFolder(legacy, 0777));
    ASSERT_TRUE(makeFolder(site, 0700));
    // ZAVNEWS_SITE names the site file, and the MachineDirectory line is appended to it.
    QFile siteFile(qEnvironmentVariable("ZAVNEWS_SITE"));
    ASSERT_TRUE(siteFile.open(QIODevice::Append));
    siteFile.write("MachineDirectory=" + QFile::encodeName(site) + "\n");
    siteFile.close();
    qunsetenv("ZAVNEWS_MACHINE_DIR");

    const QString fromSite = SiteDefaults::load(QString()).machineDirectory;
    EXPECT_EQ(fromSite, site);
    // The site folder comes in through the constructor here, not through the environment.
    const LinuxDataFolders chosen(fromSite, legacy);
    EXPECT_EQ(chosen.machineDirectory(), site);
    EXPECT_EQ(chosen.previousMachineDirectory(), legacy) << "what an older version used, to be carried over";
    const LinuxDataFolders byDefault(QString(), legacy);
    EXPECT_EQ(byDefault.machineDirectory(), userDataFolder()) << "the old shared folder is never used again";
    EXPECT_EQ(byDefault.previousMachineDirectory(), legacy);
    // A previous folder that does not exist is not reported.
    EXPECT_TRUE(LinuxDataFolders(QString(), dir.filePath(u"missing"_s)).previousMachineDirectory().isEmpty());
    qputenv("ZAVNEWS_MACHINE_DIR", site.toUtf8());
    // With the variable naming the site folder, no previous folder is reported.
    EXPECT_TRUE(LinuxDataFolders(QString(), legacy).previousMachineDirectory().isEmpty()) << "the same folder";
}

TEST(MachineFolder, whatTheTickerCreatesIsPrivateToTheUser) {
    ::umask(0);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString machineHive = dir.filePath(u"machine/settings.ini"_s);
    const QString userHive = dir.filePath(u"config/zavnews/settings.ini"_s);
    const QString autostart = dir.filePath(u"config/autostart/BCBZavnews.desktop"_s);
    {
        IniSettingsStore store(machineHive, userHive, autostart, u"/usr/bin/zavnews"_s);
        store.write(Hive::Machine, u"Server1"_s, u"http://a.test/"_s);
        store.write(Hive::User, u"Speed"_s, u"3"_s);
        store.setAutoStart();
    }
    const DataDirectories dirs = DataDirectories::fromGlobal(dir.filePath(u"global"_s));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(u"global"_s)));
    dirs.create();
    const QString share = dir.filePath(u"share"_s);
    ASSERT_TRUE(QDir().mkpath(share + u"/help"_s));
    QFile help(share + u"/help/help-en.html"_s);
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.write("<html/>");
    help.close();
    ShippedData::placeMissing(share, dirs);
    // store reports success as a bool.
    ASSERT_TRUE(EncipheredFile::store(OneCrypt(), "<rss/>"_ba, dirs.newsCache + u"world"_s));
    ::umask(022);

    const struct {
        QString path;
        mode_t mode;
    } expected[] = {
        {machineHive, 0600},
        {userHive, 0600},
        {QFileInfo(userHive).absolutePath(), 0700},
        {autostart, 0644},
        {dirs.base, 0700},
        {dirs.data, 0700},
        {dirs.images, 0700},
        {dirs.cache, 0700},
        {dirs.newsCache, 0700},
        {dirs.adsCache, 0700},
        {dirs.help, 0700},
        {dirs.languages, 0700},
        {dirs.help + u"help-en.html"_s, 0600},
        {dirs.newsCache + u"world"_s, 0600},
    };
    for (const auto& e : expected)
        EXPECT_EQ(modeOf(e.path), e.mode) << e.path.toStdString();
}

// DownloadRequest::file names the target after the address's last path segment, query included:
// "tea.gif?v=2" is saved under that exact name. Names matching the ticker's own files (in any
// case), dot names, empty names, backslashes, control characters and a 304-character name all
// leave the target empty.
TEST(ServerFileNames, neverLeaveTheirFolderNorReplaceAFileOfTheTickersOwn) {
    const QString images = u"/data/images/"_s;
    const struct {
        QString address;
        bool saved;
    } cases[] = {
        {u"http://ads.test/pictures/tea.gif"_s, true},
        {u"http://ads.test/pictures/tea.gif?v=2"_s, true},
        {u"http://ads.test/pictures/about.jpg.gif"_s, true},
        {u"http://ads.test/clock.swf"_s, false},
        {u"http://ads.test/CLOCK.SWF"_s, false},
        {u"http://ads.test/about.jpg"_s, false},
        {u"http://ads.test/welcome-image.jpg"_s, false},
        {u"http://ads.test/stream"_s, false},
        {u"http://ads.test/zavnews-ad-tea.gif"_s, false},
        {u"http://ads.test/settings.ini"_s, false},
        {u"http://ads.test/defaultnews"_s, false},
        {u"http://ads.test/.."_s, false},
        {u"http://ads.test/."_s, false},
        {u"http://ads.test/.hidden.gif"_s, false},
        {u"http://ads.test/"_s, false},
        {u"http://ads.test/a\\..\\b.gif"_s, false},
        {u"http://ads.test/a\nb.gif"_s, false},
        {u"http://ads.test/"_s + QString(300, u'x') + u".gif"_s, false},
    };
    for (const auto& c : cases) {
        const DownloadRequest request = DownloadRequest::file(u"picture"_s, c.address, images);
        // A saved file goes straight into the images folder under the segment after the last
        // slash.
        if (c.saved)
            EXPECT_EQ(request.targetPath, images + c.address.sliced(c.address.lastIndexOf(u'/') + 1))
                << c.address.toStdString();
        else
            EXPECT_TRUE(request.targetPath.isEmpty()) << c.address.toStdString();
    }
}
