/*
 * Holds the flash news, the update check and the about and archive windows, giving each only the
 * state, labels, platform services and strip hooks it reads. The flash news is driven by the given
 * timer and by hooks that read the ticker state on every call; the update check's hooks pause the
 * strip and stop the flash news, and run the update dialog modally here. The about and archive
 * windows are made on demand and tracked by guarded pointers, so a second request while one is
 * open does nothing; each disables the strip and is registered with the ticker modes while open.
 */
#include "ServerWindows.h"

#include "feeds/ArchiveRules.h"
#include "lang/Labels.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/PrivateFolder.h"
#include "windows/AboutWindow.h"
#include "windows/ArchiveDialog.h"
#include "windows/DialogNames.h"
#include "windows/UpdateDialog.h"

#include <QDate>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace zavnews {

ServerWindows::ServerWindows(Platform& platform, const Labels& labels, TickerState& state, const DataDirectories& dirs,
                             QWidget& ticker, QTimer& flashTimer, QString webAddress, ServerWindowsHooks hooks)
    : m_platform(platform), m_labels(labels), m_state(state), m_dirs(dirs), m_ticker(ticker),
      m_webAddress(std::move(webAddress)), m_hooks(std::move(hooks)),
      m_update(UpdateCheckHooks{
          [this] {
              m_hooks.pauseForUpdate();
              m_flash->stopFlashNews();
          },
          [this] { m_hooks.resumeAfterUpdate(); }, [this] { m_hooks.closeForUpdate(); },
          [this](const UpdatesSection& updates, bool major) { return runUpdateDialog(updates, major); }}) {
    FlashNewsHooks flash;
    flash.closing = [this] { return m_state.closeState == u"Closed"_s; };
    flash.dockedEdge = [this] { return m_hooks.dockedEdge(); };
    flash.workArea = [this] {
        // Falls back to the primary screen when the strip has none, and to an empty rectangle when
        // there is no screen.
        const QScreen* screen = m_ticker.screen() ? m_ticker.screen() : QGuiApplication::primaryScreen();
        return screen ? screen->availableGeometry() : QRect();
    };
    flash.tickerGeometry = [this] { return m_ticker.frameGeometry(); };
    flash.soundPath = [this] { return m_state.flashSoundPath; };
    flash.soundSetting = [this] { return m_state.user.sound; };
    flash.okCaption = [this] { return m_labels.text(u"cmd-ok"_s); };
    // The acknowledged flash version is kept in the machine state.
    flash.acknowledged = [this](const QString& version) { m_state.machine.flashVersion = version; };
    m_flash = std::make_unique<FlashNews>(m_platform.settings, m_platform.sound, m_platform.shell, flashTimer,
                                          std::move(flash), this);
    // Each tick of the timer, owned by the caller, drives the flash news.
    QObject::connect(&flashTimer, &QTimer::timeout, this, [this] { m_flash->onFlashTimer(); });
}

ServerWindows::~ServerWindows() {
    // A guarded pointer is null once its window is gone, and deleting null does nothing.
    delete m_about.data();
    delete m_archive.data();
    if (FlashNewsPopup* popup = m_flash->popup())
        delete popup;
}

InstallerRequest ServerWindows::installerRequest(const TickerState& state) {
    InstallerRequest download;
    download.userAgent = state.userAgent;
    download.useProxy = state.machine.useProxy;
    download.proxy = ProxySettings{state.machine.proxyServerName, state.machine.proxyPort, state.machine.proxyUsername,
                                   state.machine.proxyPassword};
    // A read that stalls for 15 seconds fails the download.
    download.settings.readTimeoutMs = 15000;
    // An installer may be larger than any feed; it goes to disk as it arrives, its progress shown.
    download.settings.maxBodyBytes = qint64(256) * 1024 * 1024;
    // An installer on a service server gets the service's credentials; one elsewhere does not.
    download.settings.credentials = CredentialScope::of(state.machine.servers);
    // The feeds' two minutes would end it on a slow link every time, and a major update leaves no
    // other way on; a stalled link still fails by the read time-out.
    download.settings.transferDeadlineMs = kInstallerDeadlineMs;
    return download;
}

QString ServerWindows::runUpdateDialog(const UpdatesSection& updates, bool major) {
    const InstallerRequest download = installerRequest(m_state);
    UpdateDialog dialog(updates, major,
                        UpdateDialogContext{m_platform.settings, m_platform.shell, m_platform.prompter, m_labels,
                                            PrivateFolder::installerFolder(), download});
    // Centred on the primary screen's work area: its centre minus the dialog's own centre.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        dialog.move(screen->availableGeometry().center() - dialog.rect().center());
    m_state.modes.dialogOpened(TickerModes::Dialog::Update);
    dialog.exec();
    m_state.modes.dialogClosed(TickerModes::Dialog::Update);
    // The dialog's result string is what the update check receives.
    return dialog.result();
}

void ServerWindows::openAbout() {
    // Nothing opens while the ticker is closing or while the window is already open.
    if (m_state.closeState == u"Closed"_s || m_about)
        return;
    auto* about =
        new AboutWindow({m_dirs.images + u"about.jpg"_s, m_webAddress, m_labels.text(u"close"_s)}, m_platform.shell);
    DialogNames::apply(*about, m_labels);
    m_about = about;
    connect(about, &AboutWindow::closed, this, [this] {
        m_state.modes.dialogClosed(TickerModes::Dialog::About);
        m_ticker.setEnabled(true);
        Q_EMIT aboutOpenChanged(false);
    });
    m_state.modes.dialogOpened(TickerModes::Dialog::About);
    m_ticker.setEnabled(false);
    Q_EMIT aboutOpenChanged(true);
    about->show();
}

void ServerWindows::openArchiveDialog() {
    // One early return covers both cases; only the offline one is logged.
    if (!m_state.isOnline() || m_archive) {
        if (!m_state.isOnline())
            qCInfo(lcFeeds) << "the archive is offered only while connected";
        return;
    }
    const ArchiveDialog::Texts texts{m_labels.text(u"archive-title"_s), m_labels.text(u"select-date"_s),
                                     m_labels.text(u"cmd-ok"_s), m_labels.text(u"cmd-cancel"_s)};
    // The selectable days run between today and the state's archiveMinDate, as ArchiveRules sets
    // them.
    auto* dialog = new ArchiveDialog(texts, ArchiveRules::calendarRange(QDate::currentDate(), m_state.archiveMinDate));
    DialogNames::apply(*dialog, m_labels);
    m_archive = dialog;
    const QSize size = dialog->sizeHint();
    // Horizontally centred on the strip, top at its middle: strip centre (800, 15) and a 300-wide
    // dialog give (650, 15), which dialogPosition may replace according to the docked edge and the
    // menu button.
    const QPoint design = m_ticker.geometry().center() - QPoint(size.width() / 2, 0);
    dialog->move(ArchiveRules::dialogPosition(m_hooks.dockedEdge(), m_hooks.menuButtonRect(), size.height(), design));
    // On finishing, the modes are told and the strip is enabled again; a chosen day goes to
    // showArchiveDay.
    connect(dialog, &QDialog::finished, this, [this] {
        m_state.modes.dialogClosed(TickerModes::Dialog::Archive);
        m_ticker.setEnabled(true);
    });
    connect(dialog, &ArchiveDialog::dayChosen, this, [this](const QDate& day) { m_hooks.showArchiveDay(day); });
    m_state.modes.dialogOpened(TickerModes::Dialog::Archive);
    m_ticker.setEnabled(false);
    dialog->show();
}

} // namespace zavnews
