// A seeded random walk through the whole ticker against the fixture service: the user's commands
// and the outside events in random order, the rules of the ticker's modes checked after every
// step. A broken rule names the seed and the shortest sequence found that still breaks one.
//
// By default a few short walks run. ZAVNEWS_WALK_SECONDS=<n> keeps walking with new seeds for n
// seconds; ZAVNEWS_WALK_SEED=<n> is the first seed, ZAVNEWS_WALK_STEPS=<n> the length of a walk,
// ZAVNEWS_WALK_TRACE=1 prints every step.
#include "OnlineTickerFixture.h"
#include "app/chains/CategoryChain.h"
#include "app/commands/DesktopComponents.h"
#include "app/commands/TickerCommands.h"
#include "app/dialogs/ServerWindows.h"
#include "app/dialogs/TickerDialogs.h"
#include "app/root/TickerWindow.h"
#include "app/strip/StripControls.h"
#include "desktop/AutoHideRules.h"
#include "desktop/SettingsDialog.h"
#include "net/DownloadThread.h"
#include "windows/ArchiveDialog.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <random>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

// Each kind is a user command or an outside event. generate draws kinds uniformly by integer
// value, so kStepNames must follow this order, and TimePasses must stay last because kStepKinds is
// derived from it.
enum class Step {
    PickCategory,
    Refresh,
    PickDay,
    CancelArchive,
    BackToLive,
    SettingsOk,
    SettingsCancel,
    SwitchLanguage,
    StopPlay,
    Arrow,
    AutoHide,
    PointerIn,
    PointerOut,
    Close,
    FeedFails,
    FeedStalls,
    FeedHeals,
    NetworkGone,
    NetworkBack,
    ConfigChange,
    Sigterm,
    TimePasses,
};
// A kind added after TimePasses would never be drawn, and it would index past kStepNames.
constexpr int kStepKinds = int(Step::TimePasses) + 1;
// Indexed by int(Step) in describe and in the trace, so the entries follow the enum one for one.
const char* const kStepNames[kStepKinds] = {
    "pick a category",
    "Refresh",
    "Archives and a day",
    "Archives, Cancel",
    "Back to Live",
    "Settings OK",
    "Settings Cancel",
    "switch language",
    "Stop/Play",
    "an arrow",
    "auto-hide on/off",
    "pointer in",
    "pointer out",
    "Close",
    "a feed fails",
    "a feed stalls",
    "the feeds heal",
    "the network goes",
    "the network comes back",
    "a configuration change",
    "SIGTERM",
    "time passes",
};

struct WalkStep {
    Step step;
    // Drawn from 0 to 999; each step takes its own choice from it by modulo.
    int parameter; // which category, which day, how long, ...
};

// Gives a list such as "Refresh(12), time passes(530)", the form used in a finding's report.
QString describe(const QList<WalkStep>& steps) {
    QStringList out;
    for (const WalkStep& s : steps)
        out << QString::fromLatin1(kStepNames[int(s.step)]) + u'(' + QString::number(s.parameter) + u')';
    return out.join(u", "_s);
}

