/*
 * Implements the org.freedesktop.Notifications slots on the connection given at construction.
 * Notify stores every call in `calls`, gives out ids and reports to `onNotify`; takeAction and
 * close emit the signals a desktop would, with different close reasons for a user dismissal and
 * for CloseNotification. The destructor gives up the name and the object.
 */
#include "StandInNotificationService.h"

using namespace Qt::StringLiterals;

namespace zavnews::test {

namespace {
const QString kService = u"org.freedesktop.Notifications"_s;
const QString kPath = u"/org/freedesktop/Notifications"_s;
// Reasons carried by NotificationClosed: one for a user dismissal, one for a close asked for by a
// call.
constexpr uint kDismissedByUser = 2;
constexpr uint kClosedByCall = 3;
} // namespace

StandInNotificationService::StandInNotificationService(QDBusConnection bus, QObject* parent)
    : QObject(parent), m_bus(std::move(bus)) {}

StandInNotificationService::~StandInNotificationService() {
    m_bus.unregisterService(kService);
    m_bus.unregisterObject(kPath);
}

bool StandInNotificationService::start() {
    // The object before the name: a client that sees the name finds it.
    return m_bus.registerObject(kPath, this,
                                QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals |
                                    QDBusConnection::ExportAllProperties) &&
           m_bus.registerService(kService);
}

QStringList StandInNotificationService::GetCapabilities() { return capabilities; }

uint StandInNotificationService::Notify(const QString& appName, uint replacesId, const QString& appIcon,
                                        const QString& summary, const QString& body, const QStringList& actions,
                                        const QVariantMap& hints, int expireTimeout) {
    // A nonzero replacesId keeps that id; otherwise the counter gives 1 to the first new bubble,
    // then 2, and a replacement does not advance it.
    const uint id = replacesId != 0 ? replacesId : m_nextId++;
    calls.push_back(Call{appName, replacesId, appIcon, summary, body, actions, hints, expireTimeout, id});
    // The hook sees the call after it is stored, so `calls` already holds it.
    if (onNotify)
        onNotify(calls.back());
    return id;
}

// Leaves `calls` untouched; it only emits the signal.
void StandInNotificationService::CloseNotification(uint id) { Q_EMIT NotificationClosed(id, kClosedByCall); }

// The server name is the return value; the other three fields go out through the reference
// parameters.
QString StandInNotificationService::GetServerInformation(QString& vendor, QString& version, QString& specVersion) {
    vendor = u"zavnews tests"_s;
    version = u"1"_s;
    specVersion = u"1.2"_s;
    return u"stand-in"_s;
}

void StandInNotificationService::takeAction(uint id, const QString& key) { Q_EMIT ActionInvoked(id, key); }

void StandInNotificationService::close(uint id) { Q_EMIT NotificationClosed(id, kDismissedByUser); }

} // namespace zavnews::test
