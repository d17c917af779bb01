/*
 * Starts its own dbus-daemon in the constructor, configured by a file written into the temporary
 * folder, and learns the bus address from the first line the daemon prints. Any step that fails
 * sets `m_error` and leaves the address empty, which is what isRunning() checks. connect() hands
 * out named connections, and the destructor closes them before it ends the daemon.
 */
#include "PrivateSessionBus.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace zavnews::test {

PrivateSessionBus::PrivateSessionBus() {
    const QString socket = m_dir.filePath(u"bus"_s);
    const QString config = m_dir.filePath(u"session.conf"_s);
    QFile file(config);
    // Without the config file nothing is started, so the address stays empty.
    if (!file.open(QIODevice::WriteOnly)) {
        m_error = u"cannot write %1"_s.arg(config);
        return;
    }
    // The bus listens on a socket inside the temporary folder, and its policy lets any client send
    // anywhere, eavesdrop and own any name, so test services can take well-known names.
    file.write(u"<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
               " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
               "<busconfig>\n"
               "  <type>session</type>\n"
               "  <listen>unix:path=%1</listen>\n"
               "  <auth>EXTERNAL</auth>\n"
               "  <policy context=\"default\">\n"
               "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
               "    <allow eavesdrop=\"true\"/>\n"
               "    <allow own=\"*\"/>\n"
               "  </policy>\n"
               "</busconfig>\n"_s.arg(socket)
                   .toUtf8());
    file.close();
    // Separate channels keep standard output for the address alone and standard error for the
    // failure message.
    m_daemon.setProcessChannelMode(QProcess::SeparateChannels);
    m_daemon.start(u"dbus-daemon"_s,
                   {u"--config-file=%1"_s.arg(config), u"--nofork"_s, u"--nopidfile"_s, u"--print-address=1"_s});
    if (!m_daemon.waitForStarted(5000)) {
        m_error = u"dbus-daemon did not start: %1"_s.arg(m_daemon.errorString());
        return;
    }
    QByteArray printed;
    // Reads until a newline arrives; each wait gives up after 5 seconds without new output, so a
    // silent daemon ends the loop.
    while (!printed.contains('\n') && m_daemon.waitForReadyRead(5000))
        printed += m_daemon.readAllStandardOutput();
    if (!printed.contains('\n')) {
        m_error = u"dbus-daemon gave no address: %1"_s.arg(QString::fromLocal8Bit(m_daemon.readAllStandardError()));
        return;
    }
    // Only the first line is kept, with surrounding whitespace trimmed.
    m_address = QString::fromUtf8(printed.left(printed.indexOf('\n')).trimmed());
}

PrivateSessionBus::~PrivateSessionBus() {
    for (const QString& name : m_connections)
        QDBusConnection::disconnectFromBus(name);
    // Asks the daemon to end first and kills it only if it has not finished within 5 seconds.
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(5000)) {
            m_daemon.kill();
            m_daemon.waitForFinished(5000);
        }
    }
}

QDBusConnection PrivateSessionBus::connect() {
    // The name joins this object's address and the count so far, so connections of one bus differ
    // (the second ends in "-1") and buses alive at once do not share names.
    const QString name = u"zavnews-test-%1-%2"_s.arg(reinterpret_cast<quintptr>(this)).arg(m_connections.size());
    m_connections.append(name);
    return QDBusConnection::connectToBus(m_address, name);
}

} // namespace zavnews::test
