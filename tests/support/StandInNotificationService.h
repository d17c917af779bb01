#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <vector>

namespace zavnews::test {

// The desktop's notification service, as small as a test needs: owns
// org.freedesktop.Notifications on the connection it is given, keeps every Notify call, and
// lets the test take a bubble's action or close it as the desktop would. Its Inhibited property
// is the desktop's do-not-disturb (where KDE offers it).
class StandInNotificationService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
    Q_PROPERTY(bool Inhibited READ inhibited)
public:
    struct Call {
        QString appName;
        uint replacesId = 0;
        QString icon, summary, body;
        QStringList actions;
        QVariantMap hints;
        int expireTimeout = 0;
        uint id = 0;
    };

    explicit StandInNotificationService(QDBusConnection bus, QObject* parent = nullptr);
    ~StandInNotificationService() override;

    // False when the name or the object could not be had.
    bool start();

    bool inhibited() const { return inhibit; }

    // The desktop's side: the user clicks a bubble or takes one of its actions, or it closes.
    void takeAction(uint id, const QString& key);
    void close(uint id);

    std::vector<Call> calls;
    QStringList capabilities{QStringLiteral("actions"), QStringLiteral("body"), QStringLiteral("body-markup")};
    bool inhibit = false;
    // Told of each call as it arrives.
    std::function<void(const Call&)> onNotify;

public Q_SLOTS:
    QStringList GetCapabilities();
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int expireTimeout);
    void CloseNotification(uint id);
    QString GetServerInformation(QString& vendor, QString& version, QString& specVersion);

Q_SIGNALS:
    void ActionInvoked(uint id, const QString& actionKey);
    void NotificationClosed(uint id, uint reason);

private:
    QDBusConnection m_bus;
    uint m_nextId = 1;
};

} // namespace zavnews::test
