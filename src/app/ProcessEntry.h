#pragma once

#include "SiteDefaults.h"
#include "platform/Platform.h"

#include <memory>

namespace zavnews {

class InstanceGuard;
class TQuarraNews;

// What happens before the ticker window exists: one copy per user session, and the all-users
// data folder chosen once and then kept.
class ProcessEntry {
public:
    ProcessEntry(Platform platform, InstanceGuard& guard, SiteDefaults site);

    // The ticker window, or nothing when another copy already runs (the user was told so).
    std::unique_ptr<TQuarraNews> start();

private:
    void chooseGlobalDirectory();

    Platform m_platform;
    InstanceGuard& m_guard;
    SiteDefaults m_site;
};

} // namespace zavnews
