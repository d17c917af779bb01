// The Feeds page of the settings dialog on a target of the test's own: edits in memory, written on
// OK only, look-ups answered when the test says so.
#include "desktop/FeedsPage.h"
#include "FakePrompter.h"
#include "FakeSettingsStore.h"
#include "StillSettingsTarget.h"
#include "desktop/FeedsTarget.h"
#include "desktop/ReadingSettingsPanel.h"
#include "desktop/SettingsDialog.h"
#include "lang/Labels.h"
#include "webfeeds/OpmlReader.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

// Stands in for the page's target. It keeps subscriptions in memory, counts saves and cancels, and
// holds the look-up callback until the test calls answer, so the page's waiting state can be
// checked in between.
class FakeFeedsTarget final : public FeedsTarget {
public:
    // Reports loadProblem through the optional out-parameter and still returns whatever is stored.
    // An empty stored list plus a problem is how the unreadable-store test is built.
    SubscriptionList subscriptions(QString* problem) override {
        if (problem)
            *problem = loadProblem;
        return stored;
    }
    // Counts every attempt but replaces stored only when saveError is empty. The returned string
    // is what the page sees: empty means the write succeeded.
    QString save(const SubscriptionList& list) override {
        ++saves;
        if (saveError.isEmpty())
            stored = list;
        return saveError;
    }
    // States are keyed by the exact address. A missing key gives nullopt, which feed a relies on
    // to show "Not fetched yet.".
    std::optional<WebFeedState> state(const QString& address) const override {
        const auto it = states.find(address);
        return it == states.end() ? std::nullopt : std::optional<WebFeedState>(it->second);
    }
    // Records each address and keeps only the latest callback, replacing any earlier pending one.
    void lookUp(const QString& address, std::function<void(const FeedLookup::Answer&)> done) override {
        looked << address;
        pending = std::move(done);
    }
    // Dropping the callback leaves nothing that a late answer could call; the page-destruction
    // test checks that pending is empty.
    void cancelLookUp() override {
        ++cancels;
        pending = nullptr;
    }
    // The worker's answer arriving.
    void answer(const FeedLookup::Answer& answer) {
        // The callback is taken out and cleared before it runs. If it started another look-up,
        // that look-up's new callback stays pending. ASSERT_TRUE in a void function only returns
        // early from here.
        auto done = std::move(pending);
        pending = nullptr;
        ASSERT_TRUE(done) << "no look-up was waiting";
        done(answer);
    }

    SubscriptionList stored;
    QString loadProblem;
    QString saveError;
    std::map<QString, WebFeedState> states;
    QStringList looked;
    // Empty when no look-up is waiting; answer requires it to be set.
    std::function<void(const FeedLookup::Answer&)> pending;
    int saves = 0;
    int cancels = 0;
};

QString feed(const char* name) { return u"https://%1.example/feed"_s.arg(QLatin1String(name)); }

// The tree as text: "name" for a top-level feed, "Folder{a,b}" for a folder.
QStringList tree(const FeedsPage& page) {
    QStringList out;
    // Only top-level items and their direct children are read, matching the two levels the page
    // builds.
    for (int i = 0; i < page.feedsTree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = page.feedsTree->topLevelItem(i);
        if (item->childCount() == 0) {
            out << item->text(0);
            continue;
        }
        QStringList children;
        for (int c = 0; c < item->childCount(); ++c)
            children << item->child(c)->text(0);
        out << item->text(0) + u'{' + children.join(u',') + u'}';
    }
    return out;
}

void select(FeedsPage& page, const QString& text) {
    // Matching is exact and reaches into folders. Feed and folder names in the tests are kept
    // unique so that exactly one item is found.
    const QList<QTreeWidgetItem*> found = page.feedsTree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    page.feedsTree->setCurrentItem(found.first());
}

