#pragma once

#include <QString>

namespace zavnews {

// The desktop's opener, with two doors that must not be mixed up. What a news service sends (a
// headline's link, an ad's address, the about or update page) goes through openServerAddress and
// only ever reaches the browser; openLocalFileWeMade is for files this program wrote itself.
class Shell {
public:
    virtual ~Shell() = default;
    // Opens an address from a news service in the browser: only an absolute http or https URL
    // with a host. Anything else is refused with one warning line, and nothing is started.
    virtual bool openServerAddress(const QString& address) = 0;
    // Opens a file this program wrote and checked itself (the verified installer, the help page)
    // with its usual program. Never give it text from a server.
    virtual bool openLocalFileWeMade(const QString& path) = 0;
};

} // namespace zavnews
