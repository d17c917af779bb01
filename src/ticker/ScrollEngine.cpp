#include "ScrollEngine.h"

#include "HeadlineSteps.h"
#include "MovieItem.h"
#include "ScrollRules.h"
#include "ScrollTimer.h"
#include "TickerPanel.h"
#include "core/TickerState.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"

#include <QWidget>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {

// Ticks that may run ahead of the GUI thread at a time: a second of scrolling. A change that no
// handler here hears of (a setting written elsewhere) shows within that.
constexpr int kMaxTicksAhead = 40;

} // namespace

ScrollEngine::ScrollEngine(TickerState& state, SettingsStore& settings, TickerPanel& panel, QWidget& window,
                           ScrollTimer& rowTimer, ScrollHooks hooks)
    : m_state(state), m_settings(settings), m_panel(panel), m_window(window), m_rowTimer(rowTimer),
      m_hooks(std::move(hooks)) {}

void ScrollEngine::onRowTimer() {
    if (m_state.closeState == u"Closed"_s)
        return;
    if (m_state.reducedMotion) {
        stepAfterAWhile();
        return;
    }
    m_stepping = false;
    const ScrollTick tick = scrollTick(m_panel.left(), m_panel.rowWidth(), m_window.width(), m_state.user.direction,
                                       m_state.user.speedStep);
    if (tick.left != m_panel.left())
        m_panel.setLeft(tick.left);
    if (tick.end != PassEnd::None)
        endOfPass(tick);
    planAhead();
}

std::optional<ScrollEngine::PassEndAhead> ScrollEngine::nextPassEnd() const {
    // About an hour and a half of ticks: a row that long is no row that moves.
    constexpr int kLongestPass = 200000;
    int left = m_panel.left();
    for (int ticks = 1; ticks <= kLongestPass; ++ticks) {
        const ScrollTick tick =
            scrollTick(left, m_panel.rowWidth(), m_window.width(), m_state.user.direction, m_state.user.speedStep);
        if (tick.end != PassEnd::None)
            return PassEndAhead{ticks, tick};
        if (tick.left == left)
            return std::nullopt;
        left = tick.left;
    }
    return std::nullopt;
}

int ScrollEngine::msToPassEnd() const {
    if (m_panel.isHidden())
        return -1;
    const std::optional<PassEndAhead> ahead = nextPassEnd();
    return ahead ? ahead->ticks * m_rowTimer.interval() : -1;
}

void ScrollEngine::passEndWhileResting() {
    if (m_state.closeState == u"Closed"_s || m_panel.isHidden())
        return;
    const std::optional<PassEndAhead> ahead = nextPassEnd();
    if (!ahead)
        return;
    qCInfo(lcTicker) << "the pass of the collapsed strip ended";
    m_panel.setLeft(ahead->tick.left);
    endOfPass(ahead->tick);
}

void ScrollEngine::planAhead() {
    if (!m_rowTimer.isActive() || m_panel.isHidden())
        return;
    const int left = m_panel.left();
    const int ticks = plainTicks(left, m_panel.rowWidth(), m_window.width(), m_state.user.direction,
                                 m_state.user.speedStep, kMaxTicksAhead);
    if (ticks == 0)
        return;
    const ScrollTick next =
        scrollTick(left, m_panel.rowWidth(), m_window.width(), m_state.user.direction, m_state.user.speedStep);
    m_panel.runAhead(next.left - left, ticks);
}

PassInputs ScrollEngine::passInputs() const {
    PassInputs in;
    in.connectionStatus = m_state.connectionStatus;
    in.configRefreshDue = m_state.configRefreshDue;
    in.refreshEveryCycle = m_state.refreshEveryCycle;
    in.newsRefreshDue = m_state.newsRefreshDue;
    in.offlineMode = m_state.modes.offline();
    return in;
}

void ScrollEngine::endOfPass(const ScrollTick& tick) {
    int restartAt = tick.restartLeft;
    switch (endOfPassDecision(passInputs())) {
    case PassDecision::RefreshConfig:
        qCInfo(lcTicker) << "end of pass: the configuration is due";
        if (m_hooks.refreshConfig)
            m_hooks.refreshConfig();
        return;
    case PassDecision::RefreshNews:
        qCInfo(lcTicker) << "end of pass: the news is due";
        if (m_hooks.refreshNews)
            m_hooks.refreshNews();
        return;
    case PassDecision::GoOffline:
        qCInfo(lcTicker) << "end of pass: the connection is lost";
        if (m_hooks.goOffline)
            m_hooks.goOffline();
        if (m_hooks.showCache)
            m_hooks.showCache();
        // Another row may be on the panel now: it restarts from its own width, not the old row's.
        restartAt = restartLeft(tick.end, m_panel.rowWidth(), m_window.width());
        break;
    case PassDecision::Restart: break;
    }
    m_panel.setLeft(restartAt);
}

