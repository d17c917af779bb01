#pragma once

#include "DesktopPreferences.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QString>
#include <optional>

namespace zavnews {

// GNOME's settings through the gsettings program (org.gnome.desktop.interface enable-animations,
// org.gnome.desktop.notifications show-banners), KDE's animation speed in kdeglobals ([KDE]
// AnimationDurationFactor, 0 for none), and the notification service's Inhibited property where
// it offers one (KDE's do-not-disturb). Every read is bounded by a short time-out, and an answer
// is used again for a moment, so a burst of news starts one program, not one for each.
class LinuxDesktopPreferences final : public DesktopPreferences {
public:
    static constexpr int kProgramTimeoutMs = 1000;
    static constexpr int kBusTimeoutMs = 500;
    static constexpr qint64 kFreshForMs = 2000;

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
    bool readReducedMotion();
    bool readDoNotDisturb();

    struct Answer {
        QElapsedTimer readAt;
        bool value = false;
    };
    bool fresh(Answer& answer, bool (LinuxDesktopPreferences::*read)());

    QDBusConnection m_bus;
    QString m_gsettings;
    QString m_kdeGlobals;
    bool m_programMissingLogged = false;
    Answer m_reducedMotion;
    Answer m_doNotDisturb;
};

} // namespace zavnews
