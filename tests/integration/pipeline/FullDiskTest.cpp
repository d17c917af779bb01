/*
 * Checks that a ticker starting online when no file can grow keeps scrolling the downloaded news,
 * loses nothing on disk and logs each write failure once. SetUp writes real INI settings and an
 * enciphered cache and records their bytes. The test builds a Platform whose settings are those
 * INI files, holds a file size limit of 0 while the ticker starts and settles, and collects
 * warnings through a Qt message handler. Afterwards it compares every file with its earlier bytes
 * and checks that no warning line repeats.
 */
#include "FileSizeLimit.h"
#include "OnlineTickerFixture.h"
#include "app/root/TickerWindow.h"
#include "app/strip/StripControls.h"
#include "net/EncipheredFile.h"
#include "platform/IniSettingsStore.h"
#include "ticker/TickerPanel.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

// A single "Cached" headline, so a first title starting with "World" can only come from the
// fetched feed.
QByteArray cachedFeed() {
    return "<rss><channel><title>t</title><item><title>Cached headline</title></item></channel></rss>";
}

// Every warning logged while it lives.
class WarningLog {
public:
    // Clears lines left by an earlier log, then installs the handler. The previous handler is kept
    // so the destructor can put it back. The lines are static because Qt calls a plain function
    // with no object.
    WarningLog() {
        s_lines.clear();
        m_previous = qInstallMessageHandler(&WarningLog::handle);
    }
    ~WarningLog() { qInstallMessageHandler(m_previous); }
    static const QStringList& lines() { return s_lines; }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        // Keeps warnings, critical and fatal messages; QtInfoMsg sorts above them in the enum, so
        // it is excluded by name. Each line is prefixed with its category.
        if (type >= QtWarningMsg && type != QtInfoMsg)
            s_lines << QLatin1String(context.category) + u": "_s + message;
    }
    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};

// A ticker that received news before starts online on a disk where no file can grow.
class FullDisk : public test::OnlineTickerFixture {
public:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OnlineTickerFixture::SetUp());
        service.serveConfig({service.root()});
        // Both servers point at the fixture service.
        site.secondaryServer = service.root();

        // The settings live in real files, which the test hands the ticker in place of the fake store.
        machineFile = data.filePath(u"settings.ini"_s);
        userFile = data.filePath(u"user/settings.ini"_s);
        {
            // The scope ends this store before the bytes are read below. The test later opens its
            // own store over the same files.
            IniSettingsStore before(machineFile, userFile, data.filePath(u"autostart.desktop"_s), QString());
            before.createKey(Hive::Machine, u"AppInstalled"_s);
            before.write(Hive::Machine, u"ConnectionEstablished"_s, QString());
            before.write(Hive::Machine, u"Title"_s, u"World News"_s);
            before.write(Hive::Machine, u"XMLNewsFile"_s, u"world"_s);
            before.write(Hive::User, u"Direction"_s, u"R to L"_s);
        }
        machineBefore = fileBytes(machineFile);
        userBefore = fileBytes(userFile);
        // Non-empty files make the byte comparisons at the end able to catch truncation.
        ASSERT_FALSE(machineBefore.isEmpty());
        ASSERT_FALSE(userBefore.isEmpty());

        cachePath = storeCachedNews(u"world"_s, cachedFeed());
        ASSERT_FALSE(cachePath.isEmpty());
        cacheBefore = fileBytes(cachePath);
    }

    QString machineFile;
    QString userFile;
    QByteArray machineBefore;
    QByteArray userBefore;
    QString cachePath;
    QByteArray cacheBefore;
};

} // namespace

TEST_F(FullDisk, theStripGoesOnWithTheOldCacheAndSettingsKeptAndEachFailureLoggedOnce) {
    IniSettingsStore settings(machineFile, userFile, data.filePath(u"autostart.desktop"_s), QString());
    Platform platform = fake.platform();
    // Copies every part of the fake platform except the settings.
    Platform withFiles{settings,        platform.folders, platform.prompter, platform.shell,   platform.connectivity,
                       platform.appBar, platform.sound,   platform.dialogs,  platform.rowStage};

    const WarningLog log;
    std::unique_ptr<TickerWindow> ticker;
    {
        // The limit holds only while `full` lives, which covers start-up and the wait until
        // completion with no worker left. The file checks run after the scope.
        const test::FileSizeLimit full(0);
        ASSERT_TRUE(full.set());
        ticker = start(withFiles);
        ASSERT_TRUE(waitFor(
            [&] {
                return ticker->state().displayState == u"SetupTicker_Completed"_s && ticker->threads().count() == 0;
            },
            15000))
            << ticker->state().displayState.toStdString();
    }
    const TickerState& s = ticker->state();

    // The strip runs with what arrived.
    EXPECT_EQ(s.statusKey, u"Running online From Server"_s);
    EXPECT_TRUE(ticker->strip().rowPanel->isVisibleTo(ticker.get()));
    EXPECT_TRUE(ticker->m_rowTimer.isActive());
    ASSERT_GT(s.news.newsCount, 0);
    EXPECT_TRUE(s.news.newsItems.first().title.startsWith(u"World"_s));
    // Nothing on disk was lost.
    EXPECT_EQ(fileBytes(cachePath), cacheBefore);
    // The cache still deciphers to the one-headline feed, so no partial write replaced it.
    EXPECT_EQ(EncipheredFile::read(crypt, cachePath), cachedFeed());
    EXPECT_EQ(fileBytes(machineFile), machineBefore);
    EXPECT_EQ(fileBytes(userFile), userBefore);
    EXPECT_EQ(settings.read(Hive::Machine, u"XMLNewsFile"_s), u"world"_s);

    // Each thing that cannot be written says so once, not once per attempt.
    QStringList seen;
    // Every line is printed and compared with those before it, so any repeat fails. The empty
    // check below also needs at least one failed write to have been logged.
    for (const QString& line : WarningLog::lines()) {
        std::printf("%s\n", qPrintable(line));
        EXPECT_FALSE(seen.contains(line)) << "logged twice: " << line.toStdString();
        seen << line;
    }
    EXPECT_FALSE(WarningLog::lines().isEmpty()) << "the failures are logged";
}
