#include "ProgressPanel.h"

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
    strip.pnlDownloadProgress1->move(strip.picmenu->geometry().right() + 1, strip.cmdDrop->y());
    strip.pnlDownloadProgress1->show();
    strip.pnlDownloadProgress1->raise();
}

void ProgressPanel::ShowProgress() {
    const TickerState& s = m_state;
    if (s.closeState == u"Closed"_s)
        return;
    place();
    StripControls& strip = m_strip;
    const QString server = s.feedSource == u"archive"_s ? s.archiveServerIndex : s.serverIndex;
    strip.lblDownloadMessage->setText(m_labels.text(u"downloaded-from-server"_s) + server);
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
    for (QLabel* label : {strip.lblDownloadMessage, strip.lblDownloadStatus1, strip.lblServerCountries})
        label->adjustSize();
    strip.lblDownloadMessage->move(8, 6);
    strip.lblDownloadStatus1->move(144, 6);
    strip.lblServerCountries->move(177, 6);
    strip.imgRefresh->adjustSize();
    strip.imgRefresh->move(strip.lblServerCountries->geometry().right() + 1 + 8, 2);
    strip.pnlDownloadProgress1->resize(strip.imgRefresh->geometry().right() + 1 + 7, 28);
}

} // namespace zavnews
