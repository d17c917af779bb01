// The user's own feeds on the strip of a ticker without a news service: read from the copies kept
// by an earlier run, so they show offline too, merged newest first, each naming its feed.
#include "FakeInstanceGuard.h"
#include "FakePlatform.h"
#include "FixtureServer.h"
#include "InstallTree.h"
#include "app/commands/FeedRequests.h"
#include "app/root/ProcessEntry.h"
#include "app/root/TickerWindow.h"
#include "app/strip/StripControls.h"
#include "app/strip/StripInteraction.h"
#include "desktop/FeedsPage.h"
#include "desktop/SettingsDialog.h"
#include "lang/InterfaceLanguage.h"
#include "net/EncipheredFile.h"
#include "net/WebFeedStoreCopy.h"
#include "ticker/ItemInteraction.h"
#include "webfeeds/SubscriptionStore.h"
#include "windows/FeedOfferDialog.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

// Nothing listens on port 9 of the loopback: every fetch fails at once, as offline.
const QString kRss = u"http://127.0.0.1:9/rss.xml"_s;
const QString kAtom = u"http://127.0.0.1:9/atom.xml"_s;
const QString kRdf = u"http://127.0.0.1:9/rdf.xml"_s;

constexpr char kRssBody[] = R"(<rss version="2.0"><channel><title>Harbour</title>
  <item><title>Ferry times change</title><link>https://harbour.example/ferry</link>
    <pubDate>Sun, 13 Dec 2026 09:00:00 GMT</pubDate></item>
  <item><title>Unsafe link</title><link>javascript:alert(1)</link>
    <pubDate>Sun, 13 Dec 2026 06:00:00 GMT</pubDate></item></channel></rss>)";
constexpr char kAtomBody[] = R"(<feed xmlns="http://www.w3.org/2005/Atom"><title>Hills</title>
  <entry><id>h1</id><title>Snow on the pass</title><link href="https://hills.example/snow"/>
    <updated>2026-12-13T10:00:00Z</updated></entry></feed>)";
constexpr char kRdfBody[] = R"(<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#"
  xmlns="http://purl.org/rss/1.0/" xmlns:dc="http://purl.org/dc/elements/1.1/">
  <channel rdf:about="https://river.example/"><title>River</title></channel>
  <item rdf:about="https://river.example/1"><title>Bridge reopens</title><link>https://river.example/1</link>
    <dc:date>2026-12-13T08:00:00Z</dc:date></item></rdf:RDF>)";

class OwnFeedsOnTheStrip : public testing::Test {
protected:
    void SetUp() override {
        fake.folders.exeDir = install.binDir();
        ASSERT_TRUE(install.markInstalled());
        fake.folders.appData = data.path();
        site = SiteDefaults::builtIn();
        site.probeTarget1 = site.probeTarget2 = u"http://127.0.0.1:9/"_s;
    }

    void subscribe(const QList<Subscription>& feeds) {
        SubscriptionList list;
        for (const Subscription& feed : feeds)
            ASSERT_TRUE(list.add(feed));
        ASSERT_EQ(SubscriptionStore(SubscriptionStore::defaultPath()).save(list), QString());
    }
    // The folder of the copies kept of the feeds.
    QString copyFolder() const { return data.path() + u"/Quarra News/data/cache/feeds/"_s; }
    // The copy an earlier run kept of a feed.
    void keepCopy(const QString& address, const QByteArray& body) {
        QDir().mkpath(copyFolder());
        ASSERT_TRUE(WebFeedStoreCopy::store(WebFeedStoreCopy::pathFor(copyFolder(), address), body));
    }
    bool copyKept(const QString& address) const {
        return WebFeedStoreCopy::exists(WebFeedStoreCopy::pathFor(copyFolder(), address));
    }
    QStringList subscribed() const {
        QStringList out;
        const SubscriptionList list = SubscriptionStore(SubscriptionStore::defaultPath()).load();
        for (const Subscription& feed : list.feeds())
            out << feed.address;
        return out;
    }

    std::unique_ptr<TickerWindow> start() {
        ProcessEntry entry(fake.platform(), guard, site);
        auto ticker = entry.start();
        ticker->show();
        QCoreApplication::sendPostedEvents();
        return ticker;
    }

