#pragma once

#include "service/ConfigSections.h"

#include <QString>
#include <QStringList>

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

// Package types whose opener shows what it is and asks before installing. Nothing else is
// fetched: a script, a desktop entry or a program would be run by the opener as it is.
inline const QStringList kPackageExtensions{QStringLiteral(".deb"), QStringLiteral(".rpm"),
                                            QStringLiteral(".flatpakref")};

// The local name of the installer: ours ("zavnews-update") with the package extension that ends
// the path of its http(s) address (any case; the query and fragment do not count). Empty when
// the address names no such package.
QString installerFileName(const QString& newVerExe);

// Why a downloaded installer whose SHA-256 is `actualHex` must not be opened, given the
// new-ver-sha256 the update section announced; empty when it may (also when none is announced:
// empty or "no").
QString installerHashRefusal(const QString& announced, const QString& actualHex);

// The error text of a failed download: its message, or "DownloadUpdateProblem" when it has none.
QString downloadErrorText(const QString& failureMessage);

} // namespace zavnews::UpdateRules
