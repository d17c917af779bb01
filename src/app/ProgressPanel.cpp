/*
 * Drives the strip's download progress panel: it counts expected and finished downloads, places
 * the panel just right of the category caption, writes the server message and the
 * finished/expected count, and lays the labels out by their measured widths. place only acts while
 * the panel is hidden, so ShowProgress and setCheckingServer can run again and again without
 * moving it. Both end with LayoutProgressPanel because new text changes the labels' widths. reset
 * zeroes both counters and clears the count label.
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
    m_strip.lblDownloadStatus1->clear();
}

void ProgressPanel::place() {
    StripControls& strip = m_strip;
    if (strip.pnlDownloadProgress1->isVisibleTo(&m_window))
        return;
    // The panel's left edge is one pixel past the caption frame's right edge, at the drop button's
    // height.
    strip.pnlDownloadProgress1->move(strip.picmenu->geometry().right() + 1, strip.cmdDrop->y());
    strip.pnlDownloadProgress1->show();
    strip.pnlDownloadProgress1->raise();
}

void ProgressPanel::ShowProgress() {
    const TickerState& s = m_state;
    // Once the ticker has closed, the panel is no longer updated.
    if (s.closeState == u"Closed"_s)
        return;
    place();
    StripControls& strip = m_strip;
    // For an archive feed the archive server's index is shown instead of the live server's.
    const QString server = s.feedSource == u"archive"_s ? s.archiveServerIndex : s.serverIndex;
    strip.lblDownloadMessage->setText(m_labels.text(u"downloaded-from-server"_s) + server);
    // For example, 3 finished of 7 expected reads "3 / 7".
    strip.lblDownloadStatus1->setText(QString::number(m_finished) + u" / "_s + QString::number(m_expected));
    LayoutProgressPanel();
}

void ProgressPanel::setCheckingServer(const QString& index) {
    place();
    m_strip.lblDownloadMessage->setText(m_labels.text(u"checking-server"_s) + index);
    LayoutProgressPanel();
}

void ProgressPanel::LayoutProgressPanel() {
    StripControls& strip = m_strip;
    // Placed by their own widths: the message's length depends on the language and the font.
    for (QLabel* label : {strip.lblDownloadMessage, strip.lblDownloadStatus1, strip.lblServerCountries, strip.imgRefresh})
        label->adjustSize();
    const auto widthOf = [](const QLabel* label) {
        // A label with neither text nor picture counts as zero width, whatever size adjustSize
        // left it, so layoutProgress leaves no room for it.
        return label->text().isEmpty() && label->pixmap().isNull() ? 0 : label->width();
    };
    // layoutProgress also gets the panel's direction. The text labels sit 6 pixels down and the
    // refresh picture 2 pixels down, inside a panel 28 pixels high.
    const ProgressLayout at = layoutProgress(
        ProgressWidths{widthOf(strip.lblDownloadMessage), widthOf(strip.lblDownloadStatus1),
                       widthOf(strip.lblServerCountries), widthOf(strip.imgRefresh)},
        strip.pnlDownloadProgress1->layoutDirection() == Qt::RightToLeft);
    strip.lblDownloadMessage->move(at.messageX, 6);
    strip.lblDownloadStatus1->move(at.statusX, 6);
    strip.lblServerCountries->move(at.countriesX, 6);
    strip.imgRefresh->move(at.refreshX, 2);
    strip.pnlDownloadProgress1->resize(at.panelWidth, 28);
}

} // namespace zavnews
