/*
 * Tests the ticker settings dialog against a fake ticker, a fake store with user and machine maps,
 * and a fake prompter that plays back queued answers. prepareToShow loads each stored value into
 * its control and tells the target the window is open. From then on, font and speed changes are
 * previewed on the target at once. onOkClicked checks the proxy fields, asks the prompter, and
 * only after a yes writes both maps, the autostart entry and the target. Cancel, Escape or a
 * window close put back what the target ran at opening and write nothing.
 */
#include "desktop/SettingsDialog.h"
#include "FakePrompter.h"
#include "FakeSettingsStore.h"
#include "desktop/SpeedSlider.h"
#include "lang/Labels.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

// The running ticker as the dialog sees it, with a record of what it was told.
class FakeTarget final : public SettingsTarget {
public:
    // Keeps the last value each setter got and counts font changes, so a test can tell a preview
    // from plain loading.
    TickerFont font() const override { return m_font; }
    void setFont(const TickerFont& font) override {
        m_font = font;
        ++fontChanges;
    }
    TickerScroll scroll() const override { return m_scroll; }
    void setScroll(const TickerScroll& scroll) override { m_scroll = scroll; }
    TickerProxy proxy() const override { return m_proxy; }
    void setProxy(const TickerProxy& proxy) override { m_proxy = proxy; }
    // Logs each open and close notice in order.
    void settingsWindowOpen(bool open) override { openings << open; }

    TickerFont m_font{u"Times New Roman"_s, u"12"_s, u"clWhite"_s};
    TickerScroll m_scroll{u"R to L"_s, u"2"_s};
    TickerProxy m_proxy{u"no"_s, {u"proxy.lan"_s, u"3128"_s, u"ann"_s, u"secret"_s}};
    QList<bool> openings;
    int fontChanges = 0;
};

class SettingsDialogTest : public testing::Test {
protected:
    void SetUp() override {
        labels.loadDefaults(settings, {});
        // Stored font size 12 is shown as "Large", Startup 1 as the first entry, and Business with
        // category number 1 as the default news.
        settings.user = {{u"FontSize"_s, u"12"_s},
                         {u"FontColor"_s, u"clWhite"_s},
                         {u"FontName"_s, u"Times New Roman"_s},
                         {u"Speed"_s, u"3"_s},
                         {u"Direction"_s, u"R to L"_s},
                         {u"Startup"_s, u"1"_s},
                         {u"DefaultLanguage"_s, u"Business"_s},
                         {u"LastViewedCategoryNo"_s, u"1"_s}};
        // The categories are one "$"-separated string, so the default-news list reads Last Seen,
        // Local, Business, Sports.
        settings.machine = {{u"Categories"_s, u"Local$Business$Sports"_s},
                            {u"UseProxy"_s, u"no"_s},
                            {u"ProxyServerName"_s, u"proxy.lan"_s},
                            {u"ProxyPort"_s, u"3128"_s}};
    }
    // Builds and loads the dialog, then clears the write log so a test sees only what its own
    // actions store.
    std::unique_ptr<SettingsDialog> open() {
        auto dialog = std::make_unique<SettingsDialog>(labels, settings, prompter, target);
        dialog->prepareToShow();
        settings.writes.clear();
        return dialog;
    }

    test::FakeSettingsStore settings;
    test::FakePrompter prompter;
    FakeTarget target;
    Labels labels;
};

TEST(SpeedSlider, theTableGivesDirectionAndStepAndTheMiddleStops) {
    // Positions 0 to 4 run right to left and slow toward the middle. Position 5 has step 0, so the
    // strip stops. Positions 6 to 10 speed up left to right. The step is the distance from 5; for
    // example, position 9 gives L to R with step 4.
    const char* directions[] = {"R to L", "R to L", "R to L", "R to L", "R to L", "L to R",
                                "L to R", "L to R", "L to R", "L to R", "L to R"};
    const int steps[] = {5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5};
    for (int p = 0; p <= 10; ++p) {
        const SliderSetting s = sliderSetting(p);
        EXPECT_EQ(s.speed, QString::number(p));
        EXPECT_EQ(s.direction, QLatin1String(directions[p])) << p;
        EXPECT_EQ(s.speedStep, QString::number(steps[p])) << p;
        // sliderPosition turns the speed text back into the same position.
        EXPECT_EQ(sliderPosition(QString::number(p)), p);
    }
    // Anything that is not exactly a number from 0 to 10 gives -1, even a number with a leading
    // space.
    for (const QString& text : {QString(), u"11"_s, u"-1"_s, u" 3"_s, u"fast"_s})
        EXPECT_EQ(sliderPosition(text), -1) << text.toStdString();
}

