#pragma once

#include "platform/QuestionDialog.h"

#include <QPixmap>

class QComboBox;
class QLabel;
class QPushButton;

namespace zavnews {

class SettingsStore;

// The dialog's three texts, in the interface language, and the product's icon beside them.
struct DefaultNewsCaptions {
    QString title;  // label `default-news-title`
    QString prompt; // label `select-default-news`
    QString ok;     // label `cmd-ok`
    QPixmap icon = {};
};

// Asked once, when the service first publishes its start categories: which news to show at start,
// "Last Seen" or one fixed category. Only OK closes it.
class DefaultNewsDialog : public QuestionDialog {
    Q_OBJECT
public:
    DefaultNewsDialog(SettingsStore& settings, DefaultNewsCaptions captions, QWidget* parent = nullptr);

    // "Last Seen" and the pieces of `Categories`, "Last Seen" selected.
    void prepareToShow() override;
    // Stores the choice and closes.
    void onOkClicked();

    QLabel* titleLabel = nullptr;
    QLabel* promptLabel = nullptr;
    QLabel* dropButton = nullptr;
    QComboBox* defaultNewsBox = nullptr;
    QPushButton* okButton = nullptr;

private:
    SettingsStore& m_settings;
    bool m_filled = false;
};

} // namespace zavnews
