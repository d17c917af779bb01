/*
 * Builds and owns the strip's pointer handling: the pop-ups beside the strip, the item interaction
 * for the scrolling row, and the energy service in the services panel. The pop-ups are made first
 * because the item interaction is handed a reference to them; the pop-up callback that reads
 * m_items only runs later, once m_items exists. Each row timer tick makes the item interaction
 * check again what lies under the pointer. Fixed controls are registered with a Dismiss set, and
 * the event filter uses it to close pop-ups when the pointer moves onto that control.
 */
#include "StripInteraction.h"

#include "StripControls.h"
#include "ticker/ExpandedAdView.h"
#include "ticker/HeadlinePopup.h"
#include "ticker/ItemInteraction.h"
#include "ticker/RowHitTest.h"
#include "ticker/ScrollTimer.h"
#include "ticker/TickerPanel.h"
#include "windows/ServicePopups.h"

#include <QCursor>
#include <QEnterEvent>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

namespace zavnews {

StripInteraction::StripInteraction(Uses in) : m_strip(in.strip), m_window(in.window), m_rowTimer(in.rowTimer) {
    TickerPanel& panel = *m_strip.rowPanel;
    // One geometry source, the window's frame, is shared by the pop-ups and the item interaction.
    const auto stripGeometry = [this] { return m_window.frameGeometry(); };

    ServicePopups::Context popups;
    popups.dockedEdge = in.dockedEdge;
    popups.imagesDir = in.imagesDir;
    popups.stripGeometry = stripGeometry;
    // Leaving the bubble sets the row going again, unless the row was hidden meanwhile.
    popups.resumeScrolling = [this] {
        if (m_strip.rowPanel->isVisible())
            m_rowTimer.start();
    };
    // Back from the bubble onto the ad it shows: the bubble stays and the row stays paused.
    popups.backOnShownAd = [this, &panel](QPoint global) {
        // The pointer is mapped into the panel; outside it, or between items at the current row
        // shift, the answer is false. Only an ad picture whose tag, written as a decimal number,
        // equals the hovered tag counts.
        const QPoint at = panel.mapFromGlobal(global);
        if (!panel.rect().contains(at))
            return false;
        const int index = itemAtShift(panel.items(), panel.rowShift(), at);
        if (index < 0)
            return false;
        const TickerItem& item = panel.items().at(std::size_t(index));
        return item.kind == TickerItem::Kind::AdPicture && QString::number(item.tag) == m_items->hoveredItemTag();
    };
    m_popups = std::make_unique<ServicePopups>(in.shell, std::move(popups));

    InteractionContext context{in.dockedEdge, stripGeometry, in.logoLink};
    m_items =
        std::make_unique<ItemInteraction>(panel, m_rowTimer, in.news, in.ads, in.shell, *m_popups, std::move(context));
    // After the tick has moved the row: the item under a resting pointer may have changed.
    connect(&m_rowTimer, &ScrollTimer::timeout, this, [this] { m_items->recheck(); });

    // The energy service is built inside the services panel.
    m_energy =
        std::make_unique<EnergyService>(*m_strip.servicesPanel, std::move(in.energyContext), std::move(in.relayout));
    connect(m_energy.get(), &EnergyService::iconClicked, this, &StripInteraction::energyIconClick);

    // The fields are energy, clock, expanded and description. The row controls close all three
    // pop-ups; the tool panel, lamps and time label leave the clock open; help, refresh and close
    // only close the clock.
    const Dismiss all{true, true, true, false};
    for (QWidget* control : {static_cast<QWidget*>(m_strip.menuPanel), static_cast<QWidget*>(m_strip.menuLabel),
                             static_cast<QWidget*>(m_strip.dropButton), static_cast<QWidget*>(m_strip.upButton),
                             static_cast<QWidget*>(m_strip.downButton), static_cast<QWidget*>(m_strip.backButton),
                             static_cast<QWidget*>(m_strip.forwardButton), static_cast<QWidget*>(m_strip.pauseButton)})
        watch(control, all);
    const Dismiss toolPanel{true, false, true, false};
    for (QWidget* control :
         {static_cast<QWidget*>(m_strip.toolPanel), static_cast<QWidget*>(m_strip.scrollButtons),
          static_cast<QWidget*>(m_strip.onlineLamp), static_cast<QWidget*>(m_strip.offlineLamp),
          static_cast<QWidget*>(m_strip.serverFailureLamp), static_cast<QWidget*>(m_strip.timeLabel)})
        watch(control, toolPanel);
    for (QWidget* control : {static_cast<QWidget*>(m_strip.helpButton), static_cast<QWidget*>(m_strip.refreshButton),
                             static_cast<QWidget*>(m_strip.closeButton)})
        watch(control, Dismiss{false, true, false, false});
    // The top border and the auto-hide line set description, which takes a separate path in the
    // filter.
    for (QWidget* control : {static_cast<QWidget*>(m_strip.topBorder), static_cast<QWidget*>(m_strip.autoHideLine)})
        watch(control, Dismiss{false, false, false, true});
}

StripInteraction::~StripInteraction() = default;

// A null control is skipped. Mouse tracking makes moves reach the filter with no button held;
// watching a control again replaces its Dismiss.
void StripInteraction::watch(QWidget* control, Dismiss dismiss) {
    if (!control)
        return;
    control->setMouseTracking(true);
    control->installEventFilter(this);
    m_watched.insert(control, dismiss);
}

// Never swallows an event: every path ends in the base filter.
bool StripInteraction::eventFilter(QObject* watched, QEvent* event) {
    QPoint global;
    if (event->type() == QEvent::MouseMove)
        global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    else if (event->type() == QEvent::Enter)
        global = static_cast<QEnterEvent*>(event)->globalPosition().toPoint();
    else
        return QObject::eventFilter(watched, event);
    // A move a button ignores travels on to the panel around it; only the control under the
    // pointer decides.
    QWidget* under = m_window.childAt(m_window.mapFromGlobal(global));
    // Climbs to the nearest watched widget; a move over an unwatched child of the tool panel
    // counts for the tool panel. A move passed on from a watched button to its panel finds the
    // button, not the panel, and is ignored.
    while (under && !m_watched.contains(under))
        under = under->parentWidget();
    if (under != watched)
        return QObject::eventFilter(watched, event);
    const Dismiss dismiss = m_watched.value(watched);
    // A description control calls pointerOnTopBorder and its other flags are not used.
    if (dismiss.description)
        m_items->pointerOnTopBorder();
    else
        m_items->dismissPopups(dismiss.energy, dismiss.clock, dismiss.expanded);
    return QObject::eventFilter(watched, event);
}

void StripInteraction::clockClick() { m_popups->clockClick(); }

// The pointer position is read before the description is hidden and the energy window shown at it.
void StripInteraction::energyIconClick() {
    const QPoint pointer = QCursor::pos();
    m_items->hideDescription();
    m_popups->showEnergy(m_energy->files(), m_energy->websiteLink(), pointer);
    // The energy window does not hold the row.
    if (m_strip.rowPanel->isVisible() && !m_rowTimer.isActive())
        m_rowTimer.start();
}

void StripInteraction::hideAllPopups() {
    m_items->hideDescription();
    m_popups->hideEnergy();
    m_popups->hideClock();
    // The expanded view is hidden only when it exists and is showing.
    if (ExpandedAdView* view = m_popups->expandedView(false); view && view->isShowing())
        view->hideAndStop();
}

// The item interaction takes the new edge before the pop-ups are told.
void StripInteraction::dockChanged(const QString& dockedEdge) {
    m_items->applyEdge(dockedEdge);
    m_popups->dockChanged();
}

} // namespace zavnews
