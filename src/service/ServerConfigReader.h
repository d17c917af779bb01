#pragma once

#include "feeds/XmlDocument.h"
#include "service/ServerConfig.h"

#include <QString>

namespace zavnews {

// Reads the server configuration document: the section container is the document element's
// first child's first child; its children 0..15 are the section slots, taken by position and
// confirmed by name (any letter case); the six named settings are looked up by exact name.
// Never fails: what it had to work around is in ServerConfig::diagnostics and logged.
class ServerConfigReader {
public:
    // Title files named by config-label-files; each is one download in the chain before the strip.
    static constexpr int kMostLabelFiles = 100;
    // Default values of the named settings and of the numbers inside sections.
    static inline const QString kDefaultRefresh = QStringLiteral("15");
    static inline const QString kDefaultArchiveMinDate = QStringLiteral("01-06-2009");
    static inline const QString kDefaultCloseSec = QStringLiteral("5");
    static inline const QString kDefaultFlashDisplaySeconds = QStringLiteral("5");
    static inline const QString kDefaultFlashIntervalMinutes = QStringLiteral("5");
    static inline const QString kDefaultEnergyRefreshMinutes = QStringLiteral("5");
    // The closing countdown holds the strip on its screen edge after the user said Close; the
    // welcome splash stands over the desktop at every start. Neither may be held long.
    static constexpr int kLongestCloseSec = 10;
    static constexpr int kLongestWelcomeSeconds = 30;

    // liveBaseUrl is put in front of every relative URL value.
    static ServerConfig read(const XmlDocument& document, const QString& liveBaseUrl);

    // The sections after `server` are applied after a new server record has moved the live
    // directory, so their relative URLs belong to the new one: reads them again against
    // newLiveBaseUrl (nothing is reported twice).
    static void resolveAfterServerChange(ServerConfig& config, const XmlDocument& document,
                                         const QString& newLiveBaseUrl);

    // The value classes. plainValue: trimmed; keyValue: trimmed and lower-cased; urlValue: a key,
    // with liveBaseUrl in front unless it is empty, "no" or begins with "http".
    static QString plainValue(const QString& text);
    static QString keyValue(const QString& text);
    static QString urlValue(const QString& text, const QString& liveBaseUrl);
};

} // namespace zavnews
