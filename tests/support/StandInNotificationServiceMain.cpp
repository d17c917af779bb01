// zavnews-notification-service: a stand-in desktop notification service on the session bus, for
// the end-to-end tests. Prints "service ready" once it owns org.freedesktop.Notifications, then
// one line for each bubble asked for:
//   notify ID: APP | ICON | SUMMARY | BODY | ACTION,ACTION,... | TIMEOUT
// and takes the desktop's side from its standard input, one request a line:
//   action ID KEY      the user takes the bubble's action (KEY "default" is a click on it)
//   close ID           the user closes it
//   inhibit on|off     the service's do-not-disturb (its Inhibited property)
// Runs until it is ended or its input closes.
#include "StandInNotificationService.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QSocketNotifier>
#include <cstdio>
#include <string>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

void say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

void obey(zavnews::test::StandInNotificationService& service, const QString& request) {
    const QStringList words = request.split(u' ', Qt::SkipEmptyParts);
    if (words.size() == 3 && words[0] == u"action"_s)
        service.takeAction(words[1].toUInt(), words[2]);
    else if (words.size() == 2 && words[0] == u"close"_s)
        service.close(words[1].toUInt());
    else if (words.size() == 2 && words[0] == u"inhibit"_s)
        service.inhibit = words[1] == u"on"_s;
    else
        say(u"unknown request: "_s + request);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fprintf(stderr, "no session bus: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    zavnews::test::StandInNotificationService service(bus);
    service.onNotify = [](const zavnews::test::StandInNotificationService::Call& call) {
        say(u"notify %1: %2 | %3 | %4 | %5 | %6 | %7"_s.arg(call.id)
                .arg(call.appName, call.icon, call.summary, call.body, call.actions.join(u','))
                .arg(call.expireTimeout));
    };
    if (!service.start()) {
        std::fprintf(stderr, "could not own org.freedesktop.Notifications: %s\n",
                     qPrintable(bus.lastError().message()));
        return 1;
    }
    say(u"service ready"_s);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    std::string pending;
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[512];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            QCoreApplication::quit();
            return;
        }
        pending.append(buffer, static_cast<std::size_t>(got));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
            obey(service, QString::fromUtf8(pending.data(), static_cast<qsizetype>(end)).trimmed());
    });
    return QCoreApplication::exec();
}
