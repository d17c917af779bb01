/*
 * Asks at first run which interface language to use, in fixed English texts laid out left to
 * right. The constructor places a title bar, icon, prompt, drop-down list and OK button at fixed
 * pixel positions in a 290 by 116 window. FormShow reads the language list once and adds the
 * captions in list order, so a drop-down index equals a list index; cmdUserInterfaceClick turns
 * the selected index back into a file name and closes. A list that is missing, undecipherable or
 * without a count leaves the drop-down empty and the chosen file empty.
 */
#include "lang/TfrmInterfaceLanguage.h"

#include "lang/ProductIcon.h"
#include "platform/Log.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace zavnews {

TfrmInterfaceLanguage::TfrmInterfaceLanguage(const OneCrypt& crypt, QString languagesDir, QWidget* parent)
    : QuestionDialog(u"QuarraNews User Interface"_s, QSize(290, 116), lcLang, u"interface language dialog"_s, parent),
      m_crypt(crypt), m_languagesDir(std::move(languagesDir)) {
    setObjectName(u"frmInterfaceLanguage"_s);
    // The texts are English whatever language the desktop or an earlier switch set.
    setLayoutDirection(Qt::LeftToRight);

    Label19 = new QLabel(u"QuarraNews User Interface"_s, this);
    Label19->setObjectName(u"Label19"_s);
    Label19->setAlignment(Qt::AlignCenter);
    // 288 pixels wide at x 1 leaves a one-pixel border on each side of the 290-pixel window.
    Label19->setGeometry(1, 1, 288, 22);
    Label19->setStyleSheet(u"QLabel { background: black; color: white; font-weight: bold; }"_s);

    cmdDrop1 = new QLabel(this);
    cmdDrop1->setObjectName(u"cmdDrop1"_s);
    cmdDrop1->setGeometry(8, 30, 28, 28);
    // The icon is drawn at 28 pixels to fill its 28 by 28 label.
    cmdDrop1->setPixmap(productIcon(28));

    TntLabel1 = new QLabel(u"Select your language"_s, this);
    TntLabel1->setObjectName(u"TntLabel1"_s);
    TntLabel1->setGeometry(46, 28, 236, 18);
    TntLabel1->setStyleSheet(u"QLabel { color: yellow; }"_s);

    cmbUserInterface = new QComboBox(this);
    cmbUserInterface->setObjectName(u"cmbUserInterface"_s);
    cmbUserInterface->setEditable(false);
    cmbUserInterface->setGeometry(46, 50, 236, 24);

    cmdUserInterface = new QPushButton(u"Ok"_s, this);
    cmdUserInterface->setObjectName(u"cmdUserInterface"_s);
    cmdUserInterface->setGeometry(207, 84, 75, 24);
    cmdUserInterface->setDefault(true);
    connect(cmdUserInterface, &QPushButton::clicked, this, &TfrmInterfaceLanguage::cmdUserInterfaceClick);
}

void TfrmInterfaceLanguage::FormShow() {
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
        cmbUserInterface->addItem(entry.caption);
    // -1 means nothing is selected, so an empty list leaves the choice empty when OK is clicked.
    cmbUserInterface->setCurrentIndex(m_list.languages.isEmpty() ? -1 : 0);
}

void TfrmInterfaceLanguage::cmdUserInterfaceClick() {
    const int index = cmbUserInterface->currentIndex();
    // The index is checked against the list so a missing selection (-1) picks no file and m_chosen
    // keeps its value.
    if (m_list.status == LanguageList::Status::Read && index >= 0 && index < m_list.languages.size())
        m_chosen = m_list.languages[index].file;
    qCInfo(lcLang) << "interface language chosen:" << (m_chosen.isEmpty() ? u"none"_s : m_chosen);
    markAnswered();
    accept();
}

} // namespace zavnews