TEST_F(SettingsDialogTest, showsEveryCaptionAndLoadsEachStoredValue) {
    auto dialog = open();
    EXPECT_EQ(dialog->titleLabel->text(), u"QuarraNews Settings"_s);
    EXPECT_EQ(dialog->startUpLabel->text(), u"Start QuarraNews @ Start up"_s);
    EXPECT_EQ(dialog->useProxyBox->text(), u"Use Proxy"_s);
    EXPECT_EQ(dialog->cancelButton->text(), u"Cancel"_s);
    const QStringList four{u"Arial"_s, u"MS Sans Serif"_s, u"Tahoma"_s, u"Times New Roman"_s};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(dialog->fontNameBox->itemText(i), four[i]);
    // Times New Roman is the fourth of the fixed faces, so it is index 3.
    EXPECT_EQ(dialog->fontNameBox->currentIndex(), 3);
    EXPECT_GT(dialog->fontNameBox->count(), 5); // a separator, then the installed families
    EXPECT_EQ(dialog->fontSizeBox->currentText(), u"Large"_s);
    EXPECT_EQ(dialog->fontColorBox->currentData().toString(), u"clWhite"_s);
    EXPECT_EQ(dialog->speedSlider->value(), 3);
    EXPECT_EQ(dialog->startUpBox->currentIndex(), 0);
    EXPECT_EQ(dialog->defaultNewsBox->count(), 4);
    EXPECT_EQ(dialog->defaultNewsBox->itemText(0), u"Last Seen"_s);
    EXPECT_EQ(dialog->defaultNewsBox->currentText(), u"Business"_s);
    EXPECT_FALSE(dialog->useProxyBox->isChecked());
    EXPECT_EQ(dialog->proxyServerEdit->text(), u"proxy.lan"_s);
    EXPECT_TRUE(dialog->proxyPortEdit->isReadOnly());
    // With UseProxy "no" the port field is read-only and its label disabled.
    EXPECT_FALSE(dialog->proxyPortLabel->isEnabled());
    EXPECT_EQ(dialog->proxyPasswordEdit->echoMode(), QLineEdit::Password);
    EXPECT_EQ(target.openings, QList<bool>{true});
    // Opening sends exactly one open notice, and loading causes no font change.
    EXPECT_EQ(target.fontChanges, 0); // loading previews nothing
}

TEST_F(SettingsDialogTest, valuesThatMatchNoEntrySelectNothing) {
    settings.user.insert(u"FontSize"_s, u"11"_s);
    settings.user.insert(u"FontName"_s, u"No Such Face"_s);
    settings.user.insert(u"Startup"_s, u"maybe"_s);
    settings.user.insert(u"DefaultLanguage"_s, u"Weather"_s);
    settings.user.insert(u"FontColor"_s, u"$00123456"_s);
    auto dialog = open();
    // Each value matching no entry leaves its box with nothing selected (index -1).
    EXPECT_EQ(dialog->fontSizeBox->currentIndex(), -1);
    EXPECT_EQ(dialog->fontNameBox->currentIndex(), -1);
    EXPECT_EQ(dialog->startUpBox->currentIndex(), -1);
    EXPECT_EQ(dialog->defaultNewsBox->currentIndex(), -1);
    // A colour of its own stays selectable as it is.
    EXPECT_EQ(dialog->fontColorBox->currentData().toString(), u"$00123456"_s);
    // OK then keeps what nothing replaced.
    prompter.answers = {true};
    dialog->onOkClicked();
    EXPECT_EQ(settings.user.value(u"FontSize"_s), u"11"_s);
    EXPECT_EQ(settings.user.value(u"FontName"_s), u"No Such Face"_s);
    EXPECT_EQ(settings.user.value(u"FontColor"_s), u"$00123456"_s);
    EXPECT_EQ(settings.user.value(u"DefaultLanguage"_s), u"Weather"_s);
    EXPECT_EQ(settings.user.value(u"Startup"_s), u"maybe"_s);
    // Startup "maybe" matched nothing and was not replaced, so OK leaves the autostart entry
    // untouched.
    EXPECT_EQ(settings.autoStartWrites, 0);
}

