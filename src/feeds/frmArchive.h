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
class frmArchive : public QDialog {
    Q_OBJECT
public:
    struct Texts {
        QString title;  // archive-title
        QString prompt; // select-date
        QString ok;     // cmd-ok
        QString cancel; // cmd-cancel
    };

    frmArchive(const Texts& texts, const ArchiveRules::CalendarRange& range, QWidget* parent = nullptr);

    QDate selectedDay() const;

    void cmdOkClick();
    void cmdCancelClick();

    QLabel* lblArchiveTitle;
    QLabel* lblSelectDate;
    QCalendarWidget* mcArchive;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

Q_SIGNALS:
    // OK: the day to show.
    void dayChosen(const QDate& day);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};

} // namespace zavnews
