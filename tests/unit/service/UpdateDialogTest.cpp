// The update dialog and its installer download against the loopback fixture server, and the
// update check around it.
#include "windows/UpdateDialog.h"
#include "BuildConfig.h"
#include "FakePrompter.h"
#include "FakeSettingsStore.h"
#include "FakeShell.h"
#include "FileSizeLimit.h"
#include "FixtureServer.h"
#include "lang/Labels.h"
#include "service/UpdateCheck.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <array>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zavnews {
namespace {

// The fixture server needs the build's basic-auth credentials, and each dialog is built to send
// them only to that server.
class UpdateDialogTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_labels.loadDefaults(m_settings, u"http://zavnews.example/"_s);
        m_server.requireBasicAuth(build::kAuthUser, build::kAuthPassword);
        ASSERT_TRUE(m_server.start());
    }

    // The fields are, in order: the version, the update type, a notes address, the installer
    // address on the fixture server, the release date and an optional SHA-256. The major flag sets
    // both the type text and the dialog's own argument.
    std::unique_ptr<UpdateDialog> dialog(const QString& exePath, bool major = false, const QString& sha256 = {}) {
        const UpdatesSection updates{u"quarranews-final-1.1"_s,
                                     major ? u"major"_s : u"minor"_s,
                                     u"http://127.0.0.1:1/notes.html"_s,
                                     m_server.url(exePath),
                                     u"01-02-2026"_s,
                                     sha256};
        InstallerRequest request;
        request.userAgent = u"zavnews test"_s;
        request.useProxy = u"no"_s;
        request.settings.readTimeoutMs = 15000;
        // The credentials are scoped to the fixture server's base address, so they would only be
        // sent there.
        request.settings.credentials = CredentialScope::of(std::array{m_server.baseUrl()}); // the service's own server
        return std::make_unique<UpdateDialog>(
            updates, major, UpdateDialogContext{m_settings, m_shell, m_prompter, m_labels, installDir(), request});
    }
    // The install folder is inside the temporary folder and is not created here; the tests expect
    // the dialog to create it.
    QString installDir() const { return m_dir.filePath(u"cache/zavnews/install/"_s); }
    // The name the ticker gives every .deb it downloads, whatever the server called it.
    QString installedDeb() const { return installDir() + u"zavnews-update.deb"_s; }
    // Creates any missing parent folders first, so files can be planted before the dialog has made
    // the install folder.
    void plant(const QString& path, const QByteArray& content) const {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    static QFile::Permissions mode(const QString& path) { return QFileInfo(path).permissions(); }

    // Clicks Download Updates and waits for the download to end.
    bool download(UpdateDialog& d) {
        // The spy is attached before the click, because a refused download may emit downloadEnded
        // before the click returns. The count is checked before waiting so that such an early
        // signal is not missed.
        QSignalSpy ended(&d, &UpdateDialog::downloadEnded);
        d.onDownloadUpdatesClicked();
        return ended.count() > 0 || ended.wait(10000);
    }

    QTemporaryDir m_dir;
    test::FakeSettingsStore m_settings;
    test::FakeShell m_shell;
    test::FakePrompter m_prompter;
    test::FixtureServer m_server;
    Labels m_labels;
};

