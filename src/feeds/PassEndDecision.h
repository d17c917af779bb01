#pragma once

#include <QString>

namespace zavnews {

// What the end of a strip pass starts.
enum class PassEndAction {
    Nothing,
    RefetchConfig, // reset the live state and fetch the configuration again
    RefetchNews,   // reset the category state and fetch the current category's news again
    GoOffline,     // the offline reaction, then the cache
};

// refreshEveryCycle is the current category's text ("on" in any case, blanks ignored).
PassEndAction decidePassEnd(bool connected, bool markedOffline, bool configRefreshDue,
                            const QString& refreshEveryCycle, bool newsRefreshDue);

} // namespace zavnews
