/*
 * Shows a calendar limited to the range ArchiveRules supplies and reports the picked day. The
 * constructor creates the widgets as children of the dialog, bounds and preselects the calendar,
 * greys the days just outside the bounds and stacks everything in a vertical layout. OK, Enter or
 * a double click on a day all end in cmdOkClick, which accepts and then emits dayChosen. The
 * dialog deletes itself when closed, so after closing the signal is the way to learn the chosen
 * day.
 */
#include "frmArchive.h"

#include "platform/Log.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zavnews {

frmArchive::frmArchive(const Texts& texts, const ArchiveRules::CalendarRange& range, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint),
      lblArchiveTitle(new QLabel(texts.title, this)),
      lblSelectDate(new QLabel(texts.prompt, this)),
      mcArchive(new QCalendarWidget(this)),
      cmdOk(new QPushButton(texts.ok, this)),
      cmdCancel(new QPushButton(texts.cancel, this)) {
    setObjectName(u"frmArchive"_s);
    setWindowTitle(u"QuarraNews archive"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    // The strip is a tool window: closing this one must not end the application.
    setAttribute(Qt::WA_QuitOnClose, false);
    lblArchiveTitle->setObjectName(u"lblArchiveTitle"_s);
    // Both captions come from the language file.
    lblArchiveTitle->setTextFormat(Qt::PlainText);
    lblSelectDate->setTextFormat(Qt::PlainText);
    QFont titleFont = lblArchiveTitle->font();
    titleFont.setBold(true);
    lblArchiveTitle->setFont(titleFont);
    lblSelectDate->setObjectName(u"lblSelectDate"_s);
    mcArchive->setObjectName(u"mcArchive"_s);
    // An invalid minimum means no lower bound is set: the calendar keeps its own minimum, and only
    // the days after the maximum are greyed.
    if (range.minimum.isValid())
        mcArchive->setMinimumDate(range.minimum);
    mcArchive->setMaximumDate(range.maximum);
    // Days that cannot be chosen look it: the six weeks a month page can show on either side.
    QTextCharFormat unavailable;
    unavailable.setForeground(Qt::gray);
    // 42 days cover the six weeks a month page can show. With a maximum on the 10th, the 11th and
    // the following 41 days turn grey, while the date bounds still keep them from being chosen.
    for (int d = 1; d <= 42; ++d) {
        mcArchive->setDateTextFormat(range.maximum.addDays(d), unavailable);
        if (range.minimum.isValid())
            mcArchive->setDateTextFormat(range.minimum.addDays(-d), unavailable);
    }
    // Selected after the bounds are set, so the bounds already apply to the initial day.
    mcArchive->setSelectedDate(range.initial);
    mcArchive->setGridVisible(true);
    cmdOk->setObjectName(u"cmdOk"_s);
    cmdCancel->setObjectName(u"cmdCancel"_s);
    cmdOk->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblArchiveTitle);
    layout->addWidget(lblSelectDate);
    layout->addWidget(mcArchive);
    layout->addLayout(buttons);
    connect(cmdOk, &QPushButton::clicked, this, &frmArchive::cmdOkClick);
    connect(cmdCancel, &QPushButton::clicked, this, &frmArchive::cmdCancelClick);
    // activated fires on Enter or a double click on a date, so choosing a day that way works like
    // OK.
    connect(mcArchive, &QCalendarWidget::activated, this, &frmArchive::cmdOkClick);
    // Sizes the dialog to what the layout asks for, since no fixed size is set.
    adjustSize();
}

QDate frmArchive::selectedDay() const { return mcArchive->selectedDate(); }

void frmArchive::cmdOkClick() {
    // The day is read before accept() so the logged and the emitted value come from the same
    // selection.
    const QDate day = selectedDay();
    qCInfo(lcFeeds) << "archive day chosen:" << ArchiveRules::dayText(day);
    accept();
    Q_EMIT dayChosen(day);
}

void frmArchive::cmdCancelClick() { reject(); }

void frmArchive::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    qCInfo(lcFeeds) << "archive dialog shown";
}

void frmArchive::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    qCInfo(lcFeeds) << "archive dialog closed";
}

} // namespace zavnews
