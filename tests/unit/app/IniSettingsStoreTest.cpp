/*
 * These tests check that the settings store keeps a machine hive and a user hive as separate INI
 * files under a temporary folder, and that it writes a desktop autostart entry. Each test builds
 * its own Paths, so the files start empty or hold only what the test writes first. The tests cover
 * surviving a reopen, sharing a hive between stores and between processes, and keeping the
 * in-memory value when a save fails. They also check that an unreadable or hand-edited file is
 * never rewritten, and how the Exec= line escapes an executable path.
 */
#include "platform/IniSettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using zavnews::Hive;
using zavnews::IniSettingsStore;

namespace {

// Reads a whole file and returns an empty array when it cannot be opened, so a missing file
// compares like an empty one.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates the parent folders first because the hive paths nest below the temporary folder. The
// ASSERT only leaves this helper, not the calling test.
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
    // The lock wait can be shortened so that a test whose lock can never be taken fails fast
    // instead of waiting the default time.
    IniSettingsStore open(const QString& exe = u"/opt/zavnews/bin/zavnews"_s,
                          int lockWaitMs = IniSettingsStore::kDefaultLockWaitMs) const {
        return IniSettingsStore(machine(), user(), autostart(), exe, lockWaitMs);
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
    // Each key lives only in the hive it was written to: Title was written to the user hive, so
    // the machine hive has no value for it.
    EXPECT_TRUE(store.read(Hive::Machine, u"Title"_s).isEmpty());
    EXPECT_TRUE(store.keyExists(Hive::Machine, u"AppInstalled"_s));
    EXPECT_FALSE(store.keyExists(Hive::User, u"AppInstalled"_s));
    EXPECT_TRUE(QFile::exists(p.machine()));
    // The user file groups its keys under a [Settings] section.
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
    // A folder where the lock file would go makes every save fail, even for root.
    QDir().mkpath(p.machine() + u".lock"_s);
    // A 200 ms lock wait keeps the failing write from stalling the test.
    IniSettingsStore store = p.open(u"/opt/zavnews/bin/zavnews"_s, 200);
    EXPECT_FALSE(store.write(Hive::Machine, u"Server2"_s, u"http://new.test/"_s));
    // A write that fails still returns the new value from memory, while the file keeps its earlier
    // bytes.
    EXPECT_EQ(store.read(Hive::Machine, u"Server2"_s), u"http://new.test/"_s);
    EXPECT_EQ(store.read(Hive::Machine, u"Server1"_s), u"http://kept.test/"_s);
    EXPECT_EQ(contents(p.machine()), before);
    // The user's hive is unaffected.
    EXPECT_TRUE(store.write(Hive::User, u"Speed"_s, u"7"_s));
}

TEST(IniSettingsStore, aFailedWriteIsWrittenWithTheNextOneAndNeverBreaksTheHive) {
    Paths p;
    IniSettingsStore store = p.open();
    ASSERT_TRUE(store.write(Hive::Machine, u"Server1"_s, u"one"_s));
    // The file is replaced by something that cannot be read back or replaced for a moment.
    ASSERT_TRUE(QFile::remove(p.machine()));
    ASSERT_TRUE(QDir().mkpath(p.machine()));
    // While a folder stands where the machine file was, Server2 can be neither read back nor
    // saved. The value lives only in memory.
    EXPECT_FALSE(store.write(Hive::Machine, u"Server2"_s, u"two"_s));
    EXPECT_EQ(store.read(Hive::Machine, u"Server2"_s), u"two"_s);
    ASSERT_TRUE(QDir().rmdir(p.machine()));
    // Once the folder is gone, the next successful write also saves the pending Server2.
    EXPECT_TRUE(store.write(Hive::Machine, u"Server3"_s, u"three"_s));
    const IniSettingsStore again = p.open();
    EXPECT_EQ(again.read(Hive::Machine, u"Server2"_s), u"two"_s) << "the failed change went with the next write";
    EXPECT_EQ(again.read(Hive::Machine, u"Server3"_s), u"three"_s);
    // Server1 is gone because the file had been deleted before Server2 was written. The fresh
    // store sees no trace of it.
    EXPECT_TRUE(again.read(Hive::Machine, u"Server1"_s).isEmpty()) << "the file was gone when Server2 was written";
}

TEST(IniSettingsStore, twoStoresOnOneHiveSeeAndKeepEachOthersValues) {
    Paths p;
    IniSettingsStore a = p.open();
    IniSettingsStore b = p.open();
    for (int round = 0; round < 20; ++round) {
        const QString n = QString::number(round);
        ASSERT_TRUE(a.write(Hive::Machine, u"A"_s + n, n));
        // Store b reads a value that store a wrote a moment earlier. The hive is therefore shared
        // through the file, not through either store's memory.
        EXPECT_EQ(b.read(Hive::Machine, u"A"_s + n), n) << "a read sees the other's write at once";
        ASSERT_TRUE(b.write(Hive::Machine, u"B"_s + n, n));
        EXPECT_EQ(a.read(Hive::Machine, u"B"_s + n), n);
        ASSERT_TRUE(a.write(Hive::Machine, u"Shared"_s, u"a"_s + n));
        EXPECT_EQ(b.read(Hive::Machine, u"Shared"_s), u"a"_s + n);
    }
    b.deleteValue(Hive::Machine, u"A0"_s);
    EXPECT_TRUE(a.read(Hive::Machine, u"A0"_s).isEmpty());
    const IniSettingsStore fresh = p.open();
    // A0 was deleted above, so only rounds 1 to 19 are expected to hold their A value.
    for (int round = 0; round < 20; ++round) {
        const QString n = QString::number(round);
        EXPECT_EQ(fresh.read(Hive::Machine, u"B"_s + n), n);
        if (round > 0) {
            EXPECT_EQ(fresh.read(Hive::Machine, u"A"_s + n), n);
        }
    }
}

// The writer run in a child process by the test below; does nothing in a normal run.
TEST(IniSettingsStoreChild, writesItsValues) {
    // The argument is the machine file path, the key prefix and the write count, joined with '|'.
    // The user and desktop paths are derived from the machine path.
    const QByteArray childArgs = qgetenv("ZAVNEWS_INI_CHILD"); // machine file | prefix | count
    if (childArgs.isEmpty())
        GTEST_SKIP() << "runs only as the child of twoProcessesWritingInTurnsLoseNothing";
    const QList<QByteArray> parts = childArgs.split('|');
    ASSERT_EQ(parts.size(), 3);
    const QString machine = QString::fromLocal8Bit(parts[0]);
    IniSettingsStore store(machine, machine + u".user"_s, machine + u".desktop"_s, u"/x"_s);
    const QString prefix = QString::fromLatin1(parts[1]);
    // After each key, LastWriter is rewritten, so both processes keep saving the same file in turn
    // and collide on it.
    for (int i = 0; i < parts[2].toInt(); ++i) {
        ASSERT_TRUE(
            store.write(Hive::Machine, prefix + QString::number(i), prefix + u"-value-"_s + QString::number(i)));
        ASSERT_TRUE(store.write(Hive::Machine, u"LastWriter"_s, prefix));
    }
}

// The test binary starts two copies of itself. The gtest filter and the environment variable make
// each copy run only the child writer test above, with its own prefix and 120 writes.
TEST(IniSettingsStore, twoProcessesWritingInTurnsLoseNothing) {
    Paths p;
    constexpr int kWrites = 120;
    QList<QProcess*> children;
    for (const char* prefix : {"Alpha", "Beta"}) {
        auto* child = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"ZAVNEWS_INI_CHILD"_s,
                   p.machine() + u'|' + QLatin1String(prefix) + u'|' + QString::number(kWrites));
        child->setProcessEnvironment(env);
        child->setProcessChannelMode(QProcess::ForwardedChannels);
        child->start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=IniSettingsStoreChild.*"_s});
        children << child;
    }
    for (QProcess* child : children) {
        EXPECT_TRUE(child->waitForFinished(120000));
        EXPECT_EQ(child->exitCode(), 0);
        delete child;
    }
    const IniSettingsStore store = p.open();
    // All 240 keys must survive. That holds only if each save merges the other process's values
    // instead of writing over them.
    for (const QString& prefix : {u"Alpha"_s, u"Beta"_s})
        for (int i = 0; i < kWrites; ++i)
            EXPECT_EQ(store.read(Hive::Machine, prefix + QString::number(i)),
                      prefix + u"-value-"_s + QString::number(i));
    // Either child may have written last, so the test only requires that LastWriter holds some
    // value.
    EXPECT_FALSE(store.read(Hive::Machine, u"LastWriter"_s).isEmpty());
}

