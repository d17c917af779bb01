/*
 * Builds the settings dialog's Feeds page from fixed-position controls and keeps a private copy of
 * the subscription list for the editing buttons to change. prepare() loads the list from the
 * FeedsTarget once; each edit goes through edited(), which marks the page changed and rebuilds the
 * tree, and rebuild() ends in onSelectionChanged() to refresh the enabled controls, the name field
 * and the state text. Adding an address starts a lookUp on the target whose answer returns to
 * onLookedUp(), and the destructor cancels one still pending. commit() alone hands the list back
 * to the target for saving.
 */
#include "desktop/FeedsPage.h"

#include "desktop/FeedsTarget.h"
#include "lang/ExtraLabels.h"
#include "lang/Labels.h"
#include "platform/Log.h"
#include "platform/SafeFile.h"
#include "webfeeds/OpmlReader.h"
#include "webfeeds/OpmlWriter.h"

#include <QComboBox>
#include <QDateTime>
#include <QFileDialog>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <utility>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {

// Where an item of the tree points: a feed's address, or a folder's name.
constexpr int kAddressRole = Qt::UserRole;
// Each item sets only one of the two roles, so selectedFeed() is empty for a folder and
// selectedFolder() is empty for a feed.
constexpr int kFolderRole = Qt::UserRole + 1;

QPushButton* button(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setGeometry(geometry);
    // Enter stays with the dialog's OK, whichever of these has the focus.
    b->setAutoDefault(false);
    return b;
}

QLabel* label(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText); // feed names, addresses and server errors are plain text
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    l->setGeometry(geometry);
    return l;
}

QLineEdit* edit(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(geometry);
    return e;
}

// Converted to local time and shown to the minute, in year-month-day order.
QString whenText(const QDateTime& when) { return when.toLocalTime().toString(u"yyyy-MM-dd HH:mm"_s); }

// A cancelled dialog returns an empty name, which the import and export handlers take as nothing
// chosen; exporting suggests feeds.opml, importing starts with no file named.
QString fileDialog(QWidget* parent, bool save) {
    const QString filter = u"OPML (*.opml *.xml);;*"_s;
    return save ? QFileDialog::getSaveFileName(parent, u"Export feeds"_s, u"feeds.opml"_s, filter)
                : QFileDialog::getOpenFileName(parent, u"Import feeds"_s, QString(), filter);
}

} // namespace

// The choosers default to the desktop dialogs; setFileChoosers() can replace them, and a chooser
// left empty makes import or export do nothing.
FeedsPage::FeedsPage(const Labels& labels, FeedsTarget& target, QWidget* parent)
    : QWidget(parent), m_labels(labels), m_target(target),
      m_chooseImport([](QWidget* p) { return fileDialog(p, false); }),
      m_chooseExport([](QWidget* p) { return fileDialog(p, true); }) {
    setObjectName(u"feedsPage"_s);
    resize(kWidth, kHeight);
    // Captions and the list are filled in later by prepare(), so building the page reads no stored
    // subscriptions.
    createControls();
}

FeedsPage::~FeedsPage() {
    // An answer arriving after the page is gone would have nowhere to go.
    if (m_looking)
        m_target.cancelLookUp();
}

void FeedsPage::setFileChoosers(FileChooser chooseImport, FileChooser chooseExport) {
    m_chooseImport = std::move(chooseImport);
    m_chooseExport = std::move(chooseExport);
}

QString FeedsPage::t(const char16_t* key) const { return ExtraLabels::text(m_labels, QString::fromUtf16(key)); }

