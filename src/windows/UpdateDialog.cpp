/*
 * Shows a fixed-size notice comparing the running version with the announced one, and on request
 * fetches the announced installer into the install folder. The constructor works out the
 * installer's file name and path once, and every later step uses that path. Download Updates
 * starts an InstallerDownload thread. Its progress signal drives the bar, and its finished signal
 * reaches downloadFinished on the GUI thread. That method either calls downloadFailed, which
 * re-enables the links so the user can retry, or records the file and hands it to the shell, which
 * closes the dialog as Accepted. While m_download is set, a second download, Not Now and reject
 * are all ignored. m_result is logged when the dialog hides.
 */
#include "UpdateDialog.h"

#include "DialogNames.h"
#include "lang/Labels.h"
#include "platform/Log.h"
#include "platform/PrivateFolder.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"
#include "platform/Shell.h"
#include "service/UpdateRules.h"

#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <climits>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {
constexpr int kWidth = 322;
constexpr int kHeight = 279;
// The progress bar (y 282 to 298) and the status line (y 300 to 318) lie below kHeight, so they
// stay out of view until a download grows the dialog to this height.
constexpr int kHeightDownloading = 325;

// Plain text format makes announced values such as the release date show literally, never as rich
// text, whatever characters they hold.
QLabel* label(QWidget* parent, const QString& name, const QString& text, const QRect& place) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(place);
    return l;
}

// side fills the stylesheet's text-align, "left" or "right". The transparent border has the same
// 1px width as the dotted focus border, so gaining focus does not shift the text.
QPushButton* linkButton(QWidget* parent, const QString& name, const QString& text, const QRect& place,
                        const QString& side) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(place);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setStyleSheet(u"QPushButton { color: white; background: transparent; border: 1px solid transparent;"
                          " padding: 0 2px; text-align: %1; }"
                          " QPushButton:hover { color: #3399ff; } QPushButton:focus { border: 1px dotted white; }"
                          " QPushButton:disabled { color: #7f8c99; }"_s.arg(side));
    return button;
}
} // namespace

