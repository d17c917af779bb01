/*
 * Tests InterfaceLanguage, which loads the labels at start, builds the language menu and switches
 * languages. Each switch reads the chosen file, stores it, changes the layout direction and asks
 * for a rebuild. The fixture gives four list entries: a good English file, a short Arabic one, a
 * garbage file and one over the size limit. A switch that fails leaves the language, the checked
 * entry and the settings as they were, and tells the user.
 */
#include "LanguageFixture.h"
#include "lang/InterfaceLanguage.h"
#include "lang/Labels.h"
#include "lang/LanguageFile.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

// Holds the shared labels, menu and rebuild counter that every InterfaceLanguage made here writes
// into.
class LanguageSwitch : public test::LanguageFolder {
protected:
    void SetUp() override {
        // Positions 0 to 3 are English, Arabic, Broken and Huge, which the tags in the tests below
        // refer to.
        storeList("<totallanguages>4</totallanguages>"
                  "<a><caption>English</caption><file>english</file></a>"
                  "<b><caption>العربية</caption><file>arabic</file></b>"
                  "<c><caption>Broken</caption><file>broken</file></c>"
                  "<d><caption>Huge</caption><file>huge</file></d>");
        // Every English label reads "Settings:<key>". Text from the file can then be told apart
        // from the built-in "Settings".
        storeLabels(u"english"_s, "Settings");
        store("<labels><settings>الإعدادات</settings><close>إغلاق</close>"
              "<lang-file-corrupt>ملف اللغة تالف</lang-file-corrupt></labels>",
              u"arabic"_s);
        // The garbage file does not decipher, so it reads as corrupt.
        storeGarbage(u"broken"_s);
        // Well formed, but past the size any language file may have.
        store("<labels><settings>Huge</settings><filler>" + QByteArray(LanguageFile::kMostBytes, 'x') +
                  "</filler></labels>",
              u"huge"_s);
    }
    // Layout direction is application-wide, so it is reset so that one test's switch to Arabic
    // cannot leak into the next.
    void TearDown() override { QApplication::setLayoutDirection(Qt::LeftToRight); }

    // Builds an InterfaceLanguage on the fixture's folder with the given current language and
    // splash status. Each rebuild request is counted.
    std::unique_ptr<InterfaceLanguage> language(const QString& current, const QString& status = {}) {
        LanguageChoice choice{dir(), current, status, {}};
        auto result =
            std::make_unique<InterfaceLanguage>(labels, settings, prompter, crypt, choice, u"https://zavnews.test/"_s);
        result->setRebuild([this] { ++rebuilds; });
        return result;
    }
    // Collects the captions of the checked menu entries, so a test can see that exactly one is
    // checked.
    QStringList checkedCaptions() const {
        QStringList captions;
        for (const QAction* action : menu.actions()) {
            if (action->isChecked())
                captions << action->text();
        }
        return captions;
    }

    Labels labels;
    QMenu menu;
    int rebuilds = 0;
};

TEST_F(LanguageSwitch, atStartTheSplashStatusDecidesBetweenTheFileAndTheBuiltInTexts) {
    struct Case {
        QString current;
        QString status;
        QString settingsText;
    };
    // An empty status loads the file. Corrupted or NotFound keeps the built-in texts even though
    // the file is good, and so does having no current language.
    const Case cases[] = {
        {u"english"_s, QString(), u"Settings:settings"_s},
        {u"english"_s, u"Corrupted"_s, u"Settings"_s},
        {u"english"_s, u"NotFound"_s, u"Settings"_s},
        {QString(), QString(), u"Settings"_s},
    };
    for (const Case& c : cases) {
        // Labels are reset so that each case starts from empty texts.
        labels = Labels();
        language(c.current, c.status)->loadAtStart();
        EXPECT_EQ(labels.text(u"settings"_s), c.settingsText) << c.current.toStdString() << c.status.toStdString();
    }
    EXPECT_TRUE(prompter.informed.isEmpty());
}

TEST_F(LanguageSwitch, aFileUnreadableSinceTheSplashCheckedItLeavesTheTickerInEnglish) {
    // The splash status is empty, so the file is read, fails, and the user is told in the built-in
    // wording.
    language(u"broken"_s)->loadAtStart();
    EXPECT_EQ(labels.text(u"settings"_s), u"Settings"_s);
    EXPECT_EQ(prompter.informed, QStringList{u"Language file corrupted"_s});
    EXPECT_TRUE(plainCopies().isEmpty());
}

TEST_F(LanguageSwitch, theMenuListsTheLanguagesWithTheCurrentOneChecked) {
    auto lang = language(u"arabic"_s);
    lang->buildLanguageMenu(&menu);
    EXPECT_EQ(menu.title(), u"Language"_s);
    // One entry for each of the four list positions, including the unreadable ones.
    ASSERT_EQ(menu.actions().size(), 4);
    EXPECT_EQ(menu.actions()[1]->text(), u"العربية"_s);
    EXPECT_EQ(checkedCaptions(), QStringList{u"العربية"_s});
    // Built again (as after a switch) it holds the same entries, not twice as many.
    lang->buildLanguageMenu(&menu);
    // Building again replaces the entries instead of adding to them.
    EXPECT_EQ(menu.actions().size(), 4);
}

