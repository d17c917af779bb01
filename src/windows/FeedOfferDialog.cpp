/*
 * Builds a modal offer made of an address field and three buttons, whose words come from labels
 * through ExtraLabels::text. Add and Import record a non-empty value and the matching Choice
 * before calling accept. Later and any other rejection leave the Choice at Later.
 */
#include "FeedOfferDialog.h"

#include "lang/ExtraLabels.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zavnews {

FeedOfferDialog::FeedOfferDialog(const Labels& labels, QWidget* parent) : QDialog(parent) {
    const auto t = [&labels](const QString& key) { return ExtraLabels::text(labels, key); };
    setObjectName(u"FeedOfferDialog"_s);
    setWindowTitle(t(u"feed-offer-title"_s));
    setModal(true);
    auto* text = new QLabel(t(u"feed-offer-text"_s), this);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    addressEdit = new QLineEdit(this);
    addressEdit->setPlaceholderText(u"https://example.org/feed.xml"_s);
    addButton = new QPushButton(t(u"feed-offer-add"_s), this);
    importButton = new QPushButton(t(u"feed-offer-import"_s), this);
    laterButton = new QPushButton(t(u"feed-offer-later"_s), this);
    // Enter in the address field adds the feed; an empty field adds nothing and keeps the dialog.
    addButton->setDefault(true);
    auto* buttons = new QDialogButtonBox(this);
    // The box's own accepted and rejected signals are not connected, so the roles only place the
    // buttons; the clicked connections below do the work, which is why an empty address does not
    // close the dialog.
    buttons->addButton(addButton, QDialogButtonBox::AcceptRole);
    buttons->addButton(importButton, QDialogButtonBox::ActionRole);
    buttons->addButton(laterButton, QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(addressEdit);
    layout->addWidget(buttons);
    connect(addButton, &QPushButton::clicked, this, &FeedOfferDialog::onAddClicked);
    connect(importButton, &QPushButton::clicked, this, &FeedOfferDialog::onImportClicked);
    connect(laterButton, &QPushButton::clicked, this, &QDialog::reject);
    // The default chooser captures its caption and filter when built and starts in the home
    // folder; setFileChooser replaces it.
    m_chooseFile = [caption = t(u"feed-offer-choose"_s), filter = t(u"feed-offer-files"_s)](QWidget* owner) {
        return QFileDialog::getOpenFileName(owner, caption, QDir::homePath(), filter);
    };
}

void FeedOfferDialog::onAddClicked() {
    // Trimming makes an address of only spaces count as empty.
    const QString address = addressEdit->text().trimmed();
    if (address.isEmpty())
        return;
    m_choice = Choice::AddFeed;
    m_value = address;
    accept();
}

void FeedOfferDialog::onImportClicked() {
    // With no chooser set, nothing is asked and the dialog stays open.
    const QString file = m_chooseFile ? m_chooseFile(this) : QString();
    if (file.isEmpty())
        return;
    m_choice = Choice::ImportOpml;
    m_value = file;
    accept();
}

} // namespace zavnews