TEST(IniSettingsStore, anUnreadableHiveIsNeverRewritten) {
    Paths p;
    QDir().mkpath(p.user()); // a folder in place of the file cannot be read as settings
    IniSettingsStore store = p.open();
    // The write fails and the value is kept in memory, but the folder standing where the file
    // should be is left untouched.
    EXPECT_FALSE(store.write(Hive::User, u"Sound"_s, u"on"_s));
    EXPECT_EQ(store.read(Hive::User, u"Sound"_s), u"on"_s);
    EXPECT_TRUE(QFileInfo(p.user()).isDir());
}

// The Exec= value of each executable path, escaped first for the command line (quotes) and
// then as a string value (\\, \n, \r, \t): a line break must never start a key of its own.
TEST(IniSettingsStore, autostartEntryEscapesEveryCharacterTheFormatReserves) {
    // Each case gives an executable path and the exact Exec= line expected for it. Plain paths
    // stay unquoted, with '%' doubled. Paths holding reserved characters are quoted, and their
    // escapes show up doubled in the file.
    const struct {
        QString exe;
        QByteArray exec; // the Exec= line as written
    } cases[] = {
        {u"/opt/zavnews/bin/zavnews"_s, "Exec=/opt/zavnews/bin/zavnews"},
        {u"/opt/a\nHidden=true\n/zavnews"_s, "Exec=\"/opt/a\\nHidden=true\\n/zavnews\""},
        {u"/opt/a\rX-GNOME-Autostart-enabled=false/zavnews"_s,
         "Exec=\"/opt/a\\rX-GNOME-Autostart-enabled=false/zavnews\""},
        {u"/opt/tab\there/zavnews"_s, "Exec=\"/opt/tab\\there/zavnews\""},
        {u"/opt/back\\slash/zavnews"_s, "Exec=\"/opt/back\\\\\\\\slash/zavnews\""},
        {u"/opt/q\"u`o$te/zavnews"_s, "Exec=\"/opt/q\\\\\"u\\\\`o\\\\$te/zavnews\""},
        {u"/opt/100%/zavnews"_s, "Exec=/opt/100%%/zavnews"},
        {u"/opt/أخبار/zavnews"_s, "Exec=/opt/أخبار/zavnews"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exe.toStdString());
        Paths p;
        IniSettingsStore store = p.open(c.exe);
        store.setAutoStart();
        const QList<QByteArray> lines = contents(p.autostart()).split('\n');
        // Nine pieces after splitting at '\n' mean no escaped line break started a key of its own.
        // The Exec= line is the fifth piece and the autostart flag the eighth.
        ASSERT_EQ(lines.size(), 9) << "one line per key and nothing more";
        EXPECT_EQ(lines[4], c.exec);
        EXPECT_EQ(lines[7], "X-GNOME-Autostart-enabled=true"_ba);
    }
}