TEST_F(UpdateDialogTest, FieldsAndSizes) {
    auto d = dialog(u"/dl/zavnews_1.1.deb"_s, true);
    // The dialog has a fixed size; the height grows to 325 once a download has finished.
    EXPECT_EQ(d->size(), QSize(322, 279));
    // Only the part of the version after the product name is shown; the current version and date
    // come from the build.
    EXPECT_EQ(d->currentVersionValue->text(), u"-final-1.0"_s);
    EXPECT_EQ(d->releaseDateValue->text(), u"24-06-2009"_s);
    EXPECT_EQ(d->newVersionValue->text(), u"-final-1.1"_s);
    EXPECT_EQ(d->newReleaseDateValue->text(), u"01-02-2026"_s);
    EXPECT_EQ(d->updateTypeValue->text(), u"Major"_s);
    EXPECT_EQ(d->noteValue->text(), u"You must update QuarraNews"_s);
    // Before any button is pressed, the result reads IsShowing.
    EXPECT_EQ(d->result(), u"IsShowing"_s);
    EXPECT_FALSE(d->testAttribute(Qt::WA_QuitOnClose)) << "Not Now must not end the ticker";
    EXPECT_TRUE(QDir(installDir()).exists()) << "the install folder is made with the dialog";
    d->onDetailsClicked();
    EXPECT_EQ(m_shell.opened, QStringList{u"http://127.0.0.1:1/notes.html"_s});
    // A minor update shows no note.
    EXPECT_EQ(dialog(u"/dl/x.deb"_s)->noteValue->text(), QString());
}

TEST_F(UpdateDialogTest, DownloadSavesTheInstallerWithProgressAndOpensItWithoutRunningIt) {
    const QByteArray installer(200 * 1024, 'i');
    m_server.serve(u"/dl/zavnews_1.1.deb"_s, installer);
    auto d = dialog(u"/dl/zavnews_1.1.deb"_s);
    QSignalSpy done(d.get(), &QDialog::finished);
    ASSERT_TRUE(download(*d));
    EXPECT_EQ(d->result(), u"GotoDownload"_s);
    EXPECT_EQ(d->height(), 325);
    const QString path = installedDeb();
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), installer);
    // Only this user reads it, nobody runs it, and nobody else can reach its folder.
    EXPECT_EQ(mode(path), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    EXPECT_EQ(mode(installDir()), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                                      QFile::WriteUser | QFile::ExeUser);
    // Only the final file is left: no temporary or hidden partial copy remains.
    EXPECT_EQ(QDir(installDir()).entryList(QDir::Files | QDir::Hidden), QStringList{u"zavnews-update.deb"_s});
    EXPECT_EQ(d->progressBar->value(), d->progressBar->maximum());
    // The hive records the fixed local name, not the server's name.
    EXPECT_EQ(m_settings.read(Hive::Machine, u"UpdateDownloaded"_s), u"zavnews-update.deb"_s);
    EXPECT_EQ(m_prompter.informed, QStringList{u"Please install the updates now"_s});
    // Screenshots are taken only when the environment variable names a folder; otherwise nothing
    // is written.
    if (const QString shots = qEnvironmentVariable("ZAVNEWS_SHOTS_DIR"); !shots.isEmpty()) {
        d->show();
        d->grab().save(shots + u"/update-dialog-downloaded.png"_s);
    }
    EXPECT_EQ(m_shell.openedFiles, QStringList{path}) << "handed to the desktop's opener";
    // A successful download closes the dialog, so finished is emitted exactly once.
    EXPECT_EQ(done.count(), 1);
    EXPECT_EQ(m_server.requests().constFirst().header("User-Agent"), QByteArray("zavnews test"));
}

// Only a file the ticker has just downloaded is opened: one already there, even under the name
// the hive remembers, is fetched again.
TEST_F(UpdateDialogTest, AnInstallerAlreadyThereIsNeverReused) {
    // Both the fixed name and the server's name are planted with stale content, and the hive
    // already points at one of them.
    plant(installedDeb(), "old");
    plant(installDir() + u"zavnews_1.1.deb"_s, "old");
    m_settings.write(Hive::Machine, u"UpdateDownloaded"_s, u"zavnews-update.deb"_s);
    m_server.serve(u"/dl/zavnews_1.1.deb"_s, "new");
    auto d = dialog(u"/dl/zavnews_1.1.deb"_s);
    ASSERT_TRUE(download(*d));
    // Exactly one request shows the planted files were not taken as an existing download.
    EXPECT_EQ(m_server.requests().size(), 1);
    EXPECT_EQ(m_shell.openedFiles, QStringList{installedDeb()});
    QFile saved(installedDeb());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("new"));
}

