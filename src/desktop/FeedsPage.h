#pragma once

#include "webfeeds/FeedLookup.h"
#include "webfeeds/SubscriptionList.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zavnews {

class FeedsTarget;
class Labels;

// The Feeds page of the settings dialog: the subscriptions as a tree of folders and feeds, edited
// in memory (add by a feed's or a web page's address, remove, rename, move, file into folders,
// import and export OPML) and written by commit() when the dialog's OK is pressed; the selected
// feed's fetching state. The rules of the edits are SubscriptionList's.
class FeedsPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 520;
    // Asks for a file to read or to write; empty: none chosen. By default the desktop's file dialog.
    using FileChooser = std::function<QString(QWidget* parent)>;

    FeedsPage(const Labels& labels, FeedsTarget& target, QWidget* parent = nullptr);
    ~FeedsPage() override;

    void setFileChoosers(FileChooser chooseImport, FileChooser chooseExport);
    // Captions and the stored list; once, before the page is first shown.
    void prepare();
    // The controls have fixed places; a right-to-left language reads them from the right.
    void mirror();

    const SubscriptionList& list() const { return m_list; }
    bool changed() const { return m_changed; }
    // Writes the edited list when it changed; "" on success (or nothing to write), else why not.
    QString commit();

    void onAddClicked();
    void onAddFoundClicked();
    void onRemoveClicked();
    void onRenameClicked();
    void onUpClicked();
    void onDownClicked();
    void onToFolderClicked();
    void onOutOfFolderClicked();
    void onImportClicked();
    void onExportClicked();
    void onSelectionChanged();

    QTreeWidget* feedsTree = nullptr;
    QPushButton* upButton = nullptr;
    QPushButton* downButton = nullptr;
    QPushButton* removeButton = nullptr;
    QLineEdit* nameEdit = nullptr;
    QPushButton* renameButton = nullptr;
    QComboBox* folderBox = nullptr;
    QPushButton* toFolderButton = nullptr;
    QPushButton* outOfFolderButton = nullptr;
    QLabel* stateLabel = nullptr;
    QLabel* addressLabel = nullptr;
    QLineEdit* addressEdit = nullptr;
    QPushButton* addButton = nullptr;
    QLabel* messageLabel = nullptr;
    QComboBox* foundBox = nullptr;
    QPushButton* addFoundButton = nullptr;
    QPushButton* importButton = nullptr;
    QPushButton* exportButton = nullptr;

protected:
    // Enter in a field does that field's command rather than the dialog's OK.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString t(const char16_t* key) const;
    void createControls();
    void setCaptions();
    // The tree built again from the list, with the feed or folder given selected.
    void rebuild(const QString& selectFeed, const QString& selectFolder = {});
    QString selectedFeed() const;
    QString selectedFolder() const;
    void edited(const QString& selectFeed, const QString& selectFolder = {});
    void addChosen(const QString& address);
    void onLookedUp(const FeedLookup::Answer& answer);
    void say(const QString& text);
    void showFound(bool shown);
    QString stateText(const QString& address) const;

    const Labels& m_labels;
    FeedsTarget& m_target;
    FileChooser m_chooseImport;
    FileChooser m_chooseExport;
    SubscriptionList m_list;
    bool m_changed = false;
    bool m_prepared = false;
    bool m_looking = false;
};

} // namespace zavnews
