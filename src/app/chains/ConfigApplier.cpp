/*
 * Applies the configuration file already parsed into the pipeline, one section after another, to
 * the settings, the assets, the ticker state and the strip. applyConfig runs the update check
 * first, then the installer cleanup, the service state, the assets, the flash news, the cache
 * deletion, the servers, the frames, the default-news question, the about image and the energy
 * section. A file cut short stops there; otherwise the named settings are stored and the category
 * title files are fetched, whose arrival leads on to the category menu. Wherever a step may run a
 * modal dialog, movedOn compares the ticker's mode moment taken at the start with the present one
 * and drops the rest of the file if they differ. The values kept here are read later through the
 * header's getters.
 */
#include "ConfigApplier.h"

#include "AssetRefresher.h"
#include "CategoryChain.h"
#include "OfflineDisplays.h"
#include "Pipeline.h"
#include "app/root/SettingsDefaults.h"
#include "app/strip/StripControls.h"
#include "app/strip/StripView.h"
#include "core/DataDirectories.h"
#include "core/TickerState.h"
#include "platform/Log.h"
#include "platform/PrivateFolder.h"
#include "platform/SettingsStore.h"
#include "service/ConfigRules.h"
#include "service/ServerConfigReader.h"
#include "service/ServerRecord.h"
#include "service/UpdateCheck.h"
#include "windows/FlashNews.h"

#include <QDir>
#include <QLabel>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {
// Compares without regard to case, so a stored path that differs only in the case of its letters
// is not written again.
bool lowerDiffers(const QString& a, const QString& b) { return a.toLower() != b.toLower(); }
} // namespace

void ConfigApplier::applyConfig() {
    TickerState& s = m_uses.state;
    // Once the ticker is closed, nothing of the file is applied.
    if (s.closeState == u"Closed"_s)
        return;
    Pipeline& pipeline = m_uses.pipeline;
    // Online, the progress count advances one step and is redrawn; offline it is left alone.
    if (s.isOnline()) {
        pipeline.progress().countFinished();
        pipeline.progress().showProgress();
    }
    ServerConfig config = ServerConfigReader::read(pipeline.configXml, s.liveBaseUrl);
    SettingsStore& settings = m_uses.settings;

    // The update check comes first: a compulsory update ends the ticker before anything is applied.
    const TickerModes::Moment before = s.modes.moment();
    if (config.updates && m_uses.updateCheck.checkForUpdate(*config.updates))
        return;
    if (movedOn(before))
        return;
    if (ConfigRules::takePendingInstallerCleanup(settings)) {
        // The installer of the last run is installed or abandoned by now. Its folder is this
        // user's own and holds nothing else (a piece of a broken download included).
        QDir install(PrivateFolder::installerFolder());
        // Hidden and system files are listed too, but not subfolders; a file that cannot be
        // removed stays and gets no log line.
        for (const QString& file : install.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            if (install.remove(file))
                qCInfo(lcService) << "installer" << file << "removed";
        }
    }
    // True from storeServiceState means the service is suspended: its message is shown and nothing
    // later in the file is applied, the categories included.
    if (config.service && ConfigRules::storeServiceState(settings, *config.service)) {
        suspend(config.service->message);
        return;
    }
    applyAssets(config);
    // The flash item is replaced whenever the section is present; its sound is refreshed only
    // while flash news is enabled, otherwise running flash news is stopped.
    if (config.flashNews) {
        m_flash = *config.flashNews;
        m_uses.flash.setItem(m_flash);
        if (m_uses.flash.isEnabled())
            m_uses.assets.refreshFlashSound(m_flash.fSound);
        else
            m_uses.flash.stopFlashNews();
    }
    if (config.deleteCacheImages) {
        m_deleteCacheVersion = config.deleteCacheImages->deleteCacheVersion;
        ConfigRules::storeFirstDeleteCacheVersion(settings, *config.deleteCacheImages);
    }
    // A new server list moves the live folder: the later sections' relative names follow it.
    if (config.server && applyServer(*config.server))
        ServerConfigReader::resolveAfterServerChange(config, pipeline.configXml, s.liveBaseUrl);
    if (config.frameImage)
        applyFrames(*config.frameImage);
    if (config.defaultNews) {
        // Kept even when no dialog follows, because forceCategory and forceCatNumber are read from
        // it later.
        m_defaultNews = *config.defaultNews;
        // The configuration is read on once the question is answered.
        if (ConfigRules::storeDefaultNews(settings, m_defaultNews).showDialog && m_uses.askDefaultNews) {
            m_uses.askDefaultNews();
            if (movedOn(before))
                return;
        }
    }
    if (config.aboutImage) {
        m_uses.assets.announce(u"AboutImageVersion"_s, config.aboutImage->aboutImageVer, false);
        m_uses.assets.refreshWelcomeOrAbout(u"about"_s, config.aboutImage->aboutImagePath, u"AboutImageVersion"_s,
                                            u"about1.0"_s, u"about.jpg"_s);
    }
    if (config.moreServices && m_uses.applyEnergySection)
        m_uses.applyEnergySection(*config.moreServices);
    // missingFrom is negative for a complete file. A file cut short skips the named settings and
    // the title files, so no category menu is built from it.
    if (config.missingFrom >= 0) {
        stopShort(config);
        return;
    }
    applyNamedSettings(config.named);

    // Without a label-files section the list is empty and adds nothing to the expected count.
    const QStringList addresses = config.configLabelFiles ? config.configLabelFiles->addresses : QStringList();
    CategoryChain& categories = m_uses.categories;
    categories.setTitleFileAddresses(addresses);
    // One expected step per title file; DownloadDispatch counts each one off as its configlabel
    // download ends.
    pipeline.progress().addExpected(int(addresses.size()));
    pipeline.progress().showProgress();
    categories.fetchCategoryTitleFiles();
}

