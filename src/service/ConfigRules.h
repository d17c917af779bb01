#pragma once

#include "platform/SettingsStore.h"
#include "service/ConfigSections.h"

#include <QString>

namespace zavnews {

// The decisions of applying a configuration that need no window: each takes the settings store
// and the values read from the file, writes what has to be written and says what the window
// must do next. Values live in the machine hive.
namespace ConfigRules {

// A pending installer clean-up: when UpdateDownloaded is set, empties it and returns true
// (the caller then empties the installer folder).
bool takePendingInstallerCleanup(SettingsStore& settings);

// run-news-service "no" suspends the service.
bool isServiceSuspended(const ServiceSection& service);
// Stores RunService and Message ("yes" and "" while the service runs). Returns whether the
// service is suspended: then nothing else of the file is applied.
bool storeServiceState(SettingsStore& settings, const ServiceSection& service);
// The refresh period used while suspended: the one known from an earlier file, else "15".
QString refreshWhileSuspended(const QString& knownRefresh);

// A flash news item is due when the file says to show one and its version is new to this machine.
bool isFlashNewsDue(const QString& storedFlashVersion, const FlashNewsSection& flash);

// The first version seen is stored without deleting anything. Returns whether it stored.
bool storeFirstDeleteCacheVersion(SettingsStore& settings, const DeleteCacheImagesSection& section);
// At close: whether the picture cache is to be emptied (the kept version is new and both are set).
bool shouldPurgeImageCache(const QString& keptVersion, const QString& storedVersion);
// Files in the pictures folder that survive the purge.
bool survivesImagePurge(const QString& fileName);

struct DefaultNewsOutcome {
    bool stored = false;     // Categories and DefaultVersion were written
    bool showDialog = false; // first run: ask which news to show by default
};
// A new default-cat-ver stores the category list and the version; on the first run (no stored
// version) the default-news dialog is shown. An empty version is no version: nothing happens,
// or the dialog would come back with every configuration refresh.
DefaultNewsOutcome storeDefaultNews(SettingsStore& settings, const DefaultNewsSection& section);

// The user agent to send from now on: the file's, stored when new; the built-in one when the
// file names none or one with a control character (neither stored).
QString storeUserAgent(SettingsStore& settings, const QString& configured, const QString& builtIn);
// The user agent to start with: the stored one, else the site's, else the built-in one; one
// with a control character is passed over.
QString startUserAgent(const SettingsStore& settings, const QString& siteAgent, const QString& builtIn);

// ArchiveMinDate is always stored (the reader has applied its default).
void storeArchiveMinDate(SettingsStore& settings, const QString& archiveMinDate);

// A border colour that is set and differs from the stored one other than in letter case is
// stored as written; returns true when the borders must be repainted.
bool storeBorderColor(SettingsStore& settings, const QString& borderColor);

} // namespace ConfigRules

} // namespace zavnews
