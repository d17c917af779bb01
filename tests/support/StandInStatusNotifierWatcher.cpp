/*
 * Keeps the list of registered items, watches the bus name behind each, and drops every item of a
 * name when that name leaves the bus. Each change is printed and flushed at once.
 */
#include "StandInStatusNotifierWatcher.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServiceWatcher>

#include <cstdio>

namespace zavnews {

namespace {

// Flushing matters because output to a pipe is buffered and the script reads line by line.
void say(const char* what, const QString& item) {
    std::printf("%s: %s\n", what, qPrintable(item));
    std::fflush(stdout);
}

} // namespace

StandInStatusNotifierWatcher::StandInStatusNotifierWatcher(QObject* parent)
    : QObject(parent), m_owners(new QDBusServiceWatcher(this)) {
    m_owners->setConnection(QDBusConnection::sessionBus());
    // Only unregistrations are of interest; they trigger dropService.
    m_owners->setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    connect(m_owners, &QDBusServiceWatcher::serviceUnregistered, this, &StandInStatusNotifierWatcher::dropService);
}

void StandInStatusNotifierWatcher::RegisterStatusNotifierItem(const QString& serviceOrPath) {
    // Some items register an object path of their own connection instead of a bus name.
    const QString service = serviceOrPath.startsWith(u'/') ? message().service() : serviceOrPath;
    const QString item = serviceOrPath.startsWith(u'/') ? service + serviceOrPath : serviceOrPath;
    // A repeated registration is ignored and emits nothing.
    if (m_items.contains(item))
        return;
    m_items.append(item);
    m_owners->addWatchedService(service);
    say("item registered", item);
    Q_EMIT StatusNotifierItemRegistered(item);
}

// Hosts are not kept; isHostRegistered answers true whatever arrives.
void StandInStatusNotifierWatcher::RegisterStatusNotifierHost(const QString& service) {
    say("host registered", service);
    Q_EMIT StatusNotifierHostRegistered();
}

void StandInStatusNotifierWatcher::dropService(const QString& service) {
    m_owners->removeWatchedService(service);
    // Walks backwards so removeAt does not skip the next entry, dropping items equal to the name
    // or under it.
    for (qsizetype i = m_items.size() - 1; i >= 0; --i) {
        const QString item = m_items.at(i);
        if (item == service || item.startsWith(service + u'/')) {
            m_items.removeAt(i);
            say("item unregistered", item);
            Q_EMIT StatusNotifierItemUnregistered(item);
        }
    }
}

} // namespace zavnews
