#pragma once

#include "DesktopPreferences.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QString>

#include <optional>

namespace zavnews {

// GNOME's settings through the gsettings program (org.gnome.desktop.interface enable-animations,
// org.gnome.desktop.notifications show-banners), KDE's animation speed in kdeglobals ([KDE]
// AnimationDurationFactor, 0 for none), and the notification service's Inhibited property where
// it offers one (KDE's do-not-disturb). Every read is bounded by a short time-out.
class LinuxDesktopPreferences final : public DesktopPreferences {
public:
    static constexpr int kProgramTimeoutMs = 1000;
    static constexpr int kBusTimeoutMs = 500;

    explicit LinuxDesktopPreferences(const QDBusConnection& bus = QDBusConnection::sessionBus(),
                                     const QString& gsettingsProgram = QStringLiteral("gsettings"),
                                     const QString& kdeGlobalsFile = defaultKdeGlobalsFile());

    bool reducedMotion() override;
    bool doNotDisturb() override;

    static QString defaultKdeGlobalsFile();
    // AnimationDurationFactor of the [KDE] group of a kdeglobals file, when it holds a number.
    static std::optional<double> kdeAnimationFactor(const QByteArray& kdeGlobals);

private:
    // The value gsettings prints for the key ("true", "false", ...), or empty when unknown.
    QString gsetting(const QString& schema, const QString& key);
    std::optional<bool> notificationsInhibited();

    QDBusConnection m_bus;
    QString m_gsettings;
    QString m_kdeGlobals;
    bool m_programMissingLogged = false;
};

} // namespace zavnews