bool ConfigApplier::movedOn(const TickerModes::Moment& before) const {
    // A modal dialog ran the event loop: the ticker may have gone offline, begun another chain or
    // begun closing meanwhile, and this configuration is then no longer the one to apply.
    const TickerState& s = m_uses.state;
    // The configuration stands only while the ticker is not closed and its modes have not moved
    // since `before`; either one drops it.
    if (s.closeState != u"Closed"_s && !s.modes.movedOnSince(before))
        return false;
    qCInfo(lcService) << "the configuration is dropped: the ticker moved on while a dialog was up";
    return true;
}

void ConfigApplier::suspend(const QString& message) {
    qCInfo(lcService) << "the news service is suspended:" << message;
    // The progress panel gives way to the status label, and the strip is laid out before the label
    // is shown so that it makes room for the message.
    m_uses.view.controls().progressPanel->hide();
    QLabel* status = m_uses.view.controls().invalidAddressLabel;
    status->setText(message);
    m_uses.view.layoutStrip();
    status->show();
    // m_named itself is changed, so named() afterwards returns the suspended refresh, and the
    // restarted clock asks the service again later.
    m_named.refresh = ConfigRules::refreshWhileSuspended(m_named.refresh);
    m_uses.pipeline.startConfigRefreshClock(m_named.refresh);
}

void ConfigApplier::stopShort(const ServerConfig& config) {
    // Without its later sections the file names no categories: keep what was applied, come back
    // at the next refresh, and meanwhile show what the ticker has.
    qCWarning(lcService) << "configuration ends before section" << config.missingFrom
                         << "; the rest is taken from the next refresh";
    // m_named is set only by applyNamedSettings or suspend; with neither having set a refresh yet,
    // the reader's default keeps the refresh clock running.
    if (m_named.refresh.isEmpty())
        m_named.refresh = ServerConfigReader::kDefaultRefresh;
    m_uses.pipeline.startConfigRefreshClock(m_named.refresh);
    m_uses.offline.serverUnavailable();
}

