/*
 * Keeps the counters behind TickerModes' events and checks what the windows show against the
 * modes. chainStarted records the source and raises the chain number that a saved Moment is
 * compared with. Dialogs are counted per kind, so a kind stays up until each of its opens has been
 * closed. violations compares one Observed snapshot with the questions commandsEnabled and
 * rowShouldTick and names each broken rule in a sentence.
 */
#include "TickerModes.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace zavnews {

void TickerModes::chainStarted(Source source) {
    m_source = source;
    // From now on a step holding an older Moment gets true from movedOnSince, whatever else
    // changed.
    ++m_chain;
}

void TickerModes::dialogOpened(Dialog dialog) { ++m_dialogs[std::size_t(dialog)]; }

// A close without a matching open leaves the count at zero instead of going negative, so a stray
// close cannot cancel a later open.
void TickerModes::dialogClosed(Dialog dialog) {
    int& open = m_dialogs[std::size_t(dialog)];
    if (open > 0)
        --open;
}

bool TickerModes::dialogUp() const {
    return std::any_of(m_dialogs.begin(), m_dialogs.end(), [](int open) { return open > 0; });
}

QStringList TickerModes::violations(const Observed& seen) const {
    QStringList broken;
    // The flags are summed as 0 or 1: progress and a failure shown together give 2, which breaks
    // the exactly-one rule below.
    const int displays = int(seen.progressShown) + int(seen.rowShown) + int(seen.failureShown);
    if (m_closing) {
        if (seen.progressShown || seen.rowShown)
            broken << u"closing, yet the progress panel or the row still shows"_s;
        if (seen.autoHideTimer)
            broken << u"closing, yet the auto-hide timer still runs"_s;
    } else if (seen.started && displays != 1) {
        broken << u"%1 of the progress panel, the row and a failure display show, not exactly one"_s.arg(displays);
    }
    // The shown progress panel stands in for a busy chain here: commands must be off exactly while
    // it shows or a dialog is up.
    if (!m_closing && seen.commandsEnabled != commandsEnabled(seen.progressShown))
        broken << (seen.commandsEnabled
                       ? u"the strip menu and Refresh act while a chain or a dialog holds them"_s
                       : u"the strip menu and Refresh are locked with no chain busy and no dialog up"_s);
    // A dialog up or closing excuses a progress panel whose chain has nothing left.
    if (seen.progressShown && !seen.chainBusy && !dialogUp() && !m_closing)
        broken << u"the progress panel shows but no download of its chain is left: the strip is stuck"_s;
    if (seen.rowTicking != rowShouldTick(seen.rowShown))
        broken << (seen.rowTicking ? u"the row's clock ticks though nothing of the row can be seen moving"_s
                                   : u"the row's clock rests though the row shows and is not paused"_s);
    if (seen.refreshDue && seen.rowShown && !m_paused && !m_closing && !seen.rowTicking && !seen.passEndWakeup)
        broken << u"a refresh is due but no pass will end: neither the row's clock nor the wake-up runs"_s;
    if (seen.lineShown != seen.stripCollapsed)
        broken << (seen.stripCollapsed ? u"the strip is collapsed without its line"_s
                                       : u"the line shows on a grown strip"_s);
    // m_collapsed is what collapsedChanged last reported, while stripCollapsed is the window's
    // real height.
    if (m_collapsed != seen.stripCollapsed)
        broken << u"the strip's height and the collapsed mode disagree"_s;
    if (seen.otherSourceRunning)
        broken << (archive() ? u"a live download still counts while an archived day is shown"_s
                             : u"an archive download still counts while the live news is shown"_s);
    return broken;
}

} // namespace zavnews
