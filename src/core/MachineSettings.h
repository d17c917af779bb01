#pragma once

#include <QString>

#include <array>

namespace zavnews {

// The in-memory copies of the machine-wide values the ticker reads at start-up.
struct MachineSettings {
    QString useProxy;
    QString proxyServerName;
    QString proxyPort;
    QString proxyUsername;
    QString proxyPassword;
    QString serverVersion;
    std::array<QString, 5> servers; // Server1 .. Server5
    QString pathToLiveDir;
    QString pathToRedirect;
    QString pathToTouch;
    QString serverCountries;
    int serverCountryCount = 0;
    QString borderColor;
    QString bgColorVersion;
    QString soundVersion;
    QString logoVersion;
    QString frameImgVersion;
    QString defaultVersion;
    QString flashVersion;
    QString deleteCacheVersion;
    QString welcomeImageVersion;
    QString aboutImageVersion;
    QString helpVersion;
    QString languageVersion;
};

} // namespace zavnews
