// zavnews-sni-watcher: a stand-in StatusNotifierWatcher on the session bus, for the tray tests.
// Prints "watcher ready" once the name is owned; runs until it is ended.
#include "StandInStatusNotifierWatcher.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>

#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fprintf(stderr, "no session bus: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    zavnews::StandInStatusNotifierWatcher watcher;
    if (!bus.registerObject(u"/StatusNotifierWatcher"_s, &watcher, QDBusConnection::ExportAllContents)) {
        std::fprintf(stderr, "could not export /StatusNotifierWatcher\n");
        return 1;
    }
    // The object is in place before the name is taken: a client that sees the name finds it.
    if (!bus.registerService(u"org.kde.StatusNotifierWatcher"_s)) {
        std::fprintf(stderr, "could not own org.kde.StatusNotifierWatcher: %s\n",
                     qPrintable(bus.lastError().message()));
        return 1;
    }
    std::printf("watcher ready\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}
