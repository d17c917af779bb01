/*
 * Places the ticker window as a docked strip at the top or bottom screen edge through AppBarShell,
 * and runs its auto-hide mode. startUp must run first: it reads the docked edge and the show/hide
 * mode from the user settings, hands the window to the shell and places it. Dock arrows, the
 * auto-hide switch and screen changes then all go through positionBar. In Hide mode the
 * reservation is only the line, and a polling timer grows or collapses the window by where the
 * pointer is. The line's visibility and the collapsed state are emitted only when they change.
 */
#include "AppBar.h"

#include "BarGeometry.h"
#include "lang/Labels.h"
#include "platform/Log.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScopedValueRollback>
#include <QScreen>
#include <QWidget>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {
constexpr int kLine = AutoHideRules::kLineHeight;
} // namespace

// The pointer and own-window queries default to the real cursor position and to false;
// onAutoHideTimer reads them only through these members.
AppBar::AppBar(AppBarShell& shell, SettingsStore& settings, Prompter& prompter, const Labels& labels)
    : m_shell(shell), m_settings(settings), m_prompter(prompter), m_labels(labels),
      m_cursor([] { return QCursor::pos(); }), m_ownWindowOpen([] { return false; }) {
    // The pointer is polled, not followed: a strip grows or collapses up to two seconds after the
    // pointer arrives or leaves.
    m_autoHideTimer.setInterval(2000);
    connect(&m_autoHideTimer, &QTimer::timeout, this, &AppBar::onAutoHideTimer);
    // Restarted by each screen signal, this single-shot timer fires once, 100 ms after the last
    // signal of a burst.
    m_screenTimer.setSingleShot(true);
    m_screenTimer.setInterval(100);
    connect(&m_screenTimer, &QTimer::timeout, this, &AppBar::settleAfterScreenChange);
}

void AppBar::startUp(QWidget* window) {
    m_window = window;
    m_dockedEdge = m_settings.read(Hive::User, u"Docked"_s);
    m_appBarMode = m_settings.read(Hive::User, u"AppBarHideOrShow"_s);
    registerBar();
    // Only "Down" docks at the bottom; any other value, empty included, docks at the top.
    m_edge = m_dockedEdge == u"Down"_s ? Edge::Bottom : Edge::Top;

    // An unset mode counts as Show and is stored as that in memory.
    if (m_appBarMode.isEmpty() || m_appBarMode == u"Show"_s) {
        m_appBarMode = u"Show"_s;
        m_barThickness = shownHeight();
    } else if (m_appBarMode == u"Hide"_s) {
        // An auto-hidden strip from before asks whether to show it; a yes writes Show back, so the
        // question is not asked again at the next start.
        const QString question = m_labels.text(u"set-to-autohidden"_s) + u'\n' + m_labels.text(u"want-to-show"_s);
        if (m_prompter.confirm(question)) {
            QCoreApplication::processEvents();
            m_settings.write(Hive::User, u"AppBarHideOrShow"_s, u"Show"_s);
            m_appBarMode = u"Show"_s;
            m_barThickness = shownHeight();
        } else if (m_shell.setAutoHide(m_edge, true)) {
            m_autoHideRegistered = true;
            m_barThickness = kLine;
            setLineVisible(true);
            // Without the timer nothing would ever grow the line again.
            m_autoHideTimer.start();
        } else {
            showOnePerSideMessage();
            m_settings.write(Hive::User, u"AppBarHideOrShow"_s, u"Show"_s);
            m_appBarMode = u"Show"_s;
            m_barThickness = shownHeight();
        }
    }
    positionBar();
    // Collapsed exactly when the reservation is the line: a declined question with auto-hide
    // granted gives kLine and so true.
    setCollapsed(m_barThickness == kLine);
    // A panel that comes, goes or changes size moves the free space, and a monitor change moves the
    // primary screen or makes another one primary: the strip follows.
    m_removed = false;
    // UniqueConnection keeps a second startUp from connecting the signal twice.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::primaryScreenChanged, this, &AppBar::primaryScreenChanged, Qt::UniqueConnection);
    followPrimaryScreen();
}

int AppBar::shownHeight() const {
    // The height callback may be unset, and the result never goes below kShownHeight, whatever the
    // callback answers.
    const int height = m_shownHeight ? m_shownHeight() : AutoHideRules::kShownHeight;
    return std::max(AutoHideRules::kShownHeight, height);
}

// Returns false only with no window or after remove. In Hide mode the line reservation is left as
// it is.
bool AppBar::shownHeightChanged() {
    if (!m_window || m_removed)
        return false;
    const int height = shownHeight();
    if (m_appBarMode == u"Hide"_s) {
        // The reservation stays the line; a strip the pointer grew takes the new height now.
        if (!m_collapsed && m_window->height() != height)
            m_window->setGeometry(AutoHideRules::grown(m_window->geometry(), m_dockedEdge == u"Down"_s, height));
        return true;
    }
    // positionBar takes the new height itself, since it recomputes m_barThickness for a shown
    // strip.
    if (m_barThickness == height)
        return true;
    qCInfo(lcDesktop) << "strip height" << m_barThickness << "->" << height;
    positionBar();
    return true;
}