class FeedsPageTest : public testing::Test {
protected:
    void SetUp() override {
        // Labels are loaded with an empty second argument, since no address is needed for this
        // page.
        labels.loadDefaults(settings, {});
        target.stored = threeFeeds();
    }
    // a, News{b, c}
    static SubscriptionList threeFeeds() {
        SubscriptionList list;
        list.add({feed("a"), u"a"_s, {}, {}});
        list.add({feed("b"), u"b"_s, u"News"_s, {}});
        list.add({feed("c"), u"c"_s, u"News"_s, {}});
        return list;
    }
    // Each call makes a new page and prepares it before returning. A test that changes the target,
    // as the unreadable-store test does, must do so before calling this.
    std::unique_ptr<FeedsPage> page() {
        auto p = std::make_unique<FeedsPage>(labels, target);
        p->prepare();
        return p;
    }

    test::FakeSettingsStore settings;
    Labels labels;
    FakeFeedsTarget target;
};

// The steps share one page, and each starts from the tree the previous step left. Moving a folder
// moves its feeds with it. The folder text " Sport " is trimmed, and the new folder takes the
// feed's place. A feed taken out of its folder lands after that folder. "  Harbour\nnews " becomes
// "Harbour news". Renaming a folder to an existing folder's name changes nothing. Removing a
// folder puts its feeds back at top level in its place.
TEST_F(FeedsPageTest, theButtonsEditTheTreeInMemoryAndCommitWritesIt) {
    auto p = page();
    EXPECT_EQ(tree(*p), (QStringList{u"a"_s, u"News{b,c}"_s}));
    const struct {
        const char* what;
        const char* selected;
        std::function<void(FeedsPage&)> act;
        QStringList after;
    } steps[] = {
        {"down past a folder", "a", [](FeedsPage& f) { f.downButton->click(); }, {u"News{b,c}"_s, u"a"_s}},
        {"up inside a folder", "c", [](FeedsPage& f) { f.upButton->click(); }, {u"News{c,b}"_s, u"a"_s}},
        {"a whole folder down", "News", [](FeedsPage& f) { f.downButton->click(); }, {u"a"_s, u"News{c,b}"_s}},
        {"into a new folder",
         "a",
         [](FeedsPage& f) {
             f.folderBox->setEditText(u" Sport "_s);
             f.toFolderButton->click();
         },
         {u"Sport{a}"_s, u"News{c,b}"_s}},
        {"out of its folder",
         "c",
         [](FeedsPage& f) { f.outOfFolderButton->click(); },
         {u"Sport{a}"_s, u"News{b}"_s, u"c"_s}},
        {"renamed",
         "c",
         [](FeedsPage& f) {
             f.nameEdit->setText(u"  Harbour\nnews "_s);
             f.renameButton->click();
         },
         {u"Sport{a}"_s, u"News{b}"_s, u"Harbour news"_s}},
        {"a folder renamed",
         "Sport",
         [](FeedsPage& f) {
             f.nameEdit->setText(u"Games"_s);
             f.renameButton->click();
         },
         {u"Games{a}"_s, u"News{b}"_s, u"Harbour news"_s}},
        {"a folder renamed as another one: refused",
         "Games",
         [](FeedsPage& f) {
             f.nameEdit->setText(u"News"_s);
             f.renameButton->click();
         },
         {u"Games{a}"_s, u"News{b}"_s, u"Harbour news"_s}},
        {"a folder removed: its feeds stay",
         "Games",
         [](FeedsPage& f) { f.removeButton->click(); },
         {u"a"_s, u"News{b}"_s, u"Harbour news"_s}},
        {"a feed removed", "b", [](FeedsPage& f) { f.removeButton->click(); }, {u"a"_s, u"Harbour news"_s}},
    };
    for (const auto& step : steps) {
        select(*p, QString::fromLatin1(step.selected));
        step.act(*p);
        EXPECT_EQ(tree(*p), step.after) << step.what;
    }
    EXPECT_EQ(target.saves, 0) << "nothing is written before OK";
    EXPECT_TRUE(p->changed());
    // An empty string from commit means the write succeeded. After the steps the list holds a and
    // the renamed c, so 2 feeds with c second.
    EXPECT_EQ(p->commit(), QString());
    EXPECT_EQ(target.saves, 1);
    EXPECT_EQ(target.stored.size(), 2);
    EXPECT_EQ(target.stored.feeds()[1].name, u"Harbour news"_s);
    // A second commit with no edits in between does not call save.
    EXPECT_EQ(p->commit(), QString());
    EXPECT_EQ(target.saves, 1) << "an unchanged list is not written again";
}

