/*
 * Lays out the reading-settings controls at fixed places and moves ReadingSettings values in and
 * out of them. setCaptions fills the texts from the labels, and setValues puts values into the
 * boxes and edits. values reads them back. The panel keeps no copy of its own.
 */
#include "ReadingSettingsPanel.h"

#include "lang/ExtraLabels.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace zavnews {

ReadingSettingsPanel::ReadingSettingsPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(u"readingSettings"_s);
    reducedMotionBox = new QCheckBox(this);
    reducedMotionBox->setObjectName(u"reducedMotionBox"_s);
    // The controls stack top to bottom, each 320 pixels wide. The last edit ends at y 220, inside
    // kHeight of 230.
    reducedMotionBox->setGeometry(0, 0, 320, 22);
    notifyAlertsBox = new QCheckBox(this);
    notifyAlertsBox->setObjectName(u"notifyAlertsBox"_s);
    notifyAlertsBox->setGeometry(0, 24, 320, 22);
    alertWordsLabel = new QLabel(this);
    alertWordsLabel->setGeometry(0, 50, 320, 18);
    alertWordsEdit = new QPlainTextEdit(this);
    alertWordsEdit->setObjectName(u"alertWordsEdit"_s);
    alertWordsEdit->setGeometry(0, 70, 320, 62);
    muteWordsLabel = new QLabel(this);
    muteWordsLabel->setGeometry(0, 138, 320, 18);
    muteWordsEdit = new QPlainTextEdit(this);
    muteWordsEdit->setObjectName(u"muteWordsEdit"_s);
    muteWordsEdit->setGeometry(0, 158, 320, 62);
    // Captions come from language files and are always shown as typed, never as rich text.
    for (QLabel* label : {alertWordsLabel, muteWordsLabel})
        label->setTextFormat(Qt::PlainText);
    // Tab moves on to the next field; a list takes its entries one a line with Enter.
    for (QPlainTextEdit* edit : {alertWordsEdit, muteWordsEdit})
        edit->setTabChangesFocus(true);
    // A buddy makes each caption the accessible label of its list and lets the caption's mnemonic
    // move focus there.
    alertWordsLabel->setBuddy(alertWordsEdit);
    muteWordsLabel->setBuddy(muteWordsEdit);
}

void ReadingSettingsPanel::setCaptions(const Labels& labels) {
    const auto t = [&labels](const QString& key) { return ExtraLabels::text(labels, key); };
    reducedMotionBox->setText(t(u"reduced-motion"_s));
    notifyAlertsBox->setText(t(u"notify-alerts"_s));
    alertWordsLabel->setText(t(u"alert-words"_s));
    muteWordsLabel->setText(t(u"mute-words"_s));
    alertWordsEdit->setAccessibleName(t(u"alert-words"_s));
    muteWordsEdit->setAccessibleName(t(u"mute-words"_s));
}

void ReadingSettingsPanel::setValues(const ReadingSettings& values) {
    reducedMotionBox->setChecked(values.reducedMotion);
    notifyAlertsBox->setChecked(values.notifyAlerts);
    alertWordsEdit->setPlainText(values.alertWords);
    muteWordsEdit->setPlainText(values.muteWords);
}

ReadingSettings ReadingSettingsPanel::values() const {
    // Braced in ReadingSettings' field order: reducedMotion, notifyAlerts, alertWords, muteWords.
    // The lists come back exactly as typed, without the length cut.
    return {reducedMotionBox->isChecked(), notifyAlertsBox->isChecked(), alertWordsEdit->toPlainText(),
            muteWordsEdit->toPlainText()};
}

} // namespace zavnews