void ConfigApplier::applyAssets(const ServerConfig& config) {
    AssetRefresher& assets = m_uses.assets;
    if (config.backgrounds) {
        // For each section present, the version is announced before the refreshes that are checked
        // against its settings key.
        assets.announce(u"BgColorVersion"_s, config.backgrounds->bgcolorVer);
        assets.refresh(u"bg"_s, config.backgrounds->bgcolor, u"BgColorVersion"_s);
    }
    if (config.sounds) {
        assets.announce(u"SoundVersion"_s, config.sounds->soundVer);
        assets.refresh(u"startsound"_s, config.sounds->startupSound, u"SoundVersion"_s);
        assets.refresh(u"closesound"_s, config.sounds->closeSound, u"SoundVersion"_s);
        assets.refresh(u"alertsound"_s, config.sounds->alertSound, u"SoundVersion"_s);
    }
    if (config.logos) {
        assets.announce(u"LogoVersion"_s, config.logos->logoVer);
        assets.setLogoLink(config.logos->logoLink);
        assets.refresh(u"logo"_s, config.logos->logoname, u"LogoVersion"_s);
    }
    if (config.welcomeImage) {
        assets.announce(u"WelcomeImageVersion"_s, config.welcomeImage->imageVer, false);
        assets.setWelcomeSeconds(config.welcomeImage->displaySeconds);
        assets.refreshWelcomeOrAbout(u"welcome"_s, config.welcomeImage->imagename, u"WelcomeImageVersion"_s,
                                     u"welcome1.0"_s, u"welcome-image.jpg"_s);
    }
}

void ConfigApplier::applyFrames(const FrameImageSection& frames) {
    AssetRefresher& assets = m_uses.assets;
    SettingsStore& settings = m_uses.settings;
    // The begin and end images share one version key.
    assets.announce(u"FrameImgVersion"_s, frames.frameImgVer);
    // address refers into frames, which outlives the loop.
    const struct {
        const QString& address;
        QString setting;
    } images[] = {{frames.beginImg, u"FrameBeginImage"_s}, {frames.endImg, u"FrameEndImage"_s}};
    for (const auto& image : images) {
        // An empty address or "no" leaves that image's stored setting as it was.
        if (image.address.isEmpty() || image.address == u"no"_s)
            continue;
        assets.refresh(u"frames"_s, image.address, u"FrameImgVersion"_s);
        // The local path is the images folder plus the address's last segment: an address ending
        // in "/frames/left.png" gives dirs.images + "left.png"; without a slash lastIndexOf gives
        // -1 and the whole address is taken.
        const QString local = m_uses.dirs.images + image.address.mid(image.address.lastIndexOf(u'/') + 1);
        if (lowerDiffers(settings.read(Hive::Machine, image.setting), local))
            settings.write(Hive::Machine, image.setting, local);
    }
}

bool ConfigApplier::applyServer(const ServerSection& server) {
    SettingsStore& settings = m_uses.settings;
    // Nothing changes unless storeWhenChanged stored a new list.
    if (!ServerRecord::storeWhenChanged(settings, server))
        return false;
    // The record is read back from the settings rather than taken from the section, so the machine
    // state matches what was stored.
    const ServerRecord record = ServerRecord::load(settings);
    MachineSettings& m = m_uses.state.machine;
    m.serverVersion = record.serverVersion;
    m.servers = record.servers;
    m.pathToLiveDir = record.pathToLiveDir;
    m.pathToRedirect = record.pathToRedirect;
    m.pathToTouch = record.pathToTouch;
    m.serverCountries = record.serverCountries;
    m.serverCountryCount = serverCountryCount(record.serverCountries);
    // Called once the new server fields are in place, before the progress panel is laid out again.
    m_uses.pipeline.applyServerIndex();
    m_uses.pipeline.progress().layoutProgressPanel();
    qCInfo(lcService) << "server list" << server.serverVer << "stored; live base" << m_uses.state.liveBaseUrl;
    return true;
}

void ConfigApplier::applyNamedSettings(const NamedSettings& named) {
    SettingsStore& settings = m_uses.settings;
    // The whole set replaces m_named, including any refresh that suspend had set.
    m_named = named;
    TickerState& s = m_uses.state;
    s.userAgent = ConfigRules::storeUserAgent(settings, named.userAgent, m_uses.builtInUserAgent);
    ConfigRules::storeArchiveMinDate(settings, named.archiveMinDate);
    s.archiveMinDate = named.archiveMinDate;
    // The border colour reaches the view only when storeBorderColor reports a change.
    if (ConfigRules::storeBorderColor(settings, named.borderColor))
        m_uses.view.setBorderColor(named.borderColor);
    m_uses.pipeline.startConfigRefreshClock(named.refresh);
}

} // namespace zavnews
