/*
 * Shows desktop notifications over the D-Bus notification interface and maps the ids the server
 * returns to links the user may click. The constructor subscribes to ActionInvoked and
 * NotificationClosed and asks for GetCapabilities. Until that reply or its error arrives, notify()
 * queues up to kMostWaiting bubbles, which the reply handler then sends in order. send() posts
 * Notify asynchronously, and sent() records the returned id with its link, keeping at most
 * kMostOpen of them with the oldest dropped first. A change of the service's owner forgets every
 * id.
 */
#include "DBusDesktopNotifier.h"

#include "Log.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {

const QString kService = u"org.freedesktop.Notifications"_s;
const QString kPath = u"/org/freedesktop/Notifications"_s;
const QString kInterface = u"org.freedesktop.Notifications"_s;
const QString kDefaultAction = u"default"_s;
// The desktop entry and icon the package installs.
const QString kAppName = u"zavnews"_s;
const QString kIconName = u"zavnews"_s;
// Long enough for a busy server to start; the call is asynchronous, so nothing waits for it.
constexpr int kCallTimeoutMs = 10000;

// One line of at most `longest` characters, control characters as blanks.
QString oneLine(const QString& text, qsizetype longest) {
    // The text is cut before it is cleaned, so the cap counts raw characters. trimmed() then drops
    // blanks made from leading or trailing controls: "\tHello\n" becomes " Hello " and then
    // "Hello".
    QString line = text.left(longest);
    for (QChar& c : line) {
        if (c.category() == QChar::Other_Control)
            c = u' ';
    }
    return line.trimmed();
}

} // namespace

DBusDesktopNotifier::DBusDesktopNotifier(const QDBusConnection& bus, QObject* parent) : QObject(parent), m_bus(bus) {
    if (!m_bus.isConnected())
        return;
    // A service that takes the name over numbers its bubbles afresh: the ids of the one before
    // no longer name ours.
    auto* owner = new QDBusServiceWatcher(kService, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(owner, &QDBusServiceWatcher::serviceOwnerChanged, this, [this] {
        m_links.clear();
        m_order.clear();
    });
    // Only signals from the owner of the service's name are taken.
    m_bus.connect(kService, kPath, kInterface, u"ActionInvoked"_s, this, SLOT(onActionInvoked(uint, QString)));
    m_bus.connect(kService, kPath, kInterface, u"NotificationClosed"_s, this, SLOT(onNotificationClosed(uint, uint)));
    askCapabilities();
}

QString DBusDesktopNotifier::plainSummary(const QString& text) {
    QString summary = oneLine(text, kLongestSummary);
    // The brackets are swapped for single angle quotation marks rather than removed, so "a<b"
    // still reads as such but no tag can form.
    summary.replace(u'<', u'\u2039');
    summary.replace(u'>', u'\u203A');
    return summary;
}

QString DBusDesktopNotifier::escapedBody(const QString& text) { return oneLine(text, kLongestBody).toHtmlEscaped(); }

void DBusDesktopNotifier::askCapabilities() {
    const QDBusMessage ask = QDBusMessage::createMethodCall(kService, kPath, kInterface, u"GetCapabilities"_s);
    auto* call = new QDBusPendingCallWatcher(m_bus.asyncCall(ask, kCallTimeoutMs), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusPendingReply<QStringList> reply = *finished;
        // Without an answer the first bubble goes out anyway and says what is wrong, if it fails too.
        if (!reply.isError())
            m_bodyMarkup = reply.value().contains(u"body-markup"_s);
        // This is set even after an error, and m_bodyMarkup then keeps its default of true, so
        // bodies are escaped.
        m_capabilitiesKnown = true;
        // Once m_capabilitiesKnown is set, notify() sends directly, so the queue only ever drains
        // here, oldest first.
        while (!m_waiting.empty()) {
            send(m_waiting.front());
            m_waiting.pop_front();
        }
    });
}

void DBusDesktopNotifier::notify(const Notification& notification) {
    if (!m_bus.isConnected()) {
        unavailable(u"no session bus"_s);
        return;
    }
    if (m_capabilitiesKnown) {
        send(notification);
        return;
    }
    // With eight bubbles already waiting, the ninth is logged and dropped rather than queued.
    if (static_cast<qsizetype>(m_waiting.size()) >= kMostWaiting) {
        qCWarning(lcPlatform) << "notification dropped: the notification service has not answered yet";
        return;
    }
    m_waiting.push_back(notification);
}

void DBusDesktopNotifier::send(const Notification& notification) {
    const QString body = oneLine(notification.body, kLongestBody);
    // Without a link no action is offered. The action key is the one onActionInvoked accepts.
    const QStringList actions = notification.link.isEmpty()
                                    ? QStringList()
                                    : QStringList{kDefaultAction, oneLine(notification.actionLabel, kLongestBody)};
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, u"Notify"_s);
    // Notify takes its arguments in this order: app name, replaces-id 0 (a new bubble), icon,
    // summary, body, actions, hints and expiry.
    call << kAppName << 0u << kIconName << plainSummary(notification.summary)
         << (m_bodyMarkup ? escapedBody(notification.body) : body) << actions
         << QVariantMap{{u"desktop-entry"_s, kAppName}} << kExpireTimeoutMs;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, kCallTimeoutMs), this);
    // The link is copied into the lambda because the Notification may be gone when the reply
    // arrives; a queued one is popped right after send().
    const QString link = notification.link;
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, link](QDBusPendingCallWatcher* finished) { sent(finished, link); });
}

void DBusDesktopNotifier::sent(QDBusPendingCallWatcher* call, const QString& link) {
    call->deleteLater();
    const QDBusPendingReply<uint> reply = *call;
    if (reply.isError()) {
        unavailable(reply.error().message());
        return;
    }
    if (m_missingLogged)
        qCInfo(lcPlatform) << "the desktop's notification service answers again";
    // Any successful reply clears the flag, so the next failure is logged again.
    m_missingLogged = false;
    if (link.isEmpty())
        return;
    const uint id = reply.value();
    m_links.insert(id, link);
    m_order.push_back(id);
    // For example, the 65th linked bubble makes the deque 65 long, so the oldest id and its link
    // are dropped, and its action later finds nothing.
    while (static_cast<qsizetype>(m_order.size()) > kMostOpen) {
        m_links.remove(m_order.front());
        m_order.pop_front();
    }
}

void DBusDesktopNotifier::unavailable(const QString& why) {
    if (m_missingLogged)
        return;
    m_missingLogged = true;
    qCWarning(lcPlatform) << "no desktop notification shown:" << why.left(300);
}

void DBusDesktopNotifier::onActionInvoked(uint id, const QString& actionKey) {
    if (actionKey != kDefaultAction)
        return;
    // take() removes the link, so a second ActionInvoked for the same id hands nothing on.
    const QString link = m_links.take(id);
    if (!link.isEmpty() && m_onAction)
        m_onAction(link);
}

// Only the hash entry goes here. The id stays in m_order until trimming reaches it, and removing
// it then has no effect.
void DBusDesktopNotifier::onNotificationClosed(uint id, uint /*reason*/) { m_links.remove(id); }

} // namespace zavnews
