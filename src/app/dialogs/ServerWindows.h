#pragma once

#include "core/DataDirectories.h"
#include "core/TickerState.h"
#include "service/InstallerDownload.h"
#include "service/UpdateCheck.h"
#include "windows/AboutWindow.h"
#include "windows/ArchiveDialog.h"
#include "windows/FlashNews.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>

class QTimer;
class QWidget;

namespace zavnews {

class Labels;
struct Platform;

// What the windows the configuration switches on need of the strip.
struct ServerWindowsHooks {
    std::function<QString()> dockedEdge;
    // The strip's menu button on the screen; the archive dialog opens beside it.
    std::function<QRect()> menuButtonRect;
    // Around the update dialog: the progress panel hidden and the connection checks stopped,
    // then started again when a minor update is declined.
    std::function<void()> pauseForUpdate;
    std::function<void()> resumeAfterUpdate;
    // Ends the ticker at once for the update.
    std::function<void()> closeForUpdate;
    // OK in the archive dialog.
    std::function<void(const QDate& day)> showArchiveDay;
};

// The flash news, the update check, the about window and the archive dialog: created when the
// configuration or a menu asks for them, each handed only what it uses.
class ServerWindows : public QObject {
    Q_OBJECT
public:
    ServerWindows(Platform& platform, const Labels& labels, TickerState& state, const DataDirectories& dirs,
                  QWidget& ticker, QTimer& flashTimer, QString webAddress, ServerWindowsHooks hooks);
    ~ServerWindows() override;

    // The longest an installer download may run: 256 MB at about 75 kB/s.
    static constexpr int kInstallerDeadlineMs = 60 * 60 * 1000;
    // What the installer download is given: the proxy, the user agent and its own limits.
    static InstallerRequest installerRequest(const TickerState& state);

    FlashNews& flashNews() { return *m_flash; }
    UpdateCheck& updateCheck() { return m_update; }

    // The about command: the window opens unless the ticker is closing; the strip and the
    // about entry are disabled while it is open.
    void openAbout();
    AboutWindow* aboutWindow() const { return m_about; }
    // The archives command: offered only while connected; the strip is disabled until it ends.
    void openArchiveDialog();
    ArchiveDialog* archiveDialog() const { return m_archive; }

Q_SIGNALS:
    // For the menus: the about entry is disabled while the window is open.
    void aboutOpenChanged(bool open);

private:
    QString runUpdateDialog(const UpdatesSection& updates, bool major);

    Platform& m_platform;
    const Labels& m_labels;
    TickerState& m_state;
    const DataDirectories& m_dirs;
    QWidget& m_ticker;
    QString m_webAddress;
    ServerWindowsHooks m_hooks;
    std::unique_ptr<FlashNews> m_flash;
    UpdateCheck m_update;
    QPointer<AboutWindow> m_about;
    QPointer<ArchiveDialog> m_archive;
};

} // namespace zavnews
