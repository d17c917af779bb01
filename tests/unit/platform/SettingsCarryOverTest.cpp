/*
 * Checks SettingsCarryOver. fromPreviousMachineFolder copies an old settings.ini into the machine
 * hive, keeping values already there, dropping the folder setting and paths into the old folder,
 * and moving proxy credentials to the user hive. A later call takes nothing, even from a changed
 * old file. A link in the old file's place, an empty path and a missing folder yield nothing.
 * moveProxyCredentials empties the machine hive's credentials, and the user's own values win.
 */
#include "platform/SettingsCarryOver.h"
#include "platform/IniSettingsStore.h"
#include "platform/SafeFile.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

class SettingsCarryOverTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir().mkpath(oldDir()));
    }
    QString oldDir() const { return m_dir.filePath(u"var/lib/zavnews"_s); }
    QString oldFile() const { return oldDir() + u"/settings.ini"_s; }
    // Each call opens a new store on the same three files, so a reopened store reads back what was
    // saved.
    IniSettingsStore open() const {
        return IniSettingsStore(m_dir.filePath(u"data/zavnews/settings.ini"_s),
                                m_dir.filePath(u"config/zavnews/settings.ini"_s),
                                m_dir.filePath(u"config/autostart/BCBZavnews.desktop"_s), u"/usr/bin/zavnews"_s);
    }
    // The old file is written through SafeFile, so it is a plain file owned by the test user.
    void writeOld(const QByteArray& text) { ASSERT_TRUE(SafeFile::write(oldFile(), text).isEmpty()); }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(SettingsCarryOverTest, theOldSharedHiveIsCarriedOverOnceWithoutItsFolderAndWithCredentialsPerUser) {
    writeOld("[Settings]\n"
             "Server1=http://old.test/\n"
             "UseProxy=yes\n"
             "ProxyServerName=gate.lan\n"
             "ProxyUsername=ann\n"
             "ProxyPassword=secret\n"
             "GlobalDirectory=" +
             QFile::encodeName(oldDir()) +
             "\n"
             "ZavnewsLogo=" +
             QFile::encodeName(oldDir()) +
             "/Quarra News/data/images/logo.gif\n"
             "Categories=\"Local, Business\"\n"
             "AppInstalled\\Exists=1\n");
    {
        // The block ends this store before a fresh one reads the files back.
        IniSettingsStore settings = open();
        settings.write(Hive::Machine, u"Server1"_s, u"http://new.test/"_s);
        SettingsCarryOver::fromPreviousMachineFolder(settings, oldDir());
    }
    IniSettingsStore settings = open();
    EXPECT_EQ(settings.read(Hive::Machine, u"Server1"_s), u"http://new.test/"_s) << "a newer value stays";
    EXPECT_EQ(settings.read(Hive::Machine, u"UseProxy"_s), u"yes"_s);
    EXPECT_EQ(settings.read(Hive::Machine, u"ProxyServerName"_s), u"gate.lan"_s);
    // The quoted INI value comes back without its quotes.
    EXPECT_EQ(settings.read(Hive::Machine, u"Categories"_s), u"Local, Business"_s);
    EXPECT_TRUE(settings.keyExists(Hive::Machine, u"AppInstalled"_s));
    EXPECT_TRUE(settings.read(Hive::Machine, u"GlobalDirectory"_s).isEmpty()) << "the old folder is not used";
    EXPECT_TRUE(settings.read(Hive::Machine, u"ZavnewsLogo"_s).isEmpty()) << "nor are paths into it";
    EXPECT_TRUE(settings.read(Hive::Machine, u"ProxyUsername"_s).isEmpty());
    EXPECT_TRUE(settings.read(Hive::Machine, u"ProxyPassword"_s).isEmpty());
    EXPECT_EQ(settings.read(Hive::User, u"ProxyUsername"_s), u"ann"_s);
    EXPECT_EQ(settings.read(Hive::User, u"ProxyPassword"_s), u"secret"_s);

    // Once: a later change of the old file (another user's old ticker still runs) is not taken.
    writeOld("[Settings]\nUseProxy=no\nBgColorVersion=9\n");
    // With UseProxy gone, a carry-over that ran again would bring back "no"; it must stay absent.
    settings.deleteValue(Hive::Machine, u"UseProxy"_s);
    SettingsCarryOver::fromPreviousMachineFolder(settings, oldDir());
    EXPECT_TRUE(settings.read(Hive::Machine, u"UseProxy"_s).isEmpty());
    EXPECT_TRUE(settings.read(Hive::Machine, u"BgColorVersion"_s).isEmpty());
    // sizeof counts the literal's terminating zero, hence the minus one; an unchanged size shows
    // the old file was left as written.
    EXPECT_EQ(QFile(oldFile()).size(), qint64(sizeof("[Settings]\nUseProxy=no\nBgColorVersion=9\n") - 1))
        << "the old file is read, never written";
}

TEST_F(SettingsCarryOverTest, anOldHiveThatIsALinkOrNoneIsNotRead) {
    const QString elsewhere = m_dir.filePath(u"elsewhere.ini"_s);
    ASSERT_TRUE(SafeFile::write(elsewhere, "[Settings]\nServer1=http://planted.test/\n"_ba).isEmpty());
    // The old settings.ini is a link to a file the test wrote.
    ASSERT_EQ(::symlink(QFile::encodeName(elsewhere).constData(), QFile::encodeName(oldFile()).constData()), 0);
    IniSettingsStore settings = open();
    SettingsCarryOver::fromPreviousMachineFolder(settings, oldDir());
    EXPECT_TRUE(settings.read(Hive::Machine, u"Server1"_s).isEmpty());
    // An empty path and a missing folder carry nothing over.
    SettingsCarryOver::fromPreviousMachineFolder(settings, QString());
    SettingsCarryOver::fromPreviousMachineFolder(settings, m_dir.filePath(u"missing"_s));
    EXPECT_TRUE(settings.read(Hive::Machine, u"Server1"_s).isEmpty());
}

TEST_F(SettingsCarryOverTest, proxyCredentialsLeaveTheMachineHiveForTheUsersOwn) {
    IniSettingsStore settings = open();
    settings.write(Hive::Machine, u"ProxyUsername"_s, u"ann"_s);
    settings.write(Hive::Machine, u"ProxyPassword"_s, u"secret"_s);
    // The user already has a password of their own before the move.
    settings.write(Hive::User, u"ProxyPassword"_s, u"mine"_s);
    SettingsCarryOver::moveProxyCredentials(settings);
    EXPECT_EQ(settings.read(Hive::User, u"ProxyUsername"_s), u"ann"_s);
    // The username, which the user hive lacked, arrives from the machine hive.
    EXPECT_EQ(settings.read(Hive::User, u"ProxyPassword"_s), u"mine"_s) << "the user's own value wins";
    EXPECT_TRUE(settings.read(Hive::Machine, u"ProxyUsername"_s).isEmpty());
    EXPECT_TRUE(settings.read(Hive::Machine, u"ProxyPassword"_s).isEmpty());
}