void FeedsPage::createControls() {
    feedsTree = new QTreeWidget(this);
    feedsTree->setObjectName(u"feedsTree"_s);
    // Every control has a fixed place on the 320 by 520 page; mirror() flips these places for
    // right-to-left languages.
    feedsTree->setGeometry(0, 0, kWidth, 200);
    feedsTree->setColumnCount(1);
    feedsTree->header()->hide();
    feedsTree->setSelectionMode(QAbstractItemView::SingleSelection);

    upButton = button(this, u"feedUpButton"_s, QRect(0, 206, 77, 24));
    downButton = button(this, u"feedDownButton"_s, QRect(81, 206, 77, 24));
    removeButton = button(this, u"feedRemoveButton"_s, QRect(162, 206, 77, 24));

    nameEdit = edit(this, u"feedNameEdit"_s, QRect(0, 236, 239, 24));
    renameButton = button(this, u"feedRenameButton"_s, QRect(245, 236, 75, 24));

    folderBox = new QComboBox(this);
    folderBox->setObjectName(u"feedFolderBox"_s);
    // This must come before folderBox->lineEdit() is used below, since only an editable combo box
    // has a line edit; NoInsert keeps typed names out of its list.
    folderBox->setEditable(true);
    folderBox->setInsertPolicy(QComboBox::NoInsert);
    folderBox->setGeometry(0, 266, 158, 24);
    toFolderButton = button(this, u"feedToFolderButton"_s, QRect(162, 266, 77, 24));
    outOfFolderButton = button(this, u"feedOutOfFolderButton"_s, QRect(245, 266, 75, 24));

    stateLabel = label(this, u"feedStateLabel"_s, QRect(0, 296, kWidth, 70));

    addressLabel = label(this, u"feedAddressLabel"_s, QRect(0, 372, kWidth, 18));
    addressEdit = edit(this, u"feedAddressEdit"_s, QRect(0, 392, 239, 24));
    addButton = button(this, u"feedAddButton"_s, QRect(245, 392, 75, 24));
    messageLabel = label(this, u"feedMessageLabel"_s, QRect(0, 420, kWidth, 36));
    foundBox = new QComboBox(this);
    foundBox->setObjectName(u"feedFoundBox"_s);
    foundBox->setGeometry(0, 460, 239, 24);
    addFoundButton = button(this, u"feedAddFoundButton"_s, QRect(245, 460, 75, 24));
    // The found list and its button stay hidden until a lookup finds several feeds on one page.
    showFound(false);

    importButton = button(this, u"feedsImportButton"_s, QRect(0, 494, 157, 24));
    exportButton = button(this, u"feedsExportButton"_s, QRect(163, 494, 157, 24));

    connect(feedsTree, &QTreeWidget::itemSelectionChanged, this, &FeedsPage::onSelectionChanged);
    connect(addButton, &QPushButton::clicked, this, &FeedsPage::onAddClicked);
    for (QObject* field : {static_cast<QObject*>(addressEdit), static_cast<QObject*>(nameEdit),
                           static_cast<QObject*>(folderBox->lineEdit())})
        field->installEventFilter(this);
    connect(addFoundButton, &QPushButton::clicked, this, &FeedsPage::onAddFoundClicked);
    connect(removeButton, &QPushButton::clicked, this, &FeedsPage::onRemoveClicked);
    connect(renameButton, &QPushButton::clicked, this, &FeedsPage::onRenameClicked);
    connect(upButton, &QPushButton::clicked, this, &FeedsPage::onUpClicked);
    connect(downButton, &QPushButton::clicked, this, &FeedsPage::onDownClicked);
    connect(toFolderButton, &QPushButton::clicked, this, &FeedsPage::onToFolderClicked);
    connect(outOfFolderButton, &QPushButton::clicked, this, &FeedsPage::onOutOfFolderClicked);
    connect(importButton, &QPushButton::clicked, this, &FeedsPage::onImportClicked);
    connect(exportButton, &QPushButton::clicked, this, &FeedsPage::onExportClicked);
}

bool FeedsPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The folder box's line edit is the only other watched object, so Enter there files
            // the selected feed; returning true keeps the key from reaching the dialog.
            if (watched == addressEdit)
                onAddClicked();
            else if (watched == nameEdit)
                onRenameClicked();
            else
                onToFolderClicked();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FeedsPage::setCaptions() {
    upButton->setText(t(u"feed-up"));
    downButton->setText(t(u"feed-down"));
    removeButton->setText(t(u"feed-remove"));
    renameButton->setText(t(u"feed-rename"));
    toFolderButton->setText(t(u"feed-to-folder"));
    outOfFolderButton->setText(t(u"feed-out-of-folder"));
    addressLabel->setText(t(u"feed-address"));
    addButton->setText(t(u"feed-add"));
    addFoundButton->setText(t(u"feed-add-found"));
    importButton->setText(t(u"feeds-import"));
    exportButton->setText(t(u"feeds-export"));
    folderBox->lineEdit()->setPlaceholderText(t(u"feed-folder"));
    nameEdit->setPlaceholderText(t(u"feed-name"));
    // What a screen reader says for the controls without a caption of their own.
    feedsTree->setAccessibleName(t(u"feeds-tree"));
    nameEdit->setAccessibleName(t(u"feed-name"));
    folderBox->setAccessibleName(t(u"feed-folder"));
    addressEdit->setAccessibleName(t(u"feed-address"));
    foundBox->setAccessibleName(t(u"feed-found-list"));
    stateLabel->setAccessibleName(t(u"feed-state"));
    setAccessibleName(t(u"feeds-page"));
}