TEST(IniSettingsStore, anExecutablePathTheFormatCannotHoldWritesNoAutostartEntry) {
    // NUL, bell and DEL cannot be written in the entry at all, so setAutoStart writes no file for
    // such a path.
    for (const QString& exe : {QString(u"/opt/nul\0/zavnews"_s), u"/opt/bell\a/zavnews"_s, u"/opt/del\x7f/zavnews"_s}) {
        SCOPED_TRACE(exe.toStdString());
        Paths p;
        IniSettingsStore store = p.open(exe);
        store.setAutoStart();
        EXPECT_FALSE(QFile::exists(p.autostart()));
    }
}

namespace {
// Collects warnings only. The handler is installed just around opening the store, so only messages
// from loading the file land here.
QStringList g_warnings;
void captureWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtWarningMsg)
        g_warnings << message;
}
} // namespace

// A section header without its ']' costs the values under it, not the whole file; the broken line
// is logged and the file is left as the user wrote it.
TEST(IniSettingsStore, aSectionHeaderLeftOpenCostsOnlyItsOwnValues) {
    struct Case {
        const char* name;
        QByteArray file;
        QString speed;     // "" when skipped
        QString direction; // "" when skipped
        const char* brokenLine;
    };
    const Case cases[] = {
        {"open header after the settings", "[Settings]\nSpeed=7\n[Colours\nDirection=L to R\n", u"7"_s, QString(),
         "line 3"},
        {"open header before them", "[Settings\r\nSpeed=7\r\n[Settings]\r\nDirection=L to R\r\n", QString(),
         u"L to R"_s, "line 1"},
    };
    for (const Case& c : cases) {
        Paths p;
        writeFile(p.user(), c.file);
        g_warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(captureWarning);
        IniSettingsStore store = p.open();
        qInstallMessageHandler(previous);
        EXPECT_EQ(store.read(Hive::User, u"Speed"_s), c.speed) << c.name;
        EXPECT_EQ(store.read(Hive::User, u"Direction"_s), c.direction) << c.name;
        // Exactly one warning names the broken line's number.
        EXPECT_TRUE(g_warnings.filter(QLatin1String(c.brokenLine)).size() == 1)
            << c.name << ": " << g_warnings.join(u'|').toStdString();
        // A change is kept in memory; the hand-edited file is not rewritten.
        store.write(Hive::User, u"Sound"_s, u"off"_s);
        EXPECT_EQ(store.read(Hive::User, u"Sound"_s), u"off"_s) << c.name;
        EXPECT_EQ(contents(p.user()), c.file) << c.name;
    }
}

TEST(IniSettingsStore, autostartEntryQuotesTheExecutablePath) {
    Paths p;
    // The space forces quotes, and the '$' is escaped inside them.
    IniSettingsStore store = p.open(u"/opt/my apps/zav$news/zavnews"_s);
    store.setAutoStart();
    const QByteArray entry = contents(p.autostart());
    EXPECT_TRUE(entry.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(entry.contains("Exec=\"/opt/my apps/zav\\\\$news/zavnews\"\n")) << entry.constData();
    // clearAutoStart removes the entry file.
    store.clearAutoStart();
    EXPECT_FALSE(QFile::exists(p.autostart()));

    IniSettingsStore plain = p.open();
    plain.setAutoStart();
    EXPECT_TRUE(contents(p.autostart()).contains("Exec=/opt/zavnews/bin/zavnews\n"));
}
