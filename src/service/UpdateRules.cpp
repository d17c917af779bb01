/*
 * Update rules with no side effects: whether to offer the announced version and whether the offer
 * is major, what the dialog's answer leads to, the local file name for the installer download, and
 * the check of its SHA-256 against the announced one.
 */
#include "UpdateRules.h"

#include <QRegularExpression>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace zavnews::UpdateRules {

// Drops the first ten characters; a shorter version gives an empty text.
QString shownVersion(const QString& version) { return version.mid(10); }

Decision decide(const UpdatesSection& updates, const QString& runningVersion, bool minorDeclinedThisRun) {
    const QString exe = updates.newVerExe.trimmed();
    // No offer when no version is announced, when it equals the running one, or when there is no
    // installer, whether empty or "no" in any case.
    if (updates.version.isEmpty() || updates.version == runningVersion || exe.isEmpty() || exe.toLower() == u"no"_s)
        return {};
    const QString type = updates.updateType.trimmed().toLower();
    if (type == u"major"_s)
        return {true, true};
    // A minor update is offered once per run; any other type word gives no offer.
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
    const QUrl url(newVerExe.trimmed(), QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http"_s && scheme != u"https"_s))
        return {};
    // The path alone: "setup.desktop?x.deb" is a desktop entry, whatever its tail says.
    const QString name = url.path().section(u'/', -1).toLower();
    for (const QString& extension : kPackageExtensions) {
        // The name must be longer than the extension, so a bare ".deb" does not count; the first
        // match in list order wins.
        if (name.size() > extension.size() && name.endsWith(extension))
            return u"zavnews-update"_s + extension;
    }
    return {};
}

QString installerHashRefusal(const QString& announced, const QString& actualHex) {
    const QString expected = announced.trimmed().toLower();
    if (expected.isEmpty() || expected == u"no"_s)
        return {};
    static const QRegularExpression hex(u"^[0-9a-f]{64}$"_s);
    if (!hex.match(expected).hasMatch())
        return u"the announced SHA-256 \"%1\" is not 64 hexadecimal digits"_s.arg(expected.left(80));
    if (expected != actualHex.toLower())
        return u"its SHA-256 %1 is not the announced %2"_s.arg(actualHex, expected);
    return {};
}

QString downloadErrorText(const QString& failureMessage) {
    return failureMessage.isEmpty() ? u"DownloadUpdateProblem"_s : failureMessage;
}

} // namespace zavnews::UpdateRules
