#pragma once

#include "MachineSettings.h"
#include "UserSettings.h"

#include <QString>

namespace zavnews {

// The run-time values several parts of the ticker share; owned by the ticker window.
struct TickerState {
    bool startupDone = false;
    QString connectionStatus; // "Connection", "NoConnection", or empty before the first check
    int probeResult = 0;
    int probeInterval = 2000; // ms between two connectivity checks
    QString closeState;       // "Closed" once shutdown began
    QString closeReason;
    QString displayState; // the last progress word
    QString displayMode;  // "Online", "Cache", "Demo" or empty
    QString statusKey;
    bool offlineMode = false;
    QString serverIndex = QStringLiteral("1");
    QString userAgent;
    QString archiveMinDate;
    QString configFileName;
    QString touchInPage;
    QString touchOutPage;
    QString versionName;
    QString releaseDate;
    QString liveBaseUrl;
    QString redirectBaseUrl;
    QString touchBaseUrl;
    QString playNowMarker;
    QString globalDirectory;

    MachineSettings machine;
    UserSettings user;

    bool isOnline() const { return connectionStatus == QStringLiteral("Connection"); }
};

} // namespace zavnews