// Links planted where the installer goes are replaced, never written through; a folder that is a
// link is refused.
TEST_F(UpdateDialogTest, PlantedLinksAreNotFollowed) {
    // The file outside the install folder that the planted links point to must keep its content.
    const QString victim = m_dir.filePath(u"victim.txt"_s);
    plant(victim, "mine");
    QDir().mkpath(installDir());
    for (const QString& name : {u"zavnews-update.deb"_s, u"zavnews_1.1.deb"_s})
        ASSERT_TRUE(QFile::link(victim, installDir() + name));
    m_server.serve(u"/dl/zavnews_1.1.deb"_s, "package");
    auto d = dialog(u"/dl/zavnews_1.1.deb"_s);
    ASSERT_TRUE(download(*d));
    QFile kept(victim);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("mine"));
    EXPECT_FALSE(QFileInfo(installedDeb()).isSymLink());
    EXPECT_EQ(m_shell.openedFiles, QStringList{installedDeb()});

    // The install folder itself replaced by a link to somewhere else.
    const QString elsewhere = m_dir.filePath(u"elsewhere"_s);
    QDir().mkpath(elsewhere);
    ASSERT_TRUE(QDir(installDir()).removeRecursively());
    // cleanPath drops the trailing slash, so the link is created at the folder's own path.
    ASSERT_TRUE(QFile::link(elsewhere, QDir::cleanPath(installDir())));
    m_shell.openedFiles.clear();
    auto again = dialog(u"/dl/zavnews_1.1.deb"_s);
    ASSERT_TRUE(download(*again));
    // Nothing is written through the folder link and nothing is opened.
    EXPECT_TRUE(QDir(elsewhere).isEmpty());
    EXPECT_TRUE(m_shell.openedFiles.isEmpty());
}

// A SHA-256 in the update section is checked before the installer is opened; on a mismatch
// nothing is kept and nothing opens.
TEST_F(UpdateDialogTest, TheAnnouncedSha256IsCheckedBeforeOpening) {
    const QByteArray package("the package");
    // The hex digest is lower case and 64 characters long, and it serves as the right value for
    // the final download.
    const QString right = QString::fromLatin1(QCryptographicHash::hash(package, QCryptographicHash::Sha256).toHex());
    m_server.serve(u"/dl/zavnews_1.1.deb"_s, package);
    // The wrong values are a well-formed but different digest, the right digest one character
    // short, and text that is not hex at all.
    for (const QString& wrong : {QString(64, u'0'), right.left(63), u"not a hash"_s}) {
        auto d = dialog(u"/dl/zavnews_1.1.deb"_s, false, wrong);
        ASSERT_TRUE(download(*d));
        EXPECT_TRUE(m_shell.openedFiles.isEmpty()) << wrong.toStdString();
        EXPECT_TRUE(QDir(installDir()).entryList(QDir::Files | QDir::Hidden).isEmpty()) << wrong.toStdString();
        EXPECT_TRUE(m_settings.read(Hive::Machine, u"UpdateDownloaded"_s).isEmpty());
    }
    // Each mismatch gives the same failure message, one per try.
    EXPECT_EQ(m_prompter.informed, QStringList(3, u"Download not successful\nPlease try later"_s));
    auto d = dialog(u"/dl/zavnews_1.1.deb"_s, false, right);
    ASSERT_TRUE(download(*d));
    EXPECT_EQ(m_shell.openedFiles, QStringList{installedDeb()});
}