// Does its work only on the first call. The tree is built even when the target reports a problem
// reading the stored list, and the problem then shows in the message line.
void FeedsPage::prepare() {
    if (m_prepared)
        return;
    m_prepared = true;
    setCaptions();
    QString problem;
    m_list = m_target.subscriptions(&problem);
    rebuild(QString());
    if (!problem.isEmpty())
        say(t(u"feeds-unreadable").arg(problem));
}

void FeedsPage::mirror() {
    // Moves each direct child to the mirror image of its place: a button at left 0 and width 77
    // (right 76) moves to left 320 - 76 - 1 = 243, ending at 319. Top-level windows among the
    // children are left alone, and a second call restores the places.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            continue;
        QRect g = child->geometry();
        g.moveLeft(width() - g.right() - 1);
        child->setGeometry(g);
    }
}

void FeedsPage::rebuild(const QString& selectFeed, const QString& selectFolder) {
    // Signals stay blocked while the tree is cleared and refilled, so onSelectionChanged() runs
    // once, at the end, instead of for each item removed or selected.
    const QSignalBlocker quiet(feedsTree);
    feedsTree->clear();
    QHash<QString, QTreeWidgetItem*> folders;
    QTreeWidgetItem* selected = nullptr;
    for (const Subscription& feed : m_list.feeds()) {
        QTreeWidgetItem* parent = nullptr;
        if (!feed.folder.isEmpty()) {
            // A folder item is made on the first feed that names it, so each folder sits in the
            // tree where its first feed comes in the list order.
            parent = folders.value(feed.folder);
            if (!parent) {
                parent = new QTreeWidgetItem(feedsTree, {feed.folder});
                parent->setData(0, kFolderRole, feed.folder);
                parent->setExpanded(true);
                folders.insert(feed.folder, parent);
                if (!selectFolder.isEmpty() && feed.folder == selectFolder)
                    selected = parent;
            }
        }
        const QString shown = feed.name.isEmpty() ? feed.address : feed.name;
        auto* item = parent ? new QTreeWidgetItem(parent, {shown}) : new QTreeWidgetItem(feedsTree, {shown});
        item->setData(0, kAddressRole, feed.address);
        if (!selectFeed.isEmpty() && feed.address == selectFeed)
            selected = item;
    }
    // Every folder is open after a rebuild, whatever was open or closed before.
    for (QTreeWidgetItem* folder : std::as_const(folders))
        folder->setExpanded(true);
    // Clearing the combo box would also clear its edit text, so what the user typed is kept and
    // put back after the folder names are reloaded.
    const QString typed = folderBox->currentText();
    folderBox->clear();
    folderBox->addItems(m_list.folders());
    folderBox->setEditText(typed);
    // With no match nothing is current, and onSelectionChanged() then disables the commands that
    // need a selection.
    if (selected)
        feedsTree->setCurrentItem(selected);
    onSelectionChanged();
}

QString FeedsPage::selectedFeed() const {
    const QTreeWidgetItem* item = feedsTree->currentItem();
    // Being current is not enough: the item must also be selected, since a current item can remain
    // after the selection is cleared.
    return item && item->isSelected() ? item->data(0, kAddressRole).toString() : QString();
}

QString FeedsPage::selectedFolder() const {
    const QTreeWidgetItem* item = feedsTree->currentItem();
    return item && item->isSelected() ? item->data(0, kFolderRole).toString() : QString();
}

void FeedsPage::onSelectionChanged() {
    const QString feed = selectedFeed();
    const QString folder = selectedFolder();
    const bool any = !feed.isEmpty() || !folder.isEmpty();
    for (QWidget* w :
         {static_cast<QWidget*>(upButton), static_cast<QWidget*>(downButton), static_cast<QWidget*>(removeButton),
          static_cast<QWidget*>(renameButton), static_cast<QWidget*>(nameEdit)})
        w->setEnabled(any);
    // Filing into a folder needs a feed; taking out of a folder needs a feed that is in one. The
    // index check guards both lookups into feeds() below.
    toFolderButton->setEnabled(!feed.isEmpty());
    const qsizetype index = m_list.indexOf(feed);
    outOfFolderButton->setEnabled(index >= 0 && !m_list.feeds()[index].folder.isEmpty());
    // The name field shows the feed's own name, which may be empty, or the selected folder's name,
    // ready for onRenameClicked().
    nameEdit->setText(index >= 0 ? m_list.feeds()[index].name : folder);
    stateLabel->setText(index >= 0 ? stateText(feed) : QString());
}

