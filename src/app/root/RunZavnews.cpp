#include "RunZavnews.h"

#include "ProcessEntry.h"
#include "SecondStart.h"
#include "TerminationLatch.h"
#include "TickerWindow.h"
#include "app/commands/FeedAddressLookUp.h"
#include "app/commands/FeedRequests.h"
#include "app/commands/InstanceRequests.h"
#include "app/commands/TickerRequests.h"
#include "lang/LanguageDialog.h"
#include "lang/WelcomeSplash.h"
#include "net/CurlGlobal.h"
#include "platform/CanberraSoundPlayer.h"
#include "platform/CurlConnectivityCheck.h"
#include "platform/DBusDesktopNotifier.h"
#include "platform/DesktopShell.h"
#include "platform/IniSettingsStore.h"
#include "platform/LinuxDataFolders.h"
#include "platform/LinuxDesktopPreferences.h"
#include "platform/LocalSocketInstanceChannel.h"
#include "platform/LockFileInstanceGuard.h"
#include "platform/Log.h"
#include "platform/MessageBoxPrompter.h"
#include "platform/QtDialogRunner.h"
#include "platform/QtTrayIcon.h"
#include "platform/SettingsCarryOver.h"
#include "platform/TerminationSignals.h"
#include "platform/X11AppBarShell.h"
#include "platform/X11RowStage.h"
#include "service/ConfigRules.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>

#include <csignal>
#include <cstdio>
#include <exception>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {

// Docking, stacking and window shapes need X11; on Wayland the ticker runs through XWayland.
void preferX11() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

int runTicker(QApplication& app, const QElapsedTimer& sinceStart) {
    SiteDefaults site = SiteDefaults::load(QCoreApplication::applicationDirPath());
    LinuxDataFolders folders(site.machineDirectory);
    IniSettingsStore settings(IniSettingsStore::defaultMachineFile(folders.machineDirectory()),
                              IniSettingsStore::defaultUserFile(), IniSettingsStore::defaultAutostartFile(),
                              QCoreApplication::applicationFilePath());
    SettingsCarryOver::fromPreviousMachineFolder(settings, folders.previousMachineDirectory());
    SettingsCarryOver::moveProxyCredentials(settings);
    MessageBoxPrompter prompter;
    DesktopShell shell;
    auto connectivity = std::make_shared<CurlConnectivityCheck>();
    X11AppBarShell appBar;
    LockFileInstanceGuard guard;
    CanberraSoundPlayer sound;
    QtDialogRunner dialogs;
    const std::unique_ptr<X11RowStage> rowStage = X11RowStage::create();
    QtTrayIcon tray;
    DBusDesktopNotifier notifier;
    LinuxDesktopPreferences preferences;
    Platform platform{settings, folders, prompter,       shell, connectivity, appBar,
                      sound,    dialogs, rowStage.get(), &tray, &notifier,    &preferences};
    TerminationSignals terminations;

    ProcessEntry entry(platform, guard, std::move(site));
    std::unique_ptr<TickerWindow> ticker;
    // Before the ticker exists there is nothing to clean up: a termination ends the start-up, also
    // from inside a first-run question (the "already running" message, the language) and before the
    // application's loop runs.
    TerminationLatch early;
    QObject::connect(&terminations, &TerminationSignals::terminationRequested, &app, [&](int signalNumber) {
        if (ticker)
            ticker->closeNow();
        else
            early.request(signalNumber);
    });
    if (!entry.begin() || early.requested())
        return 0;
    // From now on a second start hands its requests to this ticker instead of being told that it runs.
    InstanceRequests requests;
    TickerRequests::install(requests, [&ticker] { return ticker.get(); });
    FeedRequests::install(requests, [&ticker] { return ticker ? &ticker->ownFeeds() : nullptr; });
    LocalSocketInstanceChannel channel;
    channel.listen([&requests](const QString& line) { return requests.dispatch(line); });
    // The splash's own cipher control; the ticker deciphers with its own once it runs.
    const OneCrypt welcomeCrypt;
    const auto askLanguage = [&](const QString& languagesDir) {
        LanguageDialog dialog(welcomeCrypt, languagesDir);
        dialog.prepareToShow();
        dialogs.exec(dialog);
        // Unanswered: nothing is stored, and the next start asks again.
        if (early.requested())
            return LanguageAnswer{};
        return LanguageAnswer{dialog.chosenLanguage(), dialog.listStatus()};
    };
    WelcomeSplash splash(settings, prompter, welcomeCrypt, entry.languagesDir(), entry.welcomePicturePath(),
                         askLanguage);
    splash.setHandOff([&] {
        if (early.requested())
            return;
        QElapsedTimer clock;
        clock.start();
        ticker = entry.createTicker(splash.choice());
        // A signal or the end of the session asks for the end now: the clean-up without the countdown.
        QObject::connect(&app, &QGuiApplication::commitDataRequest, ticker.get(), &TickerWindow::closeNow);
        ticker->show();
        qCInfo(lcApp) << "ticker window shown" << clock.elapsed() << "ms after the splash handed over";
    });
    splash.prepareToShow();
    if (early.requested()) {
        qCInfo(lcApp) << "ended by a signal before the event loop ran";
        return 0;
    }
    qCInfo(lcApp) << "welcome splash up" << sinceStart.elapsed() << "ms after the process entry";
    return early.exec();
}