// Only package types whose opener asks before installing are fetched, judged on the address's
// path; anything else is refused before a byte is fetched.
TEST_F(UpdateDialogTest, OnlyPackagesAreFetched) {
    // Refused cases: a script, a desktop entry whose query ends in .deb, an executable whose
    // fragment ends in .rpm, and an AppImage. Only the path is judged, so query and fragment
    // cannot sneak a package ending in.
    for (const QString& path :
         {u"/dl/setup.sh"_s, u"/dl/setup.desktop?x.deb"_s, u"/dl/setup.exe#.rpm"_s, u"/dl/zavnews.AppImage"_s}) {
        auto d = dialog(path);
        ASSERT_TRUE(download(*d));
    }
    // No request reaches the server for any of them.
    EXPECT_EQ(m_server.requests().size(), 0);
    EXPECT_TRUE(m_shell.openedFiles.isEmpty());
    m_server.serve(u"/dl/zavnews.RPM"_s, "rpm");
    // Upper-case RPM with a query string is accepted, and the local name gets the lower-case .rpm
    // ending.
    auto d = dialog(u"/dl/zavnews.RPM?channel=stable"_s);
    ASSERT_TRUE(download(*d));
    EXPECT_EQ(m_shell.openedFiles, QStringList{installDir() + u"zavnews-update.rpm"_s});
}

TEST_F(UpdateDialogTest, FailedDownloadLeavesNoFileAndTheDialogOpen) {
    // An installer of the same name from an earlier, unrecorded try is not left behind either.
    plant(installedDeb(), "");
    // The server answers 404 with a small body, which must not be saved as the installer.
    m_server.serve(u"/dl/zavnews_1.1.deb"_s, "gone", 404);
    auto d = dialog(u"/dl/zavnews_1.1.deb"_s);
    ASSERT_TRUE(download(*d));
    EXPECT_FALSE(QFile::exists(installedDeb()));
    EXPECT_EQ(m_prompter.informed, QStringList{u"Download not successful\nPlease try later"_s});
    EXPECT_TRUE(m_shell.openedFiles.isEmpty());
    // After a failure both buttons are usable again and the progress and status are reset.
    EXPECT_TRUE(d->downloadLink->isEnabled());
    EXPECT_TRUE(d->notNowLink->isEnabled());
    EXPECT_EQ(d->progressBar->value(), 0);
    EXPECT_TRUE(d->downloadStatusLabel->text().isEmpty());
    EXPECT_TRUE(m_settings.read(Hive::Machine, u"UpdateDownloaded"_s).isEmpty());
    d->onNotNowClicked();
    EXPECT_EQ(d->result(), u"NotNow"_s);
}

