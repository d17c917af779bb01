// The archive dialog's calendar and its answer.
#include "windows/ArchiveDialog.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zavnews {
namespace {

const ArchiveDialog::Texts kTexts{u"QuarraNews Archives"_s, u"Select date"_s, u"Ok"_s, u"Cancel"_s};

TEST(ArchiveDialog, OffersUpToYesterdayAndAnswersTheChosenDay) {
    // Today is 15 March 2010 and the first archive day is day-month-year text, so the calendar
    // runs from 1 June 2009 to 14 March 2010 and starts on yesterday.
    auto* dialog = new ArchiveDialog(kTexts, ArchiveRules::calendarRange(QDate(2010, 3, 15), u"01-06-2009"_s));
    QPointer<ArchiveDialog> alive(dialog);
    EXPECT_EQ(dialog->calendar->maximumDate(), QDate(2010, 3, 14));
    EXPECT_EQ(dialog->calendar->minimumDate(), QDate(2009, 6, 1));
    EXPECT_EQ(dialog->selectedDay(), QDate(2010, 3, 14));
    dialog->calendar->setSelectedDate(QDate(2010, 3, 15)); // today is refused by the calendar
    EXPECT_EQ(dialog->selectedDay(), QDate(2010, 3, 14));
    EXPECT_EQ(dialog->windowTitle(), u"QuarraNews archive"_s);
    EXPECT_FALSE(dialog->testAttribute(Qt::WA_QuitOnClose)) << "closing it must not end the ticker";
    dialog->show();
    QSignalSpy chosen(dialog, &ArchiveDialog::dayChosen);
    // OK emits dayChosen exactly once, with the selected day as its only argument.
    dialog->okButton->click();
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.constFirst().constFirst().toDate(), QDate(2010, 3, 14));
    // Flushing deferred deletions frees the dialog, which the QPointer shows by turning null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull()) << "freed when it closes";
}

TEST(ArchiveDialog, CancelChoosesNothing) {
    // An empty first-day text is accepted for the range; Cancel closes the dialog without emitting
    // dayChosen.
    auto* dialog = new ArchiveDialog(kTexts, ArchiveRules::calendarRange(QDate(2010, 3, 15), QString()));
    dialog->show();
    QSignalSpy chosen(dialog, &ArchiveDialog::dayChosen);
    dialog->cancelButton->click();
    EXPECT_EQ(chosen.count(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
} // namespace zavnews