    test::InstallTree install;
    QTemporaryDir data;
    test::FakePlatform fake;
    test::FakeInstanceGuard guard;
    SiteDefaults site;
};

QStringList titles(const NewsList& news) {
    QStringList out;
    for (int i = 0; i < news.newsCount; ++i)
        out << news.newsItems[i].title;
    return out;
}

TEST_F(OwnFeedsOnTheStrip, theKeptCopiesShowOfflineNewestFirstEachNamingItsFeed) {
    subscribe({{kRss, u"My harbour"_s, {}, {}}, {kAtom, {}, u"Outdoors"_s, {}}, {kRdf, {}, {}, {}}});
    keepCopy(kRss, kRssBody);
    keepCopy(kAtom, kAtomBody);
    keepCopy(kRdf, kRdfBody);
    auto ticker = start();
    const TickerState& s = ticker->state();
    // Every copy read and every fetch failed: the refresher has nothing left to do.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return ticker->ownFeeds().shown() && !ticker->ownFeeds().refresherBusy(); }, 30000));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(titles(s.news),
              (QStringList{u"Snow on the pass"_s, u"Ferry times change"_s, u"Bridge reopens"_s, u"Unsafe link"_s}));
    EXPECT_EQ(s.news.newsItems[0].creator, u"Hills"_s) << "no name of the user's: the feed's own title";
    EXPECT_EQ(s.news.newsItems[1].creator, u"My harbour"_s);
    EXPECT_EQ(s.news.newsItems[2].creator, u"River"_s);
    EXPECT_EQ(s.ads.adCount, 0);
    EXPECT_EQ(ticker->strip().menuLabel->text(), u"My feeds"_s);
    EXPECT_TRUE(ticker->strip().rowPanel->isVisibleTo(ticker.get()));
    EXPECT_FALSE(ticker->strip().serverFailureLamp->isVisibleTo(ticker.get()));
    EXPECT_NE(s.statusKey, u"No Service Displaying Demo"_s);
    EXPECT_EQ(ticker->threads().count(), 0) << "a server of the service was asked";

    // A click opens the headline's own address; one that is not http or https never reaches the shell.
    ticker->interaction().items().headlineClick(1);
    ticker->interaction().items().headlineClick(3);
    EXPECT_EQ(fake.shell.opened, QStringList{u"https://harbour.example/ferry"_s});
}

// The strip menu's entries, submenus indented, separators as "-".
QStringList menuLines(const QMenu* menu, const QString& indent = {}) {
    QStringList out;
    for (const QAction* action : menu->actions()) {
        if (!action->isVisible())
            continue;
        out << indent + (action->isSeparator() ? u"-"_s : action->text());
        if (action->menu())
            out << menuLines(action->menu(), indent + u"  "_s);
    }
    return out;
}

QAction* entryNamed(const QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions()) {
        if (action->text() == text && !action->menu())
            return action;
        if (action->menu())
            if (QAction* below = entryNamed(action->menu(), text))
                return below;
    }
    return nullptr;
}

