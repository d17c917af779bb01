/*
 * Lists the options menu from top to bottom as data. There are fourteen rows, three of them
 * separators, and the auto-hide caption and the check marks come from the given checks.
 * OptionsMenu builds its actions from this list and expects the auto-hide row at index 1.
 */
#include "OptionsMenuItems.h"

using namespace Qt::StringLiterals;

namespace zavnews {

QList<OptionsMenuItem> optionsMenuItems(const OptionsMenuChecks& checks) {
    // Only an exact "Hide", with matching case, offers to show the strip. Any other mode,
    // including an empty one, offers to hide it.
    const QString autoHideKey = checks.appBarMode == u"Hide"_s ? u"show-quarranews"_s : u"hide-quarranews"_s;
    const OptionsMenuItem separator{};
    return {
        {OptionsCommand::Settings, u"settings"_s, {}, false, false},
        {OptionsCommand::toggleAutoHide, autoHideKey, {}, false, false},
        {OptionsCommand::AlwaysOnTop, u"always-on-top"_s, {}, true, checks.alwaysOnTop},
        {OptionsCommand::SoundAlerts, u"sound-alerts"_s, {}, true, checks.sound},
        separator,
        {OptionsCommand::DockedUp, u"dockedup"_s, {}, true, checks.dockedUp},
        {OptionsCommand::DockedDown, u"dockeddown"_s, {}, true, checks.dockedDown},
        separator,
        {OptionsCommand::TellAFriend, u"tellafriend"_s, {}, false, false},
        {OptionsCommand::About, u"aboutquarranews"_s, {}, false, false},
        {OptionsCommand::Help, u"help"_s, {}, false, false},
        {OptionsCommand::Language, {}, u"Language"_s, false, false},
        separator,
        {OptionsCommand::Close, u"close"_s, {}, false, false},
    };
}

} // namespace zavnews
