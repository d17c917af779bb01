#pragma once

#include <QString>

namespace zavnews {

// What the refresh button does, from what the ticker shows and knows.
namespace ManualRefreshRule {

enum class Action {
    Nothing,
    OfflineCache,  // go offline and show the cached news
    OfflineDemo,   // go offline and show the demo news
    ReloadNews,    // fetch the current category's news feed again
    RequestConfig, // start the chain again from the first server's configuration
};

struct Decision {
    Action action = Action::Nothing;
    bool leaveOfflineMode = false; // back online after an offline spell: only the green lamp
    bool hideHint = false;
};

// `established` is ConnectionEstablished: empty once news was received, "No" before.
Decision decide(bool downloadShown, const QString& established, bool online, bool offlineMode,
                const QString& displayState);

} // namespace ManualRefreshRule

} // namespace zavnews
