/*
 * Asks which news the strip opens with and stores the answer in the user's settings. The
 * constructor lays out a fixed-size dialog with absolute child coordinates. FormShow fills the
 * combo box on its first showing from the machine-wide category list. The OK handler writes the
 * choice back and closes the dialog. The first entry, "Last Seen", sits before every category, so
 * a category's stored number is its combo index minus one.
 */
#include "feeds/TfrmDefaultNews.h"

#include "feeds/DefaultNewsChoices.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace zavnews {

// The base dialog gets the window title, a 285 by 98 size and the feeds log category; every child
// geometry below fits inside that size.
TfrmDefaultNews::TfrmDefaultNews(SettingsStore& settings, DefaultNewsCaptions captions, QWidget* parent)
    : QuestionDialog(u"QuarraNews default news"_s, QSize(285, 98), lcFeeds, u"default news dialog"_s, parent),
      m_settings(settings) {
    setObjectName(u"frmDefaultNews"_s);

    lblDefaultNewsTitle = new QLabel(captions.title, this);
    lblDefaultNewsTitle->setObjectName(u"lblDefaultNewsTitle"_s);
    lblDefaultNewsTitle->setTextFormat(Qt::PlainText); // both captions come from the language file
    lblDefaultNewsTitle->setAlignment(Qt::AlignCenter);
    lblDefaultNewsTitle->setGeometry(1, 1, 283, 20);
    lblDefaultNewsTitle->setStyleSheet(u"QLabel { background: black; color: white; font-weight: bold; }"_s);

    cmdDrop1 = new QLabel(this);
    cmdDrop1->setObjectName(u"cmdDrop1"_s);
    cmdDrop1->setGeometry(8, 26, 28, 28);
    // The icon is a plain green square drawn at run time, the size of its label.
    QPixmap icon(28, 28);
    icon.fill(QColor(0, 128, 0));
    cmdDrop1->setPixmap(icon);

    lblDefaultNews = new QLabel(captions.prompt, this);
    lblDefaultNews->setObjectName(u"lblDefaultNews"_s);
    lblDefaultNews->setTextFormat(Qt::PlainText);
    lblDefaultNews->setGeometry(44, 24, 233, 16);
    lblDefaultNews->setStyleSheet(u"QLabel { color: yellow; }"_s);

    cmbDefaultNews = new QComboBox(this);
    cmbDefaultNews->setObjectName(u"cmbDefaultNews"_s);
    cmbDefaultNews->setEditable(false);
    cmbDefaultNews->setGeometry(44, 42, 233, 22);

    cmdDefaultNewsOk = new QPushButton(captions.ok, this);
    cmdDefaultNewsOk->setObjectName(u"cmdDefaultNewsOk"_s);
    cmdDefaultNewsOk->setGeometry(202, 69, 75, 23);
    cmdDefaultNewsOk->setDefault(true);
    connect(cmdDefaultNewsOk, &QPushButton::clicked, this, &TfrmDefaultNews::cmdDefaultNewsOkClick);
}

void TfrmDefaultNews::FormShow() {
    // Filling happens only once, so showing the dialog again keeps the list and the user's
    // selection instead of appending the categories a second time.
    if (m_filled)
        return;
    m_filled = true;
    cmbDefaultNews->addItem(u"Last Seen"_s);
    // The names stay in full Unicode: the list is never narrowed to a code page on the way.
    qsizetype dropped = 0;
    cmbDefaultNews->addItems(
        DefaultNewsChoices::categoryNames(m_settings.read(Hive::Machine, u"Categories"_s), &dropped));
    // dropped counts the categories categoryNames left out beyond kMostNames, so the warning
    // reports kMostNames plus dropped as the service's full count.
    if (dropped > 0)
        qCWarning(lcFeeds) << "the service lists" << DefaultNewsChoices::kMostNames + dropped
                           << "start categories: only the first" << DefaultNewsChoices::kMostNames
                           << "are offered," << dropped << "dropped";
    // Preselects "Last Seen", so pressing OK without a change stores no category number.
    cmbDefaultNews->setCurrentIndex(0);
}

void TfrmDefaultNews::cmdDefaultNewsOkClick() {
    const int index = cmbDefaultNews->currentIndex();
    // The combo box is empty, with index -1, only if OK comes before FormShow; then nothing is
    // written, but the dialog still logs and closes.
    if (index >= 0) {
        m_settings.write(Hive::User, u"DefaultLanguage"_s, cmbDefaultNews->currentText());
        // Index 0 is "Last Seen" and leaves the stored category number as it was; choosing the
        // third entry, index 2, stores "1", the second category.
        if (index > 0)
            m_settings.write(Hive::User, u"LastViewedCategoryNo"_s, QString::number(index - 1));
    }
    qCInfo(lcFeeds) << "default news chosen:" << cmbDefaultNews->currentText();
    markAnswered();
    accept();
}

} // namespace zavnews
