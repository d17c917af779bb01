#pragma once

#include "MachineSettings.h"
#include "TickerModes.h"
#include "UserSettings.h"
#include "WordList.h"
#include "feeds/AdItem.h"
#include "feeds/NewsItem.h"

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
    QString archiveLiveBaseUrl;
    QString archiveRedirectBaseUrl;
    QString countriesText; // the current server's country, shown in the progress panel
    QString playNowMarker;
    QString globalDirectory;

    MachineSettings machine;
    UserSettings user;
    // Headlines that hold one of these are left out of the strip and its Headlines menu.
    WordList muteWords;
    // Nothing slides or fades: the user's choice, or the desktop's while the user has made none.
    bool reducedMotion = false;
    bool muted(const NewsItem& item) const { return !muteWords.isEmpty() && muteWords.matches(item.title, item.description); }

    // What the strip shows: the current category's feeds.
    NewsList news;
    AdList ads;
    int currentCategory = 0;
    QString categoryDirection; // "rtol" or "ltor", from the current category
    QString refreshEveryCycle; // "on" when the category is fetched again after every pass
    bool newsRefreshDue = false;
    bool configRefreshDue = false;
    QString archiveMode; // "Yes" while an archive day is shown
    QString archiveDay;  // the archived day shown or asked for, dd-mm-yyyy
    QString feedSource = QStringLiteral("live"); // "live" or "archive"
    QString archiveServerIndex = QStringLiteral("1");
    bool configReadThisRun = false; // the category menu then no longer offers the demo

    // Pictures and sounds named by the configuration and the feeds.
    QString backgroundMode;       // "BLUE" (or empty), "GIF", "BMPJPG"
    QString adsBackgroundPath;    // the ads feed's background picture, once downloaded
    QString configBackgroundPath; // the configuration's background picture
    QString logoPath;             // the product logo, or "no"
    QString startupSoundPath;     // the start-up sound, or "no"
    QString closingSoundPath;     // the closing sound, or "no"
    QString alertSoundPath;       // kept for the alert sound, or "no"
    QString flashSoundPath;       // the flash-news sound, or "no"
    int hoveredItemTag = -1;      // the item under the pointer, or -1
    QString tickerState;          // "Started" once scrolling began

    // The cache check.
    QString newsCachePresent; // "Ok" or empty
    QString adsCachePresent;

    // The modes every component asks about (closing, dialogs, collapsed, the current chain).
    TickerModes modes;

    bool isOnline() const { return connectionStatus == QStringLiteral("Connection"); }
};

} // namespace zavnews