QString FeedsPage::stateText(const QString& address) const {
    const std::optional<WebFeedState> state = m_target.state(address);
    // The address comes last: the first line sets which way a right-to-left language reads the text.
    QStringList lines;
    if (!state) {
        lines << t(u"feed-not-fetched") << address;
        return lines.join(u'\n');
    }
    lines
        << t(u"feed-last-success").arg(state->lastSuccess.isValid() ? whenText(state->lastSuccess) : t(u"feed-never"));
    lines << t(u"feed-last-error").arg(state->lastError.isEmpty() ? t(u"feed-none") : state->lastError);
    // A feed marked gone gets no next-try line; otherwise an invalid next-try time reads as at
    // once.
    if (state->gone)
        lines << t(u"feed-state-gone");
    else
        lines << t(u"feed-next-try").arg(state->nextTry.isValid() ? whenText(state->nextTry) : t(u"feed-at-once"));
    lines << address;
    return lines.join(u'\n');
}

void FeedsPage::edited(const QString& selectFeed, const QString& selectFolder) {
    // Marks the list as changed so commit() will save it; each successful edit on the page comes
    // through here.
    m_changed = true;
    rebuild(selectFeed, selectFolder);
}

void FeedsPage::say(const QString& text) { messageLabel->setText(text); }

void FeedsPage::showFound(bool shown) {
    foundBox->setVisible(shown);
    addFoundButton->setVisible(shown);
    if (!shown)
        foundBox->clear();
}

void FeedsPage::onAddClicked() {
    const QString typed = addressEdit->text().trimmed();
    showFound(false);
    // An address that normalises to nothing is refused before any lookup; a known one is
    // reselected by its normalised form, which rebuild() compares with each stored address.
    if (SubscriptionList::normalised(typed).isEmpty()) {
        say(t(u"feed-not-address"));
        return;
    }
    if (m_list.indexOf(typed) >= 0) {
        say(t(u"feed-already"));
        rebuild(SubscriptionList::normalised(typed));
        return;
    }
    // The add button stays disabled until the answer comes; the destructor cancels a lookup still
    // pending, since the callback calls back into this page.
    m_looking = true;
    addButton->setEnabled(false);
    say(t(u"feed-looking"));
    qCInfo(lcDesktop) << "feeds page: looking at" << typed;
    m_target.lookUp(typed, [this](const FeedLookup::Answer& answer) { onLookedUp(answer); });
}

void FeedsPage::onLookedUp(const FeedLookup::Answer& answer) {
    m_looking = false;
    addButton->setEnabled(true);
    using Kind = FeedLookup::Answer::Kind;
    switch (answer.kind) {
    // A direct feed is added under the address the answer gives, which may differ from what was
    // typed.
    case Kind::Feed: addChosen(answer.address); return;
    case Kind::Page:
        // A page with exactly one feed adds it at once; with more, the user picks from foundBox,
        // whose item data holds each address.
        if (answer.found.size() == 1) {
            addChosen(answer.found.first().address);
            return;
        }
        for (const FeedDiscovery::FoundFeed& found : answer.found) {
            // The page's own title for a feed when it gives one; the address otherwise.
            foundBox->addItem(found.title.isEmpty() ? found.address : found.title, found.address);
        }
        showFound(true);
        say(t(u"feed-found"));
        return;
    case Kind::NoFeed: say(t(u"feed-no-feed")); return;
    case Kind::Failed: say(t(u"feed-fetch-failed").arg(answer.error)); return;
    }
}

void FeedsPage::onAddFoundClicked() {
    const QString address = foundBox->currentData().toString();
    if (!address.isEmpty())
        addChosen(address);
}

void FeedsPage::addChosen(const QString& address) {
    showFound(false);
    // Checked again because the looked-up or picked address may already be in the list even when
    // the typed one was not.
    if (m_list.indexOf(address) >= 0) {
        say(t(u"feed-already"));
        rebuild(SubscriptionList::normalised(address));
        return;
    }
    // The new subscription has only its address set; when add() refuses it the message says the
    // list is full and the typed address stays for another try.
    if (!m_list.add(Subscription{address, {}, {}, {}})) {
        say(t(u"feeds-full"));
        return;
    }
    // The message and the selection use the address as the list stored it, read back from its last
    // entry, rather than the one passed in.
    const QString added = m_list.feeds().last().address;
    say(t(u"feed-added").arg(added));
    addressEdit->clear();
    edited(added);
}

