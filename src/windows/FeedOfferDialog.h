#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;

namespace zavnews {

class Labels;

// Asked once, on a first run without a news service and without feeds: add a feed by its address,
// import the list of another feed reader (OPML), or later. Escape and the close button mean later.
class FeedOfferDialog : public QDialog {
    Q_OBJECT
public:
    enum class Choice { Later, AddFeed, ImportOpml };

    // Its words come from labels (extra labels; English when they have none).
    explicit FeedOfferDialog(const Labels& labels, QWidget* parent = nullptr);

    Choice choice() const { return m_choice; }
    // The address typed (AddFeed) or the file chosen (ImportOpml).
    QString value() const { return m_value; }
    // Asks for the OPML file; by default a file dialog. Empty: none chosen.
    void setFileChooser(std::function<QString(QWidget*)> chooser) { m_chooseFile = std::move(chooser); }

    void onAddClicked();
    void onImportClicked();

    QLineEdit* addressEdit = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* importButton = nullptr;
    QPushButton* laterButton = nullptr;

private:
    std::function<QString(QWidget*)> m_chooseFile;
    Choice m_choice = Choice::Later;
    QString m_value;
};

} // namespace zavnews
