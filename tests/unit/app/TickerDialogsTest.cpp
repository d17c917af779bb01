// The ticker window with its language, settings and default-news dialogs wired in.
#include "FakePlatform.h"
#include "app/chains/CategoryChain.h"
#include "app/chains/ConfigApplier.h"
#include "app/chains/Pipeline.h"
#include "app/root/TickerWindow.h"
#include "app/strip/StripControls.h"
#include "app/strip/StripInteraction.h"
#include "feeds/XmlDocument.h"
#include "lang/ProductIcon.h"
#include "net/EncipheredFile.h"
#include "windows/EnergyService.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

// Gives an empty array when the file cannot be opened, so a missing source shows up as a failed
// store or as a parse that is not loaded, rather than as an error here.
QByteArray readSource(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each test gets a fresh temporary languages directory and a fake platform. The list, English and
// Arabic files are stored there enciphered with the fixture's OneCrypt, so the window reads them
// as it would read installed ones.
class TickerDialogs : public testing::Test {
protected:
    // Files are stored under their bare names, without the .xml of the sources. The ASSERT ends
    // SetUp at the first file that fails to store, so no test runs on a half-filled directory.
    void SetUp() override {
        const QString sources = QStringLiteral(ZAVNEWS_DATA_SOURCES) + u"/languages/"_s;
        for (const QString& name : {u"list"_s, u"english"_s, u"arabic"_s})
            ASSERT_TRUE(EncipheredFile::store(crypt, readSource(sources + name + u".xml"_s), languagesDir() + name));
    }
    // The layout direction belongs to the whole QApplication, and a window that loads Arabic turns
    // it right-to-left; resetting it keeps the next test from starting mirrored.
    void TearDown() override { QApplication::setLayoutDirection(Qt::LeftToRight); }

    QString languagesDir() const { return languages.path() + u"/"_s; }
    // Builds the window as the splash hands it over: the language directory, the language it found
    // and a status. The fixed 1000 by 30 size is what the mirroring test's midpoint of 500 depends
    // on.
    std::unique_ptr<TickerWindow> ticker(const QString& current, const QString& status = {}) {
        auto window = std::make_unique<TickerWindow>(fake.platform(), SiteDefaults::builtIn(),
                                                     LanguageChoice{languagesDir(), current, status, {}});
        window->resize(1000, 30);
        return window;
    }
    // Separators become "-", so a whole menu compares as one list of texts.
    static QStringList captions(const QMenu& menu) {
        QStringList list;
        for (const QAction* action : menu.actions())
            list << (action->isSeparator() ? u"-"_s : action->text());
        return list;
    }

    QTemporaryDir languages;
    OneCrypt crypt;
    test::FakePlatform fake;
};

// A non-empty status such as "Corrupted" makes the window keep the English labels and
// left-to-right even though Arabic was named, and so does an empty language. None of these three
// windows informs the prompter of anything.
TEST_F(TickerDialogs, theConstructorLoadsTheLabelsAsTheSplashFoundTheLanguage) {
    EXPECT_EQ(ticker(u"arabic"_s)->strip().closeButton->toolTip(), u"إغلاق"_s);
    EXPECT_EQ(QApplication::layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(ticker(u"arabic"_s, u"Corrupted"_s)->strip().closeButton->toolTip(), u"Close"_s);
    EXPECT_EQ(QApplication::layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(ticker(QString())->strip().closeButton->toolTip(), u"Close"_s);
    EXPECT_TRUE(fake.prompter.informed.isEmpty());
}

// Fixed entries only, a status and archive mode are set before the switch so that the rebuilt
// hints, status hint and menu tail all have something to show. Index 1 is the second menu entry,
// the Arabic one.
TEST_F(TickerDialogs, aSwitchRebuildsTheHintsTheStatusHintAndTheStripMenuTailInArchiveMode) {
    auto window = ticker(u"english"_s);
    window->categories().showFixedEntriesOnly();
    window->setStatus(u"No Internet Displaying Cache"_s);
    EXPECT_EQ(window->strip().dropButton->toolTip(), u"No INTERNET Connectivity\nDisplaying cache"_s);
    window->state().archiveMode = u"Yes"_s;
    QMenu languageMenu;
    window->language().buildLanguageMenu(&languageMenu);
    ASSERT_EQ(captions(languageMenu), (QStringList{u"English"_s, u"العربية"_s}));
    QSignalSpy changed(window.get(), &TickerWindow::languageChanged);

    window->language().switchLanguage(1);

    EXPECT_EQ(fake.settings.user.value(u"SelectedLanguage"_s), u"arabic"_s);
    EXPECT_EQ(window->strip().closeButton->toolTip(), u"إغلاق"_s);
    EXPECT_EQ(window->interaction().energy().energyButton->toolTip(), u"وزارة الطاقة"_s);
    EXPECT_EQ(window->strip().dropButton->toolTip(), u"لا يوجد اتصال بالإنترنت\nعرض الأخبار المحفوظة"_s);
    EXPECT_EQ(
        captions(*window->categories().appBarMenu()),
        (QStringList{u"-"_s, u"العودة إلى البث المباشر"_s, u"الأرشيف"_s, u"المزيد << الميزات"_s, u"-"_s, u"إغلاق"_s}));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(QApplication::layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(window->strip().invalidAddressLabel->layoutDirection(), Qt::RightToLeft);
    // The row keeps the direction of its category.
    EXPECT_EQ(window->strip().tickerViewport->layoutDirection(), Qt::LeftToRight);
}

// State and stored settings both start at font size 12, so the preview of index 3 (15) is seen in
// the state at once, and Cancel has 12 to come back to. While the dialog is open, the ticker
// window is disabled.
TEST_F(TickerDialogs, theSettingsDialogPreviewsOnTheStripAndDisablesItWhileOpen) {
    auto window = ticker(u"english"_s);
    window->state().user.fontSize = u"12"_s;
    window->state().user.fontName = u"DejaVu Sans"_s;
    fake.settings.user.insert(u"FontSize"_s, u"12"_s);
    QSignalSpy opened(window.get(), &TickerWindow::settingsWindowChanged);
    window->dialogs().openSettings();
    SettingsDialog* dialog = window->dialogs().settingsWindow();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(window->isEnabled());
    EXPECT_EQ(opened.count(), 1);
    // The keys go to the dialog, wherever it was asked for.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), dialog);
    // Taking activation back to the ticker checks that a second open moves the keys to the dialog
    // again. Events are processed before each check because activation settles only through the
    // event loop.
    window->activateWindow();
    QCoreApplication::processEvents();
    window->dialogs().openSettings(); // a second click raises the same dialog
    EXPECT_EQ(window->dialogs().settingsWindow(), dialog);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), dialog);

    dialog->fontSizeBox->setCurrentIndex(3);
    EXPECT_EQ(window->state().user.fontSize, u"15"_s);
    dialog->onCancelClicked();
    EXPECT_EQ(window->state().user.fontSize, u"12"_s);
    EXPECT_TRUE(window->isEnabled());
    // A second settingsWindowChanged, carrying false, reports the close.
    EXPECT_EQ(opened.count(), 2);
    EXPECT_EQ(opened.last().value(0).toBool(), false);
    // The settings pointer is empty only once deferred deletions have run, so they are flushed
    // here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window->dialogs().settingsWindow());
}

// The fake dialog runner answers the default-news question by recording the offered list and
// choosing index 2, Sport. The answer lands in DefaultLanguage, and LastViewedCategoryNo is stored
// as 1.
TEST_F(TickerDialogs, theFirstStartCategoriesAskTheDefaultNewsQuestionAndTheConfigurationReadsOn) {
    auto window = ticker(u"english"_s);
    window->pipeline().configXml =
        XmlDocument::parse(readSource(QStringLiteral(ZAVNEWS_FIXTURES_DIR) + u"/service/config-full.xml"_s));
    ASSERT_TRUE(window->pipeline().configXml.isLoaded());
    QStringList offered;
    fake.dialogs.answer = [&](QDialog& dialog) {
        auto* list = dialog.findChild<QComboBox*>(u"defaultNewsBox"_s);
        for (int i = 0; i < list->count(); ++i)
            offered << list->itemText(i);
        list->setCurrentIndex(2);
        dialog.findChild<QPushButton*>(u"okButton"_s)->click();
    };
    window->configApplier().applyConfig();
    EXPECT_EQ(fake.dialogs.asked, QStringList{u"defaultNewsDialog"_s});
    EXPECT_EQ(offered, (QStringList{u"Last Seen"_s, u"World"_s, u"Sport"_s, u"اقتصاد"_s}));
    EXPECT_EQ(fake.settings.user.value(u"DefaultLanguage"_s), u"Sport"_s);
    EXPECT_EQ(fake.settings.user.value(u"LastViewedCategoryNo"_s), u"1"_s);
    EXPECT_FALSE(window->configApplier().named().refresh.isEmpty());

    // Asked once: the next configuration finds the version stored.
    window->configApplier().applyConfig();
    EXPECT_EQ(fake.dialogs.asked.size(), 1);
}

// The default-news question carries the product's icon, like the language question before it.
TEST_F(TickerDialogs, theDefaultNewsQuestionShowsTheProductIcon) {
    // The icon label is looked up by the object name dropButton; if it is absent, the image stays
    // null and the first check fails. The shown pixmap must equal the product icon at size 28.
    auto window = ticker(u"english"_s);
    QImage shown;
    fake.dialogs.answer = [&](QDialog& dialog) {
        if (const auto* icon = dialog.findChild<QLabel*>(u"dropButton"_s))
            shown = icon->pixmap().toImage();
        dialog.findChild<QPushButton*>(u"okButton"_s)->click();
    };
    window->dialogs().showDefaultNewsDialog();
    EXPECT_FALSE(shown.isNull());
    EXPECT_EQ(shown, productIcon(28).toImage());
}

// In Arabic the whole strip reads from the right: the menu button at the right end, the tools at
// the left with Close at the outer edge; the arrows keep the directions they point to.
TEST_F(TickerDialogs, theWholeStripMirrorsInARightToLeftLanguage) {
    // Both languages run in one test, each in a fresh window, so each half is checked against the
    // other. With the window 1000 wide, a centre right of 500 means the right half.
    for (const bool arabic : {false, true}) {
        auto window = ticker(arabic ? u"arabic"_s : u"english"_s);
        window->layoutStrip();
        const StripControls& strip = window->strip();
        // Maps a widget's origin into window coordinates, so widgets in different panels can be
        // compared.
        const auto at = [&window](const QWidget* w) { return QRect(w->mapTo(window.get(), QPoint(0, 0)), w->size()); };
        const QRect drop = at(strip.dropPanel);
        const QRect tools = at(strip.toolPanel);
        const QRect close = at(strip.closeButton);
        const QRect view = at(strip.tickerViewport);
        const std::string language = arabic ? "arabic" : "english";
        EXPECT_EQ(drop.center().x() > 500, arabic) << language;
        EXPECT_EQ(tools.center().x() < 500, arabic) << language;
        // Close is the tool nearest the window's edge.
        for (const QWidget* tool : {static_cast<QWidget*>(strip.helpButton), static_cast<QWidget*>(strip.refreshButton),
                                    static_cast<QWidget*>(strip.timeLabel), static_cast<QWidget*>(strip.pauseButton)})
            EXPECT_EQ(at(tool).x() > close.x(), arabic) << language << " " << tool->objectName().toStdString();
        EXPECT_EQ(strip.scrollButtons->layoutDirection(), Qt::LeftToRight) << language;
        // The row lies between the category caption and the tools, overlapping neither.
        EXPECT_FALSE(view.intersects(tools)) << language;
        EXPECT_FALSE(view.intersects(at(strip.menuPanel))) << language;
        EXPECT_FALSE(view.intersects(drop)) << language;
        // More than 300 of the 1000 pixels go to the row in both languages.
        EXPECT_GT(view.width(), 300) << language;
    }
}

} // namespace