// The help, the version, a wrong argument or a request for the running ticker: no window, so no
// display is needed either.
int answerWithoutTicker(int argc, char** argv, const CommandLineRequest& request) {
    QCoreApplication core(argc, argv);
    LocalSocketInstanceChannel channel;
    FeedCommands::LookUp lookUp;
    if (request.action == CommandLineRequest::Action::AddFeed) {
        // The address is fetched here, so that the running ticker is handed a feed's address.
        const SiteDefaults site = SiteDefaults::load(QCoreApplication::applicationDirPath());
        const LinuxDataFolders folders(site.machineDirectory);
        const IniSettingsStore settings(IniSettingsStore::defaultMachineFile(folders.machineDirectory()),
                                        IniSettingsStore::defaultUserFile(), IniSettingsStore::defaultAutostartFile(),
                                        QCoreApplication::applicationFilePath());
        lookUp = FeedAddressLookUp::fromSettings(
            settings, ConfigRules::startUserAgent(settings, site.userAgent, SiteDefaults::builtIn().userAgent));
    }
    const CurlGlobal curl;
    const SecondStart::Outcome outcome = SecondStart::run(request, channel, lookUp);
    std::fputs(outcome.out.toLocal8Bit().constData(), stdout);
    std::fputs(outcome.err.toLocal8Bit().constData(), stderr);
    return outcome.exitStatus;
}

} // namespace

int runZavnews(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (const CommandLineRequest request = CommandLine::parse(arguments, QDir::currentPath());
        SecondStart::handles(request))
        return answerWithoutTicker(argc, argv, request);

    QElapsedTimer sinceStart;
    sinceStart.start();
    // Past a file-size limit (ulimit -f) a write fails, as on a full disk, and the ticker goes on
    // with its old files; by default the signal would end the process.
    std::signal(SIGXFSZ, SIG_IGN);
    preferX11();
    const CurlGlobal curl; // before any worker or probe thread exists
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"zavnews"_s);
    QApplication::setQuitOnLastWindowClosed(true);
    int result = 0;
    try {
        result = runTicker(app, sinceStart);
    } catch (const std::exception& error) {
        qCCritical(lcApp) << "unexpected error:" << error.what();
        QMessageBox box(QMessageBox::Critical, u"QuarraNews"_s, QString::fromLocal8Bit(error.what()));
        box.setTextFormat(Qt::PlainText); // the error may quote a file name or a server's text
        box.exec();
    }
    return result;
}

} // namespace zavnews
