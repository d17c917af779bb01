#include "platform/IniSettingsStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using zavnews::Hive;
using zavnews::IniSettingsStore;

namespace {

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

struct Paths {
    QTemporaryDir dir;
    QString machine() const { return dir.path() + u"/machine/settings.ini"_s; }
    QString user() const { return dir.path() + u"/config/zavnews/settings.ini"_s; }
    QString autostart() const { return dir.path() + u"/config/autostart/BCBZavnews.desktop"_s; }
    IniSettingsStore open(const QString& exe = u"/opt/zavnews/bin/zavnews"_s) const {
        return IniSettingsStore(machine(), user(), autostart(), exe);
    }
};

} // namespace

TEST(IniSettingsStore, valuesSurviveAReopenInTheirOwnHive) {
    Paths p;
    {
        IniSettingsStore store = p.open();
        EXPECT_TRUE(store.write(Hive::Machine, u"Server1"_s, u"http://a.test/x,y"_s));
        EXPECT_TRUE(store.write(Hive::User, u"Title"_s, u"أخبار عاجلة"_s));
        EXPECT_TRUE(store.write(Hive::User, u"Direction"_s, u"L to R"_s));
        store.createKey(Hive::Machine, u"AppInstalled"_s);
    }
    IniSettingsStore store = p.open();
    EXPECT_EQ(store.read(Hive::Machine, u"Server1"_s), u"http://a.test/x,y"_s);
    EXPECT_EQ(store.read(Hive::User, u"Title"_s), u"أخبار عاجلة"_s);
    EXPECT_EQ(store.read(Hive::User, u"Direction"_s), u"L to R"_s);
    EXPECT_TRUE(store.read(Hive::Machine, u"Title"_s).isEmpty());
    EXPECT_TRUE(store.keyExists(Hive::Machine, u"AppInstalled"_s));
    EXPECT_FALSE(store.keyExists(Hive::User, u"AppInstalled"_s));
    EXPECT_TRUE(QFile::exists(p.machine()));
    EXPECT_TRUE(contents(p.user()).contains("[Settings]"));

    store.deleteValue(Hive::User, u"Direction"_s);
    EXPECT_TRUE(p.open().read(Hive::User, u"Direction"_s).isEmpty());
}

TEST(IniSettingsStore, aHandEditedListReadsAsItsText) {
    Paths p;
    writeFile(p.user(), "[Settings]\nCategories=World, Sport\nFontName=DejaVu Sans\n");
    IniSettingsStore store = p.open();
    EXPECT_EQ(store.read(Hive::User, u"Categories"_s), u"World, Sport"_s);
    EXPECT_EQ(store.read(Hive::User, u"FontName"_s), u"DejaVu Sans"_s);
}

TEST(IniSettingsStore, aFailedWriteKeepsTheOldFileAndTheNewValueInMemory) {
    Paths p;
    writeFile(p.machine(), "[Settings]\nServer1=http://kept.test/\n");
    const QByteArray before = contents(p.machine());
    // A folder where the temporary file would go makes every save fail, even for root.
    QDir().mkpath(p.machine() + u".new"_s);
    IniSettingsStore store = p.open();
    EXPECT_FALSE(store.write(Hive::Machine, u"Server2"_s, u"http://new.test/"_s));
    EXPECT_EQ(store.read(Hive::Machine, u"Server2"_s), u"http://new.test/"_s);
    EXPECT_EQ(store.read(Hive::Machine, u"Server1"_s), u"http://kept.test/"_s);
    EXPECT_EQ(contents(p.machine()), before);
    // The user's hive is unaffected.
    EXPECT_TRUE(store.write(Hive::User, u"Speed"_s, u"7"_s));
}

TEST(IniSettingsStore, anUnreadableHiveIsNeverRewritten) {
    Paths p;
    QDir().mkpath(p.user()); // a folder in place of the file cannot be read as settings
    IniSettingsStore store = p.open();
    EXPECT_FALSE(store.write(Hive::User, u"Sound"_s, u"on"_s));
    EXPECT_EQ(store.read(Hive::User, u"Sound"_s), u"on"_s);
    EXPECT_TRUE(QFileInfo(p.user()).isDir());
}

TEST(IniSettingsStore, autostartEntryQuotesTheExecutablePath) {
    Paths p;
    IniSettingsStore store = p.open(u"/opt/my apps/zav$news/zavnews"_s);
    store.setAutoStart();
    const QByteArray entry = contents(p.autostart());
    EXPECT_TRUE(entry.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(entry.contains("Exec=\"/opt/my apps/zav\\\\$news/zavnews\"\n")) << entry.constData();
    store.clearAutoStart();
    EXPECT_FALSE(QFile::exists(p.autostart()));

    IniSettingsStore plain = p.open();
    plain.setAutoStart();
    EXPECT_TRUE(contents(p.autostart()).contains("Exec=/opt/zavnews/bin/zavnews\n"));
}