TEST_F(OwnFeedsOnTheStrip, theMyFeedsSubmenuListsTheFeedsAndNarrowsTheRow) {
    subscribe({{kRss, u"Harbour & bay"_s, u"Sea"_s, {}}, {kAtom, {}, {}, {}}, {kRdf, {}, u"Sea"_s, {}}});
    keepCopy(kRss, kRssBody);
    keepCopy(kAtom, kAtomBody);
    keepCopy(kRdf, kRdfBody);
    auto ticker = start();
    const TickerState& s = ticker->state();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return ticker->ownFeeds().shown() && !ticker->ownFeeds().refresherBusy(); }, 30000));
    QMenu* menu = ticker->categories().appBarMenu();
    Q_EMIT menu->aboutToShow();
    const QStringList lines = menuLines(menu);
    const qsizetype at = lines.indexOf(u"My feeds"_s);
    ASSERT_GE(at, 0) << lines.join(u'|').toStdString();
    EXPECT_EQ(lines.mid(at, 7), (QStringList{u"My feeds"_s, u"  All my feeds"_s, u"  Sea"_s, u"    All in Sea"_s,
                                             u"    Harbour && bay"_s, u"    River"_s, u"  Hills"_s}))
        << lines.join(u'|').toStdString();

    struct Step {
        QString entry;
        QStringList shown;
    };
    const Step steps[] = {
        {u"Hills"_s, {u"Snow on the pass"_s}},
        {u"All in Sea"_s, {u"Ferry times change"_s, u"Bridge reopens"_s, u"Unsafe link"_s}},
        {u"River"_s, {u"Bridge reopens"_s}},
        {u"All my feeds"_s, {u"Snow on the pass"_s, u"Ferry times change"_s, u"Bridge reopens"_s, u"Unsafe link"_s}},
    };
    for (const Step& step : steps) {
        QAction* entry = entryNamed(menu, step.entry);
        ASSERT_NE(entry, nullptr) << step.entry.toStdString();
        entry->trigger();
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(titles(s.news), step.shown) << step.entry.toStdString();
        EXPECT_TRUE(entry->isChecked()) << step.entry.toStdString();
        // The menu opened again still ticks the choice.
        Q_EMIT menu->aboutToShow();
        QAction* again = entryNamed(menu, step.entry);
        ASSERT_NE(again, nullptr);
        EXPECT_TRUE(again->isChecked()) << step.entry.toStdString();
    }
}

TEST_F(OwnFeedsOnTheStrip, aFeedDroppedFromTheListLeavesTheStrip) {
    subscribe({{kRss, {}, {}, {}}, {kAtom, {}, {}, {}}});
    keepCopy(kRss, kRssBody);
    keepCopy(kAtom, kAtomBody);
    auto ticker = start();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return ticker->ownFeeds().shown() && !ticker->ownFeeds().refresherBusy(); }, 30000));
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(ticker->state().news.newsCount, 3);

    // Another start of zavnews changed the file; the running ticker reads it again.
    subscribe({{kAtom, {}, {}, {}}});
    ticker->ownFeeds().reload();
    EXPECT_EQ(titles(ticker->state().news), QStringList{u"Snow on the pass"_s});
    // The dropped feed's copy goes from the cache; the other stays.
    EXPECT_FALSE(copyKept(kRss));
    EXPECT_TRUE(copyKept(kAtom));

    // None left: the demo stands in again, with the hint.
    subscribe({});
    ticker->ownFeeds().reload();
    EXPECT_FALSE(ticker->ownFeeds().shown());
    EXPECT_EQ(ticker->strip().dropButton->toolTip().contains(u"--add-feed"_s),
              ticker->state().statusKey == u"No Service Displaying Demo"_s);
}

// A second start's feed command reaches the running ticker: the file changes and the strip follows.
TEST_F(OwnFeedsOnTheStrip, aFeedCommandOfASecondStartIsTakenAtOnce) {
    subscribe({{kAtom, {}, {}, {}}});
    keepCopy(kAtom, kAtomBody);
    auto ticker = start();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return ticker->ownFeeds().shown() && !ticker->ownFeeds().refresherBusy(); }, 30000));
    const QString path = SubscriptionStore::defaultPath();
    using Action = CommandLineRequest::Action;

    const InstanceChannel::Answer listed =
        FeedRequests::answer({Action::ListFeeds, {}, {}, 0}, path, &ticker->ownFeeds());
    EXPECT_TRUE(listed.done);
    EXPECT_EQ(listed.text, kAtom + u"\t\t\n"_s);

    const InstanceChannel::Answer refused =
        FeedRequests::answer({Action::AddFeed, u"ftp://127.0.0.1/x"_s, {}, 0}, path, &ticker->ownFeeds());
    EXPECT_FALSE(refused.done);
    EXPECT_FALSE(refused.text.isEmpty());
    EXPECT_FALSE(FeedRequests::answer({Action::Command, u"pause"_s, {}, 0}, path, &ticker->ownFeeds()).done);

    const InstanceChannel::Answer added =
        FeedRequests::answer({Action::AddFeed, kRss, {}, 0}, path, &ticker->ownFeeds());
    EXPECT_TRUE(added.done);
    EXPECT_EQ(ticker->ownFeeds().subscriptions().size(), 2);
    // The new feed is asked for at once (and fails here), its state ready for the user to see.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto state = ticker->ownFeeds().feedState(kRss);
            return state && !state->lastError.isEmpty() && !ticker->ownFeeds().refresherBusy();
        },
        30000));
    EXPECT_EQ(titles(ticker->state().news), QStringList{u"Snow on the pass"_s});

    // While the ticker starts there are no feeds on a strip to tell; the file still changes.
    EXPECT_TRUE(FeedRequests::answer({Action::AddFeed, kRdf, {}, 0}, path, nullptr).done);
    EXPECT_EQ(SubscriptionStore(path).load().size(), 3);
}

