// The ticker's modes without widgets: the events, the questions components ask, and the rules
// checked against what the windows show.
#include "core/TickerModes.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace zavnews {
namespace {

using Dialog = TickerModes::Dialog;

// Baseline of a started strip that is shown, ticking and has commands enabled; the "a running
// strip" case expects no rule broken by it.
TickerModes::Observed runningStrip() {
    TickerModes::Observed seen;
    seen.started = true;
    seen.rowShown = true;
    seen.commandsEnabled = true;
    seen.rowTicking = true;
    return seen;
}

// moment takes a snapshot, and movedOnSince says whether the ticker has since left it. A new chain
// of either source or closing moves it on. Another dialog does not, and losing the network and
// getting it back does not either, so state is compared rather than events counted.
TEST(TickerModes, aStepThatWaitedForADialogGoesOnOnlyInTheSameChainOnlineAndNotClosing) {
    const struct {
        const char* what;
        std::function<void(TickerModes&)> meanwhile;
        bool goesOn;
    } cases[] = {
        {"nothing happened", [](TickerModes&) {}, true},
        {"another dialog came and went",
         [](TickerModes& m) {
             m.dialogOpened(Dialog::About);
             m.dialogClosed(Dialog::About);
         },
         true},
        {"a reset started a new chain", [](TickerModes& m) { m.chainStarted(TickerModes::Source::Live); }, false},
        {"a day was picked", [](TickerModes& m) { m.chainStarted(TickerModes::Source::Archive); }, false},
        {"the network went", [](TickerModes& m) { m.networkLost(); }, false},
        {"closing began", [](TickerModes& m) { m.closingBegan(); }, false},
        {"the network went and came back", [](TickerModes& m) { m.networkLost(), m.networkBack(); }, true},
    };
    // Already offline at the snapshot and still offline after it, so nothing has moved on.
    TickerModes offline;
    offline.networkLost();
    const TickerModes::Moment before = offline.moment();
    EXPECT_FALSE(offline.movedOnSince(before)) << "offline before and after is no change";
    for (const auto& c : cases) {
        TickerModes modes;
        const TickerModes::Moment before = modes.moment();
        // The Update dialog stays open around the events in each case, as for a step waiting on
        // that dialog.
        modes.dialogOpened(Dialog::Update);
        c.meanwhile(modes);
        modes.dialogClosed(Dialog::Update);
        EXPECT_EQ(!modes.movedOnSince(before), c.goesOn) << c.what;
    }
}

// Dialogs are tracked per kind, and an unmatched close leaves nothing open. The argument to
// commandsEnabled is whether a chain is busy. Commands stay off while any dialog is up or a chain
// is busy.
TEST(TickerModes, dialogsNestAndAnUnmatchedCloseIsHarmless) {
    TickerModes modes;
    modes.dialogClosed(Dialog::Settings);
    EXPECT_FALSE(modes.dialogUp());
    modes.dialogOpened(Dialog::Update);
    modes.dialogOpened(Dialog::DefaultNews);
    modes.dialogClosed(Dialog::DefaultNews);
    EXPECT_TRUE(modes.dialogUp());
    EXPECT_TRUE(modes.dialogUp(Dialog::Update));
    EXPECT_FALSE(modes.commandsEnabled(false));
    modes.dialogClosed(Dialog::Update);
    EXPECT_FALSE(modes.dialogUp());
    EXPECT_TRUE(modes.commandsEnabled(false));
    EXPECT_FALSE(modes.commandsEnabled(true)) << "a busy chain locks them too";
}

// Each row gives collapsed, paused, closing and rowShown, then the expected tick and wake-up. The
// row ticks only when shown and neither collapsed, paused nor closing. The pass-end wake-up is
// wanted only for a shown row that is collapsed but neither paused nor closing; the second row is
// the only such case.
TEST(TickerModes, theRowClockAndTheWakeUpFollowCollapsedPausedAndClosing) {
    const struct {
        bool collapsed, paused, closing, rowShown, ticks, wakeUp;
    } cases[] = {
        {false, false, false, true, true, false},   {true, false, false, true, false, true},
        {false, true, false, true, false, false},   {true, true, false, true, false, false},
        {false, false, true, true, false, false},   {true, false, true, true, false, false},
        {false, false, false, false, false, false}, {true, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        TickerModes modes;
        modes.collapsedChanged(c.collapsed);
        modes.pausedChanged(c.paused);
        if (c.closing)
            modes.closingBegan();
        EXPECT_EQ(modes.rowShouldTick(c.rowShown), c.ticks) << c.collapsed << c.paused << c.closing << c.rowShown;
        EXPECT_EQ(modes.passEndWakeupWanted(c.rowShown), c.wakeUp) << c.collapsed << c.paused << c.closing;
    }
}

// violations returns one text per broken rule. Each case changes the running baseline so that
// exactly one rule breaks, and checks it by a word from its text.
TEST(TickerModes, eachRuleNamesTheStateThatBreaksIt) {
    using Seen = TickerModes::Observed;
    const struct {
        const char* what;
        std::function<void(TickerModes&, Seen&)> make;
        QString broken; // part of the one rule reported; empty = every rule holds
    } cases[] = {
        {"a running strip", [](TickerModes&, Seen&) {}, {}},
        {"strip and progress together",
         [](TickerModes&, Seen& s) {
             s.progressShown = s.chainBusy = true;
             s.commandsEnabled = false;
         },
         u"not exactly one"_s},
        {"nothing at all", [](TickerModes&, Seen& s) { s.rowShown = s.rowTicking = false; }, u"not exactly one"_s},
        {"before the start-up nothing need show",
         [](TickerModes&, Seen& s) { s.started = false, s.rowShown = s.rowTicking = false; },
         {}},
        {"progress with nothing left to arrive",
         [](TickerModes&, Seen& s) {
             // Progress is showing while the row is hidden and no dialog holds the chain, so
             // nothing will ever replace it.
             s.rowShown = s.rowTicking = s.commandsEnabled = false;
             s.progressShown = true;
         },
         u"stuck"_s},
        {"progress while a dialog holds the chain",
         [](TickerModes& m, Seen& s) {
             // An open dialog explains the waiting progress display, so the same state breaks no
             // rule here.
             m.dialogOpened(Dialog::Update);
             s.rowShown = s.rowTicking = s.commandsEnabled = false;
             s.progressShown = true;
         },
         {}},
        {"menu locked without reason", [](TickerModes&, Seen& s) { s.commandsEnabled = false; }, u"locked"_s},
        {"menu open under a dialog", [](TickerModes& m, Seen&) { m.dialogOpened(Dialog::Settings); }, u"act while"_s},
        {"row resting while shown", [](TickerModes&, Seen& s) { s.rowTicking = false; }, u"rests"_s},
        {"paused row resting", [](TickerModes& m, Seen& s) { m.pausedChanged(true), s.rowTicking = false; }, {}},
        {"collapsed row ticking",
         [](TickerModes& m, Seen& s) {
             m.collapsedChanged(true);
             s.lineShown = s.stripCollapsed = true;
         },
         u"ticks though"_s},
        {"collapsed with a refresh due and no wake-up",
         [](TickerModes& m, Seen& s) {
             m.collapsedChanged(true);
             s.lineShown = s.stripCollapsed = true;
             s.rowTicking = false;
             s.refreshDue = true;
         },
         u"no pass will end"_s},
        {"collapsed with a refresh due and the wake-up armed",
         [](TickerModes& m, Seen& s) {
             m.collapsedChanged(true);
             // With the wake-up armed, a collapsed strip can still reach the due refresh once a
             // pass ends.
             s.lineShown = s.stripCollapsed = s.passEndWakeup = true;
             s.rowTicking = false;
             s.refreshDue = true;
         },
         {}},
        {"collapsed without the line",
         [](TickerModes& m, Seen& s) {
             m.collapsedChanged(true);
             s.stripCollapsed = true;
             s.rowTicking = false;
         },
         u"without its line"_s},
        {"closing with the auto-hide timer",
         [](TickerModes& m, Seen& s) {
             // Once closing has begun, the auto-hide timer running counts as broken.
             m.closingBegan();
             s.rowShown = s.rowTicking = false;
             s.autoHideTimer = true;
         },
         u"auto-hide timer"_s},
        {"a live download in the archive",
         [](TickerModes& m, Seen& s) {
             // A live download running while an archived day is the chain's source breaks a rule.
             m.chainStarted(TickerModes::Source::Archive);
             s.otherSourceRunning = true;
         },
         u"live download"_s},
    };
    // ASSERT on the size stops the case before first() is read from an empty or longer list.
    for (const auto& c : cases) {
        TickerModes modes;
        Seen seen = runningStrip();
        c.make(modes, seen);
        const QStringList broken = modes.violations(seen);
        if (c.broken.isEmpty()) {
            EXPECT_TRUE(broken.isEmpty()) << c.what << ": " << broken.join(u"; "_s).toStdString();
        } else {
            ASSERT_EQ(broken.size(), 1) << c.what << ": " << broken.join(u"; "_s).toStdString();
            EXPECT_TRUE(broken.first().contains(c.broken)) << c.what << ": " << broken.first().toStdString();
        }
    }
}

// Whose news the strip shows: without a service always the own feeds; beside one, the own feeds
// only once chosen and holding headlines, and never over an archived day.
TEST(TickerModes, theOwnFeedsTakeTheStripBesideAServiceOnlyWhenChosenWithNewsAndLive) {
    // Without a service the own feeds always hold the strip. Beside a service they need to be
    // chosen, to have news and not to be over an archived day.
    const struct {
        const char* what;
        bool service, chosen, haveNews, archive;
        bool ownFeeds;
    } cases[] = {
        {"no service, nothing read yet: the feeds (their demo) hold the strip", false, false, false, false, true},
        {"no service, feeds with news", false, false, true, false, true},
        {"a service, the feeds not chosen", true, false, true, false, false},
        {"a service, the feeds chosen but still without news", true, true, false, false, false},
        {"a service, the feeds chosen with news", true, true, true, false, true},
        {"a service, the feeds chosen, an archived day picked", true, true, true, true, false},
    };
    for (const auto& c : cases) {
        TickerModes modes;
        modes.newsServiceSet(c.service);
        modes.ownFeedsChosen(c.chosen);
        modes.ownFeedsHaveNews(c.haveNews);
        if (c.archive)
            modes.chainStarted(TickerModes::Source::Archive);
        EXPECT_EQ(modes.ownFeedsOnStrip(), c.ownFeeds) << c.what;
        // Exactly one source fills the strip when there is a service; without one nothing is asked of it.
        EXPECT_EQ(modes.serviceNewsOnStrip(), c.service && !c.ownFeeds) << c.what;
    }
    // Back to live from the archive: the choice made before holds again.
    TickerModes modes;
    // The archived day overrides the choice only while it lasts; a new live chain restores it.
    modes.ownFeedsChosen(true);
    modes.ownFeedsHaveNews(true);
    modes.chainStarted(TickerModes::Source::Archive);
    modes.chainStarted(TickerModes::Source::Live);
    EXPECT_TRUE(modes.ownFeedsOnStrip());
}

} // namespace
} // namespace zavnews
