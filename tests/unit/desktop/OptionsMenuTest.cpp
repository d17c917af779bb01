/*
 * Tests the options menu's entry order, its check items and how its commands are signalled. The
 * fixture builds the menu once in SetUp. Setters such as setAlwaysOnTopChecked, setDockedChecks,
 * setAutoHideMode and setClosing then change it in place, and build() rebuilds it from the labels
 * while keeping the check states and the language submenu. Triggering an entry only emits its
 * request signal, and the ticks change only through the setters.
 */
#include "desktop/OptionsMenu.h"
#include "lang/Labels.h"

#include "FakeSettingsStore.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

class OptionsMenuTest : public testing::Test {
protected:
    void SetUp() override {
        labels.loadDefaults(store, u"https://zavnews.test/"_s);
        // build() must run before a test reads any action.
        options.build();
    }
    // Captions top to bottom, "-" for a separator and "[x]" / "[ ]" before check items.
    QStringList shown() const {
        QStringList out;
        for (QAction* a : options.menu()->actions()) {
            if (a->isSeparator())
                out << u"-"_s;
            else if (a->isCheckable())
                out << (a->isChecked() ? u"[x] "_s : u"[ ] "_s) + a->text();
            else
                out << a->text();
        }
        return out;
    }

    test::FakeSettingsStore store;
    Labels labels;
    QWidget window;
    // The window is handed to the menu as its parent widget.
    OptionsMenu options{labels, &window};
};

TEST_F(OptionsMenuTest, listsTheItemsInOrderWithTheirChecks) {
    options.setAlwaysOnTopChecked(true);
    options.setSoundChecked(false);
    options.setDockedChecks(false, true);
    // Fourteen entries in four blocks split by separators, with Always On Top and Sound Alerts as
    // check items and the two docked edges together in the second block.
    EXPECT_EQ(shown(), (QStringList{u"Settings"_s, u"Hide QuarraNews"_s, u"[x] Always On Top"_s, u"[ ] Sound Alerts"_s,
                                    u"-"_s, u"[ ] Docked Up"_s, u"[x] Docked Down"_s, u"-"_s, u"Tell A Friend"_s,
                                    u"About QuarraNews"_s, u"Help"_s, u"Language"_s, u"-"_s, u"Close"_s}));
    // Index 11, the Language entry, opens the very menu languageMenu() returns.
    EXPECT_EQ(options.menu()->actions().at(11)->menu(), options.languageMenu());
}

TEST_F(OptionsMenuTest, theSecondItemIsReplacedWhenAutoHideChanges) {
    QSignalSpy toggles(&options, &OptionsMenu::autoHideToggleRequested);
    // In "Hide" mode the second entry offers to show again, and the count stays 14, so the entry
    // is replaced rather than added.
    options.setAutoHideMode(u"Hide"_s);
    EXPECT_EQ(options.menu()->actions().at(1)->text(), u"Show QuarraNews"_s);
    EXPECT_EQ(options.menu()->actions().size(), 14);
    options.menu()->actions().at(1)->trigger();
    options.setAutoHideMode(u"Show"_s);
    EXPECT_EQ(options.menu()->actions().at(1)->text(), u"Hide QuarraNews"_s);
    options.menu()->actions().at(1)->trigger();
    // Whichever caption the toggle shows, a click emits the same autoHideToggleRequested signal,
    // once per click.
    EXPECT_EQ(toggles.size(), 2);
}

TEST_F(OptionsMenuTest, aClickAsksButTheCheckFollowsOnlyTheTicker) {
    QSignalSpy dockUp(&options, &OptionsMenu::dockedUpRequested);
    QSignalSpy sound(&options, &OptionsMenu::soundAlertsRequested);
    options.setDockedChecks(true, false);
    // Clicking the ticked "Docked Up" does not clear it.
    options.action(OptionsCommand::DockedUp)->trigger();
    EXPECT_TRUE(options.action(OptionsCommand::DockedUp)->isChecked());
    EXPECT_EQ(dockUp.size(), 1);
    options.action(OptionsCommand::SoundAlerts)->trigger();
    // Sound Alerts starts unticked and stays unticked after its click; only setSoundChecked
    // changes it.
    EXPECT_FALSE(options.action(OptionsCommand::SoundAlerts)->isChecked());
    EXPECT_EQ(sound.size(), 1);
}

// Exactly one edge is docked: the two entries are one exclusive choice, drawn as radio items,
// also after a rebuild.
TEST_F(OptionsMenuTest, theDockedEdgesAreOneRadioGroup) {
    // The same checks run on the first build and again after a rebuild, so build() must set the
    // radio group up again.
    for (const bool rebuild : {false, true}) {
        if (rebuild)
            options.build();
        QAction* up = options.action(OptionsCommand::DockedUp);
        QAction* down = options.action(OptionsCommand::DockedDown);
        ASSERT_NE(up->actionGroup(), nullptr) << "rebuilt " << rebuild;
        EXPECT_EQ(up->actionGroup(), down->actionGroup());
        EXPECT_TRUE(up->actionGroup()->isExclusive());
        EXPECT_EQ(up->actionGroup()->actions().size(), 2);
        // The last pair ticks neither edge, so setDockedChecks must be able to clear both entries
        // of the exclusive group.
        const std::pair<bool, bool> edges[] = {{true, false}, {false, true}, {false, false}};
        for (const auto& [isUp, isDown] : edges) {
            options.setDockedChecks(isUp, isDown);
            EXPECT_EQ(up->isChecked(), isUp);
            EXPECT_EQ(down->isChecked(), isDown);
        }
    }
}

TEST_F(OptionsMenuTest, whileClosingSettingsAboutAndCloseAreIgnored) {
    QSignalSpy settings(&options, &OptionsMenu::settingsRequested);
    QSignalSpy about(&options, &OptionsMenu::aboutRequested);
    QSignalSpy close(&options, &OptionsMenu::closeRequested);
    QSignalSpy help(&options, &OptionsMenu::helpRequested);
    // While closing, Settings, About and Close emit nothing, but Help still emits.
    options.setClosing(true);
    for (OptionsCommand c : {OptionsCommand::Settings, OptionsCommand::About, OptionsCommand::Close, OptionsCommand::Help})
        options.action(c)->trigger();
    EXPECT_EQ(settings.size() + about.size() + close.size(), 0);
    EXPECT_EQ(help.size(), 1);
}

TEST_F(OptionsMenuTest, aRebuildTakesNewCaptionsAndKeepsTheLanguageEntries) {
    // Entries are added straight to the language submenu, so a rebuild must reuse that submenu and
    // not replace it.
    options.languageMenu()->addAction(u"English"_s);
    options.languageMenu()->addAction(u"Arabic"_s);
    options.setSoundChecked(true);
    labels.set(u"settings"_s, u"Réglages"_s);
    // The rebuild must take the changed settings caption and keep Sound Alerts ticked.
    options.build();
    EXPECT_EQ(options.menu()->actions().first()->text(), u"Réglages"_s);
    EXPECT_TRUE(options.action(OptionsCommand::SoundAlerts)->isChecked());
    ASSERT_EQ(options.menu()->actions().at(11)->menu(), options.languageMenu());
    EXPECT_EQ(options.languageMenu()->actions().size(), 2);
}

} // namespace
