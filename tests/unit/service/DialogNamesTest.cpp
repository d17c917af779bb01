// The archive, about and update windows as a screen reader reads them, in English and in Arabic.
#include "windows/DialogNames.h"
#include "FakePrompter.h"
#include "FakeSettingsStore.h"
#include "FakeShell.h"
#include "feeds/XmlDocument.h"
#include "lang/Labels.h"
#include "windows/AboutWindow.h"
#include "windows/ArchiveDialog.h"
#include "windows/UpdateDialog.h"

#include <QAccessible>
#include <QCalendarWidget>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace zavnews {
namespace {

// A single Arabic-script character is enough; digits, Latin text and addresses alone count as not
// Arabic.
bool hasArabic(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.script() == QChar::Script_Arabic; });
}

// One control to check, with what a screen reader must hear from it.
struct Control {
    QWidget* widget;
    QAccessible::Role role;
    QString name;        // what the reader says; empty: any name of the interface language
    bool described;      // a line on what it does, in the interface language
    bool nameInLanguage; // the name is words of the interface language (not a number or address)
};

// Runs each test twice: the parameter false loads the English defaults, and true loads the Arabic
// labels.
class ReadAloud : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (arabic()) {
            // The Arabic labels come from the language sources directory given at build time. The
            // test stops if the document cannot be opened.
            QFile file(QStringLiteral(ZAVNEWS_LANGUAGE_SOURCES) + u"/arabic.xml"_s);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            labels.loadFromDocument(XmlDocument::parse(file.readAll()), settings);
        } else {
            labels.loadDefaults(settings, u"http://zavnews.example/"_s);
        }
    }
    bool arabic() const { return GetParam(); }
    // Picks the expected wording for a text that is not in the labels, according to the test's
    // language.
    QString extra(const char* english, const char* arabicText) const {
        return arabic() ? QString::fromUtf8(arabicText) : QString::fromUtf8(english);
    }
    // Each control: its role, its name, its description, all in the language of the labels.
    void expectRead(QWidget& window, const QList<Control>& controls) {
        // An Arabic interface must lay the window out right to left.
        EXPECT_EQ(window.layoutDirection(), arabic() ? Qt::RightToLeft : Qt::LeftToRight);
        for (const Control& c : controls) {
            ASSERT_NE(c.widget, nullptr);
            SCOPED_TRACE(c.widget->objectName().toStdString());
            QAccessibleInterface* read = QAccessible::queryAccessibleInterface(c.widget);
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(read->role(), c.role);
            const QString name = read->text(QAccessible::Name);
            // An empty expected name accepts any wording, but the check below still rejects a
            // blank name.
            if (!c.name.isEmpty()) {
                EXPECT_EQ(name, c.name);
            }
            EXPECT_FALSE(name.trimmed().isEmpty());
            // This is skipped for names such as an address, which belong to no language.
            if (c.nameInLanguage) {
                EXPECT_EQ(hasArabic(name), arabic()) << name.toStdString();
            }
            const QString description = read->text(QAccessible::Description);
            // A required description must also be in the interface language; a description that is
            // not required is not checked at all.
            if (c.described) {
                EXPECT_FALSE(description.trimmed().isEmpty());
                EXPECT_EQ(hasArabic(description), arabic()) << description.toStdString();
            }
        }
    }

    test::FakeSettingsStore settings;
    test::FakeShell shell;
    test::FakePrompter prompter;
    Labels labels;
};

TEST_P(ReadAloud, theArchiveDialogReadsItsCalendarItsArrowsAndWhatItsButtonsDo) {
    // The range is built from a current day and the stored minimum date text, and the calendar
    // offers the days between them.
    ArchiveDialog dialog({labels.text(u"archive-title"_s), labels.text(u"select-date"_s), labels.text(u"cmd-ok"_s),
                          labels.text(u"cmd-cancel"_s)},
                         ArchiveRules::calendarRange(QDate(2026, 12, 13), u"01-06-2026"_s));
    DialogNames::apply(dialog, labels);
    QCalendarWidget* calendar = dialog.calendar;
    // Finds the calendar's inner widgets by the object names Qt gives them.
    const auto part = [calendar](const char* name) { return calendar->findChild<QWidget*>(QString::fromLatin1(name)); };
    expectRead(dialog, {
                           {&dialog, QAccessible::Dialog, labels.text(u"archive-title"_s), true, true},
                           {part("qt_calendar_prevmonth"), QAccessible::PushButton,
                            extra("Previous month", "الشهر السابق"), false, true},
                           {part("qt_calendar_nextmonth"), QAccessible::PushButton, extra("Next month", "الشهر التالي"),
                            false, true},
                           {part("qt_calendar_calendarview"), QAccessible::Table,
                            extra("Days of the archive", "أيام الأرشيف"), true, true},
                           {dialog.okButton, QAccessible::PushButton, labels.text(u"cmd-ok"_s), true, true},
                           {dialog.cancelButton, QAccessible::PushButton, labels.text(u"cmd-cancel"_s), true, true},
                       });
    // The days a reader hears are the ones that can be chosen.
    const QString days =
        QAccessible::queryAccessibleInterface(part("qt_calendar_calendarview"))->text(QAccessible::Description);
    // The description names the months at both ends of the range, in the interface language.
    EXPECT_TRUE(days.contains(arabic() ? u"يونيو"_s : u"June"_s)) << days.toStdString();
    EXPECT_TRUE(days.contains(arabic() ? u"ديسمبر"_s : u"December"_s)) << days.toStdString();
}

