/*
 * Owns the energy window, the clock window and the expanded-ad window through unique_ptrs, each
 * built on first need and kept afterwards. The expanded window's context is copied from this
 * object's context. A dock change hides the energy and clock windows and resets the expanded one.
 */
#include "ServicePopups.h"

#include "ClockWindow.h"
#include "ExpandedAdWindow.h"
#include "platform/Log.h"
#include "ticker/PopupRules.h"

#include <QFile>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace zavnews {

ServicePopups::ServicePopups(Shell& shell, Context context) : m_shell(shell), m_context(std::move(context)) {}

ServicePopups::~ServicePopups() = default;

void ServicePopups::hideEnergy() {
    if (m_energy && m_energy->isVisible())
        m_energy->hide();
}

void ServicePopups::hideClock() {
    if (m_clock && m_clock->isVisible())
        m_clock->hide();
}

ExpandedAdView* ServicePopups::expandedView(bool create) {
    // With create false, an absent window stays absent and null is returned.
    if (!m_exp && create) {
        ExpandedAdWindow::Context context;
        context.dockedEdge = m_context.dockedEdge;
        context.imagesDir = m_context.imagesDir;
        context.resumeScrolling = m_context.resumeScrolling;
        context.backOnItsAd = m_context.backOnShownAd;
        m_exp = std::make_unique<ExpandedAdWindow>(m_shell, std::move(context));
    }
    return m_exp.get();
}

void ServicePopups::clockClick() {
    const QString movie = m_context.imagesDir() + u"clock.swf"_s;
    // Without the clock movie file, no clock window is created.
    if (!QFile::exists(movie)) {
        qCInfo(lcService) << "clock: no" << movie;
        return;
    }
    if (!m_clock)
        m_clock = std::make_unique<ClockWindow>(movie);
    // A visible clock is left where it is.
    if (m_clock->isVisible())
        return;
    const QRect strip = m_context.stripGeometry();
    // The strip height counts as at least 30 pixels; when clockTopLeft gives no point, the clock
    // keeps its last position.
    if (const std::optional<QPoint> at = clockTopLeft(m_context.dockedEdge(), strip.left(), strip.top(), strip.width(),
                                                      m_clock->size(), std::max(30, strip.height())))
        m_clock->move(*at);
    m_clock->show();
}

void ServicePopups::showEnergy(const EnergyWindow::Files& files, const QString& websiteLink, QPoint pointer) {
    if (!m_energy)
        m_energy = std::make_unique<EnergyWindow>(m_shell);
    m_energy->setWebsiteLink(websiteLink);
    // Placed by the size of its last showing, before this one sizes it again.
    const QRect strip = m_context.stripGeometry();
    if (const std::optional<QPoint> at = centredPopupTopLeft(m_context.dockedEdge(), strip.top(), pointer.x(),
                                                             m_energy->size(), std::max(30, strip.height())))
        m_energy->move(*at);
    // An open expanded view is hidden and its movie emptied before the energy window shows.
    if (m_exp && m_exp->isVisible())
        m_exp->hideAndStop();
    // A visible energy window may be moved but is not refilled.
    if (m_energy->isVisible())
        return;
    m_energy->fillAndShow(files);
}

void ServicePopups::dockChanged() {
    hideEnergy();
    hideClock();
    if (m_exp)
        m_exp->reset();
}

} // namespace zavnews