// The default news may be one of the user's own feeds: the stored key finds it even when a
// category reads the same, and without a service the list holds "Last Seen" and the feeds only.
TEST_F(SettingsDialogTest, theDefaultNewsListOffersTheOwnFeedsAndKeepsTheirKey) {
    const DefaultNewsChoices::FeedChoice all{u"All my feeds"_s, u"all"_s};
    // The second feed has the same caption as the Business category but carries a feed key, so
    // only the key tells them apart.
    const DefaultNewsChoices::FeedChoice business{u"Business"_s, u"feed:https://b.example/"_s};
    const struct {
        const char* what;
        bool service;
        QString storedKey;
        QStringList listed;
        int selected;
        int chosen; // the entry picked before OK
        QString keyAfter, languageAfter;
    } cases[] = {
        {"the category stays the category",
         true,
         {},
         {u"Last Seen"_s, u"Local"_s, u"Business"_s, u"Sports"_s, u"All my feeds"_s, u"Business"_s},
         2,
         5,
         business.key,
         u"Business"_s},
        {"the feed named like the category stays the feed",
         true,
         business.key,
         {u"Last Seen"_s, u"Local"_s, u"Business"_s, u"Sports"_s, u"All my feeds"_s, u"Business"_s},
         5,
         1,
         {},
         u"Local"_s},
        {"without a service",
         false,
         u"feed:https://gone.example/"_s,
         {u"Last Seen"_s, u"All my feeds"_s, u"Business"_s},
         1,
         0,
         {},
         u"Last Seen"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case restores DefaultLanguage and sets or clears DefaultOwnFeed, because the
        // previous case's OK changed them.
        settings.user.insert(u"DefaultLanguage"_s, u"Business"_s);
        settings.user.remove(u"DefaultOwnFeed"_s);
        if (!c.storedKey.isEmpty())
            settings.user.insert(u"DefaultOwnFeed"_s, c.storedKey);
        auto dialog = std::make_unique<SettingsDialog>(labels, settings, prompter, target);
        // The offer is given before prepareToShow, which fills the list from it.
        dialog->setDefaultNewsOffer({c.service, {all, business}});
        dialog->prepareToShow();
        QStringList listed;
        for (int i = 0; i < dialog->defaultNewsBox->count(); ++i)
            listed << dialog->defaultNewsBox->itemText(i);
        EXPECT_EQ(listed, c.listed);
        // With no stored key, Business selects the category at 2, and picking the feed at 5 stores
        // its key while DefaultLanguage stays Business. A stored key selects the feed at 5 over
        // the like-named category, and picking Local leaves no key. Without a service the stored
        // key is not listed and the test expects index 1; picking Last Seen leaves no key.
        EXPECT_EQ(dialog->defaultNewsBox->currentIndex(), c.selected);
        dialog->defaultNewsBox->setCurrentIndex(c.chosen);
        prompter.answers = {true};
        dialog->onOkClicked();
        EXPECT_EQ(settings.user.value(u"DefaultOwnFeed"_s), c.keyAfter);
        EXPECT_EQ(settings.user.value(u"DefaultLanguage"_s), c.languageAfter);
    }
}

TEST_F(SettingsDialogTest, previewsOnTheStripAndCancelPutsBackWhatRanAtOpening) {
    auto dialog = open();
    // Each change is previewed on the target at once: index 0 is Arial, size index 3 gives 15, and
    // the colour is found by its stored name.
    dialog->fontNameBox->setCurrentIndex(0);
    dialog->fontSizeBox->setCurrentIndex(3);
    dialog->fontColorBox->setCurrentIndex(dialog->fontColorBox->findData(u"clYellow"_s));
    EXPECT_EQ(target.m_font.name, u"Arial"_s);
    EXPECT_EQ(target.m_font.size, u"15"_s);
    EXPECT_EQ(target.m_font.color, u"clYellow"_s);
    dialog->speedSlider->setValue(5);
    EXPECT_EQ(target.m_scroll.speedStep, u"0"_s); // the middle stops the strip at once
    // Position 9 is L to R with step 4.
    dialog->speedSlider->setValue(9);
    EXPECT_EQ(target.m_scroll.direction, u"L to R"_s);
    EXPECT_EQ(target.m_scroll.speedStep, u"4"_s);

    // Cancel restores font and scroll as they ran at opening (Speed 3 gives R to L step 2), writes
    // nothing and sends the close notice.
    dialog->onCancelClicked();
    EXPECT_EQ(dialog->closeChoice(), u"Cancel"_s);
    EXPECT_EQ(target.m_font.name, u"Times New Roman"_s);
    EXPECT_EQ(target.m_font.size, u"12"_s);
    EXPECT_EQ(target.m_font.color, u"clWhite"_s);
    EXPECT_EQ(target.m_scroll.direction, u"R to L"_s); // Speed 3 at opening
    EXPECT_EQ(target.m_scroll.speedStep, u"2"_s);
    EXPECT_TRUE(settings.writes.isEmpty());
    EXPECT_EQ(target.openings, (QList<bool>{true, false}));
}

TEST_F(SettingsDialogTest, aStoredSpeedThatIsNoPositionTakesTheRunningStripsAndCancelRestoresIt) {
    // "fast" is no position, so the slider starts from the running strip: L to R step 4 maps back
    // to 5 + 4 = 9.
    settings.user.insert(u"Speed"_s, u"fast"_s);
    target.m_scroll = TickerScroll{u"L to R"_s, u"4"_s};
    auto dialog = open();
    EXPECT_EQ(dialog->speedSlider->value(), 9);
    dialog->speedSlider->setValue(5);
    EXPECT_EQ(target.m_scroll.speedStep, u"0"_s);
    dialog->onCancelClicked();
    EXPECT_EQ(target.m_scroll.direction, u"L to R"_s);
    EXPECT_EQ(target.m_scroll.speedStep, u"4"_s);
}

TEST_F(SettingsDialogTest, escapeAndTheWindowManagersCloseCountAsCancel) {
    // Runs once for Escape and once for a plain close(); each must act as Cancel.
    for (const bool byEscape : {true, false}) {
        // Resets the target's size so each round starts from the size it expects to see restored.
        target.m_font.size = u"12"_s;
        auto dialog = open();
        dialog->show();
        dialog->fontSizeBox->setCurrentIndex(0);
        if (byEscape)
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
        else
            dialog->close();
        EXPECT_EQ(dialog->closeChoice(), u"Cancel"_s);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(target.m_font.size, u"12"_s);
        EXPECT_TRUE(settings.writes.isEmpty());
    }
}

TEST_F(SettingsDialogTest, okAsksThenStoresBothHivesAndTheAutostartEntry) {
    auto dialog = open();
    dialog->fontSizeBox->setCurrentIndex(3);
    dialog->fontNameBox->setCurrentIndex(2);
    dialog->fontColorBox->setCurrentIndex(dialog->fontColorBox->findData(u"clAqua"_s));
    dialog->speedSlider->setValue(8);
    dialog->defaultNewsBox->setCurrentIndex(3);
    dialog->useProxyBox->setChecked(true);
    dialog->proxyServerEdit->setText(u"gate.lan"_s);
    dialog->proxyPortEdit->setText(u"8080"_s);

    prompter.answers = {false};
    dialog->onOkClicked();
    EXPECT_EQ(prompter.asked, QStringList{u"Do you want to save these settings?"_s});
    EXPECT_TRUE(settings.writes.isEmpty());
    // After a no, nothing is stored and closeChoice stays empty.
    EXPECT_EQ(dialog->closeChoice(), QString());

    prompter.answers = {true};
    dialog->onOkClicked();
    EXPECT_EQ(dialog->closeChoice(), u"Ok"_s);
    // Sports sits at index 3 of the list, but its stored category number is 2, because Last Seen
    // comes first and categories count from 0. Position 8 stores speed 8 and direction L to R.
    const QList<std::pair<QString, QString>> user{{u"FontSize"_s, u"15"_s},
                                                  {u"FontName"_s, u"Tahoma"_s},
                                                  {u"FontColor"_s, u"clAqua"_s},
                                                  {u"Speed"_s, u"8"_s},
                                                  {u"Direction"_s, u"L to R"_s},
                                                  {u"Startup"_s, u"1"_s},
                                                  {u"DefaultLanguage"_s, u"Sports"_s},
                                                  {u"LastViewedCategoryNo"_s, u"2"_s}};
    for (const auto& [name, value] : user)
        EXPECT_EQ(settings.user.value(name), value) << name.toStdString();
    EXPECT_EQ(settings.machine.value(u"UseProxy"_s), u"yes"_s);
    EXPECT_EQ(settings.machine.value(u"ProxyServerName"_s), u"gate.lan"_s);
    EXPECT_EQ(settings.machine.value(u"ProxyPort"_s), u"8080"_s);
    // The credentials are the user's own: never in the hive every user of the machine reads.
    EXPECT_EQ(settings.user.value(u"ProxyUsername"_s), u"ann"_s);
    EXPECT_EQ(settings.user.value(u"ProxyPassword"_s), u"secret"_s);
    EXPECT_FALSE(settings.machine.contains(u"ProxyUsername"_s));
    EXPECT_FALSE(settings.machine.contains(u"ProxyPassword"_s));
    // OK also hands the new proxy and font to the target.
    EXPECT_EQ(target.m_proxy.useProxy, u"yes"_s);
    EXPECT_EQ(target.m_proxy.values.server, u"gate.lan"_s);
    EXPECT_EQ(target.m_font.name, u"Tahoma"_s);
    EXPECT_TRUE(settings.autoStart);

    // Off removes the entry.
    auto again = open();
    again->startUpBox->setCurrentIndex(1);
    prompter.answers = {true};
    again->onOkClicked();
    EXPECT_EQ(settings.user.value(u"Startup"_s), u"0"_s);
    EXPECT_FALSE(settings.autoStart);
}

TEST_F(SettingsDialogTest, aProxyWithoutServerOrPortIsRefusedAndNothingIsStored) {
    // One case gives a server with no port, the other a blank server with a port; a blank server
    // counts as missing.
    const std::pair<QString, QString> cases[] = {{u"gate.lan"_s, QString()}, {u"  "_s, u"8080"_s}};
    for (const auto& [server, port] : cases) {
        prompter.informed.clear();
        auto dialog = open();
        dialog->useProxyBox->setChecked(true);
        EXPECT_FALSE(dialog->proxyPortEdit->isReadOnly());
        dialog->proxyServerEdit->setText(server);
        dialog->proxyPortEdit->setText(port);
        prompter.answers = {true};
        dialog->onOkClicked();
        EXPECT_EQ(prompter.informed,
                  QStringList{u"If you use Proxy Server you must include\nProxy ServerName and Proxy Port"_s});
        // The check comes before the save question, so nothing is asked or written and the dialog
        // reports no choice.
        EXPECT_TRUE(prompter.asked.isEmpty());
        EXPECT_TRUE(settings.writes.isEmpty());
        EXPECT_EQ(dialog->closeChoice(), QString());
    }
}

TEST_F(SettingsDialogTest, theProxyOffKeepsTheStoredServerAndThePortTakesDigitsOnly) {
    settings.machine.insert(u"UseProxy"_s, u"yes"_s);
    // The box comes up ticked with the machine value "yes" while the target reports a padded,
    // upper-case " YES ".
    target.m_proxy.useProxy = u" YES "_s;
    auto dialog = open();
    EXPECT_TRUE(dialog->useProxyBox->isChecked());
    dialog->proxyPortEdit->clear();
    QTest::keyClicks(dialog->proxyPortEdit, u"8a0-8 0"_s);
    // The port field accepts digits only, so "8a0-8 0" becomes 8080.
    EXPECT_EQ(dialog->proxyPortEdit->text(), u"8080"_s);
    dialog->useProxyBox->setChecked(false);
    EXPECT_TRUE(dialog->proxyServerEdit->isReadOnly());
    EXPECT_EQ(dialog->proxyServerEdit->text(), u"proxy.lan"_s); // contents stay
    prompter.answers = {true};
    dialog->onOkClicked();
    // With the proxy off, only UseProxy is written: the typed 8080 is not stored and the stored
    // 3128 stays, yet the target still gets the server.
    EXPECT_EQ(settings.machine.value(u"UseProxy"_s), u"no"_s);
    EXPECT_EQ(settings.machine.value(u"ProxyServerName"_s), u"proxy.lan"_s);
    EXPECT_EQ(settings.machine.value(u"ProxyPort"_s), u"3128"_s);
    EXPECT_EQ(target.m_proxy.useProxy, u"no"_s);
    EXPECT_EQ(target.m_proxy.values.server, u"proxy.lan"_s);
}

TEST_F(SettingsDialogTest, theProxyFieldsAreUsableExactlyWhileUseProxyIsTicked) {
    auto dialog = open();
    const QLineEdit* fields[] = {dialog->proxyServerEdit, dialog->proxyPortEdit, dialog->proxyUserEdit,
                                 dialog->proxyPasswordEdit};
    // Ticking and then unticking checks the fields follow the box both ways.
    for (const bool ticked : {false, true, false}) {
        dialog->useProxyBox->setChecked(ticked);
        for (const QLineEdit* field : fields) {
            EXPECT_EQ(field->isEnabled(), ticked) << field->objectName().toStdString() << " ticked " << ticked;
            EXPECT_EQ(field->isReadOnly(), !ticked) << field->objectName().toStdString();
        }
    }
}

TEST_F(SettingsDialogTest, lastSeenIsStoredAndLeavesTheCategoryNumberAlone) {
    auto dialog = open();
    // Index 0 is Last Seen.
    dialog->defaultNewsBox->setCurrentIndex(0);
    prompter.answers = {true};
    dialog->onOkClicked();
    EXPECT_EQ(settings.user.value(u"DefaultLanguage"_s), u"Last Seen"_s);
    EXPECT_EQ(settings.user.value(u"LastViewedCategoryNo"_s), u"1"_s);
    // The category number is not rewritten at all, not even with its old value.
    EXPECT_FALSE(settings.writes.contains(u"LastViewedCategoryNo"_s));
}

TEST_F(SettingsDialogTest, largestStoresFifteen) {
    auto dialog = open();
    // Largest is found by caption and must store 15.
    dialog->fontSizeBox->setCurrentIndex(dialog->fontSizeBox->findText(u"Largest"_s));
    prompter.answers = {true};
    dialog->onOkClicked();
    EXPECT_EQ(settings.user.value(u"FontSize"_s), u"15"_s);
}

TEST_F(SettingsDialogTest, aRightToLeftLanguageReadsTheControlsFromTheRight) {
    // The dialog takes the direction while it is built; resetting it right after keeps the other
    // tests left to right.
    QApplication::setLayoutDirection(Qt::RightToLeft);
    auto dialog = open();
    QApplication::setLayoutDirection(Qt::LeftToRight);
    EXPECT_GT(dialog->fontNameLabel->x(), dialog->fontNameBox->x());
    EXPECT_GT(dialog->startUpLabel->x(), dialog->startUpBox->x());
    EXPECT_LT(dialog->cancelButton->x(), dialog->okButton->x());
    // The slider keeps its ends: left is fast right to left, whatever the language.
    EXPECT_EQ(dialog->speedSlider->layoutDirection(), Qt::LeftToRight);
    const auto* left = dialog->findChild<QLabel*>(u"speedMarkL"_s);
    const auto* right = dialog->findChild<QLabel*>(u"speedMarkR"_s);
    // The speedMarkL label stays left of speedMarkR and no further left than the slider's own left
    // edge.
    EXPECT_LT(left->x(), right->x());
    EXPECT_GE(left->x(), dialog->speedSlider->x());
    // Every direct child that is not a window of its own must fit inside the dialog, so the
    // mirrored layout leaves nothing outside.
    for (QWidget* child : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow()) {
            EXPECT_TRUE(dialog->rect().contains(child->geometry())) << child->objectName().toStdString();
        }
    }
}

} // namespace
