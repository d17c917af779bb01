#pragma once

#include "service/ConfigSections.h"
#include "service/InstallerDownload.h"

#include <QDialog>
#include <QPointer>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;

namespace zavnews {

class Labels;
class Prompter;
class SettingsStore;
class Shell;

// What the update dialog needs besides the announcement.
struct UpdateDialogContext {
    SettingsStore& settings; // UpdateDownloaded
    Shell& shell;
    Prompter& prompter;
    const Labels& labels;
    QString installDir;        // private to this user (PrivateFolder::installerFolder() in the ticker)
    InstallerRequest download; // user agent, proxy, limits; the address and path are filled in here
};

// The update notice: the running and the announced version, Details, Download Updates and
// Not Now. The installer is fetched off the GUI thread with a progress bar, saved in a folder of
// this user's own, checked and handed to the desktop's opener.
class UpdateDialog : public QDialog {
    Q_OBJECT
public:
    UpdateDialog(const UpdatesSection& updates, bool major, UpdateDialogContext context, QWidget* parent = nullptr);
    ~UpdateDialog() override;

    // "IsShowing", "GotoDownload" or "NotNow".
    QString result() const { return m_result; }
    QString installerPath() const { return m_installerPath; }
    bool downloading() const { return m_download != nullptr; }

    // The commands, public so tests run them.
    void onDownloadUpdatesClicked();
    void onNotNowClicked();
    void onDetailsClicked();

    QLabel* currentVersionValue;
    QLabel* releaseDateValue;
    QLabel* newVersionValue;
    QLabel* newReleaseDateValue;
    QLabel* updateTypeValue;
    QLabel* noteValue;
    // Look like links, but are buttons: they take the focus and Space or Enter press them.
    QPushButton* downloadLink;
    QPushButton* notNowLink;
    QPushButton* detailsButton;
    QProgressBar* progressBar;
    QLabel* downloadStatusLabel;

Q_SIGNALS:
    // The installer was handed to the opener (or a download ended); for tests and logs.
    void downloadEnded(bool ok);

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void downloadFinished();
    void downloadFailed(const QString& error);
    void openInstaller();
    void setLinksEnabled(bool on);

    UpdatesSection m_updates;
    UpdateDialogContext m_context;
    QString m_result;
    QString m_fileName;
    QString m_installerPath;
    QPointer<InstallerDownload> m_download;
};

} // namespace zavnews
