#include "FeedOfferDialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zavnews {

FeedOfferDialog::FeedOfferDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(u"FeedOfferDialog"_s);
    setWindowTitle(u"Your own feeds"_s);
    setModal(true);
    auto* text = new QLabel(u"zavnews shows the headlines of the web feeds you follow (RSS, Atom, JSON Feed).\n"
                            "Add a feed by its address, or import the list of another feed reader (OPML)."_s,
                            this);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    addressEdit = new QLineEdit(this);
    addressEdit->setPlaceholderText(u"https://example.org/feed.xml"_s);
    addButton = new QPushButton(u"Add feed"_s, this);
    importButton = new QPushButton(u"Import OPML file…"_s, this);
    laterButton = new QPushButton(u"Later"_s, this);
    // Enter in the address field adds the feed; an empty field adds nothing and keeps the dialog.
    addButton->setDefault(true);
    auto* buttons = new QDialogButtonBox(this);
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
    m_chooseFile = [](QWidget* owner) {
        return QFileDialog::getOpenFileName(owner, u"Import feeds"_s, QDir::homePath(),
                                            u"OPML files (*.opml *.xml);;All files (*)"_s);
    };
}

void FeedOfferDialog::onAddClicked() {
    const QString address = addressEdit->text().trimmed();
    if (address.isEmpty())
        return;
    m_choice = Choice::AddFeed;
    m_value = address;
    accept();
}

void FeedOfferDialog::onImportClicked() {
    const QString file = m_chooseFile ? m_chooseFile(this) : QString();
    if (file.isEmpty())
        return;
    m_choice = Choice::ImportOpml;
    m_value = file;
    accept();
}

} // namespace zavnews
