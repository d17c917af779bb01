#pragma once

#include "desktop/SettingsTarget.h"

#include <QDialog>
#include <QPoint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace zavnews {

class Labels;
class Prompter;
class SettingsStore;

// The settings dialog: headline font, speed and direction, start at log-in, the news shown at start
// and the proxy. Font and speed changes show at once on the running strip; OK stores everything
// after a confirmation, Cancel (also Escape and the window manager's close) undoes the preview.
class TfrmSettings : public QDialog {
    Q_OBJECT
public:
    // The four font names offered first; on Linux fontconfig resolves them to installed faces.
    static const QStringList& fontNames();
    static const QList<int>& fontSizes();

    TfrmSettings(const Labels& labels, SettingsStore& settings, Prompter& prompter, SettingsTarget& target,
                 QWidget* parent = nullptr);
    ~TfrmSettings() override;

    // Captions, lists and the stored values; once, when first shown.
    void FormShow();

    void SpeedBarChange();
    void cmbFontNameChange();
    void cmbFontSizeChange();
    void cmbFontColorChange();
    void chkUseProxyClick();
    void cmdOkClick();
    void cmdCancelClick();

    // "Ok" or "Cancel" once closed, empty while open.
    QString closeChoice() const { return m_closeChoice; }

    QLabel* lblSettingsTitle = nullptr;
    QGroupBox* grpFont = nullptr;
    QLabel* lblName = nullptr;
    QComboBox* cmbFontName = nullptr;
    QLabel* lblSize = nullptr;
    QComboBox* cmbFontSize = nullptr;
    QLabel* lblColor = nullptr;
    QComboBox* cmbFontColor = nullptr;
    QLabel* lblScrollSpeed = nullptr;
    QSlider* SpeedBar = nullptr;
    QLabel* lblAtStartUp = nullptr;
    QComboBox* cmbStartUp = nullptr;
    QLabel* lblDefaultNewsLanguage = nullptr;
    QComboBox* cmbDefaultNews = nullptr;
    QCheckBox* chkUseProxy = nullptr;
    QLabel* lblProxyServerName = nullptr;
    QLineEdit* txtProxyServerName = nullptr;
    QLabel* lblProxyPort = nullptr;
    QLineEdit* txtProxyPort = nullptr;
    QLabel* lblProxyUsername = nullptr;
    QLineEdit* txtProxyUsername = nullptr;
    QLabel* lblProxyPassword = nullptr;
    QLineEdit* txtProxyPassword = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void createControls();
    void setCaptions();
    void fillLists();
    void loadValues();
    void placeMarks();
    void mirrorControls();
    TickerFont chosenFont() const;
    void store();
    void undoPreview();
    void finish(const QString& choice);

    const Labels& m_labels;
    SettingsStore& m_settings;
    Prompter& m_prompter;
    SettingsTarget& m_target;
    bool m_shown = false;
    bool m_loading = false;
    QString m_closeChoice;

    // As loaded when the dialog opened.
    QString m_fontSize;
    QString m_fontColor;
    QString m_fontName;
    QString m_speed;
    QString m_direction;
    QString m_startup;
    QString m_speedAtOpen;
    QString m_defaultLanguage;
    TickerFont m_fontAtOpen;
    TickerScroll m_scrollAtOpen;
    QPoint m_dragOffset;
    QList<QLabel*> m_marks; // "L", "P", "R" under the slider
};

} // namespace zavnews