// An unset, non-numeric, zero or negative value gives the fallback, so ZAVNEWS_WALK_SEED=0 still
// starts at seed 1.
int envNumber(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

// The archived day that PickDay chooses (2010-03-14); resetWorld serves its configuration, titles
// and feed under this path.
const QString kDay = u"/quarranews/backup/2010-03-14/live/"_s;
const QString kWorld = u"/quarranews/live/feeds/world.xml"_s;
const QString kSport = u"/quarranews/live/feeds/sport.xml"_s;

class RandomWalk : public test::OnlineTickerFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OnlineTickerFixture::SetUp());
        // A stall lasts at most 300 + 899 = 1199 ms, so every stalled feed still answers within
        // this read timeout. The machine settings are copied here so every walk starts from the
        // same ones.
        downloads.readTimeoutMs = 1500;
        m_machine = fake.settings.machine;
        m_machineKeys = fake.settings.machineKeys;
    }

    struct Outcome {
        // -1 means every step passed its check.
        int failedAfter = -1; // index of the step after which a rule broke
        QStringList broken;
    };

    // mt19937 with the same seed and length gives the same walk, so a seed reproduces a finding.
    // The distributions' output belongs to the standard library in use, so a seed is reproducible
    // on that library.
    static QList<WalkStep> generate(quint32 seed, int length) {
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> kind(0, kStepKinds - 1);
        std::uniform_int_distribution<int> parameter(0, 999);
        QList<WalkStep> steps;
        for (int i = 0; i < length; ++i) {
            Step step = Step(kind(random));
            // A close ends the walk's interest; it comes rarely, as in life.
            if ((step == Step::Close || step == Step::Sigterm) && parameter(random) % 4 != 0)
                step = Step::TimePasses;
            steps.append({step, parameter(random)});
        }
        return steps;
    }

    // The service and the platform as a fresh start finds them.
    void resetWorld() {
        // A ticker closed before in this process leaves a quit request that would end the next loop.
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
        // Settings are restored from the SetUp copy, so a step that wrote settings does not carry
        // into the next walk or replay.
        fake.settings.machine = m_machine;
        fake.settings.machineKeys = m_machineKeys;
        fake.settings.user.clear();
        fake.prompter.answers.clear();
        fake.prompter.defaultAnswer = true;
        fake.connectivity->online = true;
        service.categoryItems = m_categories;
        // The second server is "no", so fail-over stops after the fixture instead of trying
        // further.
        service.serveConfig({service.root(), u"no"_s});
        healFeeds();
        test::FixtureServer& server = service.server();
        // One category, Day, with a two-item "Archived" feed and no ads, enough for an archive
        // start to complete.
        server.serve(kDay + u"config.xml"_s,
                     "<quarranews><configuration><sections><updates/>"
                     "<service><run-news-service>yes</run-news-service><message/></service>"
                     "<a2/><a3/><a4/><a5/><a6/><a7/><a8/><a9/>"
                     "<config-label-files><lang1>categories/titles.xml</lang1></config-label-files>"
                     "</sections><categories><newsupdated/>"
                     "<item><caption>Day</caption><label-file>lang1</label-file><tag>world</tag>"
                     "<urlnews>feeds/day.xml</urlnews><scroll-direction>ltor</scroll-direction>"
                     "<urladvt>no</urladvt></item></categories></configuration></quarranews>");
        server.serve(kDay + u"categories/titles.xml"_s,
                     "<titles><list><entry><link>world</link><title>That Day</title></entry></list></titles>");
        server.serve(kDay + u"feeds/day.xml"_s, test::OnlineService::newsFeed(2, u"Archived"_s));
    }

    void healFeeds() {
        service.server().serve(kWorld, test::OnlineService::newsFeed(4, u"World"_s));
        service.server().serve(kSport, test::OnlineService::newsFeed(3, u"Sport"_s));
    }

    // Runs the steps on a fresh ticker and checks the rules after each.
    Outcome run(const QList<WalkStep>& steps) {
        // Every run, including each replay in shrink, starts from the same world, so a failure
        // depends only on its steps.
        resetWorld();
        std::unique_ptr<TickerWindow> ticker = start();
        // Auto-hide reads m_cursor instead of the real pointer; 600,400 is the point that
        // PointerOut returns to.
        ticker->appBar().setCursorReader([this] { return m_cursor; });
        m_cursor = QPoint(600, 400);
        settle(*ticker);
        Outcome outcome;
        for (int i = 0; i < steps.size(); ++i) {
            perform(*ticker, steps[i]);
            settle(*ticker);
            // The modes judge the checked state against what observe reports of the window.
            const QStringList broken = ticker->state().modes.violations(observe(*ticker));
            if (m_trace)
                std::printf("  %s -> %s %s %s\n", kStepNames[int(steps[i].step)],
                            qPrintable(ticker->state().displayState), qPrintable(ticker->state().displayMode),
                            qPrintable(ticker->state().feedSource));
            // The walk stops at the first broken rule; failedAfter is the index of the step just
            // performed.
            if (!broken.isEmpty()) {
                outcome.failedAfter = i;
                outcome.broken = broken;
                break;
            }
        }
        // Whatever is still running ends with the ticker.
        ticker.reset();
        return outcome;
    }

    // The wait is bounded at 400 ms and its result ignored; slow downloads simply stay running
    // into the next step.
    static void settle(TickerWindow& ticker) {
        QCoreApplication::sendPostedEvents();
        // Downloads still running after this are part of what the rules see (a busy chain).
        (void)QTest::qWaitFor([&] { return ticker.threads().count() == 0; }, 400);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    static TickerModes::Observed observe(TickerWindow& t) {
        StripControls& strip = t.strip();
        // After SIGTERM the window is hidden: nothing of it shows.
        const auto shown = [&](const QWidget* w) { return t.isVisible() && w->isVisibleTo(&t); };
        TickerModes::Observed seen;
        seen.started = t.state().startupDone;
        seen.progressShown = shown(strip.progressPanel);
        seen.rowShown = shown(strip.rowPanel);
        // The server lamp counts as a failure only while neither the row nor the progress panel
        // shows.
        seen.failureShown = shown(strip.invalidAddressLabel) ||
                            (shown(strip.serverFailureLamp) && !seen.rowShown && !seen.progressShown);
        seen.commandsEnabled =
            t.isEnabled() && strip.dropPanel->isEnabled() && strip.refreshButton->isEnabled() && !seen.progressShown;
        seen.chainBusy = t.threads().count() > 0;
        seen.rowTicking = t.m_rowTimer.isTicking() && t.isVisible();
        seen.passEndWakeup = t.m_rowTimer.passEndTimer().isActive();
        const TickerState& s = t.state();
        // Refreshing on every cycle counts as always due.
        seen.refreshDue = s.newsRefreshDue || s.configRefreshDue || s.refreshEveryCycle == u"on"_s;
        seen.autoHideTimer = t.appBar().autoHideTimer().isActive();
        seen.lineShown = t.appBar().autoHideLineVisible();
        seen.stripCollapsed = t.height() <= AutoHideRules::kLineHeight;
        // In archive mode any live download counts as a foreign source, and in live mode any
        // backup download; deleted entries are skipped.
        for (int i = 0; i < t.threads().count(); ++i) {
            const QString text = t.threads().at(i).text;
            if (text == ThreadList::kDeleted)
                continue;
            if (s.modes.archive() ? text.contains(u"/quarranews/live/"_s) : text.contains(u"/backup/"_s))
                seen.otherSourceRunning = true;
        }
        return seen;
    }

    // What the user can reach: the strip's menu and Refresh only while they act.
    static bool commandsReachable(TickerWindow& t) {
        // Same test as commandsEnabled in observe, without the Refresh button; user steps are
        // skipped when this fails, so the walk does only what a user could.
        return t.isEnabled() && t.strip().dropPanel->isEnabled() && !t.strip().progressPanel->isVisibleTo(&t);
    }

    // Submenus are searched as well; only checkable, enabled entries count, which leaves out
    // commands such as Archives and Close.
    static QList<QAction*> categoryActions(QMenu* menu) {
        QList<QAction*> out;
        for (QAction* a : menu->actions()) {
            if (a->menu())
                out << categoryActions(a->menu());
            else if (a->isCheckable() && a->isEnabled())
                out << a;
        }
        return out;
    }

    void perform(TickerWindow& t, const WalkStep& s) {
        const int p = s.parameter;
        switch (s.step) {
        case Step::PickCategory:
            if (commandsReachable(t)) {
                const QList<QAction*> actions = categoryActions(t.categories().appBarMenu());
                if (!actions.isEmpty())
                    actions[p % actions.size()]->trigger();
            }
            break;
        case Step::Refresh:
            if (commandsReachable(t))
                t.desktop().commands().onRefreshClicked();
            break;
        case Step::PickDay:
        case Step::CancelArchive:
            if (commandsReachable(t)) {
                t.desktop().commands().runStripCommand(TickerCommands::kArchivesTag);
                if (ArchiveDialog* dialog = t.serverWindows().archiveDialog()) {
                    // This is the day whose configuration resetWorld serves under kDay.
                    dialog->calendar->setSelectedDate(QDate(2010, 3, 14));
                    (s.step == Step::PickDay ? dialog->okButton : dialog->cancelButton)->click();
                }
            }
            break;
        case Step::BackToLive:
            // Back to Live is run only when the menu offers it.
            if (commandsReachable(t) && entry(t.categories().appBarMenu(), u"Back to Live"_s))
                t.desktop().commands().runStripCommand(TickerCommands::kBackToLiveTag);
            break;
        case Step::SettingsOk:
        case Step::SettingsCancel:
            t.dialogs().openSettings();
            if (SettingsDialog* settings = t.dialogs().settingsWindow()) {
                // When p is a multiple of 3 the dialog is left open, and the break leaves the
                // switch.
                if (p % 3 == 0) // sometimes the dialog stays up while the next steps happen
                    break;
                (s.step == Step::SettingsOk ? settings->okButton : settings->cancelButton)->click();
            }
            break;
        // p picks language 0 or 1.
        case Step::SwitchLanguage: t.language().switchLanguage(p % 2); break;
        case Step::StopPlay: t.onPauseClicked(); break;
        case Step::Arrow:
            if (p % 2) {
                t.onForwardPressed();
                t.onForwardReleased();
            } else {
                t.onBackPressed();
                t.onBackReleased();
            }
            break;
        case Step::AutoHide: t.appBar().toggleAutoHide(); break;
        case Step::PointerIn:
        case Step::PointerOut:
            // Pointer in means one pixel below the strip's top edge at x = p mod width, for
            // example p = 530 on an 800-pixel strip gives x + 530. qMax keeps a zero width from
            // dividing by zero.
            m_cursor = s.step == Step::PointerIn ? t.geometry().topLeft() + QPoint(p % qMax(1, t.width()), 1)
                                                 : QPoint(600, 400);
            t.appBar().onAutoHideTimer();
            break;
        case Step::Close: t.close(); break;
        case Step::Sigterm: t.closeNow(); break;
        // An odd p breaks the world feed and an even p the sport feed, each with an empty 500
        // answer.
        case Step::FeedFails: service.server().serve(p % 2 ? kWorld : kSport, "", 500); break;
        case Step::FeedStalls:
            // The delay runs from 300 to 1199 ms, below the 1500 ms read timeout.
            service.server().stall(p % 2 ? kWorld : kSport, 300 + p % 900, test::OnlineService::newsFeed(2, u"Slow"_s));
            break;
        case Step::FeedHeals: healFeeds(); break;
        case Step::NetworkGone:
            fake.connectivity->online = false;
            t.state().connectionStatus = u"NoConnection"_s;
            t.pipeline().onConnectionCheckTimer();
            break;
        case Step::NetworkBack:
            fake.connectivity->online = true;
            t.state().connectionStatus = u"Connection"_s;
            t.pipeline().onConfigCheckTimer();
            break;
        case Step::ConfigChange:
            // An even p keeps only the first category, cut at its first "</item>" and closed
            // again; an odd p restores the full list.
            service.categoryItems = p % 2 ? m_categories : m_categories.section(u"</item>"_s, 0, 0) + u"</item>"_s;
            service.serveConfig({service.root(), u"no"_s});
            break;
        case Step::TimePasses: timePasses(t, p); break;
        }
    }

    // The ticker's own timers, run by hand: the row moves, the refresh clocks count, the collapsed
    // strip's wake-up fires.
    static void timePasses(TickerWindow& t, int p) {
        // The row moves 2 + 3p ticks, for example 32 for p = 10, or fewer if it stops ticking.
        for (int i = 0; i < 2 + p * 3 && t.m_rowTimer.isTicking(); ++i)
            t.onRowTimer();
        // An odd p also fires the collapsed strip's wake-up at the pass end.
        if (t.m_rowTimer.passEndTimer().isActive() && p % 2)
            t.m_rowTimer.wakeAtPassEnd();
        // Up to 400 ticks of the news clock, stopping once it is no longer active.
        for (int i = 0; i < 400 && t.m_newsRefreshTimer.isActive(); ++i)
            t.pipeline().onNewsRefreshTimer();
        // Only when p is a multiple of 3 does the configuration clock get 2000 ticks, enough to
        // come due; otherwise it gets 20.
        for (int i = 0; i < (p % 3 == 0 ? 2000 : 20) && t.m_configRefreshTimer.isActive(); ++i)
            t.pipeline().onConfigRefreshTimer();
        if (t.appBar().autoHideTimer().isActive())
            t.appBar().onAutoHideTimer();
    }

    // The shortest sequence found that still breaks a rule: chunks are left out as long as the
    // rest still fails; bounded in replays.
    QList<WalkStep> shrink(QList<WalkStep> steps, Outcome& outcome) {
        // Chunks halve each round, for example 12 steps give chunks of 6, 3 and 1. A removal that
        // still fails is kept and tried again at the same place, and one that passes moves on.
        // Replays are capped by m_shrinkReplays, 24 or 60 in the timed mode.
        int replays = 0;
        for (qsizetype chunk = steps.size() / 2; chunk >= 1 && replays < m_shrinkReplays; chunk /= 2) {
            for (qsizetype from = 0; from < steps.size() && replays < m_shrinkReplays;) {
                QList<WalkStep> candidate = steps;
                candidate.remove(from, qMin(chunk, steps.size() - from));
                ++replays;
                const Outcome again = run(candidate);
                if (again.failedAfter >= 0) {
                    // Steps after the new failure are cut, since the failure came before they ran.
                    steps = candidate.mid(0, again.failedAfter + 1);
                    outcome = again;
                } else {
                    from += chunk;
                }
            }
        }
        return steps;
    }

    QPoint m_cursor{600, 400};
    QHash<QString, QString> m_machine;
    QSet<QString> m_machineKeys;
    // Taken from the fixture at construction, before any step edits the category items;
    // ConfigChange and resetWorld restore from it.
    const QString m_categories = service.categoryItems;
    int m_shrinkReplays = 24;
    // ZAVNEWS_WALK_TRACE=1 prints each step with the display state it left.
    const bool m_trace = envNumber("ZAVNEWS_WALK_TRACE", 0) > 0;
};

} // namespace

