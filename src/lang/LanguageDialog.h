#pragma once

#include "lang/LanguageList.h"

#include "platform/QuestionDialog.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace zavnews {

class OneCrypt;

// The first-run question for the interface language. Its texts are fixed: no language is loaded
// yet. Only its OK button closes it; Escape and the window manager's close are refused.
class LanguageDialog : public QuestionDialog {
    Q_OBJECT
public:
    LanguageDialog(const OneCrypt& crypt, QString languagesDir, QWidget* parent = nullptr);

    // Reads the language list into the drop-down list, the first entry selected.
    void prepareToShow() override;
    // Takes the choice (when the list could be read) and closes.
    void onOkClicked();

    // The chosen language file; empty when the list offered nothing.
    QString chosenLanguage() const { return m_chosen; }
    // "", "NotFound" or "Corrupted".
    QString listStatus() const { return m_list.statusWord(); }

    QLabel* titleLabel = nullptr;
    QLabel* dropButton = nullptr;
    QLabel* promptLabel = nullptr;
    QComboBox* languageBox = nullptr;
    QPushButton* okButton = nullptr;

private:
    const OneCrypt& m_crypt;
    QString m_languagesDir;
    LanguageList m_list;
    QString m_chosen;
    bool m_filled = false;
};

} // namespace zavnews