// A feed its server removed for good (410) is told to the user once, also across a restart.
TEST_F(OwnFeedsOnTheStrip, aGoneFeedIsToldOnce) {
    test::FixtureServer server;
    ASSERT_TRUE(server.start());
    server.serve(u"/gone.xml"_s, "gone", 410);
    const QString gone = server.url(u"/gone.xml"_s);
    subscribe({{gone, u"Old harbour"_s, {}, {}}});
    auto ticker = start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fake.prompter.informed.isEmpty(); }, 30000));
    EXPECT_EQ(fake.prompter.informed,
              QStringList{u"The feed \"Old harbour\" (%1) was removed by its server and is no longer fetched. "
                          "You may remove it from your feeds."_s.arg(gone)});
    ASSERT_TRUE(ticker->ownFeeds().feedState(gone).has_value());
    EXPECT_TRUE(ticker->ownFeeds().feedState(gone)->gone);
    EXPECT_FALSE(ticker->ownFeeds().feedState(gone)->goneNotice);
    // Further checks ask nothing of the server and tell nothing more.
    ticker->ownFeeds().reload();
    QCoreApplication::sendPostedEvents();
    ticker.reset();

    fake.prompter.informed.clear();
    ticker = start();
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(fake.prompter.informed.isEmpty());
    EXPECT_EQ(server.requests().size(), 1);
}

// A first run without a service and without feeds offers once to add a feed or import a list.
TEST_F(OwnFeedsOnTheStrip, theFirstRunOffersFeedsOnceAndTakesTheAnswer) {
    const QString opml = data.path() + u"/other-reader.opml"_s;
    {
        QFile f(opml);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("<opml version=\"2.0\"><body><outline text=\"A\" xmlUrl=\"" + kAtom.toUtf8() +
                 "\"/><outline text=\"R\" xmlUrl=\"" + kRdf.toUtf8() + "\"/></body></opml>"));
    }
    const struct {
        const char* what;
        std::function<void(FeedOfferDialog&)> answer;
        QStringList subscribed;
        int informed; // refusals told
    } cases[] = {
        {"later", [](FeedOfferDialog& d) { d.laterButton->click(); }, {}, 0},
        {"Enter in an empty field keeps the dialog: answered as later",
         [](FeedOfferDialog& d) { d.addButton->click(); },
         {},
         0},
        {"a feed's address",
         [](FeedOfferDialog& d) {
             d.addressEdit->setText(u"  "_s + kRss);
             d.addButton->click();
         },
         {kRss},
         0},
        {"an address that is no web address is refused and told",
         [](FeedOfferDialog& d) {
             d.addressEdit->setText(u"file:///etc/passwd"_s);
             d.addButton->click();
         },
         {},
         1},
        {"a list from another reader",
         [&](FeedOfferDialog& d) {
             d.setFileChooser([&](QWidget*) { return opml; });
             d.importButton->click();
         },
         {kAtom, kRdf},
         0},
        {"the file dialog closed without a file",
         [](FeedOfferDialog& d) {
             d.setFileChooser([](QWidget*) { return QString(); });
             d.importButton->click();
         },
         {},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(SubscriptionStore::defaultPath());
        fake.settings.user.remove(u"FeedsOffered"_s);
        fake.dialogs.asked.clear();
        fake.prompter.informed.clear();
        fake.dialogs.answer = [&](QDialog& dialog) {
            auto* offer = qobject_cast<FeedOfferDialog*>(&dialog);
            ASSERT_NE(offer, nullptr);
            c.answer(*offer);
        };
        auto ticker = start();
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(fake.dialogs.asked, QStringList{u"FeedOfferDialog"_s});
        EXPECT_FALSE(ticker->state().modes.dialogUp());
        EXPECT_EQ(fake.settings.user.value(u"FeedsOffered"_s), u"yes"_s);
        EXPECT_EQ(fake.prompter.informed.size(), c.informed);
        QStringList subscribed;
        for (const Subscription& s : ticker->ownFeeds().subscriptions().feeds())
            subscribed << s.address;
        EXPECT_EQ(subscribed, c.subscribed);
        ticker.reset();

        // Asked once: the next start shows the demo or the feeds without asking.
        fake.dialogs.asked.clear();
        ticker = start();
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(fake.dialogs.asked.isEmpty());
    }
}

