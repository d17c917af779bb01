#pragma once

#include <QDBusContext>
#include <QObject>
#include <QStringList>

class QDBusServiceWatcher;

namespace zavnews {

// The desktop's side of StatusNotifierItem icons, as small as a test needs: owns
// org.kde.StatusNotifierWatcher, counts itself as the host that draws the icons, keeps the items
// that register and drops each one when its bus name goes away. Every change is one line on
// standard output ("item registered: NAME", "item unregistered: NAME") for the script that runs it.
class StandInStatusNotifierWatcher : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ registeredItems)
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
public:
    explicit StandInStatusNotifierWatcher(QObject* parent = nullptr);

    QStringList registeredItems() const { return m_items; }
    bool isHostRegistered() const { return true; }
    int protocolVersion() const { return 0; }

public Q_SLOTS:
    // NAME is a bus name (the item's object is /StatusNotifierItem) or an object path of the caller.
    void RegisterStatusNotifierItem(const QString& serviceOrPath);
    void RegisterStatusNotifierHost(const QString& service);

Q_SIGNALS:
    void StatusNotifierItemRegistered(const QString& item);
    void StatusNotifierItemUnregistered(const QString& item);
    void StatusNotifierHostRegistered();

private:
    void dropService(const QString& service);

    QStringList m_items;
    QDBusServiceWatcher* m_owners;
};

} // namespace zavnews
