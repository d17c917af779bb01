/*
 * Tests the language-choice dialog: its fixed size and texts, the captions it lists from the
 * enciphered list file, and what OK returns. prepareToShow must run before the combo box is
 * filled. onOkClicked maps the selected position to a file name and records the list's status
 * word. Escape and a window close must not end the dialog without a choice.
 */
#include "lang/LanguageDialog.h"
#include "LanguageFixture.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

// Each test gets its own temporary languages folder through the shared fixture.
class LanguageDialogTest : public test::LanguageFolder {
protected:
    // Stores a list of two entries in a fixed order, English first.
    void storeTwoLanguages() {
        storeList("<totallanguages>2</totallanguages>"
                  "<l><caption>English</caption><file>english</file></l>"
                  "<l><caption>العربية</caption><file>arabic</file></l>");
    }
};

// The minimum and maximum sizes are equal, so the dialog cannot be resized.
TEST_F(LanguageDialogTest, hasItsFixedLookAndTexts) {
    LanguageDialog dialog(crypt, dir());
    EXPECT_EQ(dialog.size(), QSize(290, 116));
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_EQ(dialog.windowTitle(), u"QuarraNews User Interface"_s);
    EXPECT_EQ(dialog.titleLabel->text(), u"QuarraNews User Interface"_s);
    EXPECT_EQ(dialog.promptLabel->text(), u"Select your language"_s);
    EXPECT_EQ(dialog.okButton->text(), u"Ok"_s);
    EXPECT_FALSE(dialog.languageBox->isEditable());
    EXPECT_EQ(dialog.dropButton->size(), QSize(28, 28));
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
}

// With no selection change, index 0 is current, so OK picks the first entry's file. An empty
// status means the list was read.
TEST_F(LanguageDialogTest, listsTheCaptionsInOrderAndOkWithoutChangeTakesTheFirst) {
    storeTwoLanguages();
    LanguageDialog dialog(crypt, dir());
    dialog.prepareToShow();
    ASSERT_EQ(dialog.languageBox->count(), 2);
    EXPECT_EQ(dialog.languageBox->itemText(0), u"English"_s);
    EXPECT_EQ(dialog.languageBox->itemText(1), u"العربية"_s);
    EXPECT_EQ(dialog.languageBox->currentIndex(), 0);
    dialog.onOkClicked();
    EXPECT_EQ(dialog.chosenLanguage(), u"english"_s);
    EXPECT_EQ(dialog.listStatus(), QString());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // No decrypted .xml copy may be left in the folder.
    EXPECT_TRUE(plainCopies().isEmpty());
}

// A missing list gives NotFound, while garbage or a list without totallanguages gives Corrupted.
// In each case the box is empty and OK returns no language.
TEST_F(LanguageDialogTest, aMissingOrUnreadableListLeavesOnlyOkWhichChoosesNothing) {
    const std::pair<QString, QString> cases[] = {
        {QString(), u"NotFound"_s}, {u"garbage"_s, u"Corrupted"_s}, {u"no count"_s, u"Corrupted"_s}};
    for (const auto& [kind, status] : cases) {
        // Removing the list first makes each case start from a missing file. The empty kind then
        // stores nothing.
        QFile::remove(dir() + u"list"_s);
        if (kind == u"garbage"_s)
            storeGarbage(u"list"_s);
        else if (kind == u"no count"_s)
            storeList("<l><caption>English</caption><file>english</file></l>");
        LanguageDialog dialog(crypt, dir());
        dialog.prepareToShow();
        EXPECT_EQ(dialog.languageBox->count(), 0) << kind.toStdString();
        dialog.onOkClicked();
        EXPECT_EQ(dialog.chosenLanguage(), QString());
        EXPECT_EQ(dialog.listStatus(), status) << kind.toStdString();
    }
}

// Escape and close() are sent while exec() is running. The dialog must stay visible after both,
// and only OK on the second entry ends it, with Accepted.
TEST_F(LanguageDialogTest, escapeAndTheWindowManagersCloseDoNotBypassTheChoice) {
    storeTwoLanguages();
    LanguageDialog dialog(crypt, dir());
    QStringList visibleAfter;
    // A zero-delay timer runs once exec's event loop has started.
    QTimer::singleShot(0, &dialog, [&] {
        QTest::keyClick(&dialog, Qt::Key_Escape);
        visibleAfter << (dialog.isVisible() ? u"escape: open"_s : u"escape: closed"_s);
        dialog.close(); // what the window manager's close asks for
        visibleAfter << (dialog.isVisible() ? u"close: open"_s : u"close: closed"_s);
        dialog.languageBox->setCurrentIndex(1);
        dialog.okButton->click();
    });
    // If OK fails to close the dialog, this ends exec with Rejected after five seconds, so the
    // test fails instead of hanging.
    QTimer::singleShot(5000, &dialog, [&] { dialog.done(QDialog::Rejected); }); // watchdog
    const int result = dialog.exec();
    EXPECT_EQ(visibleAfter, (QStringList{u"escape: open"_s, u"close: open"_s}));
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(dialog.chosenLanguage(), u"arabic"_s);
}

} // namespace