// Each case runs on a fresh page with the three fixture feeds. A feed answer is added at once. A
// page naming two feeds shows the choice box and adds nothing until a feed is picked. A page
// naming one feed adds it without asking. NoFeed and Failed add nothing; the message says "No
// feed" or carries the answer's own text. An address that is not http(s), or that differs from
// feed a only in letter case, is refused before any look-up.
TEST_F(FeedsPageTest, anAddressIsLookedAtAndAFeedOrThePagesChoiceAdded) {
    using Kind = FeedLookup::Answer::Kind;
    const QList<FeedDiscovery::FoundFeed> two{{feed("p1"), u"Main"_s, u"application/rss+xml"_s},
                                              {feed("p2"), {}, u"application/atom+xml"_s}};
    const struct {
        const char* what;
        QString typed;
        std::optional<FeedLookup::Answer> answer; // none: no look-up expected
        int pick;                                 // for a page: which found feed is chosen
        QString added;                            // "" when nothing is added
        QString says;                             // the message contains it
    } cases[] = {
        {"a feed", u"https://new.example/rss"_s,
         FeedLookup::Answer{Kind::Feed, u"https://new.example/rss"_s, {}, {}, {}}, -1, u"https://new.example/rss"_s,
         u"Added"_s},
        {"a page naming two feeds: the second chosen", u"https://page.example/"_s,
         FeedLookup::Answer{Kind::Page, u"https://page.example/"_s, {}, two, {}}, 1, feed("p2"), u"Added"_s},
        {"a page naming one feed: taken at once", u"https://page.example/"_s,
         FeedLookup::Answer{Kind::Page, u"https://page.example/"_s, {}, {two.first()}, {}}, -1, feed("p1"), u"Added"_s},
        {"a page naming none",
         u"https://page.example/"_s,
         FeedLookup::Answer{Kind::NoFeed, u"https://page.example/"_s, {}, {}, u"no feed"_s},
         -1,
         {},
         u"No feed"_s},
        {"a fetch that failed",
         u"https://page.example/"_s,
         FeedLookup::Answer{Kind::Failed, u"https://page.example/"_s, {}, {}, u"the server answered 503"_s},
         -1,
         {},
         u"the server answered 503"_s},
        {"no web address: never fetched", u"file:///etc/passwd"_s, std::nullopt, -1, {}, u"http"_s},
        {"a feed already there: never fetched", u"HTTPS://A.example/feed"_s, std::nullopt, -1, {}, u"Already"_s},
    };
    for (const auto& c : cases) {
        target.looked.clear();
        auto p = page();
        p->addressEdit->setText(c.typed);
        p->addButton->click();
        // While the answer is awaited, the message reads "Looking…" and Add is disabled, so a
        // second look-up cannot start. Add comes back after any kind of answer.
        if (c.answer) {
            ASSERT_EQ(target.looked, QStringList{c.typed}) << c.what;
            EXPECT_EQ(p->messageLabel->text(), u"Looking…"_s) << c.what;
            EXPECT_FALSE(p->addButton->isEnabled()) << c.what << ": one look-up at a time";
            target.answer(*c.answer);
            EXPECT_TRUE(p->addButton->isEnabled()) << c.what;
        } else {
            EXPECT_TRUE(target.looked.isEmpty()) << c.what;
        }
        if (c.pick >= 0) {
            ASSERT_TRUE(p->foundBox->isVisibleTo(p.get())) << c.what << ": " << p->messageLabel->text().toStdString();
            EXPECT_EQ(p->foundBox->count(), 2) << c.what;
            EXPECT_EQ(p->list().size(), 3) << c.what << ": nothing added before the choice";
            p->foundBox->setCurrentIndex(c.pick);
            p->addFoundButton->click();
        }
        // The choice box is hidden again after every case, the case with a pick included.
        EXPECT_FALSE(p->foundBox->isVisibleTo(p.get())) << c.what;
        EXPECT_EQ(p->list().size(), c.added.isEmpty() ? 3 : 4) << c.what;
        if (!c.added.isEmpty()) {
            EXPECT_EQ(p->list().feeds().last().address, c.added) << c.what;
        }
        EXPECT_TRUE(p->messageLabel->text().contains(c.says))
            << c.what << ": " << p->messageLabel->text().toStdString();
    }
}

