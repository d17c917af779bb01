#pragma once

#include "ReadingSettings.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QPlainTextEdit;

namespace zavnews {

class Labels;

// The part of the settings dialog for motion and for news that speaks up: the reduced-motion and
// notification boxes and the alert and mute word lists.
class ReadingSettingsPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 230;

    explicit ReadingSettingsPanel(QWidget* parent = nullptr);

    void setCaptions(const Labels& labels);
    void setValues(const ReadingSettings& values);
    ReadingSettings values() const;

    QCheckBox* reducedMotionBox = nullptr;
    QCheckBox* notifyAlertsBox = nullptr;
    QLabel* alertWordsLabel = nullptr;
    QPlainTextEdit* alertWordsEdit = nullptr;
    QLabel* muteWordsLabel = nullptr;
    QPlainTextEdit* muteWordsEdit = nullptr;
};

} // namespace zavnews
