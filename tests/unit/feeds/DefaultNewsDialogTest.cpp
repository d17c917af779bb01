/*
 * Tests DefaultNewsDialog and the DefaultNewsChoices helpers behind it against a fake settings
 * store. The combo box lists "Last Seen", then the '$'-separated names from the machine Categories
 * value, then any own feeds from the offer. OK writes DefaultLanguage; for a category it also
 * writes LastViewedCategoryNo as the category's zero-based number, and for a feed it writes
 * DefaultOwnFeed. The tests also cover the cut at kMostNames, the lookup of a stored choice, that
 * Escape and close do not dismiss the dialog, and mirroring in right-to-left layouts.
 */
#include "windows/DefaultNewsDialog.h"
#include "FakeSettingsStore.h"
#include "feeds/DefaultNewsChoices.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

class DefaultNewsDialogTest : public testing::Test {
protected:
    // Each test starts with three categories and LastViewedCategoryNo 2, so a test can tell
    // whether OK overwrote the number.
    void SetUp() override {
        settings.machine.insert(u"Categories"_s, u"Local$Business$Sports"_s);
        settings.user.insert(u"LastViewedCategoryNo"_s, u"2"_s);
    }
    // Builds the dialog with fixed captions and calls prepareToShow, which the tests rely on to
    // fill the combo box before they read it.
    std::unique_ptr<DefaultNewsDialog> open() {
        auto dialog = std::make_unique<DefaultNewsDialog>(
            settings, DefaultNewsCaptions{u"Default News Reading Language"_s, u"News Reading Language"_s, u"Ok"_s});
        dialog->prepareToShow();
        return dialog;
    }
    // Reads every combo entry in order, so whole lists can be compared.
    QStringList items(const DefaultNewsDialog& dialog) const {
        QStringList list;
        for (int i = 0; i < dialog.defaultNewsBox->count(); ++i)
            list << dialog.defaultNewsBox->itemText(i);
        return list;
    }

    // Holds the machine and user maps plus the writes log of keys written, which the tests inspect
    // directly.
    test::FakeSettingsStore settings;
};

