/*
 * Checks how AssetRefresher decides whether to reuse a local copy of a sound or picture, fetch it
 * again, or record a failed download. The fixture builds it on a temporary data root, an in-memory
 * TickerState and settings, and a fake download starter that only records the requests it gets. A
 * test first calls announce to give the version the server offers for a settings key. It then
 * calls refresh or refreshWelcomeOrAbout, which compares that version and the file in the images
 * folder. arrived finishes the cycle with an ended DownloadThread, and the tests read the recorded
 * requests, the state's paths and settings.machine.
 */
#include "app/chains/AssetRefresher.h"
#include "FakeDownloadStarter.h"
#include "FakeSettingsStore.h"
#include "core/DataDirectories.h"
#include "core/TickerState.h"
#include "net/DownloadThread.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

// The refresher on its own: settings, state and folders in memory, downloads recorded.
class Assets : public testing::Test {
public:
    // The temporary root must exist before the folders are derived from it, and create makes them
    // so that placeImage and the refresher can write into images. The status starts online because
    // refresh starts no download while offline, as the last case of the first test shows.
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        dirs = DataDirectories::fromGlobal(home.path());
        dirs.create();
        state.connectionStatus = u"Connection"_s;
    }

    // Only the presence of the file matters to the refresher, so a single byte is enough.
    void placeImage(const QString& name) {
        QFile f(dirs.images + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // A worker that ended as asked; an unstarted one counts as a success.
    static std::unique_ptr<DownloadThread> ended(const QString& kind, const QString& name, bool ok) {
        auto worker = std::make_unique<DownloadThread>(u"UA"_s, u"no"_s, u"file"_s, kind, name, u"no"_s, QString(),
                                                       u"http://127.0.0.1:9/"_s + name);
        // A failure is produced by actually running the worker against the address, so the test
        // relies on that run ending unsuccessfully.
        if (!ok) {
            // wait makes the thread finish before arrived looks at its outcome, so arrived sees a
            // completed download rather than one still running.
            worker->start();
            worker->wait();
        }
        return worker;
    }

    // assets is declared last because it is built from the members above it, and members are
    // constructed in declaration order.
    QTemporaryDir home;
    DataDirectories dirs;
    TickerState state;
    test::FakeSettingsStore settings;
    test::FakeDownloadStarter downloads;
    AssetRefresher assets{state, settings, dirs, downloads};
};

} // namespace

