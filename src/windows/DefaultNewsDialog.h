#pragma once

#include "feeds/DefaultNewsChoices.h"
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
// "Last Seen", one fixed category, or the user's own feeds (all, a folder or one feed). Only OK
// closes it.
class DefaultNewsDialog : public QuestionDialog {
    Q_OBJECT
public:
    DefaultNewsDialog(SettingsStore& settings, DefaultNewsCaptions captions, QWidget* parent = nullptr);

    // Beside the categories, the own feeds to offer; before prepareToShow().
    void setOffer(DefaultNewsChoices::Offer offer) { m_offer = std::move(offer); }
    // "Last Seen", the pieces of `Categories` and the own feeds offered, "Last Seen" selected.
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
    DefaultNewsChoices::Offer m_offer;
    QList<DefaultNewsChoices::Entry> m_entries;
    bool m_filled = false;
};

} // namespace zavnews
