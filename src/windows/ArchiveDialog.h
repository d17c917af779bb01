#pragma once

#include "feeds/ArchiveRules.h"

#include <QDate>
#include <QDialog>
#include <QString>

class QCalendarWidget;
class QLabel;
class QPushButton;

namespace zavnews {

// The archive dialog: a calendar of the days the service keeps, up to yesterday.
class ArchiveDialog : public QDialog {
    Q_OBJECT
public:
    struct Texts {
        QString title;  // archive-title
        QString prompt; // select-date
        QString ok;     // cmd-ok
        QString cancel; // cmd-cancel
    };

    ArchiveDialog(const Texts& texts, const ArchiveRules::CalendarRange& range, QWidget* parent = nullptr);

    QDate selectedDay() const;
    const ArchiveRules::CalendarRange& range() const { return m_range; }

    void onOkClicked();
    void onCancelClicked();

    QLabel* titleLabel;
    QLabel* promptLabel;
    QCalendarWidget* calendar;
    QPushButton* okButton;
    QPushButton* cancelButton;

Q_SIGNALS:
    // OK: the day to show.
    void dayChosen(const QDate& day);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    ArchiveRules::CalendarRange m_range;
};

} // namespace zavnews
