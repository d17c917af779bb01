/*
 * Prepares the process before its ticker window exists. begin() takes the per-session instance
 * guard, fixes the all-users folder, creates the data tree under it and places any missing shipped
 * language files; createTicker() then builds the window, and start() chains the two when there is
 * no splash. chooseGlobalDirectory writes a default folder into the machine hive once, and
 * dirsInUse derives the data tree from the settings and folders again on each call rather than
 * keeping it.
 */
#include "ProcessEntry.h"

#include "ShippedData.h"
#include "TickerWindow.h"
#include "core/DataDirectories.h"
#include "core/GlobalDirectory.h"
#include "lang/Labels.h"
#include "platform/DataFolders.h"
#include "platform/InstanceGuard.h"
#include "platform/Log.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"

using namespace Qt::StringLiterals;

namespace zavnews {

ProcessEntry::ProcessEntry(Platform platform, InstanceGuard& guard, SiteDefaults site)
    : m_platform(platform), m_guard(guard), m_site(std::move(site)) {}

bool ProcessEntry::begin() {
    QString alreadyRunning = m_platform.settings.read(Hive::User, u"MsgAlreadyRunning"_s);
    // Stored by the first language loaded; before that (a second copy started during the first
    // run) the built-in text, never an empty box.
    if (alreadyRunning.trimmed().isEmpty())
        alreadyRunning = Labels::builtIn(u"already-running"_s);
    // A failed acquire means another copy holds the guard: the user is told, and no folder is
    // chosen or created.
    if (!m_guard.tryAcquire()) {
        qCInfo(lcApp) << "another ticker runs in this session";
        m_platform.prompter.inform(alreadyRunning);
        return false;
    }
    // The default is written first so that the read just below sees it on a first run.
    chooseGlobalDirectory();
    const QString stored = m_platform.settings.read(Hive::Machine, u"GlobalDirectory"_s);
    // The chosen folder may differ from the stored one when the stored value is refused; the run
    // then uses the chosen folder.
    const GlobalDirectory::Choice global = GlobalDirectory::choose(stored, m_platform.folders);
    // An empty value was met by chooseGlobalDirectory, which said so. Quoted, the value shows its
    // control characters escaped.
    if (!global.refusal.isEmpty() && !stored.isEmpty())
        qCWarning(lcApp) << "GlobalDirectory" << stored << qUtf8Printable(global.refusal) << "- this run uses"
                         << global.folder << "and the stored value is kept";
    const DataDirectories dirs = DataDirectories::fromGlobal(global.folder);
    dirs.create();
    ShippedData::placeMissingLanguages(ShippedData::locate(m_platform.folders.executableDir()), dirs);
    return true;
}

QString ProcessEntry::languagesDir() const { return dirsInUse().languages; }

QString ProcessEntry::welcomePicturePath() const { return dirsInUse().images + u"welcome-image.jpg"_s; }

DataDirectories ProcessEntry::dirsInUse() const {
    return DataDirectories::fromGlobal(GlobalDirectory::inUse(m_platform.settings, m_platform.folders));
}

std::unique_ptr<TickerWindow> ProcessEntry::createTicker(const LanguageChoice& language) {
    LanguageChoice choice = language;
    // An empty languagesDir means the caller named none (start() passes a default LanguageChoice),
    // so the languages folder in use is filled in.
    if (choice.languagesDir.isEmpty())
        choice.languagesDir = languagesDir();
    return std::make_unique<TickerWindow>(m_platform, m_site, choice);
}

std::unique_ptr<TickerWindow> ProcessEntry::start(const LanguageChoice& language) {
    if (!begin())
        return nullptr;
    return createTicker(language);
}

void ProcessEntry::chooseGlobalDirectory() {
    SettingsStore& settings = m_platform.settings;
    // Any stored value, even one GlobalDirectory::choose later refuses, is left as it is here.
    if (!settings.read(Hive::Machine, u"GlobalDirectory"_s).isEmpty())
        return;
    const QString dir = GlobalDirectory::defaultFolder(m_platform.folders);
    if (dir.isEmpty()) {
        qCWarning(lcApp) << "no all-users data folder is available";
        return;
    }
    settings.write(Hive::Machine, u"GlobalDirectory"_s, dir);
    qCInfo(lcApp) << "GlobalDirectory ->" << dir;
}

} // namespace zavnews