void ScrollEngine::stepAfterAWhile() {
    const int interval = std::max(1, m_rowTimer.interval());
    if (!m_stepping) {
        // A stretch planned before reduced motion was switched on ends where it is, and the first
        // headline comes to the edge at once.
        m_panel.endRun();
        m_stepping = true;
        m_ticksSinceStep = HeadlineSteps::kStepMs / interval;
    }
    if (++m_ticksSinceStep * interval < HeadlineSteps::kStepMs)
        return;
    m_ticksSinceStep = 0;
    const QWidget* view = m_panel.parentWidget();
    const int viewLeft = view ? view->mapTo(&m_window, QPoint()).x() : 0;
    const int viewWidth = view ? view->width() : m_window.width();
    // Headlines and ads are shown; the logos and frames between them are not stopped at.
    QList<int> lefts;
    for (const TickerItem& item : m_panel.items()) {
        HeadlineSteps::Stop stop{item.geometry.left(), item.geometry.width(), HeadlineSteps::Place::Middle};
        if (item.kind == TickerItem::Kind::NewsLabel)
            stop.place =
                item.text.isRightToLeft() ? HeadlineSteps::Place::ReadingRight : HeadlineSteps::Place::ReadingLeft;
        else if (item.kind != TickerItem::Kind::AdPicture && item.kind != TickerItem::Kind::FlashAd)
            continue;
        lefts << HeadlineSteps::anchor(stop, viewWidth);
    }
    const bool rightToLeft = m_state.user.direction != u"L to R"_s;
    const HeadlineSteps::Step step = HeadlineSteps::next(lefts, m_panel.left(), viewLeft, rightToLeft);
    if (step.passEnded) {
        const PassDecision decision = endOfPassDecision(passInputs());
        if (decision != PassDecision::Restart) {
            // The same calls as at the end of a sliding pass; the new row starts at its own first headline.
            endOfPass(ScrollTick{m_panel.left(), rightToLeft ? PassEnd::RightToLeftEnd : PassEnd::LeftToRightEnd,
                                 m_panel.left()});
            m_stepping = false;
            return;
        }
    }
    m_panel.setLeft(step.left);
}

bool ScrollEngine::running() const { return !m_panel.isHidden() && m_rowTimer.isActive(); }

void ScrollEngine::arrowDown(const QString& arrowDirection) {
    if (!running())
        return;
    const ArrowPress press = arrowPress(arrowDirection, m_state.user.direction, m_state.user.speedStep);
    if (press.directionChanged) {
        m_state.user.direction = press.direction;
        m_settings.write(Hive::User, u"Direction"_s, press.direction);
        if (!press.speedToWrite.isEmpty()) {
            m_state.user.speed = press.speedToWrite;
            m_settings.write(Hive::User, u"Speed"_s, press.speedToWrite);
        }
    }
    m_panel.endRun();
    m_savedSpeedStep = press.savedSpeedStep;
    m_arrowHeld = true;
    m_state.user.direction = press.direction;
    m_state.user.speedStep = press.speedStep;
}

void ScrollEngine::arrowUp(const QString& arrowDirection) {
    // A release without a recorded press (the row was stopped when it began) has nothing to restore.
    // One whose row stopped while the arrow was held still ends the fast step, or the row would run
    // fast from then on.
    if (!m_arrowHeld)
        return;
    m_arrowHeld = false;
    if (running())
        m_panel.endRun();
    m_state.user.direction = arrowDirection;
    m_state.user.speedStep = m_savedSpeedStep;
}

void ScrollEngine::onPauseClicked() {
    if (m_panel.isHidden())
        return;
    if (m_rowTimer.isActive()) {
        m_rowTimer.stop();
        stopMovies();
    } else {
        m_rowTimer.start();
    }
    m_state.modes.pausedChanged(!m_rowTimer.isActive());
}

void ScrollEngine::stopMovies() {
    // Stop means that nothing moves: a movie the user started on the row stops too.
    for (const TickerItem& item : m_panel.items()) {
        if (item.movie && item.movie->playing())
            item.movie->StopPlay();
    }
}

bool ScrollEngine::setPaused(bool paused) {
    if (m_panel.isHidden())
        return false;
    m_state.modes.pausedChanged(paused);
    if (paused) {
        m_rowTimer.stop();
        stopMovies();
    }
    // A collapsed or closing strip keeps its clock at rest; it starts when the strip grows again.
    else if (!m_rowTimer.isActive() && m_state.modes.rowShouldTick(true))
        m_rowTimer.start();
    return true;
}

} // namespace zavnews
