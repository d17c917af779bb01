/*
 * Turns what the ticker shows and knows into the refresh button's effect, without side effects;
 * the caller carries out the returned Decision.
 */
#include "ManualRefreshRule.h"

using namespace Qt::StringLiterals;

namespace zavnews::ManualRefreshRule {

Decision decide(bool downloadShown, const QString& established, bool online, bool offlineMode,
                const QString& displayState) {
    Decision d;
    // While a download is shown, refresh does nothing.
    if (downloadShown)
        return d;
    if (established.isEmpty()) {
        d.hideHint = true;
        if (!online) {
            d.action = Action::OfflineCache;
            return d;
        }
        d.leaveOfflineMode = offlineMode;
        // Only these two display states mean the strip is built, so reloading news is enough; any
        // other state starts again from the configuration. E.g. online, established empty and
        // "SetupTicker_Completed" give ReloadNews with hideHint.
        const bool stripBuilt = displayState == u"SetupTicker_Completed"_s || displayState == u"Category_Not_Found"_s;
        d.action = stripBuilt ? Action::ReloadNews : Action::RequestConfig;
        return d;
    }
    // Any other value of established leaves Nothing.
    if (established == u"No"_s)
        d.action = online ? Action::RequestConfig : Action::OfflineDemo;
    return d;
}

} // namespace zavnews::ManualRefreshRule