// Destroying the page with a look-up pending must cancel it exactly once and leave no callback
// behind.
TEST_F(FeedsPageTest, aLookUpStillRunningIsDroppedWhenThePageGoes) {
    auto p = page();
    p->addressEdit->setText(u"https://slow.example/"_s);
    p->addButton->click();
    ASSERT_TRUE(target.pending);
    p.reset();
    EXPECT_EQ(target.cancels, 1);
    EXPECT_FALSE(target.pending);
}

// The state label shows plain-text lines ending with the feed's address. A feed with no state
// reads "Not fetched yet.". Times are turned to local time as yyyy-MM-dd HH:mm, and the next try
// here is 3600 seconds after the last success. A gone feed with no success shows "never", and adds
// a line saying the server removed it.
TEST_F(FeedsPageTest, theSelectedFeedShowsItsLastSuccessLastErrorAndNextTryOrGone) {
    const QDateTime success(QDate(2026, 12, 1), QTime(8, 30), Qt::UTC);
    WebFeedState failing;
    failing.lastSuccess = success;
    failing.lastError = u"the server answered 503"_s;
    failing.nextTry = success.addSecs(3600);
    WebFeedState gone;
    gone.lastError = u"gone (410)"_s;
    gone.gone = true;
    target.states[feed("b")] = failing;
    target.states[feed("c")] = gone;
    // Uses the same local-time conversion as the page, so the expected lines hold in any time
    // zone.
    const auto local = [](const QDateTime& t) { return t.toLocalTime().toString(u"yyyy-MM-dd HH:mm"_s); };
    const struct {
        const char* selected;
        QStringList lines;
    } cases[] = {
        {"a", {u"Not fetched yet."_s, feed("a")}},
        {"b",
         {u"Last success: "_s + local(success), u"Last error: the server answered 503"_s,
          u"Next try: "_s + local(success.addSecs(3600)), feed("b")}},
        {"c",
         {u"Last success: never"_s, u"Last error: gone (410)"_s, u"Gone: the server says this feed no longer exists."_s,
          feed("c")}},
    };
    auto p = page();
    for (const auto& c : cases) {
        select(*p, QString::fromLatin1(c.selected));
        EXPECT_EQ(p->stateLabel->text().split(u'\n'), c.lines) << c.selected;
        // Plain text keeps feed names and error texts from being read as markup.
        EXPECT_EQ(p->stateLabel->textFormat(), Qt::PlainText);
    }
}

