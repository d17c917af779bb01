/*
 * Decides which all-users data folder the ticker uses. A stored value is first judged by its text
 * alone, and only a value that passes is cleaned and handed to MachineFolder::open, which refuses
 * a folder that does not exist. choose() and inUse() build on that check. When the stored value is
 * refused, they fall back to defaultFolder() and keep the reason.
 */
#include "core/GlobalDirectory.h"

#include "platform/DataFolders.h"
#include "platform/MachineFolder.h"
#include "platform/SettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace zavnews::GlobalDirectory {

QString formProblem(const QString& value) {
    if (value.isEmpty())
        return u"is empty"_s;
    for (const QChar c : value)
        if (c.category() == QChar::Other_Control)
            return u"holds a control character"_s;
    // Only "/" starts an absolute path here: Qt would also take ":/..." (a resource) as absolute.
    if (!value.startsWith(u'/'))
        return u"is not an absolute path"_s;
    // SkipEmptyParts drops doubled and trailing slashes, so "/a//b/" gives ["a", "b"] and "/"
    // gives no parts at all. That empty list is what the root check below catches.
    const QStringList parts = value.split(u'/', Qt::SkipEmptyParts);
    for (const QString& part : parts)
        if (part == u"."_s || part == u".."_s)
            return u"has \".\" or \"..\" components"_s;
    if (parts.isEmpty())
        return u"is the file-system root"_s;
    return {};
}

namespace {

MachineFolder::Choice open(const QString& value) {
    const QString problem = formProblem(value);
    if (!problem.isEmpty())
        return {{}, problem};
    // cleanPath runs only after the form has passed. Missing::Refuse turns a folder that does not
    // exist into a refusal.
    return MachineFolder::open(QDir::cleanPath(value), MachineFolder::Missing::Refuse);
}

} // namespace

QString folderProblem(const QString& value) { return open(value).refusal; }

QString defaultFolder(const DataFolders& folders) {
    const QString common = folders.commonAppData();
    if (!common.isEmpty())
        return common;
    // value(0) yields an empty string when there is no fallback, instead of reading past the list.
    return folders.fallbackAppData().value(0);
}

Choice choose(const QString& stored, const DataFolders& folders) {
    const MachineFolder::Choice chosen = open(stored);
    if (chosen.refusal.isEmpty())
        return {chosen.folder, {}};
    // The refusal travels with the default so the caller can report why the stored value was
    // passed over. The default itself may be empty.
    return {defaultFolder(folders), chosen.refusal};
}

QString inUse(const SettingsStore& settings, const DataFolders& folders) {
    return choose(settings.read(Hive::Machine, u"GlobalDirectory"_s), folders).folder;
}

} // namespace zavnews::GlobalDirectory