TEST_F(DefaultNewsDialogTest, offersLastSeenThenTheCategoriesAndBusinessStoresNumberOne) {
    auto dialog = open();
    EXPECT_EQ(dialog->size(), QSize(285, 98));
    EXPECT_EQ(dialog->titleLabel->text(), u"Default News Reading Language"_s);
    EXPECT_EQ(dialog->okButton->text(), u"Ok"_s);
    EXPECT_EQ(items(*dialog), (QStringList{u"Last Seen"_s, u"Local"_s, u"Business"_s, u"Sports"_s}));
    EXPECT_EQ(dialog->defaultNewsBox->currentIndex(), 0);
    // Row 2 is "Business"; without the "Last Seen" row it is category 1, which is the number
    // LastViewedCategoryNo receives.
    dialog->defaultNewsBox->setCurrentIndex(2);
    dialog->onOkClicked();
    EXPECT_EQ(settings.user.value(u"DefaultLanguage"_s), u"Business"_s);
    EXPECT_EQ(settings.user.value(u"LastViewedCategoryNo"_s), u"1"_s);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(DefaultNewsDialogTest, lastSeenWritesOnlyTheChoice) {
    auto dialog = open();
    dialog->onOkClicked();
    EXPECT_EQ(settings.user.value(u"DefaultLanguage"_s), u"Last Seen"_s);
    // The writes log shows that only one key was written, so the category number is untouched.
    EXPECT_EQ(settings.writes, QStringList{u"DefaultLanguage"_s});
    EXPECT_EQ(settings.user.value(u"LastViewedCategoryNo"_s), u"2"_s);
}

TEST_F(DefaultNewsDialogTest, withoutCategoriesOnlyLastSeenAndNamesKeepEveryCharacter) {
    settings.machine.remove(u"Categories"_s);
    // A missing Categories key still leaves the "Last Seen" row.
    EXPECT_EQ(items(*open()), QStringList{u"Last Seen"_s});
    // Non-Latin names must pass through the split unchanged.
    settings.machine.insert(u"Categories"_s, u"محلي$Ελληνικά$経済"_s);
    EXPECT_EQ(items(*open()), (QStringList{u"Last Seen"_s, u"محلي"_s, u"Ελληνικά"_s, u"経済"_s}));
}

// The list comes from the server: it is cut at a few hundred names instead of growing a list of
// millions. The names kept keep their numbers.
TEST_F(DefaultNewsDialogTest, aHugeCategoryListIsCutAndKeepsItsNumbers) {
    QStringList names;
    for (int i = 0; i < 100000; ++i)
        names << u"c%1"_s.arg(i);
    settings.machine.insert(u"Categories"_s, names.join(u'$'));
    auto dialog = open();
    // One "Last Seen" row plus the first 500 names gives 501 rows.
    ASSERT_EQ(dialog->defaultNewsBox->count(), 501);
    EXPECT_EQ(dialog->defaultNewsBox->itemText(1), u"c0"_s);
    EXPECT_EQ(dialog->defaultNewsBox->itemText(500), u"c499"_s);
    dialog->defaultNewsBox->setCurrentIndex(500);
    dialog->onOkClicked();
    // Row 500 holds name c499, and it is stored as its number 499.
    EXPECT_EQ(settings.user.value(u"LastViewedCategoryNo"_s), u"499"_s);
}

TEST(DefaultNewsChoices, EmptyPiecesKeepTheirPlaceAndWhatIsCutIsCounted) {
    // Starting at -1 shows that the call sets the count even when nothing is dropped.
    qsizetype dropped = -1;
    // Empty pieces between or after separators stay as empty names so later names keep their
    // positions; "Local$$Sports$" gives four pieces.
    EXPECT_EQ(DefaultNewsChoices::categoryNames(u"Local$$Sports$"_s, &dropped),
              (QStringList{u"Local"_s, QString(), u"Sports"_s, QString()}));
    EXPECT_EQ(dropped, 0);
    // A null text gives no names, not one empty name.
    EXPECT_EQ(DefaultNewsChoices::categoryNames(QString(), &dropped), QStringList{});
    // A million separators make 1,000,001 empty pieces; kMostNames of them are kept and the rest
    // are counted in dropped.
    EXPECT_EQ(DefaultNewsChoices::categoryNames(QString(1000000, u'$'), &dropped),
              QStringList(DefaultNewsChoices::kMostNames, QString()));
    EXPECT_EQ(dropped, 1000001 - DefaultNewsChoices::kMostNames);
}

// The own feeds beside the categories: a feed named like a category is still the feed, found by
// its key; a feed unsubscribed since falls back to all the feeds.
TEST(DefaultNewsChoices, EntriesAreFoundByTheStoredKeyOrTheCategoryText) {
    using Entry = DefaultNewsChoices::Entry;
    // The third feed has no key.
    const DefaultNewsChoices::Offer offer{
        true,
        {{u"All my feeds"_s, u"all"_s}, {u"World"_s, u"feed:https://w.example/"_s}, {u"Dropped, no key"_s, QString()}}};
    const QList<Entry> entries = DefaultNewsChoices::entries(offer, u"World$Sport"_s);
    // Each Entry is text, category number and feed key. Feeds follow the categories with number
    // -1, and the keyless feed is left out.
    EXPECT_EQ(entries, (QList<Entry>{{u"Last Seen"_s, -1, {}},
                                     {u"World"_s, 0, {}},
                                     {u"Sport"_s, 1, {}},
                                     {u"All my feeds"_s, -1, u"all"_s},
                                     {u"World"_s, -1, u"feed:https://w.example/"_s}}));
    const struct {
        const char* what;
        QString defaultLanguage, key;
        int index;
    } cases[] = {
        {"a category", u"World"_s, {}, 1},
        {"last seen", u"Last Seen"_s, {}, 0},
        {"the feed named like the category", u"World"_s, u"feed:https://w.example/"_s, 4},
        {"all the feeds", u"All my feeds"_s, u"all"_s, 3},
        {"a feed unsubscribed since", u"Gone"_s, u"feed:https://gone.example/"_s, 3},
        {"a feed's text without its key is no category", u"All my feeds"_s, {}, -1},
        {"nothing stored", {}, {}, -1},
    };
    // storedEntry prefers the key. A matching key wins over a category with the same text, an
    // unknown key falls back to the "all" entry at index 3, a feed's text without its key finds
    // nothing, and empty values give -1.
    for (const auto& c : cases)
        EXPECT_EQ(DefaultNewsChoices::storedEntry(entries, c.defaultLanguage, c.key), c.index) << c.what;
    // Without a service only "Last Seen" and the feeds, whatever an old `Categories` text holds.
    const QList<Entry> alone = DefaultNewsChoices::entries({false, offer.feeds}, u"World$Sport"_s);
    // Without a service the categories are dropped, leaving "Last Seen" plus the two keyed feeds.
    EXPECT_EQ(alone.size(), 3);
    EXPECT_EQ(alone[1].feedKey, u"all"_s);
}

TEST(DefaultNewsChoices, StoringAFeedKeepsTheCategoryValuesAndAnyOtherChoiceRemovesTheKey) {
    test::FakeSettingsStore settings;
    settings.user.insert(u"LastViewedCategoryNo"_s, u"1"_s);
    // A feed choice writes the text and the key but leaves the category number as it was.
    DefaultNewsChoices::store(settings, {u"World"_s, -1, u"feed:https://w.example/"_s});
    EXPECT_EQ(settings.user.value(u"DefaultLanguage"_s), u"World"_s);
    EXPECT_EQ(settings.user.value(u"DefaultOwnFeed"_s), u"feed:https://w.example/"_s);
    EXPECT_EQ(settings.user.value(u"LastViewedCategoryNo"_s), u"1"_s) << "a category number keeps its meaning";
    // Choosing a category removes the feed key written just before.
    DefaultNewsChoices::store(settings, {u"Sport"_s, 1, {}});
    EXPECT_FALSE(settings.user.contains(u"DefaultOwnFeed"_s));
    EXPECT_EQ(settings.user.value(u"LastViewedCategoryNo"_s), u"1"_s);
    DefaultNewsChoices::store(settings, {u"All my feeds"_s, -1, u"all"_s});
    // Storing "Last Seen" right after a feed must also remove that feed's key.
    DefaultNewsChoices::store(settings, {u"Last Seen"_s, -1, {}});
    EXPECT_EQ(settings.user.value(u"DefaultLanguage"_s), u"Last Seen"_s);
    EXPECT_FALSE(settings.user.contains(u"DefaultOwnFeed"_s));
}

TEST_F(DefaultNewsDialogTest, offersTheOwnFeedsAfterTheCategoriesAndStoresTheChosenFeedsKey) {
    auto dialog = std::make_unique<DefaultNewsDialog>(settings, DefaultNewsCaptions{u"T"_s, u"P"_s, u"Ok"_s});
    // The offer is set before prepareToShow so its feeds appear in the list.
    dialog->setOffer({true, {{u"All my feeds"_s, u"all"_s}, {u"Sports"_s, u"feed:https://s.example/"_s}}});
    dialog->prepareToShow();
    EXPECT_EQ(items(*dialog),
              (QStringList{u"Last Seen"_s, u"Local"_s, u"Business"_s, u"Sports"_s, u"All my feeds"_s, u"Sports"_s}));
    // Row 5 is the second "Sports", the feed, not the category at row 3.
    dialog->defaultNewsBox->setCurrentIndex(5);
    dialog->onOkClicked();
    EXPECT_EQ(settings.user.value(u"DefaultLanguage"_s), u"Sports"_s);
    EXPECT_EQ(settings.user.value(u"DefaultOwnFeed"_s), u"feed:https://s.example/"_s);
    EXPECT_EQ(settings.user.value(u"LastViewedCategoryNo"_s), u"2"_s) << "the category number is not touched";
}

TEST_F(DefaultNewsDialogTest, onlyOkClosesIt) {
    auto dialog = open();
    QStringList seen;
    // Runs inside exec's event loop once the dialog is up. Escape and close are tried first and
    // the dialog stays visible; then "Sports" at row 3, category 2, is chosen and OK is clicked.
    QTimer::singleShot(0, dialog.get(), [&] {
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        dialog->close();
        seen << (dialog->isVisible() ? u"open"_s : u"closed"_s);
        dialog->defaultNewsBox->setCurrentIndex(3);
        dialog->okButton->click();
    });
    // If OK never closes the dialog, this rejects it after five seconds, so the test fails on the
    // Accepted check instead of hanging.
    QTimer::singleShot(5000, dialog.get(), [&] { dialog->done(QDialog::Rejected); }); // watchdog
    EXPECT_EQ(dialog->exec(), QDialog::Accepted);
    EXPECT_EQ(seen, QStringList{u"open"_s});
    // Row 3 is category 2, the same as the preset, so the number keeps its value while
    // DefaultLanguage changes.
    EXPECT_EQ(settings.user.value(u"LastViewedCategoryNo"_s), u"2"_s);
    EXPECT_EQ(settings.user.value(u"DefaultLanguage"_s), u"Sports"_s);
}

// In a right-to-left language the question reads from the right: icon, then prompt and list,
// with OK at the left end; every control stays inside the window.
TEST_F(DefaultNewsDialogTest, aRightToLeftLanguageMirrorsTheQuestion) {
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        // The direction is set only while the dialog is built and reset at once, so later tests
        // run left to right.
        QApplication::setLayoutDirection(direction);
        auto dialog = open();
        QApplication::setLayoutDirection(Qt::LeftToRight);
        const bool rtl = direction == Qt::RightToLeft;
        // Controls are placed by comparing their centres or edges with the dialog's vertical
        // midline.
        const int middle = dialog->width() / 2;
        EXPECT_EQ(dialog->dropButton->geometry().center().x() > middle, rtl) << "icon, rtl " << rtl;
        EXPECT_EQ(dialog->okButton->geometry().center().x() < middle, rtl) << "OK, rtl " << rtl;
        EXPECT_EQ(dialog->promptLabel->x() < dialog->dropButton->x(), rtl) << "prompt, rtl " << rtl;
        // Every direct child must fit inside the dialog's rect in both directions.
        for (const QWidget* child : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(dialog->rect().contains(child->geometry())) << child->objectName().toStdString();
    }
}

} // namespace
