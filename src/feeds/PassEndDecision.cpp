/*
 * Chooses one action for the end of a strip pass, in order of priority: a lost connection first,
 * then a due configuration refresh, then a news refresh.
 */
#include "feeds/PassEndDecision.h"

#include "feeds/CategoryTable.h"

namespace zavnews {

PassEndAction decidePassEnd(bool connected, bool markedOffline, bool configRefreshDue,
                            const QString& refreshEveryCycle, bool newsRefreshDue) {
    if (!connected)
        return markedOffline ? PassEndAction::Nothing : PassEndAction::GoOffline;
    if (configRefreshDue)
        return PassEndAction::RefetchConfig;
    if (CategoryTable::refreshesEveryCycle(refreshEveryCycle) || newsRefreshDue)
        return PassEndAction::RefetchNews;
    return PassEndAction::Nothing;
}

} // namespace zavnews
