/*
 * Keeps local copies of the pictures and sounds the configuration names, in the images folder.
 * announce() records, per version setting, the version the configuration announces; refresh(),
 * refreshWelcomeOrAbout() and refreshFlashSound() compare the disk and the stored version with it
 * and either point a state path at the local copy or start a download through fetch(). arrived()
 * handles the finished download: it sets the state path and, on success, writes the announced
 * version to the machine settings so the next run finds the copy current. announce must come
 * before refresh for the same setting, since refresh compares against m_announced.value(), which
 * is empty for a setting never announced.
 */
#include "AssetRefresher.h"

#include "DownloadStarter.h"
#include "Pipeline.h"
#include "core/DataDirectories.h"
#include "core/TickerState.h"
#include "feeds/FeedText.h"
#include "feeds/ServerFileName.h"
#include "net/DownloadThread.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;
using namespace zavnews::FeedText;

namespace zavnews {

namespace {

// Which stored version an asset kind answers to.
QString versionSettingOf(const QString& kind) {
    // The three sounds share one version setting; "flashsound" and any unknown kind get an empty
    // name.
    if (kind == u"bg"_s)
        return u"BgColorVersion"_s;
    if (kind == u"logo"_s)
        return u"LogoVersion"_s;
    if (kind == u"startsound"_s || kind == u"closesound"_s || kind == u"alertsound"_s)
        return u"SoundVersion"_s;
    if (kind == u"frames"_s)
        return u"FrameImgVersion"_s;
    if (kind == u"welcome"_s)
        return u"WelcomeImageVersion"_s;
    if (kind == u"about"_s)
        return u"AboutImageVersion"_s;
    return {};
}

// Only the exact lowercase "no" counts here, and the address is not trimmed.
bool isNone(const QString& address) { return address.isEmpty() || address == u"no"_s; }

} // namespace

// The announced version is always kept; the settings are written only when nothing is stored yet.
// On a first run with "7" announced, "7" is stored, so a copy already on disk is not fetched again
// while a missing one still is.
void AssetRefresher::announce(const QString& versionSetting, const QString& version, bool recordWhenNeverStored) {
    m_announced.insert(versionSetting, version);
    SettingsStore& settings = m_settings;
    if (recordWhenNeverStored && settings.read(Hive::Machine, versionSetting).isEmpty())
        settings.write(Hive::Machine, versionSetting, version);
}

// Kinds not listed here, such as "frames", "welcome" or "about", leave the state untouched.
void AssetRefresher::setPath(const QString& kind, const QString& path) {
    TickerState& s = m_state;
    if (kind == u"bg"_s)
        s.configBackgroundPath = path;
    else if (kind == u"startsound"_s)
        s.startupSoundPath = path;
    else if (kind == u"closesound"_s)
        s.closingSoundPath = path;
    else if (kind == u"alertsound"_s)
        s.alertSoundPath = path;
    else if (kind == u"logo"_s)
        s.logoPath = path;
    else if (kind == u"flashsound"_s)
        s.flashSoundPath = path;
}

void AssetRefresher::fetch(const QString& kind, const QString& address, const QString& name) {
    // Offline nothing is fetched and no path is set, so the state keeps whatever path it had.
    if (!m_state.isOnline())
        return;
    // The name is already settled: the server's, checked by the caller, or for the welcome and about
    // pictures the one the windows that show them look for (the server's own name does not matter).
    const QString target = name.isEmpty() ? QString() : m_dirs.images + name;
    m_downloads.startRegisteredDownload(DownloadRequest{kind, u"file"_s, name, target, address, address});
}

void AssetRefresher::refresh(const QString& kind, const QString& address, const QString& versionSetting) {
    // ServerFileName::accepted may give an empty name, which is handled below.
    const QString name = isNone(address) ? QString() : ServerFileName::accepted(kind, fileNameOfAddress(address));
    const QString local = m_dirs.images + name;
    if (isNone(address)) {
        // A "no" address clears the background path to empty, marks the other kinds "no", and
        // leaves frames alone.
        if (kind != u"frames"_s)
            setPath(kind, kind == u"bg"_s ? QString() : u"no"_s);
        return;
    }
    SettingsStore& settings = m_settings;
    // A name-less address points at the folder itself, which never counts as a copy.
    const bool present = !name.isEmpty() && QFileInfo(local).isFile();
    // The copy is used only when it exists and the stored version matches the announced one:
    // stored "3" against announced "4" fetches again. Frames never get a state path; their copy is
    // only checked.
    if (present && settings.read(Hive::Machine, versionSetting) == m_announced.value(versionSetting)) {
        if (kind != u"frames"_s)
            setPath(kind, local);
    } else {
        fetch(kind, address, name);
    }
}

void AssetRefresher::refreshWelcomeOrAbout(const QString& kind, const QString& address, const QString& versionSetting,
                                           const QString& builtInVersion, const QString& localName) {
    const QString version = m_announced.value(versionSetting);
    const QString stored = m_settings.read(Hive::Machine, versionSetting);
    // With built-in "1", announced "2" and stored "2" this is false, so the picture is fetched
    // only if its file is missing.
    const bool newVersion = !version.isEmpty() && version != builtInVersion && version != stored;
    const bool missing = !QFileInfo(m_dirs.images + localName).isFile();
    if ((newVersion || missing) && address != u"no"_s && !address.isEmpty())
        fetch(kind, address, localName);
}

// No version is compared: any local copy of the flash sound is used as it is.
void AssetRefresher::refreshFlashSound(const QString& address) {
    if (isNone(address)) {
        m_state.flashSoundPath = u"no"_s;
        return;
    }
    const QString name = ServerFileName::accepted(u"flashsound"_s, fileNameOfAddress(address));
    const QString local = m_dirs.images + name;
    if (!name.isEmpty() && QFileInfo(local).isFile())
        m_state.flashSoundPath = local;
    else
        fetch(u"flashsound"_s, address, name);
}

// Writes only on a change, so an unchanged value causes no settings write.
void AssetRefresher::storeIfChanged(const QString& setting, const QString& value) {
    SettingsStore& settings = m_settings;
    if (settings.read(Hive::Machine, setting) != value)
        settings.write(Hive::Machine, setting, value);
}

bool AssetRefresher::arrived(const DownloadThread& worker) {
    const QString kind = worker.kind();
    const bool ok = worker.failed().isEmpty();
    const QString local = m_dirs.images + worker.itemName();
    const QString versionSetting = versionSettingOf(kind);
    if (kind == u"bg"_s || kind == u"startsound"_s || kind == u"closesound"_s || kind == u"alertsound"_s) {
        // A failed background leaves an empty path and a failed sound "no". The version is stored
        // only on success, so after a failure the old version stays and the next refresh fetches
        // again.
        setPath(kind, ok ? local : (kind == u"bg"_s ? QString() : u"no"_s));
        if (ok)
            storeIfChanged(versionSetting, m_announced.value(versionSetting));
    } else if (kind == u"logo"_s) {
        m_state.logoPath = ok ? local : u"no"_s;
        if (ok) {
            storeIfChanged(versionSetting, m_announced.value(versionSetting));
            // Kept whenever they differ, not only on a version change: a first run would otherwise
            // never record the logo for the cached strip.
            storeIfChanged(u"LogoLink"_s, m_logoLink);
            storeIfChanged(u"ZavnewsLogo"_s, local);
        }
    } else if (kind == u"flashsound"_s) {
        // The flash sound has no version setting, so only its path changes.
        m_state.flashSoundPath = ok ? local : u"no"_s;
    } else if (kind == u"frames"_s || kind == u"about"_s) {
        // Frames and about have no state path; only their version is recorded.
        if (ok)
            storeIfChanged(versionSetting, m_announced.value(versionSetting));
    } else if (kind == u"welcome"_s) {
        if (ok) {
            storeIfChanged(versionSetting, m_announced.value(versionSetting));
            // The display time is stored together with the welcome picture that uses it.
            storeIfChanged(u"WelcomeImageDisplaySeconds"_s, m_welcomeSeconds);
        }
    } else {
        // Leaves every other kind to the caller's dispatch, without a log line.
        return false;
    }
    qCInfo(lcService) << "asset" << kind << (ok ? "stored at" : "failed:") << local;
    return true;
}

} // namespace zavnews