// The file has three outlines, but only d arrives, in folder Tech. The repeat of feed a, differing
// only in letter case, is skipped, as is the javascript: address, so the message counts 1. No file
// chosen leaves both the tree and the message as they were. A directory fails with "Not imported",
// and a path in a missing folder fails with "Not exported".
TEST_F(FeedsPageTest, importMergesAListAndExportWritesTheEditedOne) {
    QTemporaryDir dir;
    const QString in = dir.path() + u"/in.opml"_s;
    const QString out = dir.path() + u"/out.opml"_s;
    QFile file(in);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"x(<?xml version="1.0"?><opml version="2.0"><body>
      <outline text="Again" xmlUrl="https://A.example/feed"/>
      <outline text="Tech"><outline text="d" xmlUrl="https://d.example/feed"/></outline>
      <outline text="Bad" xmlUrl="javascript:alert(1)"/></body></opml>)x");
    file.close();
    QString chosen;
    auto p = page();
    // Both the import and the export chooser return chosen, which each step sets before clicking.
    p->setFileChoosers([&](QWidget*) { return chosen; }, [&](QWidget*) { return chosen; });

    const struct {
        const char* what;
        QString file;
        bool import;
        QStringList tree;
        QString says;
    } steps[] = {
        {"no file chosen", {}, true, {u"a"_s, u"News{b,c}"_s}, {}},
        {"a list", in, true, {u"a"_s, u"News{b,c}"_s, u"Tech{d}"_s}, u"Imported 1 feeds"_s},
        {"not a list", dir.path(), true, {u"a"_s, u"News{b,c}"_s, u"Tech{d}"_s}, u"Not imported"_s},
        {"into a missing folder",
         dir.path() + u"/no/out.opml"_s,
         false,
         {u"a"_s, u"News{b,c}"_s, u"Tech{d}"_s},
         u"Not exported"_s},
        {"exported", out, false, {u"a"_s, u"News{b,c}"_s, u"Tech{d}"_s}, u"Exported to"_s},
    };
    for (const auto& step : steps) {
        // Cleared so that the no-file step can check that no message appeared.
        p->messageLabel->clear();
        chosen = step.file;
        (step.import ? p->importButton : p->exportButton)->click();
        EXPECT_EQ(tree(*p), step.tree) << step.what;
        EXPECT_TRUE(step.says.isEmpty() ? p->messageLabel->text().isEmpty()
                                        : p->messageLabel->text().contains(step.says))
            << step.what << ": " << p->messageLabel->text().toStdString();
    }
    QFile written(out);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The exported file, read back, must hold exactly the page's edited list. Neither import nor
    // export calls save.
    const OpmlReader::Reading reading = OpmlReader::read(written.readAll());
    ASSERT_TRUE(reading.readable);
    EXPECT_EQ(reading.feeds.feeds(), p->list().feeds());
    EXPECT_EQ(target.saves, 0) << "the subscriptions wait for OK";
}

// The load problem is shown in the message, and the page starts with an empty tree.
TEST_F(FeedsPageTest, anUnreadableStoreIsSaidAndTheListStartsEmpty) {
    target.stored = {};
    target.loadProblem = u"not OPML"_s;
    auto p = page();
    EXPECT_TRUE(tree(*p).isEmpty());
    EXPECT_TRUE(p->messageLabel->text().contains(u"not OPML"_s));
}

class FeedsInSettingsDialog : public FeedsPageTest {
protected:
    // Builds the settings dialog with the feeds page added as its second page, ready to show. Its
    // settings go to the fixture's store and its questions and notices to prompter.
    std::unique_ptr<SettingsDialog> dialog() {
        auto d = std::make_unique<SettingsDialog>(labels, settings, prompter, settingsTarget);
        d->addFeedsPage(target);
        d->prepareToShow();
        return d;
    }
    test::FakePrompter prompter;
    test::StillSettingsTarget settingsTarget;
};

// Page 0 is the general page with the font group. The feeds button swaps in page 1 within the
// dialog's own area, clear of OK, and the general button swaps it back.
TEST_F(FeedsInSettingsDialog, theGeneralPageComesFirstAndTheFeedsPageReplacesItInPlace) {
    auto d = dialog();
    d->show();
    EXPECT_EQ(d->currentPage(), 0);
    EXPECT_TRUE(d->fontGroup->isVisible());
    EXPECT_FALSE(d->feedsPage->isVisible());
    d->feedsPageButton->click();
    EXPECT_EQ(d->currentPage(), 1);
    EXPECT_FALSE(d->fontGroup->isVisible());
    EXPECT_FALSE(d->readingPanel->isVisible());
    EXPECT_TRUE(d->feedsPage->isVisible());
    EXPECT_TRUE(d->okButton->isVisible());
    EXPECT_TRUE(d->rect().contains(d->feedsPage->geometry()));
    EXPECT_FALSE(d->feedsPage->geometry().intersects(d->okButton->geometry()));
    EXPECT_FALSE(d->feedsPageButton->geometry().intersects(d->okButton->geometry()));
    d->generalPageButton->click();
    EXPECT_TRUE(d->fontGroup->isVisible());
    EXPECT_FALSE(d->feedsPage->isVisible());
}

