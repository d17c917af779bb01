/*
 * Builds a fixed-size question dialog with a black title bar, an icon, a yellow prompt, a
 * fixed-choice combo box and an OK button, all placed at absolute positions. The layout is then
 * mirrored for right-to-left languages. The combo box is filled only once, in `prepareToShow`,
 * from the offer given to `setOffer` and the Machine `Categories` setting. `m_entries` stays
 * parallel to the combo items, so OK can store the chosen entry by its index. OK then marks the
 * question answered and accepts.
 */
#include "windows/DefaultNewsDialog.h"

#include "feeds/DefaultNewsChoices.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace zavnews {

DefaultNewsDialog::DefaultNewsDialog(SettingsStore& settings, DefaultNewsCaptions captions, QWidget* parent)
    : QuestionDialog(u"QuarraNews default news"_s, QSize(285, 98), lcFeeds, u"default news dialog"_s, parent),
      m_settings(settings) {
    setObjectName(u"defaultNewsDialog"_s);

    titleLabel = new QLabel(captions.title, this);
    titleLabel->setObjectName(u"titleLabel"_s);
    titleLabel->setTextFormat(Qt::PlainText); // both captions come from the language file
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setGeometry(1, 1, 283, 20);
    titleLabel->setStyleSheet(u"QLabel { background: black; color: white; font-weight: bold; }"_s);

    dropButton = new QLabel(this);
    dropButton->setObjectName(u"dropButton"_s);
    dropButton->setGeometry(8, 26, 28, 28);
    dropButton->setPixmap(captions.icon);

    promptLabel = new QLabel(captions.prompt, this);
    promptLabel->setObjectName(u"promptLabel"_s);
    promptLabel->setTextFormat(Qt::PlainText);
    promptLabel->setGeometry(44, 24, 233, 16);
    promptLabel->setStyleSheet(u"QLabel { color: yellow; }"_s);

    defaultNewsBox = new QComboBox(this);
    defaultNewsBox->setObjectName(u"defaultNewsBox"_s);
    defaultNewsBox->setEditable(false);
    defaultNewsBox->setGeometry(44, 42, 233, 22);

    okButton = new QPushButton(captions.ok, this);
    okButton->setObjectName(u"okButton"_s);
    okButton->setGeometry(202, 69, 75, 23);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &DefaultNewsDialog::onOkClicked);
    // Mirroring runs after every child has its geometry.
    mirrorForRightToLeft();
}

void DefaultNewsDialog::prepareToShow() {
    // The guard keeps a second show from adding every item again.
    if (m_filled)
        return;
    m_filled = true;
    // The names stay in full Unicode: the list is never narrowed to a code page on the way.
    qsizetype dropped = 0;
    // `dropped` counts the names beyond `kMostNames` that `entries` left out.
    m_entries = DefaultNewsChoices::entries(m_offer, m_settings.read(Hive::Machine, u"Categories"_s), &dropped);
    for (const DefaultNewsChoices::Entry& entry : std::as_const(m_entries))
        defaultNewsBox->addItem(entry.text);
    // For example, a service listing `kMostNames` + 3 categories is logged as that total, with 3
    // dropped.
    if (dropped > 0)
        qCWarning(lcFeeds) << "the service lists" << DefaultNewsChoices::kMostNames + dropped
                           << "start categories: only the first" << DefaultNewsChoices::kMostNames << "are offered,"
                           << dropped << "dropped";
    // The first entry is always selected, whatever was stored before.
    defaultNewsBox->setCurrentIndex(0);
}

void DefaultNewsDialog::onOkClicked() {
    const int index = defaultNewsBox->currentIndex();
    // An empty combo box gives index -1. Nothing is stored then, but the dialog is still marked
    // answered and closed.
    if (index >= 0 && index < m_entries.size())
        DefaultNewsChoices::store(m_settings, m_entries[index]);
    qCInfo(lcFeeds) << "default news chosen:" << defaultNewsBox->currentText();
    markAnswered();
    accept();
}

} // namespace zavnews
