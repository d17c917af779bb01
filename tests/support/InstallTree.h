#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace zavnews::test {

// A throw-away installation laid out as the package lays it out: the executable's folder bin/ and
// the shipped data share/zavnews/, which holds the installation marker.
class InstallTree {
public:
    InstallTree() {
        QDir().mkpath(binDir());
        QDir().mkpath(shareDir());
    }
    QString binDir() const { return m_root.path() + QStringLiteral("/bin"); }
    QString shareDir() const { return m_root.path() + QStringLiteral("/share/zavnews"); }
    QString markerPath() const { return shareDir() + QStringLiteral("/unins000.dat"); }

    // Places or removes the marker; false when that failed.
    bool markInstalled(bool installed = true) const {
        if (!installed)
            return !QFile::exists(markerPath()) || QFile::remove(markerPath());
        QFile marker(markerPath());
        return marker.open(QIODevice::WriteOnly);
    }

private:
    QTemporaryDir m_root;
};

} // namespace zavnews::test
