// Another user who can write into the ticker's folders plants links where the ticker writes. Every
// write path must leave the file a link points at untouched, and a dangling link must never make a
// file appear where it points.
#include "DownloadTestSupport.h"
#include "FixtureServer.h"

#include "BuildConfig.h"
#include "app/root/ShippedData.h"
#include "core/DataDirectories.h"
#include "net/EncipheredFile.h"
#include "net/OneCrypt.h"
#include "platform/IniSettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace zavnews;
using namespace zavnews::test;

namespace {

constexpr uid_t kSomeoneElse = 65534; // nobody

// A file that cannot be opened reads as "<missing>", so a deleted victim also fails the
// comparison.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& bytes) {
    // Creates the parent folders first; the ASSERT returns early from this void helper.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A link to the victim's file, a link to a path that does not exist yet, and a link to the
// victim's file owned by kSomeoneElse.
enum class Plant { LinkToVictim, DanglingLink, SomeoneElsesLink };

const char* nameOf(Plant plant) {
    switch (plant) {
    case Plant::LinkToVictim: return "link to the victim's file";
    case Plant::DanglingLink: return "dangling link";
    case Plant::SomeoneElsesLink: return "another user's link";
    }
    // Reached only for a value outside the enum.
    return "";
}

// Two folders: the victim's own (a file worth protecting, and a spot where nothing may appear) and
// the ticker's data tree, in which the links are planted.
class PlantedLinks : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_victim.isValid() && m_ticker.isValid());
        // The fixture server demands basic auth with the build's credentials, so the download row
        // must send them.
        m_server.requireBasicAuth(build::kAuthUser, build::kAuthPassword);
        m_server.serve(u"/welcome.jpg"_s, "JFIF-from-the-server"_ba);
        ASSERT_TRUE(m_server.start());
        m_dirs = DataDirectories::fromGlobal(m_ticker.path());
        // Creates the data tree in which the rows' links are planted.
        m_dirs.create();
    }

    QString victimFile() const { return m_victim.filePath(u"victim.txt"_s); }
    QString nowhere() const { return m_victim.filePath(u"planted-here"_s); }

    // Plants a link at path; false (and the case is skipped) when it cannot be made.
    bool plant(Plant how, const QString& path) {
        // Every plant restores the victim's words and removes "nowhere", so each case starts
        // fresh. It also clears whatever the previous write left at path.
        writeFile(victimFile(), "the victim's own words");
        QFile::remove(nowhere());
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile::remove(path);
        // Only the dangling kind points at "nowhere"; both other kinds point at the victim's file.
        const QString target = how == Plant::DanglingLink ? nowhere() : victimFile();
        if (::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) != 0)
            return false;
        if (how == Plant::SomeoneElsesLink)
            return ::geteuid() == 0 && ::lchown(QFile::encodeName(path).constData(), kSomeoneElse, kSomeoneElse) == 0;
        return true;
    }

    void expectUntouched(Plant how, const char* row) {
        EXPECT_EQ(readFile(victimFile()), "the victim's own words"_ba) << row << ", " << nameOf(how);
        EXPECT_FALSE(QFileInfo::exists(nowhere())) << row << ", " << nameOf(how);
    }

    QTemporaryDir m_victim;
    QTemporaryDir m_ticker;
    FixtureServer m_server;
    DataDirectories m_dirs;
};

TEST_F(PlantedLinks, noWritePathFollowsALink) {
    const OneCrypt crypt;
    const QString machineHive = m_ticker.filePath(u"settings.ini"_s);
    const QString userHive = m_ticker.filePath(u"config/zavnews/settings.ini"_s);
    const QString autostart = m_ticker.filePath(u"config/autostart/BCBZavnews.desktop"_s);
    // A fresh store for each row, built after the link is in place.
    const auto store = [&] { return IniSettingsStore(machineHive, userHive, autostart, u"/usr/bin/zavnews"_s); };
    const QString share = m_ticker.filePath(u"share"_s);
    // The shipped file that placeMissing is expected to bring to images/clock.swf, where the row
    // plants its link.
    writeFile(share + u"/images/clock.swf"_s, "FWS-shipped");
    // Plain source text for the rows that encipher a file.
    writeFile(m_ticker.filePath(u"plain.xml"_s), "<rss/>");

    const struct {
        const char* name;
        QString plantedAt;
        std::function<void()> write;
    } rows[] = {
        {"download", m_dirs.images + u"welcome-image.jpg"_s,
         [&] {
             auto rec =
                 startDownload(m_server.url(u"/welcome.jpg"_s), u"file"_s, m_dirs.images + u"welcome-image.jpg"_s);
             ASSERT_TRUE(rec->waitForEnd());
         }},
        {"cache write", m_dirs.newsCache + u"en-world"_s,
         [&] { EncipheredFile::store(crypt, "<rss/>"_ba, m_dirs.newsCache + u"en-world"_s); }},
        {"cache read", m_dirs.newsCache + u"en-sport.xml"_s,
         [&] {
             // The row stores and reads en-sport while the link sits at en-sport.xml. The read
             // must still return the plain text, and nothing may go through the link.
             const QString path = m_dirs.newsCache + u"en-sport"_s;
             QFile::remove(path);
             crypt.EncryptFileA(OneCrypt::builtInKey(), m_ticker.filePath(u"plain.xml"_s), path);
             EXPECT_EQ(EncipheredFile::read(crypt, path), std::optional<QByteArray>("<rss/>"_ba));
         }},
        {"enciphering tool", m_dirs.demo + u"demonews"_s,
         [&] {
             // The tool may refuse the planted path by throwing; only the victim's file and
             // "nowhere" are checked afterwards.
             try {
                 crypt.EncryptFileA(OneCrypt::builtInKey(), m_ticker.filePath(u"plain.xml"_s),
                                    m_dirs.demo + u"demonews"_s);
             } catch (const CryptError&) {
             }
         }},
        {"machine hive", machineHive, [&] { store().write(Hive::Machine, u"Server1"_s, u"http://a.test/"_s); }},
        {"user hive", userHive, [&] { store().write(Hive::User, u"Speed"_s, u"3"_s); }},
        {"autostart entry", autostart, [&] { store().setAutoStart(); }},
        {"shipped data", m_dirs.images + u"clock.swf"_s, [&] { ShippedData::placeMissing(share, m_dirs); }},
    };
    for (const auto& row : rows) {
        // Every write path meets all three kinds of plant in turn.
        for (const Plant how : {Plant::LinkToVictim, Plant::DanglingLink, Plant::SomeoneElsesLink}) {
            if (!plant(how, row.plantedAt))
                continue; // another user's link needs root to make
            row.write();
            // The victim's file must keep its words, and nothing may appear at "nowhere".
            expectUntouched(how, row.name);
        }
    }
}

} // namespace