void FeedsPage::onRemoveClicked() {
    const QString feed = selectedFeed();
    const QString folder = selectedFolder();
    // A folder goes, its feeds stay: they move to the top level.
    if ((!feed.isEmpty() && m_list.remove(feed)) || (!folder.isEmpty() && m_list.dissolveFolder(folder)))
        edited(QString());
}

void FeedsPage::onRenameClicked() {
    const QString feed = selectedFeed();
    const QString folder = selectedFolder();
    // A feed rename the list refuses does nothing more, since a selected feed leaves the folder
    // branch empty; a folder is renamed under its cleaned name and reselected by it.
    if (!feed.isEmpty() && m_list.rename(feed, nameEdit->text())) {
        edited(feed);
    } else if (!folder.isEmpty()) {
        const QString name = SubscriptionList::cleanName(nameEdit->text());
        if (m_list.renameFolder(folder, name))
            edited(QString(), name);
        else
            say(t(u"feed-folder-taken"));
    }
}

void FeedsPage::onUpClicked() {
    const QString feed = selectedFeed();
    const QString folder = selectedFolder();
    // Only one of feed and folder is non-empty; both go to edited() so the moved item stays
    // selected.
    if ((!feed.isEmpty() && m_list.step(feed, -1)) || (!folder.isEmpty() && m_list.stepFolder(folder, -1)))
        edited(feed, folder);
}

void FeedsPage::onDownClicked() {
    const QString feed = selectedFeed();
    const QString folder = selectedFolder();
    if ((!feed.isEmpty() && m_list.step(feed, 1)) || (!folder.isEmpty() && m_list.stepFolder(folder, 1)))
        edited(feed, folder);
}

void FeedsPage::onToFolderClicked() {
    const QString feed = selectedFeed();
    const QString folder = SubscriptionList::cleanName(folderBox->currentText());
    if (feed.isEmpty())
        return;
    // With no folder name typed, the folder field's label is shown in the message line as a
    // prompt.
    if (folder.isEmpty()) {
        say(t(u"feed-folder"));
        return;
    }
    if (m_list.fileInto(feed, folder))
        edited(feed);
}

void FeedsPage::onOutOfFolderClicked() {
    const QString feed = selectedFeed();
    if (!feed.isEmpty() && m_list.fileInto(feed, QString()))
        edited(feed);
}

void FeedsPage::onImportClicked() {
    const QString file = m_chooseImport ? m_chooseImport(this) : QString();
    if (file.isEmpty())
        return;
    // The read is capped at OpmlReader::kLargestOpmlBytes; when readRegular gives nothing the
    // failure message names the file, otherwise it carries the reader's own error.
    const std::optional<QByteArray> bytes = SafeFile::readRegular(file, OpmlReader::kLargestOpmlBytes);
    const OpmlReader::Reading reading = bytes ? OpmlReader::read(*bytes) : OpmlReader::Reading{};
    if (!reading.readable) {
        say(t(u"feeds-import-failed").arg(bytes ? reading.error : file));
        return;
    }
    // addAll() reports how many feeds it took, and the rest of the file's feeds are reported as
    // not added: 10 read and 7 added gives 7 and 3.
    const int added = m_list.addAll(reading.feeds);
    qCInfo(lcDesktop) << "feeds page: imported" << added << "feeds from" << file;
    say(t(u"feeds-imported").arg(added).arg(reading.feeds.size() - added));
    if (added > 0)
        edited(selectedFeed(), selectedFolder());
}

void FeedsPage::onExportClicked() {
    const QString file = m_chooseExport ? m_chooseExport(this) : QString();
    if (file.isEmpty())
        return;
    // Exports the page's in-memory list, uncommitted edits included, stamped with the current UTC
    // time; an empty result means the file was written.
    const QString why = SafeFile::write(file, OpmlWriter::write(m_list, QDateTime::currentDateTimeUtc()), 0644);
    qCInfo(lcDesktop) << "feeds page: export to" << file << (why.isEmpty() ? u"done"_s : why);
    say(why.isEmpty() ? t(u"feeds-exported").arg(file) : t(u"feeds-export-failed").arg(why));
}

QString FeedsPage::commit() {
    if (!m_changed)
        return {};
    const QString why = m_target.save(m_list);
    // On failure the page stays marked changed, so a later commit() tries again.
    if (why.isEmpty())
        m_changed = false;
    return why;
}

} // namespace zavnews