// A copy kept for a feed dropped while the ticker was not running goes at the next start; so does
// its fetch state.
TEST_F(OwnFeedsOnTheStrip, copiesOfFeedsDroppedBetweenRunsGoAtTheStart) {
    subscribe({{kAtom, {}, {}, {}}});
    keepCopy(kAtom, kAtomBody);
    keepCopy(kRss, kRssBody);
    auto ticker = start();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return ticker->ownFeeds().shown() && !ticker->ownFeeds().refresherBusy(); }, 30000));
    EXPECT_TRUE(copyKept(kAtom));
    EXPECT_FALSE(copyKept(kRss));
    EXPECT_FALSE(ticker->ownFeeds().feedState(kRss).has_value());
}

// A feed its server moved for good (301, 308) is kept under its new address in the subscriptions
// file, with its name and folder, its copy and its clock, so a restart shows it from the copy and
// asks nothing again; a temporary move (302, 307) changes nothing. A move onto an address already
// subscribed leaves that feed listed once.
TEST_F(OwnFeedsOnTheStrip, aPermanentMoveChangesTheSubscriptionsFileATemporaryOneDoesNot) {
    test::FixtureServer server;
    ASSERT_TRUE(server.start());
    const QString other = server.url(u"/other.xml"_s);
    server.serve(u"/other.xml"_s, kAtomBody, 200, "application/atom+xml");
    const struct {
        int status;
        bool ontoOther; // moved onto a feed subscribed already
        bool moves;
    } cases[] = {{301, false, true}, {308, false, true}, {302, false, false}, {307, false, false}, {301, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        SCOPED_TRACE(c.ontoOther);
        const QString oldPath = u"/old%1-%2.xml"_s.arg(c.status).arg(c.ontoOther);
        const QString newPath = u"/new%1-%2.xml"_s.arg(c.status).arg(c.ontoOther);
        const QString from = server.url(oldPath);
        const QString to = c.ontoOther ? other : server.url(newPath);
        server.redirect(oldPath, to, c.status);
        server.serve(newPath, kRssBody, 200, "application/rss+xml");
        if (c.ontoOther)
            subscribe({{from, u"Harbour"_s, u"Sea"_s, {}}, {other, {}, {}, {}}});
        else
            subscribe({{from, u"Harbour"_s, u"Sea"_s, {}}});
        server.clearRequests();
        auto ticker = start();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return ticker->ownFeeds().shown() && !ticker->ownFeeds().refresherBusy(); }, 30000));
        QCoreApplication::sendPostedEvents();

        const QStringList expected = c.ontoOther ? QStringList{other} : QStringList{c.moves ? to : from};
        EXPECT_EQ(subscribed(), expected);
        EXPECT_EQ(ticker->ownFeeds().subscriptions().feeds().size(), expected.size());
        if (c.moves && !c.ontoOther) {
            const Subscription moved = SubscriptionStore(SubscriptionStore::defaultPath()).load().feeds().value(0);
            EXPECT_EQ(moved.name, u"Harbour"_s);
            EXPECT_EQ(moved.folder, u"Sea"_s);
        }
        // One copy, kept under the subscription's address.
        EXPECT_EQ(copyKept(from), !c.moves);
        EXPECT_EQ(copyKept(to), c.moves);
        EXPECT_FALSE(titles(ticker->state().news).isEmpty());
        ticker.reset();

        // Restarted: the feeds show from their copies; none is due, so nothing is asked.
        server.clearRequests();
        ticker = start();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return ticker->ownFeeds().shown() && !ticker->ownFeeds().refresherBusy(); }, 30000));
        EXPECT_TRUE(server.requests().isEmpty());
        EXPECT_EQ(subscribed(), expected);
    }
}

