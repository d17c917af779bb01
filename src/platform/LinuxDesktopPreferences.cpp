/*
 * Tells whether the desktop asks for less motion or for no interruptions. Reduced motion means
 * GNOME's enable-animations is "false", or else KDE's AnimationDurationFactor is zero.
 * Do-not-disturb means GNOME's show-banners is "false", or else the notification service reports
 * Inhibited. Each answer is kept in an Answer with its own timer and read again only once
 * kFreshForMs has passed. A read that fails or finds nothing counts as false.
 */
#include "LinuxDesktopPreferences.h"

#include "Log.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <cmath>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {
// A settings file past this is not one a desktop wrote.
constexpr qint64 kLargestKdeGlobals = 1024 * 1024;
// At most this many bytes of gsettings output are decoded.
constexpr qint64 kLongestAnswer = 4096;
} // namespace

LinuxDesktopPreferences::LinuxDesktopPreferences(const QDBusConnection& bus, const QString& gsettingsProgram,
                                                 const QString& kdeGlobalsFile)
    : m_bus(bus), m_gsettings(gsettingsProgram), m_kdeGlobals(kdeGlobalsFile) {}

QString LinuxDesktopPreferences::defaultKdeGlobalsFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u"/kdeglobals"_s;
}

bool LinuxDesktopPreferences::reducedMotion() {
    return fresh(m_reducedMotion, &LinuxDesktopPreferences::readReducedMotion);
}

bool LinuxDesktopPreferences::doNotDisturb() {
    return fresh(m_doNotDisturb, &LinuxDesktopPreferences::readDoNotDisturb);
}

bool LinuxDesktopPreferences::fresh(Answer& answer, bool (LinuxDesktopPreferences::*read)()) {
    // An invalid timer means never read, so the first call always reads. Example: read at 0 ms,
    // calls up to 2000 ms reuse the value, a call at 2001 ms reads again.
    if (!answer.readAt.isValid() || answer.readAt.hasExpired(kFreshForMs)) {
        answer.value = (this->*read)();
        answer.readAt.start();
    }
    return answer.value;
}

bool LinuxDesktopPreferences::readReducedMotion() {
    // Any other answer, "true" or empty after a failure, falls through to KDE's file.
    if (gsetting(u"org.gnome.desktop.interface"_s, u"enable-animations"_s) == u"false"_s)
        return true;
    QFile file(m_kdeGlobals);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Only the first kLargestKdeGlobals bytes are read, so a larger file is parsed up to that
    // size, not rejected.
    const std::optional<double> factor = kdeAnimationFactor(file.read(kLargestKdeGlobals));
    // A factor within 1e-6 of zero counts as no animation; a missing factor or 1.0 gives false.
    return factor && std::abs(*factor) < 1e-6;
}

bool LinuxDesktopPreferences::readDoNotDisturb() {
    if (gsetting(u"org.gnome.desktop.notifications"_s, u"show-banners"_s) == u"false"_s)
        return true;
    return notificationsInhibited().value_or(false);
}

std::optional<double> LinuxDesktopPreferences::kdeAnimationFactor(const QByteArray& kdeGlobals) {
    bool inKdeGroup = false;
    std::optional<double> factor;
    for (const QByteArray& rawLine : kdeGlobals.split('\n')) {
        // trimmed also drops a trailing '\r', so files with CRLF line ends parse the same.
        const QByteArray line = rawLine.trimmed();
        if (line.startsWith('[')) {
            // A group's name may carry flags after it, as in "[KDE][$i]".
            inKdeGroup = line == "[KDE]" || line.startsWith("[KDE][");
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (!inKdeGroup || equals < 0)
            continue;
        QByteArray key = line.left(equals).trimmed();
        // Flags after a key are cut, so "AnimationDurationFactor[$i]=0" still counts as the factor
        // 0.
        if (const qsizetype flags = key.indexOf('['); flags >= 0)
            key.truncate(flags);
        if (key != "AnimationDurationFactor")
            continue;
        bool ok = false;
        const double value = line.mid(equals + 1).trimmed().toDouble(&ok);
        // Text that is not a number, or a non-finite value, leaves the earlier factor standing.
        if (ok && std::isfinite(value))
            factor = value; // the last one written counts, as KDE reads it
    }
    return factor;
}

QString LinuxDesktopPreferences::gsetting(const QString& schema, const QString& key) {
    QProcess program;
    // Error text stays out of the value read, and the program gets no input to wait for.
    program.setProcessChannelMode(QProcess::SeparateChannels);
    program.setStandardInputFile(QProcess::nullDevice());
    program.start(m_gsettings, {u"get"_s, schema, key});
    if (!program.waitForStarted(kProgramTimeoutMs)) {
        // A missing program is logged once per object; every later call still tries it and returns
        // empty.
        if (!m_programMissingLogged)
            qCInfo(lcPlatform) << "desktop settings unread:" << m_gsettings
                               << "did not start:" << program.errorString();
        m_programMissingLogged = true;
        return {};
    }
    if (!program.waitForFinished(kProgramTimeoutMs)) {
        qCWarning(lcPlatform) << m_gsettings << "get" << schema << key << "did not answer in time";
        // The program is killed and waited for again so it has ended before QProcess goes away.
        program.kill();
        program.waitForFinished(kProgramTimeoutMs);
        return {};
    }
    if (program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0)
        return {}; // no such schema: not GNOME's settings
    return QString::fromUtf8(program.readAllStandardOutput().left(kLongestAnswer)).trimmed();
}

std::optional<bool> LinuxDesktopPreferences::notificationsInhibited() {
    // No session bus means the state is unknown, not inhibited.
    if (!m_bus.isConnected())
        return std::nullopt;
    QDBusMessage get =
        QDBusMessage::createMethodCall(u"org.freedesktop.Notifications"_s, u"/org/freedesktop/Notifications"_s,
                                       u"org.freedesktop.DBus.Properties"_s, u"Get"_s);
    get << u"org.freedesktop.Notifications"_s << u"Inhibited"_s;
    // Asked of a service that runs, never one started for the question.
    get.setAutoStartService(false);
    // Blocks at most kBusTimeoutMs; an error reply or time-out yields unknown.
    const QDBusMessage reply = m_bus.call(get, QDBus::Block, kBusTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    const QVariant value = reply.arguments().constFirst().value<QDBusVariant>().variant();
    // Properties.Get wraps the value in a variant; anything but a boolean counts as unknown.
    if (value.typeId() != QMetaType::Bool)
        return std::nullopt;
    return value.toBool();
}

} // namespace zavnews
