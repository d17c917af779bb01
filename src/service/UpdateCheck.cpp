/*
 * Runs the update decision and, when a dialog is due, pauses the ticker, shows the dialog, then
 * either closes for the update or remembers the declined minor offer and resumes the ticker.
 */
#include "UpdateCheck.h"

#include "platform/Log.h"
#include "service/UpdateRules.h"

using namespace Qt::StringLiterals;

namespace zavnews {

bool UpdateCheck::checkForUpdate(const UpdatesSection& updates) {
    const UpdateRules::Decision decision =
        UpdateRules::decide(updates, UpdateRules::kRunningVersion, !m_displayedOnce.isEmpty());
    if (!decision.showDialog)
        return false;
    qCInfo(lcService) << (decision.major ? "major" : "minor") << "update offered:" << updates.version;
    m_hooks.pauseTicker();
    const QString result = m_hooks.runDialog(updates, decision.major);
    const UpdateRules::Outcome outcome = UpdateRules::afterDialog(decision.major, result);
    if (outcome.closeTicker) {
        qCInfo(lcService) << "closing for the update";
        m_hooks.closeForUpdate();
        return true;
    }
    // Reached only for a minor update, since afterDialog closes the ticker for every major one.
    m_displayedOnce = u"DisplayedOnce"_s;
    m_hooks.resumeTicker();
    return false;
}

} // namespace zavnews