// The installer goes to disk as it arrives; a disk that fills up half way fails the download and
// leaves neither the installer nor a piece of it behind.
TEST_F(UpdateDialogTest, AFullDiskFailsTheDownloadAndLeavesNothingBehind) {
    m_server.serve(u"/dl/zavnews_1.1.deb"_s, QByteArray(400 * 1024, 'i'));
    auto d = dialog(u"/dl/zavnews_1.1.deb"_s);
    {
        // The file-size limit is scoped to this block, so it is lifted again before the checks
        // below touch the folder.
        const test::FileSizeLimit full(100 * 1024);
        ASSERT_TRUE(full.set());
        // 400 KiB against a 100 KiB limit makes the write fail partway through.
        ASSERT_TRUE(download(*d));
    }
    EXPECT_TRUE(QDir(installDir()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_EQ(m_prompter.informed, QStringList{u"Download not successful\nPlease try later"_s});
    EXPECT_TRUE(m_shell.openedFiles.isEmpty());
    EXPECT_TRUE(m_settings.read(Hive::Machine, u"UpdateDownloaded"_s).isEmpty());
}

TEST_F(UpdateDialogTest, AddressWithoutAFileNameIsRefusedWithoutFetching) {
    // The path ends in a slash, so no file name can be taken from it.
    auto d = dialog(u"/dl/"_s);
    ASSERT_TRUE(download(*d));
    EXPECT_EQ(m_server.requests().size(), 0);
    EXPECT_EQ(m_prompter.informed.size(), 1);
    // The download is refused before anything is written, so the install folder stays empty.
    EXPECT_TRUE(QDir(installDir()).isEmpty());
}

TEST_F(UpdateDialogTest, StallingServerDoesNotFreezeTheDialog) {
    // The body is sent slowly enough for the download to last across many event-loop turns.
    m_server.trickle(u"/dl/slow.deb"_s, QByteArray(4000, 's'), 1000, 300);
    auto d = dialog(u"/dl/slow.deb"_s);
    QSignalSpy ended(d.get(), &UpdateDialog::downloadEnded);
    d->onDownloadUpdatesClicked();
    EXPECT_TRUE(d->downloading());
    // Not Now is disabled for as long as the download runs.
    EXPECT_FALSE(d->notNowLink->isEnabled()) << "no second click while it runs";
    // The GUI thread is free while bytes trickle in.
    int turns = 0;
    QElapsedTimer waited;
    waited.start();
    // Each qWait runs the event loop for 20 ms; the loop stops when downloadEnded fires or after
    // 10 s.
    while (ended.isEmpty() && waited.elapsed() < 10000) {
        QTest::qWait(20);
        ++turns;
    }
    ASSERT_EQ(ended.count(), 1);
    // More than five turns shows the GUI thread kept processing events while bytes arrived.
    EXPECT_GT(turns, 5);
    // The first argument of downloadEnded is true for a successful download.
    EXPECT_TRUE(ended.constFirst().constFirst().toBool());
}

// Records the order in which the update check calls its hooks. The dialog hook logs the type it
// was asked for and returns the prepared answer.
struct CheckRun {
    QStringList calls;
    QString answer;
    UpdateCheckHooks hooks() {
        return {[this] { calls << u"pause"_s; }, [this] { calls << u"resume"_s; }, [this] { calls << u"close"_s; },
                [this](const UpdatesSection&, bool major) {
                    calls << (major ? u"dialog major"_s : u"dialog minor"_s);
                    return answer;
                }};
    }
};

TEST(UpdateCheck, MinorDeclinedOnceIsNotOfferedAgainMajorNotNowCloses) {
    CheckRun run;
    run.answer = u"NotNow"_s;
    UpdateCheck check(run.hooks());
    // The notes address is "no" and the date is empty; neither stops a minor offer from being
    // shown.
    UpdatesSection minor{u"quarranews-final-1.1"_s, u"minor"_s, u"no"_s, u"http://s/a.deb"_s, QString(), {}};
    EXPECT_FALSE(check.checkForUpdate(minor));
    // Declining a minor update once is remembered as DisplayedOnce.
    EXPECT_EQ(check.displayedOnce(), u"DisplayedOnce"_s);
    minor.version = u"quarranews-final-1.2"_s;
    // A newer minor version is not offered again: the calls show only one pause, dialog and
    // resume.
    EXPECT_FALSE(check.checkForUpdate(minor));
    EXPECT_EQ(run.calls, (QStringList{u"pause"_s, u"dialog minor"_s, u"resume"_s}));

    run.calls.clear();
    // The type " Major", with a leading space and a capital M, still counts as major.
    const UpdatesSection major{u"quarranews-final-2.0"_s, u" Major"_s, u"no"_s, u"http://s/a.deb"_s, QString(), {}};
    EXPECT_TRUE(check.checkForUpdate(major));
    // Not Now on a major update closes the ticker instead of resuming it, and the check returns
    // true.
    EXPECT_EQ(run.calls, (QStringList{u"pause"_s, u"dialog major"_s, u"close"_s}));
}

TEST(UpdateCheck, OtherTypesShowNothingAndLeaveTheTimers) {
    CheckRun run;
    UpdateCheck check(run.hooks());
    // An unknown type returns false without pausing, showing a dialog or closing.
    EXPECT_FALSE(check.checkForUpdate({u"quarranews-final-2.0"_s, u"soon"_s, u"no"_s, u"http://s/a.deb"_s, {}, {}}));
    EXPECT_TRUE(run.calls.isEmpty());
}

} // namespace
} // namespace zavnews
