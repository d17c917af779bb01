/*
 * Counts expected and finished downloads and shows them on the strip's progress panel after a
 * message naming the server. Callers add to the counts, then call showProgress or
 * setCheckingServer. Each first places the panel if it is hidden, then sets the text, then lays
 * the labels out again by their new widths with layoutProgress.
 */
#include "ProgressPanel.h"

#include "ProgressLayout.h"
#include "StripControls.h"
#include "core/TickerState.h"
#include "lang/Labels.h"

#include <QFrame>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace zavnews {

void ProgressPanel::reset() {
    m_expected = 0;
    m_finished = 0;
    m_strip.downloadStatusLabel->clear();
}

void ProgressPanel::place() {
    StripControls& strip = m_strip;
    // Once shown, the panel is not moved again until it is hidden, even if the menu panel's width
    // changes.
    if (strip.progressPanel->isVisibleTo(&m_window))
        return;
    strip.progressPanel->move(strip.menuPanel->geometry().right() + 1, strip.dropPanel->y());
    strip.progressPanel->show();
    strip.progressPanel->raise();
}

void ProgressPanel::showProgress() {
    const TickerState& s = m_state;
    if (s.closeState == u"Closed"_s)
        return;
    place();
    StripControls& strip = m_strip;
    // Archive downloads name the archive's server index, not the live one.
    const QString server = s.feedSource == u"archive"_s ? s.archiveServerIndex : s.serverIndex;
    strip.downloadMessageLabel->setText(m_labels.text(u"downloaded-from-server"_s) + server);
    strip.downloadStatusLabel->setText(QString::number(m_finished) + u" / "_s + QString::number(m_expected));
    layoutProgressPanel();
}

void ProgressPanel::setCheckingServer(const QString& index) {
    place();
    m_strip.downloadMessageLabel->setText(m_labels.text(u"checking-server"_s) + index);
    layoutProgressPanel();
}

void ProgressPanel::layoutProgressPanel() {
    StripControls& strip = m_strip;
    // Placed by their own widths: the message's length depends on the language and the font.
    for (QLabel* label :
         {strip.downloadMessageLabel, strip.downloadStatusLabel, strip.serverCountriesLabel, strip.progressIcon})
        label->adjustSize();
    const auto widthOf = [](const QLabel* label) {
        // A label with neither text nor picture counts as width 0, whatever size adjustSize left
        // it, so layoutProgress gives it no room and no gap.
        return label->text().isEmpty() && label->pixmap().isNull() ? 0 : label->width();
    };
    const ProgressLayout at =
        layoutProgress(ProgressWidths{widthOf(strip.downloadMessageLabel), widthOf(strip.downloadStatusLabel),
                                      widthOf(strip.serverCountriesLabel), widthOf(strip.progressIcon)},
                       strip.progressPanel->layoutDirection() == Qt::RightToLeft);
    // As tall as the row, its parts in the middle as in the least row.
    const int height = strip.rowPanel->rowHeight();
    // Example: a row 40 high with kHeight 30 gives down 5, so the texts sit at y 11 and the icon
    // at y 7.
    const int down = (height - TickerPanel::kHeight) / 2;
    strip.downloadMessageLabel->move(at.messageX, 6 + down);
    strip.downloadStatusLabel->move(at.statusX, 6 + down);
    strip.serverCountriesLabel->move(at.countriesX, 6 + down);
    strip.progressIcon->move(at.refreshX, 2 + down);
    strip.progressPanel->resize(at.panelWidth, height);
}

} // namespace zavnews