TEST_P(ReadAloud, theAboutWindowReadsItsPictureItsVersionAndItsClose) {
    AboutWindow about({QStringLiteral(ZAVNEWS_SAMPLE_ABOUT), u"https://zavnews.example/"_s, labels.text(u"close"_s)},
                      shell);
    // The sample picture must load; otherwise there is no picture label to read.
    ASSERT_TRUE(about.showsPicture());
    DialogNames::apply(about, labels);
    // The web site link is read by its address and is the only name here not checked for language.
    // The version line mixes a caption in the interface language with version text.
    expectRead(about, {
                          {&about, QAccessible::Window, extra("About QuarraNews", "حول QuarraNews"), false, true},
                          {about.pictureLabel, QAccessible::Graphic,
                           extra("Picture of the news service", "صورة خدمة الأخبار"), false, true},
                          {about.webSiteLink, QAccessible::StaticText, u"https://zavnews.example/"_s, true, false},
                          {about.versionLabel, QAccessible::StaticText,
                           extra("Version: 1.0 Final", "الإصدار: 1.0 Final"), false, true},
                          {about.closeLink, QAccessible::PushButton, labels.text(u"close"_s), true, true},
                      });
}

TEST_P(ReadAloud, theUpdateDialogReadsEachValueWithItsCaptionAndWhatItsButtonsDo) {
    QTemporaryDir dir;
    const UpdatesSection updates{u"quarranews-final-1.1"_s,
                                 u"major"_s,
                                 u"https://zavnews.example/notes"_s,
                                 u"https://zavnews.example/zavnews.deb"_s,
                                 u"01-02-2026"_s,
                                 {}};
    // The context hands the dialog the fake store, shell, prompter and labels, plus an install
    // directory inside the temporary one.
    UpdateDialog dialog(updates, true,
                        UpdateDialogContext{settings, shell, prompter, labels, dir.filePath(u"install/"_s), {}});
    // The release date is read as its caption, a colon and the date text.
    const QString release = labels.text(u"release-date"_s) + u": 01-02-2026"_s;
    // Value labels with no fixed name accept any wording, as long as it is in the interface
    // language.
    expectRead(
        dialog,
        {
            {&dialog, QAccessible::Dialog, labels.text(u"update-title"_s), true, true},
            {dialog.currentVersionValue, QAccessible::StaticText, {}, false, true},
            {dialog.newReleaseDateValue, QAccessible::StaticText, release, false, true},
            {dialog.noteValue, QAccessible::StaticText, {}, false, true},
            {dialog.detailsButton, QAccessible::PushButton, labels.text(u"update-details"_s), true, true},
            {dialog.downloadLink, QAccessible::PushButton, labels.text(u"download-updates"_s), true, true},
            {dialog.notNowLink, QAccessible::PushButton, labels.text(u"not-now"_s), true, true},
            {dialog.progressBar, QAccessible::ProgressBar, extra("Download progress", "تقدّم التنزيل"), false, true},
        });
    // The dialog's own description carries the update note label.
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(&dialog)
                    ->text(QAccessible::Description)
                    .contains(labels.text(u"update-note"_s)));
}

// Names the two instantiations English and Arabic instead of by their parameter values.
INSTANTIATE_TEST_SUITE_P(Languages, ReadAloud, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Arabic" : "English"; });

} // namespace
} // namespace zavnews

namespace zavnews {
namespace {

// The two link-like commands of the update dialog are reached with Tab and pressed with Space,
// as a pointer clicks them.
TEST(UpdateDialogKeys, notNowAndDownloadAreReachedAndPressedFromTheKeyboard) {
    test::FakeSettingsStore settings;
    test::FakeShell shell;
    test::FakePrompter prompter;
    Labels labels;
    labels.loadDefaults(settings, u"http://zavnews.example/"_s);
    QTemporaryDir dir;
    // The package field is not an address that can be fetched, so the download fails straight
    // away.
    const UpdatesSection updates{u"quarranews-final-1.1"_s, u"minor"_s, {}, u"not a package"_s, {}, {}};
    UpdateDialog dialog(updates, false,
                        UpdateDialogContext{settings, shell, prompter, labels, dir.filePath(u"install/"_s), {}});
    dialog.show();
    // Both commands must take focus on Tab.
    for (QPushButton* command : {dialog.downloadLink, dialog.notNowLink})
        EXPECT_TRUE(command->focusPolicy() & Qt::TabFocus) << command->objectName().toStdString();
    // Download with no package to fetch fails at once and says so; the dialog stays.
    dialog.downloadLink->setFocus();
    QTest::keyClick(dialog.downloadLink, Qt::Key_Space);
    // The result is recorded even though the download fails.
    EXPECT_EQ(dialog.result(), u"GotoDownload"_s);
    // The failure is reported exactly once through the prompter.
    EXPECT_EQ(prompter.informed.size(), 1);
    EXPECT_TRUE(dialog.isVisible());
    QTest::keyClick(dialog.notNowLink, Qt::Key_Space);
    EXPECT_EQ(dialog.result(), u"NotNow"_s);
    // Not now closes the dialog.
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
} // namespace zavnews
