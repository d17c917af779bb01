#pragma once

#include "service/ConfigSections.h"

#include <QString>

namespace zavnews::UpdateRules {

// The running version and its release date. Versions carry a ten-character product prefix.
inline const QString kRunningVersion = QStringLiteral("quarranews-final-1.0");
inline const QString kRunningReleaseDate = QStringLiteral("24-06-2009");

// A version as shown: without its first ten characters (empty when it is shorter).
QString shownVersion(const QString& version);

struct Decision {
    bool showDialog = false;
    bool major = false;
};
// Whether an announced update is offered: a new version with an installer; "major" always,
// "minor" only while no minor one was declined in this run. The type is trimmed and lower-cased.
Decision decide(const UpdatesSection& updates, const QString& runningVersion, bool minorDeclinedThisRun);

// The dialog's result words.
inline const QString kResultShowing = QStringLiteral("IsShowing");
inline const QString kResultDownload = QStringLiteral("GotoDownload");
inline const QString kResultNotNow = QStringLiteral("NotNow");

struct Outcome {
    bool closeTicker = false;       // with closeReason "Update", at once
    bool markMinorDeclined = false; // not offered again in this run
};
// What the ticker does once the dialog has ended with `result`.
Outcome afterDialog(bool major, const QString& result);

// The local name of the installer: the text after the last "/" of its address. Empty when that
// is no plain file name (empty, "." or "..", hidden, or a desktop entry the opener would launch).
QString installerFileName(const QString& newVerExe);

// A downloaded installer is used again while UpdateDownloaded names it and the file is there.
bool reuseInstaller(const QString& updateDownloaded, const QString& fileName, bool fileExists);

// The error text of a failed download: its message, or "DownloadUpdateProblem" when it has none.
QString downloadErrorText(const QString& failureMessage);

} // namespace zavnews::UpdateRules