// m_result starts as kResultShowing and changes only when Download Updates, Not Now or reject
// runs.
UpdateDialog::UpdateDialog(const UpdatesSection& updates, bool major, UpdateDialogContext context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_updates(updates), m_context(std::move(context)), m_result(UpdateRules::kResultShowing) {
    const Labels& t = m_context.labels;
    setObjectName(u"UpdateDialog"_s);
    setWindowTitle(u"QuarraNews update"_s);
    setFixedSize(kWidth, kHeight);
    // The strip is a tool window: closing this one must not end the application.
    setAttribute(Qt::WA_QuitOnClose, false);
    // An empty refusal means the folder was accepted. A refusal is only logged: the dialog is
    // still built and the path below is still computed.
    if (const QString refusal = PrivateFolder::make(m_context.installDir); !refusal.isEmpty())
        qCWarning(lcService) << "install folder" << m_context.installDir << "refused:" << refusal;
    m_fileName = UpdateRules::installerFileName(updates.newVerExe);
    // installerFileName gives an empty name when the address names no accepted package type. The
    // path then stays empty, and onDownloadUpdatesClicked fails before any fetch.
    m_installerPath = m_fileName.isEmpty() ? QString() : QDir(m_context.installDir).filePath(m_fileName);

    QFont titleFont = font();
    titleFont.setBold(true);
    titleFont.setPixelSize(15);
    label(this, u"titleLabel"_s, t.text(u"update-title"_s), QRect(10, 8, 302, 22))->setFont(titleFont);

    setStyleSheet(u"QDialog#UpdateDialog { background: #13202c; } QLabel, QGroupBox { color: white; }"
                  " QGroupBox { border: 1px solid #3c5468; }"_s);
    auto* current = new QGroupBox(this);
    current->setObjectName(u"currentVersionGroup"_s);
    current->setGeometry(10, 34, 302, 62);
    label(current, u"currentVersionLabel"_s, t.text(u"current-installed-version"_s), QRect(8, 10, 150, 18));
    currentVersionValue = label(current, u"CurrentVersion"_s, UpdateRules::shownVersion(UpdateRules::kRunningVersion),
                                QRect(160, 10, 134, 18));
    label(current, u"releaseDateLabel"_s, t.text(u"release-date"_s), QRect(8, 32, 150, 18));
    releaseDateValue = label(current, u"ReleaseDate"_s, UpdateRules::kRunningReleaseDate, QRect(160, 32, 134, 18));

    auto* announced = new QGroupBox(this);
    announced->setObjectName(u"newVersionGroup"_s);
    announced->setGeometry(10, 100, 302, 104);
    label(announced, u"newVersionLabel"_s, t.text(u"new-update-version"_s), QRect(8, 10, 150, 18));
    newVersionValue =
        label(announced, u"NewUpdatedVersion"_s, UpdateRules::shownVersion(updates.version), QRect(160, 10, 134, 18));
    label(announced, u"newReleaseDateLabel"_s, t.text(u"release-date"_s), QRect(8, 32, 150, 18));
    newReleaseDateValue = label(announced, u"NewReleaseDate"_s, updates.releaseDate, QRect(160, 32, 134, 18));
    label(announced, u"updateTypeLabel"_s, t.text(u"update-type"_s), QRect(8, 54, 150, 18));
    // The type is shown as a literal word, not taken from the labels. The note below is filled
    // only for a major update.
    updateTypeValue = label(announced, u"UpdateType"_s, major ? u"Major"_s : u"Minor"_s, QRect(160, 54, 134, 18));
    label(announced, u"noteLabel"_s, t.text(u"note"_s), QRect(8, 76, 60, 18));
    noteValue = label(announced, u"UpdateNote"_s, major ? t.text(u"update-note"_s) : QString(), QRect(70, 76, 224, 18));

    detailsButton = new QPushButton(t.text(u"update-details"_s), this);
    detailsButton->setObjectName(u"detailsButton"_s);
    detailsButton->setGeometry(10, 212, 90, 26);
    connect(detailsButton, &QPushButton::clicked, this, &UpdateDialog::onDetailsClicked);

    downloadLink =
        linkButton(this, u"DownloadUpdates"_s, t.text(u"download-updates"_s), QRect(10, 248, 150, 22), u"left"_s);
    notNowLink = linkButton(this, u"NotNow"_s, t.text(u"not-now"_s), QRect(200, 248, 112, 22), u"right"_s);
    connect(downloadLink, &QPushButton::clicked, this, &UpdateDialog::onDownloadUpdatesClicked);
    connect(notNowLink, &QPushButton::clicked, this, &UpdateDialog::onNotNowClicked);

    progressBar = new QProgressBar(this);
    progressBar->setObjectName(u"progressBar"_s);
    progressBar->setGeometry(10, 282, 302, 16);
    progressBar->setRange(0, 100);
    progressBar->setValue(0);
    label(this, u"statusLabel"_s, t.text(u"status"_s), QRect(10, 300, 60, 18));
    downloadStatusLabel = label(this, u"DownloadStatus"_s, QString(), QRect(70, 300, 242, 18));
    DialogNames::apply(*this, t);
}

// The download is a QObject child of this dialog, so the base destructor would delete it. Aborting
// and waiting first makes the thread end before its QThread object is destroyed. The QPointer is
// null once a finished download has been deleted.
UpdateDialog::~UpdateDialog() {
    if (m_download) {
        m_download->abort();
        m_download->wait();
    }
}

void UpdateDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    qCInfo(lcService) << "update dialog shown for" << m_updates.version;
}

void UpdateDialog::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    qCInfo(lcService) << "update dialog closed:" << m_result;
}

void UpdateDialog::setLinksEnabled(bool on) {
    downloadLink->setEnabled(on);
    notNowLink->setEnabled(on);
}

