/*
 * Builds a stay-on-top dialog for picking one day from a calendar bounded by an
 * `ArchiveRules::CalendarRange`, with a bold title, a prompt, and OK and Cancel buttons. OK, or
 * activating a day in the calendar, logs the day, accepts the dialog and then emits `dayChosen`.
 * Cancel only rejects. The dialog deletes itself when it closes, so callers should not keep a
 * pointer to it afterwards. Showing and hiding are both logged.
 */
#include "ArchiveDialog.h"

#include "platform/Log.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zavnews {

ArchiveDialog::ArchiveDialog(const Texts& texts, const ArchiveRules::CalendarRange& range, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), titleLabel(new QLabel(texts.title, this)),
      promptLabel(new QLabel(texts.prompt, this)), calendar(new QCalendarWidget(this)),
      okButton(new QPushButton(texts.ok, this)), cancelButton(new QPushButton(texts.cancel, this)), m_range(range) {
    setObjectName(u"ArchiveDialog"_s);
    setWindowTitle(u"QuarraNews archive"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    // The strip is a tool window: closing this one must not end the application.
    setAttribute(Qt::WA_QuitOnClose, false);
    titleLabel->setObjectName(u"titleLabel"_s);
    // Both captions come from the language file.
    titleLabel->setTextFormat(Qt::PlainText);
    promptLabel->setTextFormat(Qt::PlainText);
    QFont titleFont = titleLabel->font();
    titleFont.setBold(true);
    titleLabel->setFont(titleFont);
    promptLabel->setObjectName(u"promptLabel"_s);
    calendar->setObjectName(u"calendar"_s);
    // An invalid minimum means no lower bound, so only the maximum is always applied.
    if (range.minimum.isValid())
        calendar->setMinimumDate(range.minimum);
    calendar->setMaximumDate(range.maximum);
    // Days that cannot be chosen look it: the six weeks a month page can show on either side.
    QTextCharFormat unavailable;
    unavailable.setForeground(Qt::gray);
    // 42 is six weeks of seven days, the most a month page can show. With yesterday as the
    // maximum, every shown day from today up to 42 days ahead is greyed out. The days before a
    // valid minimum are greyed out the same way.
    for (int d = 1; d <= 42; ++d) {
        calendar->setDateTextFormat(range.maximum.addDays(d), unavailable);
        if (range.minimum.isValid())
            calendar->setDateTextFormat(range.minimum.addDays(-d), unavailable);
    }
    // The selection starts on the day the range names as initial, rather than on today.
    calendar->setSelectedDate(range.initial);
    calendar->setGridVisible(true);
    okButton->setObjectName(u"okButton"_s);
    cancelButton->setObjectName(u"cancelButton"_s);
    okButton->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleLabel);
    layout->addWidget(promptLabel);
    layout->addWidget(calendar);
    layout->addLayout(buttons);
    connect(okButton, &QPushButton::clicked, this, &ArchiveDialog::onOkClicked);
    connect(cancelButton, &QPushButton::clicked, this, &ArchiveDialog::onCancelClicked);
    // A double-click or Enter on a day counts as OK, so one gesture both picks the day and closes
    // the dialog.
    connect(calendar, &QCalendarWidget::activated, this, &ArchiveDialog::onOkClicked);
    adjustSize();
}

QDate ArchiveDialog::selectedDay() const { return calendar->selectedDate(); }

void ArchiveDialog::onOkClicked() {
    const QDate day = selectedDay();
    qCInfo(lcFeeds) << "archive day chosen:" << ArchiveRules::dayText(day);
    // The dialog is accepted, and so hidden, before `dayChosen` goes out.
    accept();
    Q_EMIT dayChosen(day);
}

void ArchiveDialog::onCancelClicked() { reject(); }

void ArchiveDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    qCInfo(lcFeeds) << "archive dialog shown";
}

void ArchiveDialog::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    qCInfo(lcFeeds) << "archive dialog closed";
}

} // namespace zavnews
