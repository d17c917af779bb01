#pragma once

#include "SiteDefaults.h"
#include "lang/LanguageChoice.h"
#include "platform/Platform.h"

#include <memory>

namespace zavnews {

class InstanceGuard;
class TickerWindow;
struct DataDirectories;

// What happens before the ticker window exists: one copy per user session, and the all-users
// data folder chosen once and then kept.
class ProcessEntry {
public:
    ProcessEntry(Platform platform, InstanceGuard& guard, SiteDefaults site);

    // One copy per session, the all-users folder and the shipped language files in place; false
    // when another copy already runs (the user was told so).
    bool begin();
    // Where the welcome splash reads the language files and the welcome picture.
    QString languagesDir() const;
    QString welcomePicturePath() const;
    // The ticker window, its labels loaded as the splash found the language.
    std::unique_ptr<TickerWindow> createTicker(const LanguageChoice& language);

    // begin() and createTicker() at once, without a splash; nothing when another copy runs.
    std::unique_ptr<TickerWindow> start(const LanguageChoice& language = {});

private:
    void chooseGlobalDirectory();
    // The data tree below the all-users folder in use (a broken stored value passed over).
    DataDirectories dirsInUse() const;

    Platform m_platform;
    InstanceGuard& m_guard;
    SiteDefaults m_site;
};

} // namespace zavnews