// The words of the own feeds follow the interface language: the submenu, its entries and the
// strip's caption.
TEST_F(OwnFeedsOnTheStrip, theFeedWordsFollowTheLanguage) {
    OneCrypt crypt;
    const QString sources = QStringLiteral(ZAVNEWS_DATA_SOURCES) + u"/languages/"_s;
    const QString languages = data.path() + u"/Quarra News/languages/"_s;
    QDir().mkpath(languages);
    for (const QString& name : {u"list"_s, u"english"_s, u"arabic"_s}) {
        QFile source(sources + name + u".xml"_s);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        ASSERT_TRUE(EncipheredFile::store(crypt, source.readAll(), languages + name));
    }
    subscribe({{kRss, {}, u"Sea"_s, {}}, {kAtom, {}, {}, {}}});
    keepCopy(kRss, kRssBody);
    keepCopy(kAtom, kAtomBody);
    auto ticker = start();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return ticker->ownFeeds().shown() && !ticker->ownFeeds().refresherBusy(); }, 30000));
    QMenu languageMenu;
    ticker->language().buildLanguageMenu(&languageMenu);
    const QStringList english{u"My feeds"_s, u"  All my feeds"_s, u"  Sea"_s, u"    All in Sea"_s};
    const QStringList arabic{u"خلاصاتي"_s, u"  كل خلاصاتي"_s, u"  Sea"_s, u"    الكل في Sea"_s};
    const struct {
        int language;
        QStringList lines;
    } steps[] = {{1, arabic}, {0, english}};
    for (const auto& step : steps) {
        ticker->language().switchLanguage(step.language);
        QMenu* menu = ticker->categories().appBarMenu();
        Q_EMIT menu->aboutToShow();
        const QStringList lines = menuLines(menu);
        const qsizetype at = lines.indexOf(step.lines.first());
        ASSERT_GE(at, 0) << lines.join(u'|').toStdString();
        EXPECT_EQ(lines.mid(at, step.lines.size()), step.lines) << lines.join(u'|').toStdString();
        EXPECT_EQ(ticker->strip().menuLabel->text(), step.lines.first());
    }
}

// The settings dialog's Feeds page on the running ticker: the list it shows is the file's, each
// feed's fetching state comes from the running feeds, and OK writes the edits and the strip takes
// them at once.
TEST_F(OwnFeedsOnTheStrip, theFeedsPageOfTheSettingsDialogEditsTheRunningList) {
    subscribe({{kAtom, u"Hills"_s, {}, {}}, {kRss, u"Harbour"_s, {}, {}}});
    keepCopy(kAtom, kAtomBody);
    auto ticker = start();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto state = ticker->ownFeeds().feedState(kRss);
            return ticker->ownFeeds().shown() && state && !state->lastError.isEmpty() &&
                   !ticker->ownFeeds().refresherBusy();
        },
        30000));
    ticker->dialogs().openSettings();
    SettingsDialog* dialog = ticker->dialogs().settingsWindow();
    ASSERT_TRUE(dialog && dialog->feedsPage);
    dialog->showPage(1);
    FeedsPage& page = *dialog->feedsPage;
    ASSERT_EQ(page.feedsTree->topLevelItemCount(), 2);
    QTreeWidgetItem* harbour = page.feedsTree->topLevelItem(1);
    EXPECT_EQ(harbour->text(0), u"Harbour"_s);
    page.feedsTree->setCurrentItem(harbour);
    EXPECT_TRUE(page.stateLabel->text().contains(u"Last error: "_s + ticker->ownFeeds().feedState(kRss)->lastError))
        << page.stateLabel->text().toStdString();
    page.removeButton->click();
    EXPECT_EQ(SubscriptionStore(SubscriptionStore::defaultPath()).load().size(), 2) << "written on OK only";
    fake.prompter.answers = {true};
    dialog->okButton->click();
    EXPECT_EQ(SubscriptionStore(SubscriptionStore::defaultPath()).load().size(), 1);
    ASSERT_EQ(ticker->ownFeeds().subscriptions().size(), 1);
    EXPECT_EQ(ticker->ownFeeds().subscriptions().feeds().first().address, kAtom);
}

} // namespace
