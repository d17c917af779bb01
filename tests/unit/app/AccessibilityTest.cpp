/*
 * Checks what assistive technology reads from the ticker through Qt's accessibility interfaces.
 * The headline strip is checked as a list whose selection follows the pointer and whose items
 * follow each new layout, every strip control as named in the interface language, the settings
 * dialog's fields as labelled by their captions, and a headline popup as announced like a tooltip.
 * Before each test the fixture builds an install tree and a fake platform, then opens a real
 * TickerWindow on them.
 */
#include "FakePlatform.h"
#include "InstallTree.h"
#include "app/dialogs/TickerDialogs.h"
#include "app/root/TickerWindow.h"
#include "app/strip/StripControls.h"
#include "app/strip/StripNames.h"
#include "desktop/SettingsDialog.h"
#include "lang/ExtraLabels.h"
#include "ticker/HeadlinePopup.h"
#include "ticker/ShowAnnouncer.h"
#include "ticker/StripAccessible.h"
#include "ticker/TickerPanel.h"

#include <QAccessible>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

class AccessibilityTest : public testing::Test {
protected:
    void SetUp() override {
        // The executable folder is placed in the install tree, and SetUp stops the test if the
        // tree cannot be marked as installed.
        fake.folders.exeDir = install.binDir();
        ASSERT_TRUE(install.markInstalled());
        // The machine setting points the global folder at the fixture's own temporary directory.
        fake.settings.machine.insert(u"GlobalDirectory"_s, data.path());
        SiteDefaults site = SiteDefaults::builtIn();
        // Loopback addresses keep the window from reaching outside the machine.
        site.primaryServer = u"http://127.0.0.1:9/one/"_s;
        site.probeTarget1 = u"http://127.0.0.1:9/probe/"_s;
        ticker = std::make_unique<TickerWindow>(fake.platform(), site);
        ticker->show();
        // Delivers the events that show() queued, so the window is set up before a test reads it.
        QCoreApplication::sendPostedEvents();
    }
    void showRow(const QStringList& titles) {
        QList<NewsItem> items;
        for (const QString& title : titles)
            items << NewsItem{title, {}, u"https://a.example/"_s + QString::number(items.size()), {}, {}, {}};
        ticker->state().news = NewsList{items, int(items.size())};
        ticker->buildDemoRow();
    }
    // Queried anew on each call, so after a rebuild it reflects the current row.
    QAccessibleInterface* strip() const { return QAccessible::queryAccessibleInterface(ticker->strip().rowPanel); }
    QStringList childNames() const {
        QStringList names;
        for (int i = 0; i < strip()->childCount(); ++i)
            names << strip()->child(i)->text(QAccessible::Name);
        return names;
    }

    test::InstallTree install;
    QTemporaryDir data;
    test::FakePlatform fake;
    std::unique_ptr<TickerWindow> ticker;
};

TEST_F(AccessibilityTest, theStripIsAListOfItsHeadlinesWithTheOneUnderThePointerSelected) {
    // Muting "cricket" must drop "Cricket scores", and the doubled space in the third title must
    // be read as one, leaving two names in the list.
    ticker->state().muteWords = WordList::parse(u"cricket"_s).list;
    showRow({u"Rain tomorrow"_s, u"Cricket scores"_s, u"Markets  calm"_s});
    QAccessibleInterface* list = strip();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_EQ(list->text(QAccessible::Name), ExtraLabels::text(ticker->labels(), u"headline-list"_s));
    EXPECT_EQ(childNames(), (QStringList{u"Rain tomorrow"_s, u"Markets calm"_s}));
    for (int i = 0; i < list->childCount(); ++i) {
        QAccessibleInterface* headline = list->child(i);
        EXPECT_EQ(headline->role(), QAccessible::ListItem);
        EXPECT_EQ(headline->parent(), list);
        EXPECT_EQ(list->indexOfChild(headline), i);
        EXPECT_FALSE(headline->rect().isEmpty());
        EXPECT_FALSE(headline->state().selected);
    }
    // No headline is focused until the pointer rests on one.
    EXPECT_EQ(list->focusChild(), nullptr);

    // The pointer rests on the second headline of the list.
    auto* row = static_cast<StripAccessible*>(list);
    // itemOf maps an accessible child index back to its row item.
    ticker->strip().rowPanel->setHighlighted(row->itemOf(1));
    ASSERT_EQ(list->focusChild(), list->child(1));
    EXPECT_TRUE(list->child(1)->state().selected);
    EXPECT_FALSE(list->child(0)->state().selected);
    const QRect second = list->child(1)->rect();
    // Hit-testing the centre of the child's rectangle must find that same child.
    EXPECT_EQ(list->childAt(second.center().x(), second.center().y()), list->child(1));

    // A new layout: what a screen reader kept of the old row reads as gone, the new row is read.
    QAccessibleInterface* old = list->child(0);
    // The id is kept to show that the old interface was unregistered, not just emptied.
    const QAccessible::Id oldId = QAccessible::uniqueId(old);
    showRow({u"Snow at last"_s});
    EXPECT_FALSE(old->isValid());
    EXPECT_TRUE(old->text(QAccessible::Name).isEmpty());
    EXPECT_EQ(childNames(), QStringList{u"Snow at last"_s});
    EXPECT_EQ(QAccessible::accessibleInterface(oldId), nullptr);
}

