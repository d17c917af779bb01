/*
 * Asks at first run which interface language to use, in fixed English texts laid out left to
 * right. The constructor places a title bar, icon, prompt, drop-down list and OK button at fixed
 * pixel positions in a 290 by 116 window. prepareToShow reads the language list once and adds the
 * captions in list order, so a drop-down index equals a list index; onOkClicked turns the selected
 * index back into a file name and closes. A list that is missing or corrupted leaves the drop-down
 * empty and the choice empty.
 */
#include "lang/LanguageDialog.h"

#include "lang/ProductIcon.h"
#include "platform/Log.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace zavnews {

LanguageDialog::LanguageDialog(const OneCrypt& crypt, QString languagesDir, QWidget* parent)
    : QuestionDialog(u"QuarraNews User Interface"_s, QSize(290, 116), lcLang, u"interface language dialog"_s, parent),
      m_crypt(crypt), m_languagesDir(std::move(languagesDir)) {
    setObjectName(u"languageDialog"_s);
    // The texts are English whatever language the desktop or an earlier switch set.
    setLayoutDirection(Qt::LeftToRight);

    titleLabel = new QLabel(u"QuarraNews User Interface"_s, this);
    titleLabel->setObjectName(u"titleLabel"_s);
    titleLabel->setAlignment(Qt::AlignCenter);
    // 288 pixels wide at x 1 leaves a one-pixel border on each side of the 290-pixel window.
    titleLabel->setGeometry(1, 1, 288, 22);
    titleLabel->setStyleSheet(u"QLabel { background: black; color: white; font-weight: bold; }"_s);

    dropButton = new QLabel(this);
    dropButton->setObjectName(u"dropButton"_s);
    dropButton->setGeometry(8, 30, 28, 28);
    dropButton->setPixmap(productIcon(28));

    promptLabel = new QLabel(u"Select your language"_s, this);
    promptLabel->setObjectName(u"promptLabel"_s);
    promptLabel->setGeometry(46, 28, 236, 18);
    promptLabel->setStyleSheet(u"QLabel { color: yellow; }"_s);

    languageBox = new QComboBox(this);
    languageBox->setObjectName(u"languageBox"_s);
    languageBox->setEditable(false);
    languageBox->setGeometry(46, 50, 236, 24);

    okButton = new QPushButton(u"Ok"_s, this);
    okButton->setObjectName(u"okButton"_s);
    okButton->setGeometry(207, 84, 75, 24);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &LanguageDialog::onOkClicked);
}

void LanguageDialog::prepareToShow() {
    // Guards against a second show adding every caption again.
    if (m_filled)
        return;
    m_filled = true;
    m_list = LanguageList::read(m_crypt, m_languagesDir);
    // A list without a count is as unreadable as one that does not decipher.
    if (m_list.status == LanguageList::Status::Read && m_list.countText.isEmpty())
        m_list.status = LanguageList::Status::Corrupted;
    if (m_list.status != LanguageList::Status::Read) {
        qCWarning(lcLang) << "the language list is" << m_list.statusWord() << "; English is used";
        return;
    }
    for (const LanguageEntry& entry : std::as_const(m_list.languages))
        languageBox->addItem(entry.caption);
    // -1 means nothing is selected, so an empty list leaves the choice empty when OK is clicked.
    languageBox->setCurrentIndex(m_list.languages.isEmpty() ? -1 : 0);
}

void LanguageDialog::onOkClicked() {
    const int index = languageBox->currentIndex();
    // The index is checked against the list so a missing selection (-1) picks no file and m_chosen
    // keeps its value.
    if (m_list.status == LanguageList::Status::Read && index >= 0 && index < m_list.languages.size())
        m_chosen = m_list.languages[index].file;
    qCInfo(lcLang) << "interface language chosen:" << (m_chosen.isEmpty() ? u"none"_s : m_chosen);
    markAnswered();
    accept();
}

} // namespace zavnews