TEST_F(LanguageSwitch, switchingLoadsTheTextsStoresTheChoiceAndTurnsTheLayoutRightToLeft) {
    auto lang = language(u"english"_s);
    lang->loadAtStart();
    lang->buildLanguageMenu(&menu);
    lang->switchLanguage(1);
    EXPECT_EQ(labels.text(u"settings"_s), u"الإعدادات"_s);
    // Arabic has no "help", so it becomes empty and does not fall back to English.
    EXPECT_EQ(labels.text(u"help"_s), QString()); // missing from the file: empty, not English
    EXPECT_EQ(settings.user.value(u"SelectedLanguage"_s), u"arabic"_s);
    // So a corrupt file at the next start is reported in the language last used.
    EXPECT_EQ(settings.user.value(u"MsgLangFileCorrupt"_s), u"ملف اللغة تالف"_s);
    // The Arabic labels are right to left, so the application layout turns with them.
    EXPECT_EQ(QApplication::layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(checkedCaptions(), QStringList{u"العربية"_s});
    // One successful switch asks for exactly one rebuild.
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(lang->currentLanguage(), u"arabic"_s);

    lang->switchLanguage(0);
    EXPECT_EQ(QApplication::layoutDirection(), Qt::LeftToRight);
    // Switching back reloads every English label, including the one Arabic cleared.
    EXPECT_EQ(labels.text(u"help"_s), u"Settings:help"_s);
    EXPECT_TRUE(prompter.informed.isEmpty());
    EXPECT_TRUE(plainCopies().isEmpty());
}

TEST_F(LanguageSwitch, aFileThatDoesNotReadLeavesTheLanguageInUseAndIsNotStored) {
    // Tag 2 is the garbage file and tag 3 the oversized one. State is reset at the start of each
    // pass.
    for (const int tag : {2, 3}) { // corrupt, too large
        settings.user.insert(u"SelectedLanguage"_s, u"english"_s);
        prompter.informed.clear();
        rebuilds = 0;
        auto lang = language(u"english"_s);
        lang->loadAtStart();
        lang->buildLanguageMenu(&menu);
        // Sets the check by hand as a click would, so the test can see it moved back to English
        // after the failure.
        menu.actions()[tag]->setChecked(true); // the click moves the check
        lang->switchLanguage(tag);
        // The corrupt message comes from the English labels still in use.
        EXPECT_EQ(prompter.informed, QStringList{u"Settings:lang-file-corrupt"_s}) << tag;
        EXPECT_EQ(labels.text(u"settings"_s), u"Settings:settings"_s) << tag;
        EXPECT_EQ(settings.user.value(u"SelectedLanguage"_s), u"english"_s) << tag;
        EXPECT_EQ(lang->currentLanguage(), u"english"_s) << tag;
        EXPECT_EQ(checkedCaptions(), QStringList{u"English"_s}) << tag;
        EXPECT_EQ(rebuilds, 0) << tag;
        EXPECT_TRUE(plainCopies().isEmpty()) << tag;
    }
}

TEST_F(LanguageSwitch, aMissingFileChangesNothingButTellsTheUser) {
    auto lang = language(u"english"_s);
    lang->loadAtStart();
    lang->buildLanguageMenu(&menu);
    // Deleting the file after the menu is built makes it missing at the moment of the switch.
    QFile::remove(dir() + u"arabic"_s);
    settings.writes.clear();
    menu.actions()[1]->setChecked(true); // the click moves the check
    lang->switchLanguage(1);
    EXPECT_EQ(prompter.informed, QStringList{u"Settings:lang-file-not-exist"_s});
    // Clearing the recorded writes first shows that the failed switch writes no setting at all.
    EXPECT_TRUE(settings.writes.isEmpty());
    EXPECT_EQ(rebuilds, 0);
    EXPECT_EQ(checkedCaptions(), QStringList{u"English"_s});
    EXPECT_EQ(lang->currentLanguage(), u"english"_s);
}

TEST_F(LanguageSwitch, nothingSwitchesWhileClosingOrForATagOutsideTheList) {
    auto lang = language(u"english"_s);
    lang->loadAtStart();
    lang->buildLanguageMenu(&menu);
    // Tags below 0 or past the last entry are ignored.
    for (int tag : {-1, 4, 99})
        lang->switchLanguage(tag);
    // While the closing check answers true, even a valid tag changes nothing.
    lang->setClosingCheck([] { return true; });
    lang->switchLanguage(1);
    EXPECT_EQ(lang->currentLanguage(), u"english"_s);
    EXPECT_EQ(rebuilds, 0);
}

TEST_F(LanguageSwitch, aClickOnAnEntrySwitchesOnceTheMenuIsLeft) {
    auto lang = language(u"english"_s);
    lang->loadAtStart();
    // The rebuild builds this menu again, as the options menu would, and so replaces the action
    // that was triggered.
    lang->setRebuild([&] {
        ++rebuilds;
        lang->buildLanguageMenu(&menu); // the options menu is rebuilt with this submenu
    });
    lang->buildLanguageMenu(&menu);
    menu.actions()[1]->trigger();
    // Triggering does not switch at once.
    EXPECT_EQ(rebuilds, 0);
    // The switch runs only once the event loop turns. The rebuild that deletes the menu's actions
    // therefore runs after the triggered action has returned.
    QCoreApplication::processEvents();
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(lang->currentLanguage(), u"arabic"_s);
    EXPECT_EQ(checkedCaptions(), QStringList{u"العربية"_s});
}

} // namespace
