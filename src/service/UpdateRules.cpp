#include "UpdateRules.h"

#include "feeds/FeedText.h"

using namespace Qt::StringLiterals;

namespace zavnews::UpdateRules {

QString shownVersion(const QString& version) { return version.mid(10); }

Decision decide(const UpdatesSection& updates, const QString& runningVersion, bool minorDeclinedThisRun) {
    const QString exe = updates.newVerExe.trimmed();
    if (updates.version.isEmpty() || updates.version == runningVersion || exe.isEmpty() ||
        exe.toLower() == u"no"_s)
        return {};
    const QString type = updates.updateType.trimmed().toLower();
    if (type == u"major"_s)
        return {true, true};
    if (type == u"minor"_s && !minorDeclinedThisRun)
        return {true, false};
    return {};
}

Outcome afterDialog(bool major, const QString& result) {
    // The dialog has no close box; a dialog dismissed any other way counts as Not Now.
    if (major || result == kResultDownload)
        return {true, false};
    return {false, true};
}

QString installerFileName(const QString& newVerExe) {
    const QString name = FeedText::fileNameOfAddress(newVerExe.trimmed());
    if (name.isEmpty() || name.startsWith(u'.') || name.contains(u'\\') || name.endsWith(u".desktop"_s))
        return {};
    return name;
}

bool reuseInstaller(const QString& updateDownloaded, const QString& fileName, bool fileExists) {
    return !fileName.isEmpty() && updateDownloaded == fileName && fileExists;
}

QString downloadErrorText(const QString& failureMessage) {
    return failureMessage.isEmpty() ? u"DownloadUpdateProblem"_s : failureMessage;
}

} // namespace zavnews::UpdateRules
