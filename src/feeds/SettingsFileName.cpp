/*
 * Checks file names and paths read from settings before they are joined to a data folder. isPlain
 * holds the rule that both public functions share.
 */
#include "feeds/SettingsFileName.h"

#include "platform/Log.h"

namespace zavnews::SettingsFileName {

using namespace Qt::StringLiterals;

namespace {

bool isPlain(const QString& name) {
    // Any "..", not only a whole "..", is refused: "a..b" counts as not plain.
    if (name.isEmpty() || name == u"."_s || name.contains(u".."_s))
        return false;
    for (const QChar c : name)
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            return false;
    return true;
}

} // namespace

QString plain(const QString& settingName, const QString& value) {
    if (isPlain(value))
        return value;
    if (!value.isEmpty())
        qCWarning(lcFeeds) << "setting" << settingName << "is not a plain file name, taken as absent:" << value;
    return {};
}

bool directlyIn(const QString& path, const QString& folder) {
    // The folder must end in "/": otherwise folder "/data/news" would accept path "/data/newsX",
    // whose rest "X" is plain.
    return !folder.isEmpty() && folder.endsWith(u'/') && path.startsWith(folder) && isPlain(path.sliced(folder.size()));
}

} // namespace zavnews::SettingsFileName
