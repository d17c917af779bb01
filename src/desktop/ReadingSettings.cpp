/*
 * Reads and writes the reading choices in the user hive. read fills every field and asks the
 * desktop about motion only when no choice is stored. write stores only the fields that changed
 * since the dialog opened. Both cut the word lists to kLongestList characters.
 */
#include "ReadingSettings.h"

#include "platform/Log.h"
#include "platform/SettingsStore.h"

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {

QString yesNo(bool on) { return on ? u"yes"_s : u"no"_s; }

// A longer stored list is cut to the bound and a warning is logged.
QString list(const SettingsStore& settings, const QString& name) {
    QString text = settings.read(Hive::User, name);
    if (text.size() > ReadingSettings::kLongestList) {
        qCWarning(lcDesktop) << name << "is longer than" << ReadingSettings::kLongestList << "characters; the rest is left out";
        text.truncate(ReadingSettings::kLongestList);
    }
    return text;
}

} // namespace

ReadingSettings ReadingSettings::read(const SettingsStore& settings, const std::function<bool()>& desktopReducedMotion) {
    ReadingSettings out;
    const QString motion = settings.read(Hive::User, u"ReducedMotion"_s).trimmed().toLower();
    // Case and surrounding spaces are ignored, so " YES " reads as yes. Any other value, including
    // an empty one, asks the desktop, and a missing callback means no reduced motion.
    if (motion == u"yes"_s)
        out.reducedMotion = true;
    else if (motion == u"no"_s)
        out.reducedMotion = false;
    else
        out.reducedMotion = desktopReducedMotion && desktopReducedMotion();
    // Only "yes" turns notifications on; a missing or different value leaves them off.
    out.notifyAlerts = settings.read(Hive::User, u"NotifyAlerts"_s).trimmed().toLower() == u"yes"_s;
    out.alertWords = list(settings, u"AlertWords"_s);
    out.muteWords = list(settings, u"MuteWords"_s);
    return out;
}

void ReadingSettings::write(SettingsStore& settings, const ReadingSettings& chosen, const ReadingSettings& atOpen) {
    // Unchanged fields are not written. So an empty ReducedMotion stays empty when the box was
    // left as the desktop set it.
    if (chosen.reducedMotion != atOpen.reducedMotion)
        settings.write(Hive::User, u"ReducedMotion"_s, yesNo(chosen.reducedMotion));
    if (chosen.notifyAlerts != atOpen.notifyAlerts)
        settings.write(Hive::User, u"NotifyAlerts"_s, yesNo(chosen.notifyAlerts));
    if (chosen.alertWords != atOpen.alertWords)
        settings.write(Hive::User, u"AlertWords"_s, chosen.alertWords.left(kLongestList));
    if (chosen.muteWords != atOpen.muteWords)
        settings.write(Hive::User, u"MuteWords"_s, chosen.muteWords.left(kLongestList));
}

} // namespace zavnews