// Removing feed a makes the list differ before closing. OK writes the feeds once, closes with "Ok"
// and stores the settings. Cancel writes nothing. A failed write still counts one save, but the
// dialog stays open, the settings are not stored, and exactly one notice carries the error text.
TEST_F(FeedsInSettingsDialog, okWritesTheEditedFeedsCancelDiscardsThemAndAFailedWriteKeepsTheDialogOpen) {
    const struct {
        const char* what;
        bool ok;
        QString saveError;
        int saves;
        QString closed;
        bool settingsStored;
    } cases[] = {
        {"OK", true, {}, 1, u"Ok"_s, true},
        {"Cancel", false, {}, 0, u"Cancel"_s, false},
        {"OK, but the file cannot be written", true, u"disk full"_s, 1, {}, false},
    };
    for (const auto& c : cases) {
        // Assigning a fresh target resets the counts and the stored list for each case.
        target = FakeFeedsTarget();
        target.stored = threeFeeds();
        target.saveError = c.saveError;
        prompter.informed.clear();
        prompter.answers = {true};
        settings.writes.clear();
        auto d = dialog();
        d->showPage(1);
        select(*d->feedsPage, u"a"_s);
        d->feedsPage->removeButton->click();
        (c.ok ? d->okButton : d->cancelButton)->click();
        EXPECT_EQ(target.saves, c.saves) << c.what;
        EXPECT_EQ(d->closeChoice(), c.closed) << c.what;
        EXPECT_EQ(!settings.writes.isEmpty(), c.settingsStored) << c.what;
        // The stored list shrinks to 2 only when the save succeeded; otherwise it keeps the
        // fixture's 3.
        EXPECT_EQ(target.stored.size(), c.saves == 1 && c.saveError.isEmpty() ? 2 : 3) << c.what;
        EXPECT_EQ(prompter.informed.size() == 1 && prompter.informed.first().contains(u"disk full"_s),
                  !c.saveError.isEmpty())
            << c.what;
    }
}

// Return in the address field starts a look-up, and Return in the name field renames the selected
// feed. No question is asked and the dialog stays open.
TEST_F(FeedsInSettingsDialog, enterInAFieldOfThePageDoesItsCommandNotTheDialogsOk) {
    auto d = dialog();
    d->show();
    d->showPage(1);
    d->feedsPage->addressEdit->setText(u"https://typed.example/"_s);
    QTest::keyClick(d->feedsPage->addressEdit, Qt::Key_Return);
    EXPECT_EQ(target.looked, QStringList{u"https://typed.example/"_s});
    select(*d->feedsPage, u"a"_s);
    d->feedsPage->nameEdit->setText(u"Renamed"_s);
    QTest::keyClick(d->feedsPage->nameEdit, Qt::Key_Return);
    EXPECT_EQ(d->feedsPage->list().feeds().first().name, u"Renamed"_s);
    EXPECT_TRUE(prompter.asked.isEmpty());
    EXPECT_EQ(d->closeChoice(), QString());
}

TEST_F(FeedsInSettingsDialog, aRightToLeftLanguageMirrorsTheFeedsPageToo) {
    // Right to left is set only while the dialog is built and restored at once, so later tests lay
    // out left to right.
    QApplication::setLayoutDirection(Qt::RightToLeft);
    auto d = dialog();
    QApplication::setLayoutDirection(Qt::LeftToRight);
    // Mirrored: the general button sits right of the feeds button, the address field right of Add,
    // and Up right of Down.
    EXPECT_GT(d->generalPageButton->x(), d->feedsPageButton->x());
    EXPECT_GT(d->feedsPage->addressEdit->x(), d->feedsPage->addButton->x());
    EXPECT_GT(d->feedsPage->upButton->x(), d->feedsPage->downButton->x());
    // Each direct child of the page must still fit inside the page's own rectangle.
    for (QWidget* child : d->feedsPage->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        EXPECT_TRUE(d->feedsPage->rect().contains(child->geometry())) << child->objectName().toStdString();
    }
}

} // namespace
