#pragma once

#include "DesktopNotifier.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <deque>

class QDBusPendingCallWatcher;

namespace zavnews {

// org.freedesktop.Notifications on the session bus. Every call is asynchronous. A missing
// service is logged once until one answers again. What a server sends back is only taken for the
// bubbles this notifier opened with the service that has the name now: a link is handed on only
// for one of them, and only once.
class DBusDesktopNotifier final : public QObject, public DesktopNotifier {
    Q_OBJECT
public:
    static constexpr int kExpireTimeoutMs = 15000;
    static constexpr qsizetype kLongestSummary = 300; // characters
    static constexpr qsizetype kLongestBody = 300;
    static constexpr qsizetype kMostOpen = 64;   // bubbles whose action is still awaited
    static constexpr qsizetype kMostWaiting = 8; // bubbles held until the server's capabilities are known

    explicit DBusDesktopNotifier(const QDBusConnection& bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);

    void notify(const Notification& notification) override;
    void setActionHandler(ActionHandler handler) override { m_onAction = std::move(handler); }

    // The text as sent: the summary, which servers show as plain text, without what would form a
    // tag; the body, which servers with "body-markup" read as markup, escaped for them.
    static QString plainSummary(const QString& text);
    static QString escapedBody(const QString& text);

private Q_SLOTS:
    void onActionInvoked(uint id, const QString& actionKey);
    void onNotificationClosed(uint id, uint reason);

private:
    void askCapabilities();
    void send(const Notification& notification);
    void sent(QDBusPendingCallWatcher* call, const QString& link);
    void unavailable(const QString& why);

    QDBusConnection m_bus;
    ActionHandler m_onAction;
    QHash<uint, QString> m_links;
    std::deque<uint> m_order;
    // Whether the server reads the body as markup decides how it is escaped: the first bubbles
    // wait for the answer (or its failure).
    bool m_capabilitiesKnown = false;
    bool m_bodyMarkup = true; // where the server does not say: escaped text is the safe side
    std::deque<Notification> m_waiting;
    bool m_missingLogged = false;
};

} // namespace zavnews