TEST_F(RandomWalk, noSequenceOfCommandsAndEventsBreaksARuleOfTheModes) {
    const int seconds = envNumber("ZAVNEWS_WALK_SECONDS", 0);
    const int length = envNumber("ZAVNEWS_WALK_STEPS", 20);
    const quint32 firstSeed = quint32(envNumber("ZAVNEWS_WALK_SEED", 1));
    // Without a time limit three walks run; with one, only the clock ends the loop.
    const int walks = seconds > 0 ? INT_MAX : 3;
    if (seconds > 0)
        m_shrinkReplays = 60;
    QElapsedTimer clock;
    clock.start();
    int walked = 0;
    qint64 steps = 0;
    QStringList findings;
    // Seeds follow one another from the first, so the printed range names every walk.
    for (quint32 seed = firstSeed; walked < walks; ++seed) {
        if (seconds > 0 && clock.elapsed() > qint64(seconds) * 1000)
            break;
        const QList<WalkStep> walk = generate(seed, length);
        Outcome outcome = run(walk);
        ++walked;
        // Only the steps that ran are counted: a failed walk counts up to its broken step.
        steps += outcome.failedAfter >= 0 ? outcome.failedAfter + 1 : walk.size();
        if (outcome.failedAfter < 0)
            continue;
        const QList<WalkStep> shortest = shrink(walk.mid(0, outcome.failedAfter + 1), outcome);
        findings << u"seed %1: %2\n  after: %3"_s.arg(seed).arg(outcome.broken.join(u"; "_s), describe(shortest));
        // Without a time limit the first finding ends the test, after it has been shrunk.
        if (seconds == 0)
            break;
    }
    std::printf("random walk: %d walks, %lld steps, seeds %u..%u, %d findings, %lld s\n", walked,
                static_cast<long long>(steps), firstSeed, firstSeed + quint32(walked) - 1, int(findings.size()),
                static_cast<long long>(clock.elapsed() / 1000));
    EXPECT_TRUE(findings.isEmpty()) << findings.join(u"\n"_s).toStdString();
}