void UpdateDialog::onDownloadUpdatesClicked() {
    // A second click while fetching does nothing.
    if (m_download)
        return;
    // The result is set before the path check, so a refused address still reports GotoDownload.
    m_result = UpdateRules::kResultDownload;
    // Always fetched anew: a file already in the folder is not one this run has checked.
    setLinksEnabled(false);
    setFixedSize(kWidth, kHeightDownloading);
    downloadStatusLabel->setText(m_context.labels.text(u"downloading-updates"_s));
    progressBar->setValue(0);
    // The copy keeps the context's user agent, proxy and limits; only the address, path and
    // checksum are set per dialog.
    InstallerRequest request = m_context.download;
    request.url = m_updates.newVerExe.trimmed();
    request.installerPath = m_installerPath;
    request.sha256 = m_updates.newVerSha256;
    if (m_installerPath.isEmpty()) {
        qCWarning(lcService) << "the installer address" << request.url << "names no package of the types"
                             << UpdateRules::kPackageExtensions << "(only these are fetched)";
        downloadFailed(u"DownloadUpdateProblem"_s);
        return;
    }
    m_download = new InstallerDownload(std::move(request), this);
    // A total of zero or less, an unknown size, leaves the bar as it is. For example, received
    // 1200 of total 5000 sets the range to 0 to 5000 at 1200. The maximum is clamped to INT_MAX,
    // and the value never passes the total.
    connect(m_download, &InstallerDownload::progressed, this, [this](qint64 received, qint64 total) {
        if (total > 0) {
            progressBar->setMaximum(int(std::min<qint64>(total, INT_MAX)));
            progressBar->setValue(int(std::min<qint64>(received, total)));
        }
    });
    // finished is emitted from the download thread, so this slot runs queued on the GUI thread.
    connect(m_download, &QThread::finished, this, &UpdateDialog::downloadFinished);
    m_download->start();
}

void UpdateDialog::downloadFinished() {
    // m_download is cleared first so downloading() turns false and the guards in Not Now and
    // reject reopen. The error is read before deleteLater schedules the object's deletion.
    InstallerDownload* download = m_download;
    m_download = nullptr;
    const QString error = download->errorText();
    download->deleteLater();
    if (!error.isEmpty()) {
        downloadFailed(error);
        return;
    }
    // Only the file name is recorded, under the machine hive's UpdateDownloaded value.
    m_context.settings.write(Hive::Machine, u"UpdateDownloaded"_s, m_fileName);
    Q_EMIT downloadEnded(true);
    openInstaller();
}

// Reached with the download's error text, or with "DownloadUpdateProblem" when the address named
// no accepted package. The dialog keeps its download height and is emptied of progress.
void UpdateDialog::downloadFailed(const QString& error) {
    qCWarning(lcService) << "update download failed:" << error;
    const Labels& t = m_context.labels;
    downloadStatusLabel->setText(t.text(u"download-not-success"_s));
    Q_EMIT downloadEnded(false);
    m_context.prompter.inform(t.text(u"download-not-successful"_s) + u'\n' + t.text(u"try-later"_s));
    // The dialog stays: the user may try again or choose Not Now.
    setLinksEnabled(true);
    progressBar->setValue(0);
    downloadStatusLabel->clear();
}

void UpdateDialog::openInstaller() {
    // The message comes first; pending events are then processed before the file is opened.
    m_context.prompter.inform(m_context.labels.text(u"install-now"_s));
    QCoreApplication::processEvents();
    // Handed to the desktop's opener (its package installer or file manager), never run here.
    qCInfo(lcService) << "installer opened:" << m_installerPath;
    m_context.shell.openLocalFileWeMade(m_installerPath);
    // Closing as Accepted leaves result() at GotoDownload.
    done(QDialog::Accepted);
}

void UpdateDialog::onNotNowClicked() {
    // Not Now is ignored while a download runs, so the thread is never left without its dialog.
    if (m_download)
        return;
    m_result = UpdateRules::kResultNotNow;
    done(QDialog::Rejected);
}

void UpdateDialog::reject() {
    // No close box: Escape or the window manager count as Not Now, but not while downloading.
    if (m_download)
        return;
    // Only a close outside any download reaches here, and it is reported exactly like Not Now.
    m_result = UpdateRules::kResultNotNow;
    QDialog::reject();
}

void UpdateDialog::onDetailsClicked() {
    const QString url = m_updates.newVerUrl.trimmed();
    // An empty address or the word "no" in any case opens nothing. For example, " No " trims and
    // lowers to "no".
    if (url.isEmpty() || url.toLower() == u"no"_s)
        return;
    qCInfo(lcService) << "update details opened:" << url;
    m_context.shell.openServerAddress(url);
}

} // namespace zavnews