TEST_F(AccessibilityTest, everyControlOfTheStripHasANameInTheInterfaceLanguage) {
    StripControls& s = ticker->strip();
    const QList<QWidget*> controls = {ticker.get(),  s.rowPanel,   s.dropButton,  s.backButton,    s.forwardButton,
                                      s.upButton,    s.downButton, s.pauseButton, s.refreshButton, s.helpButton,
                                      s.closeButton, s.timeLabel,  s.onlineLamp,  s.offlineLamp,   s.serverFailureLamp};
    for (QWidget* w : controls)
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
    // The two arrow buttons need different names, or a listener could not tell them apart.
    EXPECT_NE(s.backButton->accessibleName(), s.forwardButton->accessibleName());

    // Only three entries are given, yet the back button's and the window's names are expected in
    // Arabic too, without an entry here.
    Labels arabic;
    arabic.set(u"settings"_s, u"الإعدادات"_s);
    arabic.set(u"close"_s, u"إغلاق"_s);
    arabic.set(u"refresh"_s, u"تحديث"_s);
    StripNames::apply(*ticker, s, arabic);
    EXPECT_EQ(s.closeButton->accessibleName(), u"إغلاق"_s);
    EXPECT_EQ(s.refreshButton->accessibleName(), u"تحديث"_s);
    EXPECT_EQ(s.backButton->accessibleName(), u"رجوع"_s);
    EXPECT_EQ(ticker->accessibleName(), u"شريط أخبار QuarraNews"_s);
}

// Found with Orca: the settings dialog's fields were read by their values alone ("Large combo
// box", "slider 7"); each is now labelled by its caption.
TEST_F(AccessibilityTest, eachFieldOfTheSettingsDialogIsLabelledByItsCaption) {
    // Opening through the ticker is what makes settingsWindow non-null.
    ticker->dialogs().openSettings();
    SettingsDialog* d = ticker->dialogs().settingsWindow();
    ASSERT_NE(d, nullptr);
    const struct {
        QWidget* field;
        QLabel* caption;
    } fields[] = {
        {d->fontNameBox, d->fontNameLabel},        {d->fontSizeBox, d->fontSizeLabel},
        {d->fontColorBox, d->fontColorLabel},      {d->speedSlider, d->speedLabel},
        {d->startUpBox, d->startUpLabel},          {d->defaultNewsBox, d->defaultNewsLanguageLabel},
        {d->proxyServerEdit, d->proxyServerLabel}, {d->proxyPortEdit, d->proxyPortLabel},
        {d->proxyUserEdit, d->proxyUserLabel},     {d->proxyPasswordEdit, d->proxyPasswordLabel},
    };
    // SCOPED_TRACE puts the failing field's name on each message.
    for (const auto& [field, caption] : fields) {
        SCOPED_TRACE(field->objectName().toStdString());
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(field);
        ASSERT_NE(read, nullptr);
        QStringList labels;
        // Collects the names of all label relations in the order the field reports them.
        for (const auto& [label, relation] : read->relations(QAccessible::Label))
            labels << label->text(QAccessible::Name);
        EXPECT_FALSE(caption->text().isEmpty());
        // The group around the font fields labels them too, after their own caption.
        ASSERT_FALSE(labels.isEmpty());
        EXPECT_EQ(labels.first(), caption->text());
    }
    // Read by its caption, a drop-down still says what it shows.
    for (QComboBox* box : {d->fontNameBox, d->fontSizeBox, d->startUpBox}) {
        // Picks the last entry; the description must then equal the text now shown.
        box->setCurrentIndex(box->count() - 1);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Description), box->currentText());
        EXPECT_FALSE(box->currentText().isEmpty()) << box->objectName().toStdString();
    }
    d->reject();
}

TEST(ShowAnnouncerTest, aPopupIsATooltipWhoseTextIsItsNameWhenItOpens) {
    // The factory must be in place before the first query, because Qt caches an object's interface
    // once it has been made.
    StripAccessible::installFactory();
    HeadlinePopup popup;
    ShowAnnouncer::attach(&popup);
    popup.setTexts(u"https://news.example"_s, u"Heavy rain in the north"_s, u"Mon, 07 Dec 2026"_s);
    popup.show();
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(&popup);
    ASSERT_NE(spoken, nullptr);
    EXPECT_EQ(spoken->role(), QAccessible::ToolTip);
    const QString name = spoken->text(QAccessible::Name);
    EXPECT_TRUE(name.contains(u"Heavy rain in the north"_s)) << name.toStdString();
    EXPECT_TRUE(name.contains(u"https://news.example"_s));
    // Hidden and shown again with new texts, the interface fetched once must give the new name, so
    // the name is built at each query.
    popup.hide();
    popup.setTexts(u"https://other.example"_s, u"Sunny"_s, {});
    popup.show();
    EXPECT_TRUE(spoken->text(QAccessible::Name).contains(u"Sunny"_s));
}

} // namespace
