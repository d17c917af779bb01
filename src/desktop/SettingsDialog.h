#pragma once

#include "desktop/ReadingSettings.h"
#include "desktop/SettingsTarget.h"
#include "feeds/DefaultNewsChoices.h"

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

class FeedsPage;
class FeedsTarget;
class Labels;
class Prompter;
class ReadingSettingsPanel;
class SettingsStore;

// The settings dialog: headline font, speed and direction, start at log-in, the news shown at start
// and the proxy. Font and speed changes show at once on the running strip; OK stores everything
// after a confirmation, Cancel (also Escape and the window manager's close) undoes the preview.
class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    // The four font names offered first; on Linux fontconfig resolves them to installed faces.
    static const QStringList& fontNames();
    static const QList<int>& fontSizes();

    SettingsDialog(const Labels& labels, SettingsStore& settings, Prompter& prompter, SettingsTarget& target,
                   QWidget* parent = nullptr);
    ~SettingsDialog() override;

    // Adds the Feeds page, reached by a second page button beside the general one; before the
    // dialog is first shown. Without it the dialog has the general page only.
    void addFeedsPage(FeedsTarget& feeds);
    // Shows the general page (0) or the Feeds page (1).
    void showPage(int page);
    int currentPage() const { return m_page; }

    // What the default-news list offers besides "Last Seen" (the service's categories by default);
    // before the dialog is first shown.
    void setDefaultNewsOffer(DefaultNewsChoices::Offer offer) { m_defaultNewsOffer = std::move(offer); }
    // Captions, lists and the stored values; once, when first shown.
    void prepareToShow();

    void onSpeedChanged();
    void onFontNameChanged();
    void onFontSizeChanged();
    void onFontColorChanged();
    void onUseProxyClicked();
    void onOkClicked();
    void onCancelClicked();

    // "Ok" or "Cancel" once closed, empty while open.
    QString closeChoice() const { return m_closeChoice; }

    QLabel* titleLabel = nullptr;
    QGroupBox* fontGroup = nullptr;
    QLabel* fontNameLabel = nullptr;
    QComboBox* fontNameBox = nullptr;
    QLabel* fontSizeLabel = nullptr;
    QComboBox* fontSizeBox = nullptr;
    QLabel* fontColorLabel = nullptr;
    QComboBox* fontColorBox = nullptr;
    QLabel* speedLabel = nullptr;
    QSlider* speedSlider = nullptr;
    QLabel* startUpLabel = nullptr;
    QComboBox* startUpBox = nullptr;
    QLabel* defaultNewsLanguageLabel = nullptr;
    QComboBox* defaultNewsBox = nullptr;
    QCheckBox* useProxyBox = nullptr;
    QLabel* proxyServerLabel = nullptr;
    QLineEdit* proxyServerEdit = nullptr;
    QLabel* proxyPortLabel = nullptr;
    QLineEdit* proxyPortEdit = nullptr;
    QLabel* proxyUserLabel = nullptr;
    QLineEdit* proxyUserEdit = nullptr;
    QLabel* proxyPasswordLabel = nullptr;
    QLineEdit* proxyPasswordEdit = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    ReadingSettingsPanel* readingPanel = nullptr;
    QPushButton* generalPageButton = nullptr; // with the Feeds page only
    QPushButton* feedsPageButton = nullptr;
    FeedsPage* feedsPage = nullptr;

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
    DefaultNewsChoices::Offer m_defaultNewsOffer;
    QList<DefaultNewsChoices::Entry> m_defaultNews; // the entries of defaultNewsBox
    TickerFont m_fontAtOpen;
    TickerScroll m_scrollAtOpen;
    ReadingSettings m_readingAtOpen;
    QPoint m_dragOffset;
    QList<QLabel*> m_marks; // "L", "P", "R" under the slider
    QList<QWidget*> m_generalPage;
    int m_page = 0;
};

} // namespace zavnews
