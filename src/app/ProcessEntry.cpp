/*
 * Prepares the ticker before its window exists, then builds it. begin takes the per-session guard,
 * stores the all-users data folder in machine settings on first run, creates the data directories
 * and copies in any shipped languages missing there. start runs begin and creates the window only
 * if it succeeded. The path helpers rebuild directories from the stored GlobalDirectory, so they
 * give the chosen folder once begin has run.
 */
#include "ProcessEntry.h"

#include "core/DataDirectories.h"
#include "ShippedData.h"
#include "TQuarraNews.h"
#include "platform/InstanceGuard.h"
#include "platform/Log.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"
#include "platform/SpecialFolders.h"

using namespace Qt::StringLiterals;

namespace zavnews {

ProcessEntry::ProcessEntry(Platform platform, InstanceGuard& guard, SiteDefaults site)
    : m_platform(platform), m_guard(guard), m_site(std::move(site)) {}

bool ProcessEntry::begin() {
    // The notice is read before the guard is tried, so it is ready for the refusal below.
    const QString alreadyRunning = m_platform.settings.read(Hive::User, u"MsgAlreadyRunning"_s);
    if (!m_guard.tryAcquire()) {
        qCInfo(lcApp) << "another ticker runs in this session";
        m_platform.prompter.inform(alreadyRunning);
        return false;
    }
    chooseGlobalDirectory();
    // Read back from settings rather than taken from chooseGlobalDirectory, which may have kept an
    // earlier value or stored none.
    const DataDirectories dirs = DataDirectories::fromGlobal(m_platform.settings.read(Hive::Machine, u"GlobalDirectory"_s));
    dirs.create();
    ShippedData::placeMissingLanguages(ShippedData::locate(m_platform.folders.executableDir()), dirs);
    return true;
}

QString ProcessEntry::languagesDir() const {
    return DataDirectories::fromGlobal(m_platform.settings.read(Hive::Machine, u"GlobalDirectory"_s)).languages;
}

QString ProcessEntry::welcomePicturePath() const {
    return DataDirectories::fromGlobal(m_platform.settings.read(Hive::Machine, u"GlobalDirectory"_s)).images +
           u"welcome-image.jpg"_s;
}

std::unique_ptr<TQuarraNews> ProcessEntry::createTicker(const LanguageChoice& language) {
    LanguageChoice choice = language;
    // An empty languages folder in the choice is filled in from the stored global directory.
    if (choice.languagesDir.isEmpty())
        choice.languagesDir = languagesDir();
    return std::make_unique<TQuarraNews>(m_platform, m_site, choice);
}

std::unique_ptr<TQuarraNews> ProcessEntry::start(const LanguageChoice& language) {
    if (!begin())
        return nullptr;
    return createTicker(language);
}

void ProcessEntry::chooseGlobalDirectory() {
    SettingsStore& settings = m_platform.settings;
    if (!settings.read(Hive::Machine, u"GlobalDirectory"_s).isEmpty())
        return;
    QString dir = m_platform.folders.commonAppData();
    if (dir.isEmpty()) {
        const QStringList fallbacks = m_platform.folders.fallbackAppData();
        if (!fallbacks.isEmpty())
            dir = fallbacks.first();
    }
    // With no folder at all, the setting stays empty and the next start tries again.
    if (dir.isEmpty()) {
        qCWarning(lcApp) << "no all-users data folder is available";
        return;
    }
    settings.write(Hive::Machine, u"GlobalDirectory"_s, dir);
    qCInfo(lcApp) << "GlobalDirectory ->" << dir;
}

} // namespace zavnews
