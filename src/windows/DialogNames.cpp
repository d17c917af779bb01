/*
 * Gives screen readers names and descriptions for the archive, about and update windows. The words
 * come from each window's own texts and from `ExtraLabels` keys. Each window is also laid out in
 * the direction of the interface language. Every setting goes through `name`, which skips null
 * widgets and empty strings, so a missing part or label leaves the old value in place. The
 * calendar's inner controls are found by Qt's internal object names. For the about window, a
 * factory is installed once per process so that `AboutWindow` reports the Window role.
 */
#include "DialogNames.h"

#include "AboutWindow.h"
#include "ArchiveDialog.h"
#include "UpdateDialog.h"
#include "lang/ExtraLabels.h"
#include "lang/LabelDirection.h"
#include "lang/Labels.h"

#include <QAccessibleWidget>
#include <QCalendarWidget>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace zavnews::DialogNames {

namespace {

// A null widget is ignored. An empty string leaves that property as it was.
void name(QWidget* widget, const QString& accessibleName, const QString& description = {}) {
    if (!widget)
        return;
    if (!accessibleName.isEmpty())
        widget->setAccessibleName(accessibleName);
    if (!description.isEmpty())
        widget->setAccessibleDescription(description);
}

// A value read with its caption ("Release Date: 01-02-2026"): alone, "01-02-2026" says nothing.
QString captioned(const QWidget& window, const char* captionName, const QLabel* value) {
    // The caption label is found by object name among the window's children. If it is absent, the
    // caption is empty.
    const auto* caption = window.findChild<QLabel*>(QString::fromLatin1(captionName));
    const QString words = caption ? caption->text().trimmed() : QString();
    // If the value is missing or blank, only the caption is read.
    if (!value || value->text().trimmed().isEmpty())
        return words;
    if (words.isEmpty())
        return value->text();
    // A colon is added only when the caption lacks one. "Release Date" and "Release Date:" both
    // give "Release Date: 01-02-2026".
    return (words.endsWith(u':') ? words + u' ' : words + u": "_s) + value->text();
}

// A window without a frame of its own is still a window to a reader, not a part of one.
QAccessibleInterface* windowFactory(const QString& className, QObject* object) {
    // Only `AboutWindow`, matched by class name, gets the Window role. Returning null leaves every
    // other class to the default factories.
    if (className == QLatin1String(AboutWindow::staticMetaObject.className()) && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

QString dayText(const QDate& day, const Labels& labels) {
    // Right-to-left labels get long Arabic dates. All other languages get long English dates.
    const QLocale locale(labelDirection(labels) == Qt::RightToLeft ? QLocale::Arabic : QLocale::English);
    return locale.toString(day, QLocale::LongFormat);
}

} // namespace

void apply(ArchiveDialog& dialog, const Labels& labels) {
    const auto extra = [&labels](const QString& key) { return ExtraLabels::text(labels, key); };
    dialog.setLayoutDirection(labelDirection(labels));
    name(&dialog, dialog.titleLabel->text(), dialog.promptLabel->text());
    QCalendarWidget* calendar = dialog.calendar;
    const QString last = dayText(calendar->maximumDate(), labels);
    const QDate first = dialog.range().minimum;
    // With a valid minimum, the text names both ends of the range. Otherwise it names only the
    // last day.
    const QString days = first.isValid() ? extra(u"archive-days-from-to"_s).arg(dayText(first, labels), last)
                                         : extra(u"archive-days-until"_s).arg(last);
    name(calendar, dialog.promptLabel->text(), days);
    // The calendar's own parts: the month arrows carry only pictures, the grid of days no words.
    name(calendar->findChild<QWidget*>(u"qt_calendar_prevmonth"_s), extra(u"previous-month"_s));
    name(calendar->findChild<QWidget*>(u"qt_calendar_nextmonth"_s), extra(u"next-month"_s));
    name(calendar->findChild<QWidget*>(u"qt_calendar_monthbutton"_s), {}, extra(u"calendar-month"_s));
    name(calendar->findChild<QWidget*>(u"qt_calendar_yearbutton"_s), {}, extra(u"calendar-year"_s));
    name(calendar->findChild<QWidget*>(u"qt_calendar_yearedit"_s), extra(u"calendar-year"_s));
    name(calendar->findChild<QWidget*>(u"qt_calendar_calendarview"_s), extra(u"archive-days"_s), days);
    name(dialog.okButton, dialog.okButton->text(), extra(u"archive-ok-does"_s));
    name(dialog.cancelButton, dialog.cancelButton->text(), extra(u"archive-cancel-does"_s));
}

void apply(AboutWindow& window, const Labels& labels) {
    // The static local runs its lambda once, so opening the about window again never installs the
    // factory twice.
    static const bool installed = [] {
        QAccessible::installFactory(windowFactory);
        return true;
    }();
    Q_UNUSED(installed);
    const auto extra = [&labels](const QString& key) { return ExtraLabels::text(labels, key); };
    window.setLayoutDirection(labelDirection(labels));
    name(&window, extra(u"about-title"_s), window.webSiteLink->text());
    name(window.pictureLabel, extra(u"about-picture"_s));
    name(window.webSiteLink, window.webSiteLink->text(), extra(u"web-site"_s));
    // The version is read with its caption, in the form "<about-version>: <version text>".
    name(window.versionLabel, extra(u"about-version"_s) + u": "_s + window.versionLabel->text());
    name(window.closeLink, window.closeLink->text(), extra(u"close-window-does"_s));
}

void apply(UpdateDialog& dialog, const Labels& labels) {
    const auto extra = [&labels](const QString& key) { return ExtraLabels::text(labels, key); };
    dialog.setLayoutDirection(labelDirection(labels));
    const QString title = labels.text(u"update-title"_s);
    const QString note = dialog.noteValue->text().trimmed();
    // The dialog is described by its note. If the note is blank, the new version with its caption
    // is used instead.
    name(&dialog, title, note.isEmpty() ? captioned(dialog, "newVersionLabel", dialog.newVersionValue) : note);
    const struct {
        const char* caption;
        QLabel* value;
    } values[] = {
        {"currentVersionLabel", dialog.currentVersionValue}, {"releaseDateLabel", dialog.releaseDateValue},
        {"newVersionLabel", dialog.newVersionValue},         {"newReleaseDateLabel", dialog.newReleaseDateValue},
        {"updateTypeLabel", dialog.updateTypeValue},         {"noteLabel", dialog.noteValue},
    };
    // Each value label is named as caption plus value, through `captioned`.
    for (const auto& [caption, value] : values)
        name(value, captioned(dialog, caption, value));
    name(dialog.detailsButton, dialog.detailsButton->text(), extra(u"update-details-does"_s));
    name(dialog.downloadLink, dialog.downloadLink->text(), extra(u"update-download-does"_s));
    name(dialog.notNowLink, dialog.notNowLink->text(), extra(u"update-not-now-does"_s));
    name(dialog.progressBar, extra(u"download-progress"_s));
    name(dialog.downloadStatusLabel, {}, labels.text(u"status"_s));
}

} // namespace zavnews::DialogNames
