/*
 * Stateless rules that apply values read from the configuration to the machine hive of the
 * settings store. Each one compares the stored value with the file's, writes only what the rule
 * calls for, and returns a flag or value that tells the caller what follows. Comparisons are
 * exact, except for the border colour and the cache versions, which ignore letter case.
 */
#include "service/ConfigRules.h"

#include "net/HeaderValue.h"
#include "platform/Log.h"

namespace zavnews::ConfigRules {

using namespace Qt::StringLiterals;

namespace {

// Every key these rules read or write lives in this one hive.
constexpr Hive kHive = Hive::Machine;

} // namespace

bool takePendingInstallerCleanup(SettingsStore& settings) {
    // A non-empty UpdateDownloaded is the pending mark. Clearing it before returning true makes
    // each mark trigger one clean-up.
    if (settings.read(kHive, u"UpdateDownloaded"_s).isEmpty())
        return false;
    settings.write(kHive, u"UpdateDownloaded"_s, QString());
    return true;
}

// This is an exact match, but the reader lower-cases keys, so "No" in the file also suspends. Any
// other value, empty included, keeps the service running.
bool isServiceSuspended(const ServiceSection& service) { return service.runNewsService == u"no"_s; }

bool storeServiceState(SettingsStore& settings, const ServiceSection& service) {
    const bool suspended = isServiceSuspended(service);
    settings.write(kHive, u"RunService"_s, suspended ? u"no"_s : u"yes"_s);
    settings.write(kHive, u"Message"_s, suspended ? service.message : QString());
    if (suspended)
        qCInfo(lcService) << "news service suspended:" << service.message;
    return suspended;
}

QString refreshWhileSuspended(const QString& knownRefresh) { return knownRefresh.isEmpty() ? u"15"_s : knownRefresh; }

bool isFlashNewsDue(const QString& storedFlashVersion, const FlashNewsSection& flash) {
    // An empty stored version counts as new. For example, stored "3", file "4" and display "yes"
    // make it due; stored "4" with file "4" does not.
    return (storedFlashVersion.isEmpty() || storedFlashVersion != flash.flashVersion) &&
           flash.displayFlashNews == u"yes"_s;
}

bool storeFirstDeleteCacheVersion(SettingsStore& settings, const DeleteCacheImagesSection& section) {
    // Returns false when a version is already stored, since later changes are handled by
    // purgeImageCache at close. Also returns false when the file gives none, so an empty version
    // is never written.
    if (!settings.read(kHive, u"DeleteCacheVersion"_s).isEmpty() || section.deleteCacheVersion.isEmpty())
        return false;
    settings.write(kHive, u"DeleteCacheVersion"_s, section.deleteCacheVersion);
    return true;
}

bool shouldPurgeImageCache(const QString& keptVersion, const QString& storedVersion) {
    // The first version is stored as the server wrote it, later ones lower-cased: letter case alone
    // is no new version, or a version with capitals would empty the picture cache once for nothing.
    return !keptVersion.isEmpty() && !storedVersion.isEmpty() &&
           keptVersion.compare(storedVersion, Qt::CaseInsensitive) != 0;
}

bool survivesImagePurge(const QString& fileName) {
    return fileName == u"welcome-image.jpg"_s || fileName == u"about.jpg"_s || fileName == u"clock.swf"_s;
}

DefaultNewsOutcome storeDefaultNews(SettingsStore& settings, const DefaultNewsSection& section) {
    DefaultNewsOutcome outcome;
    const QString stored = settings.read(kHive, u"DefaultVersion"_s);
    if (section.defaultCatVer.isEmpty() || stored == section.defaultCatVer)
        return outcome;
    settings.write(kHive, u"Categories"_s, section.categories);
    settings.write(kHive, u"DefaultVersion"_s, section.defaultCatVer);
    outcome.stored = true;
    // The dialog shows only when nothing was stored before. Stored "" and file "2" stores and
    // shows it; stored "1" and file "2" stores silently.
    outcome.showDialog = stored.isEmpty();
    qCInfo(lcService) << "default news version" << section.defaultCatVer << (outcome.showDialog ? "(first run)" : "");
    return outcome;
}

QString storeUserAgent(SettingsStore& settings, const QString& configured, const QString& builtIn) {
    if (configured.isEmpty())
        return builtIn;
    // With a CR or LF it would add header lines to every request to every host.
    if (!HeaderValue::isSafe(configured)) {
        qCWarning(lcService) << "user-agent refused: it holds a control character";
        return builtIn;
    }
    if (configured != settings.read(kHive, u"UserAgent"_s))
        settings.write(kHive, u"UserAgent"_s, configured);
    return configured;
}

QString startUserAgent(const SettingsStore& settings, const QString& siteAgent, const QString& builtIn) {
    // The stored agent is tried first, then the site's. An unsafe one is skipped rather than
    // ending the search, so a bad stored value still lets a safe site agent win.
    for (const QString& agent : {settings.read(kHive, u"UserAgent"_s), siteAgent}) {
        if (agent.isEmpty())
            continue;
        if (HeaderValue::isSafe(agent))
            return agent;
        qCWarning(lcService) << "a stored or site user agent holds a control character; passed over";
    }
    return builtIn;
}

void storeArchiveMinDate(SettingsStore& settings, const QString& archiveMinDate) {
    settings.write(kHive, u"ArchiveMinDate"_s, archiveMinDate);
}

bool storeBorderColor(SettingsStore& settings, const QString& borderColor) {
    if (borderColor.isEmpty())
        return false;
    if (borderColor.compare(settings.read(kHive, u"BorderColor"_s), Qt::CaseInsensitive) == 0)
        return false;
    settings.write(kHive, u"BorderColor"_s, borderColor);
    return true;
}

} // namespace zavnews::ConfigRules