void AppBar::primaryScreenChanged() {
    followPrimaryScreen();
    screenChanged();
}

// Only the current primary screen's geometry signals reach screenChanged; every connection from
// the old screen to this object is dropped.
void AppBar::followPrimaryScreen() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen != m_screen) {
        if (m_screen)
            disconnect(m_screen, nullptr, this, nullptr);
        m_screen = screen;
        if (screen) {
            connect(screen, &QScreen::geometryChanged, this, &AppBar::screenChanged);
            connect(screen, &QScreen::availableGeometryChanged, this, &AppBar::screenChanged);
        }
    }
}

void AppBar::screenChanged() {
    if (m_window && !m_removed)
        m_screenTimer.start();
}

void AppBar::settleAfterScreenChange() {
    // Our reservation moves the work area again, which brings one more (idempotent) placement and no
    // further change; only a placement still running is waited for.
    if (m_placing) {
        m_screenTimer.start();
        return;
    }
    // In Hide mode, placing again reserves only the line, so a strip the pointer grew is shown as
    // the line again.
    workAreaChanged();
}

void AppBar::workAreaChanged() {
    if (!m_window || m_removed)
        return;
    qCInfo(lcDesktop) << "work area changed; placing the strip again";
    positionBar();
    if (m_appBarMode == u"Hide"_s) {
        setLineVisible(true);
        setCollapsed(true);
    }
}

void AppBar::registerBar() {
    if (m_window)
        m_shell.newBar(m_window);
}

// The thickness and width are proposed from the screen, adjusted by the shell's queryPos, imposed
// again, and finally set by the shell. The window takes whatever rect setPos returns.
void AppBar::positionBar() {
    if (!m_window)
        return;
    // Placing runs the event loop: a screen change arriving meanwhile is answered after, not inside.
    const QScopedValueRollback placing(m_placing, true);
    // A shown strip is as tall as the headline font needs now.
    if (m_barThickness != kLine)
        m_barThickness = shownHeight();
    const int width = m_window->width();
    QRect rect = proposedBarRect(m_shell.screenRect(), m_edge, m_barThickness, width);
    // Events run between the shell calls; m_placing keeps settleAfterScreenChange waiting until
    // this placement ends.
    QCoreApplication::processEvents();
    rect = reimposeBarSize(m_shell.queryPos(m_edge, rect), m_edge, m_barThickness, width);
    QCoreApplication::processEvents();
    rect = m_shell.setPos(m_edge, rect);
    m_window->setGeometry(rect);
    qCInfo(lcDesktop) << "strip placed at" << rect;
    if (m_layout)
        m_layout();
}

// Docking at the edge already ticked does nothing, and likewise for the bottom.
void AppBar::dockTop() {
    if (m_dockedUpChecked)
        return;
    dockTo(Edge::Top);
}

void AppBar::dockBottom() {
    if (m_dockedDownChecked)
        return;
    dockTo(Edge::Bottom);
}

void AppBar::dockTo(Edge edge) {
    const Edge other = edge == Edge::Top ? Edge::Bottom : Edge::Top;
    // In Hide mode the new edge must accept auto-hide before anything moves. If it refuses, m_edge
    // is set to the other edge and no placement or setting changes; otherwise the old edge's
    // auto-hide is released.
    if (m_appBarMode == u"Hide"_s) {
        if (!m_shell.setAutoHide(edge, true)) {
            showOnePerSideMessage();
            m_edge = other;
            return;
        }
        m_shell.setAutoHide(other, false);
    }
    const bool top = edge == Edge::Top;
    m_dockedUpChecked = top;
    m_dockedDownChecked = !top;
    m_dockedEdge = top ? u"Up"_s : u"Down"_s;
    m_edge = edge;
    positionBar();
    // The setting is written only after the placement, then the callback and the signal carry "Up"
    // or "Down".
    m_settings.write(Hive::User, u"Docked"_s, m_dockedEdge);
    if (m_docked)
        m_docked(m_dockedEdge);
    if (m_appBarMode == u"Hide"_s) {
        // Placed at the line's height: the line shows, or the strip is a blank 2-pixel bar.
        setLineVisible(true);
        setCollapsed(true);
    }
    qCInfo(lcDesktop) << "docked" << m_dockedEdge;
    Q_EMIT docked(m_dockedEdge);
}

void AppBar::toggleAutoHide() {
    // The switch inverts the current mode: Hide turns it off, anything else turns it on.
    QCoreApplication::processEvents();
    switchAutoHide(m_appBarMode != u"Hide"_s, true);
}

