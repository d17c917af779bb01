#pragma once

#include <QByteArray>
#include <QString>

namespace zavnews {

// What the sample service changes in the live configuration it serves, to show the windows the
// configuration switches on.
struct ConfigRewrites {
    QString update;             // "major" or "minor": announce a newer version with the sample installer
    QString flashVersion;       // another flash news version (shown again after an OK)
    QString flashInterval;      // minutes between two showings of the flash news
    QByteArray installerSha256; // announced with the update; the service fills it from its file
    bool isEmpty() const { return update.isEmpty() && flashVersion.isEmpty() && flashInterval.isEmpty(); }
};

namespace ConfigRewriter {

// The version the sample service announces, and where its installer lies below the live folder.
inline const QByteArray kAnnouncedVersion = QByteArrayLiteral("quarranews-final-1.1");
inline const QByteArray kInstallerPath = QByteArrayLiteral("installer/zavnews-sample-installer.deb");

// The configuration with the elements' texts replaced; unchanged when there is nothing to do.
QByteArray apply(const QByteArray& config, const ConfigRewrites& rewrites);

} // namespace ConfigRewriter

} // namespace zavnews