// Each case sets whether the file exists, the stored version and the connection, then expects a
// fetch or not and a resulting path. For example, stored s0 against announced s1 starts one
// download, and the path stays "unset" because it is only written on arrival.
TEST_F(Assets, aCopyIsUsedOnlyWhenPresentAndOfTheAnnouncedVersion) {
    const struct {
        const char* name;
        bool present;
        QString stored;
        bool online;
        bool fetched;
        QString path; // the start-up sound path afterwards
    } cases[] = {
        {"present, same version", true, u"s1"_s, true, false, u"$local"_s},
        {"present, new version", true, u"s0"_s, true, true, u"unset"_s},
        {"missing", false, u"s1"_s, true, true, u"unset"_s},
        {"missing while offline", false, u"s1"_s, false, false, u"unset"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's file so that each case starts from its own present flag.
        QFile::remove(dirs.images + u"hello.wav"_s);
        if (c.present)
            placeImage(u"hello.wav"_s);
        settings.machine.insert(u"SoundVersion"_s, c.stored);
        state.connectionStatus = c.online ? u"Connection"_s : u"NoConnection"_s;
        // The "unset" marker shows whether refresh wrote the path, which happens only when the
        // local copy is reused.
        state.startupSoundPath = u"unset"_s;
        downloads.started.clear();
        // announce must come first, because its s1 is the version that refresh compares with the
        // stored one.
        assets.announce(u"SoundVersion"_s, u"s1"_s);
        assets.refresh(u"startsound"_s, u"http://127.0.0.1:9/sounds/hello.wav"_s, u"SoundVersion"_s);
        ASSERT_EQ(downloads.started.size(), c.fetched ? 1 : 0);
        if (c.fetched) {
            EXPECT_EQ(downloads.started[0].kind, u"startsound"_s);
            EXPECT_EQ(downloads.started[0].targetPath, dirs.images + u"hello.wav"_s);
        }
        // The "$local" marker in the table stands for the images path, which is known only once
        // the temporary folder exists.
        EXPECT_EQ(state.startupSoundPath, c.path == u"$local"_s ? dirs.images + u"hello.wav"_s : c.path);
    }
}

// An address of "no" sets the closing sound path to "no", while an empty address leaves the
// background path empty, and neither starts a download.
TEST_F(Assets, noAddressMeansNoFileAndAFolderAddressIsNeverACopy) {
    assets.refresh(u"closesound"_s, u"no"_s, u"SoundVersion"_s);
    assets.refresh(u"bg"_s, QString(), u"BgColorVersion"_s);
    EXPECT_EQ(state.closingSoundPath, u"no"_s);
    EXPECT_TRUE(state.configBackgroundPath.isEmpty());
    EXPECT_TRUE(downloads.started.isEmpty());

    // The images folder exists, but an address without a file name does not name a copy of it.
    assets.announce(u"LogoVersion"_s, u"l1"_s);
    // The address ends in a slash and so names no file, so no local copy can match it even though
    // the images folder exists, and a download is started.
    assets.refresh(u"logo"_s, u"http://127.0.0.1:9/pictures/"_s, u"LogoVersion"_s);
    EXPECT_EQ(downloads.started.size(), 1);
}

// A key with no stored value takes the first announced version at once. A different later
// announcement is stored only after a successful download of that kind.
TEST_F(Assets, theFirstAnnouncementIsStoredAtOnceAndLaterOnesAfterTheirDownload) {
    assets.announce(u"FrameImgVersion"_s, u"f1"_s);
    EXPECT_EQ(settings.machine.value(u"FrameImgVersion"_s), u"f1"_s);
    assets.announce(u"FrameImgVersion"_s, u"f2"_s);
    EXPECT_EQ(settings.machine.value(u"FrameImgVersion"_s), u"f1"_s);

    // Worked through: f1 is stored and f2 is announced. The failed frames download leaves f1 in
    // place, so the next refresh still sees a newer version and fetches again. Only the successful
    // download writes f2, and arrived returns true for both because frames is an asset kind.
    EXPECT_TRUE(assets.arrived(*ended(u"frames"_s, u"frames.gif"_s, false)));
    EXPECT_EQ(settings.machine.value(u"FrameImgVersion"_s), u"f1"_s) << "a failed download is fetched again";
    EXPECT_TRUE(assets.arrived(*ended(u"frames"_s, u"frames.gif"_s, true)));
    EXPECT_EQ(settings.machine.value(u"FrameImgVersion"_s), u"f2"_s);
}

// Each case names a download kind, the TickerState member it writes (through a pointer to member),
// and the value that member takes after a failure: empty for bg and "no" for the rest.
TEST_F(Assets, aFailedDownloadLeavesNoPathToAMissingFile) {
    const struct {
        QString kind;
        QString TickerState::*path;
        QString failedPath;
    } cases[] = {
        {u"bg"_s, &TickerState::configBackgroundPath, QString()},
        {u"alertsound"_s, &TickerState::alertSoundPath, u"no"_s},
        {u"logo"_s, &TickerState::logoPath, u"no"_s},
        {u"flashsound"_s, &TickerState::flashSoundPath, u"no"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind.toStdString());
        // A failure comes first and must not leave a path to the missing a.bin. The success that
        // follows sets the images path plus the item name.
        EXPECT_TRUE(assets.arrived(*ended(c.kind, u"a.bin"_s, false)));
        EXPECT_EQ(state.*c.path, c.failedPath);
        EXPECT_TRUE(assets.arrived(*ended(c.kind, u"a.bin"_s, true)));
        EXPECT_EQ(state.*c.path, dirs.images + u"a.bin"_s);
    }
    // A kind the refresher does not handle makes arrived return false.
    EXPECT_FALSE(assets.arrived(*ended(u"news"_s, u"stream"_s, true))) << "not an asset";
}

// The built-in version "1" is passed to refreshWelcomeOrAbout. A present picture is kept when the
// announced version equals either the built-in one (case 1: announced 1, stored 0) or the stored
// one (case 2: 3 and 3). A newer version (4 against 3) or a missing file starts a download.
TEST_F(Assets, welcomeAndAboutPicturesFollowTheBuiltInVersionAndTheirFixedNames) {
    const struct {
        const char* name;
        QString announced;
        QString stored;
        bool present;
        bool fetched;
    } cases[] = {
        {"built-in version, present", u"1"_s, u"0"_s, true, false},
        {"stored version, present", u"3"_s, u"3"_s, true, false},
        {"new version", u"4"_s, u"3"_s, true, true},
        {"missing", u"1"_s, u"1"_s, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(dirs.images + u"welcome.jpg"_s);
        if (c.present)
            placeImage(u"welcome.jpg"_s);
        settings.machine.insert(u"WelcomeImageVersion"_s, c.stored);
        downloads.started.clear();
        assets.announce(u"WelcomeImageVersion"_s, c.announced, false);
        // The address's file name differs from the fixed name welcome.jpg, and the checks below
        // expect the fixed name as both the item name and the target.
        assets.refreshWelcomeOrAbout(u"welcome"_s, u"http://127.0.0.1:9/pictures/w-2026.jpg"_s,
                                     u"WelcomeImageVersion"_s, u"1"_s, u"welcome.jpg"_s);
        ASSERT_EQ(downloads.started.size(), c.fetched ? 1 : 0);
        if (c.fetched) {
            EXPECT_EQ(downloads.started[0].itemName, u"welcome.jpg"_s);
            EXPECT_EQ(downloads.started[0].targetPath, dirs.images + u"welcome.jpg"_s);
        }
    }
}
