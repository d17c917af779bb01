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
class TfrmInterfaceLanguage : public QuestionDialog {
    Q_OBJECT
public:
    TfrmInterfaceLanguage(const OneCrypt& crypt, QString languagesDir, QWidget* parent = nullptr);

    // Reads the language list into the drop-down list, the first entry selected.
    void FormShow() override;
    // Takes the choice (when the list could be read) and closes.
    void cmdUserInterfaceClick();

    // The chosen language file; empty when the list offered nothing.
    QString chosenLanguage() const { return m_chosen; }
    // "", "NotFound" or "Corrupted".
    QString listStatus() const { return m_list.statusWord(); }

    QLabel* Label19 = nullptr;
    QLabel* cmdDrop1 = nullptr;
    QLabel* TntLabel1 = nullptr;
    QComboBox* cmbUserInterface = nullptr;
    QPushButton* cmdUserInterface = nullptr;

private:
    const OneCrypt& m_crypt;
    QString m_languagesDir;
    LanguageList m_list;
    QString m_chosen;
    bool m_filled = false;
};

} // namespace zavnews
