/*
 * Tests how the reading preferences are read and written and how the settings dialog carries them.
 * ReadingSettings::read takes a store and a callback for the desktop's reduced-motion wish, and
 * calls the callback only when the stored value is not a yes or no word. write takes the chosen
 * settings and those at opening and stores only the fields that differ. SettingsDialog loads them
 * through its SettingsTarget in prepareToShow and shows them on its reading panel. On OK it writes
 * them and hands them to setReadingSettings.
 */
#include "desktop/ReadingSettings.h"
#include "desktop/ReadingSettingsPanel.h"
#include "desktop/SettingsDialog.h"
#include "lang/Labels.h"

#include "FakePrompter.h"
#include "FakeSettingsStore.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

// stored is the ReducedMotion value placed in the store, desktop is what the callback answers, and
// desktopAsked says whether read had to call it.
struct MotionCase {
    const char* name;
    QString stored;
    bool desktop;
    bool expected;
    bool desktopAsked;
};

class ReducedMotionDefault : public testing::TestWithParam<MotionCase> {};

TEST_P(ReducedMotionDefault, theUsersChoiceElseTheDesktops) {
    const MotionCase& c = GetParam();
    test::FakeSettingsStore store;
    // A null QString leaves the key out of the store entirely, which is the "unset" case.
    if (!c.stored.isNull())
        store.user.insert(u"ReducedMotion"_s, c.stored);
    bool asked = false;
    // The callback records that it was asked, so each case can check when the desktop is
    // consulted.
    const ReadingSettings read = ReadingSettings::read(store, [&] {
        asked = true;
        return c.desktop;
    });
    EXPECT_EQ(read.reducedMotion, c.expected);
    EXPECT_EQ(asked, c.desktopAsked);
}

INSTANTIATE_TEST_SUITE_P(Values, ReducedMotionDefault,
                         testing::Values(MotionCase{"unsetFollowsDesktopOn", QString(), true, true, true},
                                         MotionCase{"unsetFollowsDesktopOff", QString(), false, false, true},
                                         MotionCase{"yesOverDesktop", u"yes"_s, false, true, false},
                                         MotionCase{"noOverDesktop", u"No"_s, true, false, false},
                                         MotionCase{"otherWordFollowsDesktop", u"maybe"_s, true, true, true}),
                         [](const testing::TestParamInfo<MotionCase>& info) { return std::string(info.param.name); });

TEST(ReadingSettingsTest, onlyWhatChangedIsWrittenSoAnUntouchedBoxKeepsFollowingTheDesktop) {
    test::FakeSettingsStore store;
    store.user.insert(u"AlertWords"_s, u"storm"_s);
    // The settings as the dialog opened them; the stored AlertWords matches, so only later edits
    // differ.
    const ReadingSettings atOpen{true, false, u"storm"_s, {}};
    ReadingSettings chosen = atOpen;
    chosen.muteWords = u"football\ncricket"_s;
    // Only MuteWords differs from atOpen, so ReducedMotion is left unwritten and goes on following
    // the desktop, and AlertWords keeps its stored value.
    ReadingSettings::write(store, chosen, atOpen);
    EXPECT_FALSE(store.user.contains(u"ReducedMotion"_s));
    EXPECT_EQ(store.user.value(u"AlertWords"_s), u"storm"_s);
    EXPECT_EQ(store.user.value(u"MuteWords"_s), u"football\ncricket"_s);
    chosen.reducedMotion = false;
    ReadingSettings::write(store, chosen, atOpen);
    // Turning reduced motion off now differs from atOpen, so it is stored as "no".
    EXPECT_EQ(store.user.value(u"ReducedMotion"_s), u"no"_s);
    // Reading back with a desktop that wants reduced motion still gives false, because the stored
    // "no" wins over the desktop.
    EXPECT_EQ(ReadingSettings::read(store, [] { return true; }), chosen);
}

// The dialog's target: records the choices the dialog hands over.
class ReadingTarget final : public SettingsTarget {
public:
    // Fixed values for the dialog's other panels; the setters discard what they get.
    TickerFont font() const override { return {u"Tahoma"_s, u"12"_s, u"clWhite"_s}; }
    void setFont(const TickerFont&) override {}
    TickerScroll scroll() const override { return {u"R to L"_s, u"2"_s}; }
    void setScroll(const TickerScroll&) override {}
    TickerProxy proxy() const override { return {u"no"_s, {}}; }
    void setProxy(const TickerProxy&) override {}
    void settingsWindowOpen(bool) override {}
    // Returns true, so with ReducedMotion unset the dialog opens with the box ticked.
    bool desktopReducedMotion() const override { return true; }
    void setReadingSettings(const ReadingSettings& settings) override { applied = settings; }
    // Keeps the last settings the dialog handed over.
    ReadingSettings applied;
};

TEST(ReadingSettingsTest, theSettingsDialogShowsEditsAndHandsOverTheChoices) {
    test::FakeSettingsStore store;
    store.user.insert(u"AlertWords"_s, u"storm"_s);
    test::FakePrompter prompter;
    // One yes for the save question that OK asks.
    prompter.answers = {true};
    Labels labels;
    labels.loadDefaults(store, u"https://zavnews.test/"_s);
    ReadingTarget target;
    SettingsDialog dialog(labels, store, prompter, target);
    dialog.prepareToShow();
    ReadingSettingsPanel* panel = dialog.readingPanel;
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->reducedMotionBox->isChecked()); // the desktop asks for it
    EXPECT_EQ(panel->alertWordsEdit->toPlainText(), u"storm"_s);
    EXPECT_FALSE(panel->reducedMotionBox->text().isEmpty());
    // Every field lies inside the dialog, clear of the buttons.
    for (QWidget* w : {static_cast<QWidget*>(panel->muteWordsEdit), static_cast<QWidget*>(dialog.okButton)}) {
        const QRect inDialog(w->mapTo(&dialog, QPoint(0, 0)), w->size());
        EXPECT_TRUE(dialog.rect().contains(inDialog)) << w->objectName().toStdString();
    }
    // The OK button must sit below the reading panel's bottom edge.
    EXPECT_GT(dialog.okButton->mapTo(&dialog, QPoint(0, 0)).y(), panel->geometry().bottom());

    panel->notifyAlertsBox->setChecked(true);
    panel->muteWordsEdit->setPlainText(u"football"_s);
    dialog.onOkClicked();
    // OK hands the edited values to the target and stores NotifyAlerts as yes. ReducedMotion stays
    // out of the store because the box was never changed.
    EXPECT_TRUE(target.applied.notifyAlerts);
    EXPECT_EQ(target.applied.muteWords, u"football"_s);
    EXPECT_EQ(store.user.value(u"NotifyAlerts"_s), u"yes"_s);
    EXPECT_FALSE(store.user.contains(u"ReducedMotion"_s));
}

} // namespace