void AppBar::switchAutoHide(bool on, bool tellRefusal) {
    // Once closing, the mode never changes. A shell refusal leaves the mode, the setting, the line
    // and the timer as they were, and it is told to the user only when turning on was asked for
    // with tellRefusal.
    if (m_closing)
        return;
    if (!m_shell.setAutoHide(m_edge, on)) {
        qCInfo(lcDesktop) << "auto-hide" << (on ? "on" : "off") << "refused at this edge";
        if (on && tellRefusal)
            showOnePerSideMessage();
        return;
    }
    m_autoHideRegistered = on;
    m_barThickness = on ? kLine : shownHeight();
    positionBar();
    m_appBarMode = on ? u"Hide"_s : u"Show"_s;
    m_settings.write(Hive::User, u"AppBarHideOrShow"_s, m_appBarMode);
    setLineVisible(on);
    if (on)
        m_autoHideTimer.start();
    else
        m_autoHideTimer.stop();
    setCollapsed(on);
    qCInfo(lcDesktop) << "auto-hide" << (on ? "on" : "off");
    Q_EMIT modeChanged(m_appBarMode);
}

void AppBar::onUpClicked() {
    using AutoHideRules::ArrowAction;
    // AutoHideRules::arrowAction picks the action from the arrow, the docked edge and the mode.
    // Turning auto-hide off through an arrow never tells a refusal.
    switch (AutoHideRules::arrowAction(AutoHideRules::Arrow::Up, m_dockedEdge, m_appBarMode)) {
    case ArrowAction::AutoHideOn: switchAutoHide(true, true); break;
    case ArrowAction::AutoHideOff: switchAutoHide(false, false); break;
    case ArrowAction::DockTop: dockTop(); break;
    case ArrowAction::DockBottom: dockBottom(); break;
    case ArrowAction::Nothing: break;
    }
}

void AppBar::onDownClicked() {
    using AutoHideRules::ArrowAction;
    switch (AutoHideRules::arrowAction(AutoHideRules::Arrow::Down, m_dockedEdge, m_appBarMode)) {
    case ArrowAction::AutoHideOn: switchAutoHide(true, true); break;
    case ArrowAction::AutoHideOff: switchAutoHide(false, false); break;
    case ArrowAction::DockTop: dockTop(); break;
    case ArrowAction::DockBottom: dockBottom(); break;
    case ArrowAction::Nothing: break;
    }
}

// Grow resizes the window to the full shown height at its docked edge and hides the line; Collapse
// returns it to the line.
void AppBar::onAutoHideTimer() {
    if (m_appBarMode != u"Hide"_s || !m_window || m_closing)
        return;
    const QRect window = m_window->geometry();
    const bool down = m_dockedEdge == u"Down"_s;
    switch (AutoHideRules::step(m_cursor(), window, m_ownWindowOpen(), shownHeight())) {
    case AutoHideRules::Step::Grow:
        m_window->setGeometry(AutoHideRules::grown(window, down, shownHeight()));
        setLineVisible(false);
        setCollapsed(false);
        qCInfo(lcDesktop) << "auto-hidden strip grown";
        break;
    case AutoHideRules::Step::Collapse:
        m_window->setGeometry(AutoHideRules::collapsed(window, down));
        setLineVisible(true);
        setCollapsed(true);
        qCInfo(lcDesktop) << "auto-hidden strip collapsed";
        break;
    case AutoHideRules::Step::Stay: break;
    }
}

void AppBar::setStaysOnTop(bool onTop) {
    if (!m_window)
        return;
    // Visibility is noted first because changing a window flag hides a visible widget until it is
    // shown again.
    const bool visible = m_window->isVisible();
    // A flag change may give the strip a new native window: the dock type and the reservation
    // are put on it again.
    m_window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    registerBar();
    if (visible)
        m_window->show();
    positionBar();
    // The placement reserves the line of an auto-hidden strip; one the pointer grew stays grown.
    if (m_appBarMode == u"Hide"_s && !m_collapsed)
        m_window->setGeometry(AutoHideRules::grown(m_window->geometry(), m_dockedEdge == u"Down"_s, shownHeight()));
    if (onTop)
        m_window->raise();
    else
        m_window->lower();
    qCInfo(lcDesktop) << (onTop ? "strip stays on top" : "strip sent to the bottom");
}

void AppBar::stopForClosing() {
    // Only the auto-hide timer stops; screen changes can still place the strip until remove.
    m_closing = true;
    m_autoHideTimer.stop();
}

void AppBar::remove() {
    m_autoHideTimer.stop();
    // Gone from the screen: a later monitor change must not reserve the edge again.
    m_removed = true;
    m_screenTimer.stop();
    m_shell.remove();
}

void AppBar::showOnePerSideMessage() {
    m_prompter.inform(m_labels.text(u"already-on-screen"_s) + u'\n' + m_labels.text(u"one-per-side"_s));
}

void AppBar::setLineVisible(bool visible) {
    // The signal is emitted only on a real change, so repeated calls such as those in
    // workAreaChanged stay quiet; setCollapsed below works the same way.
    if (m_autoHideLineVisible == visible)
        return;
    m_autoHideLineVisible = visible;
    Q_EMIT autoHideLineChanged(visible);
}

void AppBar::setCollapsed(bool collapsed) {
    if (m_collapsed == collapsed)
        return;
    m_collapsed = collapsed;
    Q_EMIT collapsedChanged(collapsed);
}

} // namespace zavnews
