#pragma once

#include "platform/SettingsStore.h"

#include <QString>
#include <QStringList>

#include <array>

namespace zavnews {

struct ServerSection;

// The addresses the ticker works with for one server index.
struct ServiceAddresses {
    QString liveBaseUrl;     // server + PathToLiveDir
    QString redirectBaseUrl; // server + PathToRedirect
    QString touchBaseUrl;    // server + PathToTouch
    QString countriesText;   // the server's piece of ServerCountries
};

// The server list and paths as the machine settings keep them (ServerVersion, Server1..5,
// PathToLiveDir, PathToRedirect, PathToTouch, ServerCountries).
struct ServerRecord {
    QString serverVersion;
    std::array<QString, 5> servers;
    QString pathToLiveDir;
    QString pathToRedirect;
    QString pathToTouch;
    QString serverCountries;

    static ServerRecord load(const SettingsStore& settings);

    // When `server-ver` differs from the stored ServerVersion: stores the servers, paths and
    // countries, then the version, and returns true. An unchanged version changes nothing,
    // whatever the other values say. The caller reloads the record and its addresses afterwards.
    static bool storeWhenChanged(SettingsStore& settings, const ServerSection& section);

    // The addresses for serverIndex "1".."5". An index outside that range, or a server slot that is
    // empty or "no", gives empty addresses: there is no such server to talk to.
    ServiceAddresses addressesFor(const QString& serverIndex) const;

    // ServerCountries split at "$" with the empty pieces dropped.
    static QStringList countryPieces(const QString& serverCountries);
    // Piece n (1-based) of ServerCountries; empty when there are fewer pieces or the piece is "no".
    static QString countriesText(const QString& serverCountries, int n);
};

} // namespace zavnews
