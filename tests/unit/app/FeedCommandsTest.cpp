// The feed commands of the command line on a subscriptions file of the test's own.
#include "app/commands/FeedCommands.h"
#include "FakeInstanceChannel.h"
#include "FixtureServer.h"
#include "app/commands/FeedAddressLookUp.h"
#include "app/commands/FeedRequests.h"
#include "app/commands/InstanceRequests.h"
#include "app/root/SecondStart.h"
#include "webfeeds/SubscriptionStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

// This fixed moment is each FeedCommands' clock, so every run sees the same time.
const QDateTime kNow(QDate(2026, 12, 13), QTime(15, 0), Qt::UTC);

class FeedCommandsTest : public testing::Test {
protected:
    // All files live in the test's temporary folder.
    QString path(const QString& name) const { return dir.path() + u'/' + name; }
    void write(const QString& name, const QByteArray& bytes) {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray read(const QString& name) const {
        QFile f(path(name));
        // A missing or unreadable file reads as an empty array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Each call builds a new FeedCommands on feeds.opml, so nothing carries over between calls
    // except the file itself.
    FeedCommands commands() const {
        return FeedCommands(path(u"feeds.opml"_s), [] { return kNow; });
    }
    // The store is read back independently of FeedCommands, keeping the file's order of feeds.
    QStringList addresses() const {
        QStringList out;
        const SubscriptionList list = SubscriptionStore(path(u"feeds.opml"_s)).load();
        for (const Subscription& s : list.feeds())
            out << s.address;
        return out;
    }

    QTemporaryDir dir;
};

// The fixture holds one feed inside a "News" folder, one top-level feed and one file: address.
// Importing it after atom.xml was added by hand gives one new feed, one already there and one
// refused.
constexpr char kTwoFeeds[] = R"(<?xml version="1.0"?><opml version="2.0"><head/><body>
  <outline text="News"><outline text="Harbour" type="rss" xmlUrl="http://127.0.0.1:9/rss.xml"/></outline>
  <outline text="Atom one" type="rss" xmlUrl="http://127.0.0.1:9/atom.xml"/>
  <outline text="Bad" type="rss" xmlUrl="file:///etc/passwd"/>
</body></opml>)";

// The steps share one file and run in order. The upper-case scheme counts as the same feed. Local
// files, scripts and addresses without a scheme fail with kFailedStatus. The error text is
// non-empty exactly when the status is non-zero.
TEST_F(FeedCommandsTest, addingTakesOnlyWebAddressesAndEachOnce) {
    const struct {
        const char* what;
        QString address;
        int status;
        bool changed;
        QStringList after;
    } steps[] = {
        {"a feed", u"http://127.0.0.1:9/rss.xml"_s, 0, true, {u"http://127.0.0.1:9/rss.xml"_s}},
        {"the same feed again, written otherwise",
         u"HTTP://127.0.0.1:9/rss.xml"_s,
         0,
         false,
         {u"http://127.0.0.1:9/rss.xml"_s}},
        {"a local file",
         u"file:///etc/passwd"_s,
         FeedCommands::kFailedStatus,
         false,
         {u"http://127.0.0.1:9/rss.xml"_s}},
        {"a script", u"javascript:alert(1)"_s, FeedCommands::kFailedStatus, false, {u"http://127.0.0.1:9/rss.xml"_s}},
        {"no scheme", u"127.0.0.1:9/atom.xml"_s, FeedCommands::kFailedStatus, false, {u"http://127.0.0.1:9/rss.xml"_s}},
        {"a second feed",
         u"https://127.0.0.1:9/atom.xml"_s,
         0,
         true,
         {u"http://127.0.0.1:9/rss.xml"_s, u"https://127.0.0.1:9/atom.xml"_s}},
    };
    for (const auto& step : steps) {
        const FeedCommandResult result = commands().addFeed(step.address);
        EXPECT_EQ(result.exitStatus, step.status) << step.what;
        EXPECT_EQ(result.changed, step.changed) << step.what;
        EXPECT_EQ(result.exitStatus != 0, !result.error.isEmpty()) << step.what;
        EXPECT_EQ(addresses(), step.after) << step.what;
    }
}

TEST_F(FeedCommandsTest, importAddsWhatIsNewAndExportGivesItBack) {
    write(u"in.opml"_s, kTwoFeeds);
    ASSERT_EQ(commands().addFeed(u"http://127.0.0.1:9/atom.xml"_s).exitStatus, 0);

    const FeedCommandResult imported = commands().importOpml(path(u"in.opml"_s));
    EXPECT_EQ(imported.exitStatus, 0);
    EXPECT_TRUE(imported.changed);
    EXPECT_EQ(imported.output, u"imported 1 feeds from %1 (1 already there, 1 refused)\n"_s.arg(path(u"in.opml"_s)));
    EXPECT_EQ(addresses(), (QStringList{u"http://127.0.0.1:9/atom.xml"_s, u"http://127.0.0.1:9/rss.xml"_s}));
    // Each line of the list is address, tab, title, tab, folder. The hand-added atom.xml has an
    // empty title and folder.
    EXPECT_EQ(commands().listFeeds().output,
              u"http://127.0.0.1:9/atom.xml\t\t\nhttp://127.0.0.1:9/rss.xml\tHarbour\tNews\n"_s);

    // Imported again: nothing new, nothing written.
    const FeedCommandResult again = commands().importOpml(path(u"in.opml"_s));
    EXPECT_EQ(again.exitStatus, 0);
    EXPECT_FALSE(again.changed);

    // The export is imported into a separate store, and both must list the same feeds.
    const FeedCommandResult exported = commands().exportOpml(path(u"out.opml"_s));
    EXPECT_EQ(exported.exitStatus, 0);
    FeedCommands other(path(u"other.opml"_s), [] { return kNow; });
    ASSERT_EQ(other.importOpml(path(u"out.opml"_s)).exitStatus, 0);
    EXPECT_EQ(other.listFeeds().output, commands().listFeeds().output);
}

// Each case starts from no subscriptions file or from the given bytes. A failure must leave that
// file byte for byte as it was and create no out.opml. Listing with no store at all succeeds with
// an empty list.
TEST_F(FeedCommandsTest, whatCannotBeReadIsRefusedAndNeverPassesForAnEmptyList) {
    write(u"page.html"_s, "<html><body>not a list</body></html>");
    write(u"in.opml"_s, kTwoFeeds);
    const struct {
        const char* what;
        QByteArray store; // the subscriptions file before; empty: none
        std::function<FeedCommandResult(FeedCommands&)> run;
        int status;
    } cases[] = {
        {"importing a web page", {}, [&](FeedCommands& c) { return c.importOpml(path(u"page.html"_s)); }, 1},
        {"importing a missing file", {}, [&](FeedCommands& c) { return c.importOpml(path(u"none.opml"_s)); }, 1},
        {"importing a folder", {}, [&](FeedCommands& c) { return c.importOpml(dir.path()); }, 1},
        {"listing a broken store", "garbage", [](FeedCommands& c) { return c.listFeeds(); }, 1},
        {"exporting a broken store", "garbage", [&](FeedCommands& c) { return c.exportOpml(path(u"out.opml"_s)); }, 1},
        {"exporting into a missing folder",
         {},
         [&](FeedCommands& c) { return c.exportOpml(path(u"no/out.opml"_s)); },
         1},
        {"listing no store at all", {}, [](FeedCommands& c) { return c.listFeeds(); }, 0},
    };
    for (const auto& c : cases) {
        QFile::remove(path(u"feeds.opml"_s));
        QFile::remove(path(u"out.opml"_s));
        // Empty bytes mean that no subscriptions file exists.
        if (!c.store.isEmpty())
            write(u"feeds.opml"_s, c.store);
        FeedCommands commands = this->commands();
        const FeedCommandResult result = c.run(commands);
        EXPECT_EQ(result.exitStatus, c.status) << c.what;
        EXPECT_FALSE(result.changed) << c.what;
        EXPECT_EQ(result.exitStatus != 0, !result.error.isEmpty()) << c.what;
        if (!c.store.isEmpty()) {
            EXPECT_EQ(read(u"feeds.opml"_s), c.store) << c.what << ": the user's file was touched";
        }
        EXPECT_FALSE(QFile::exists(path(u"out.opml"_s))) << c.what;
    }
    // A change to a broken store keeps the old file aside before writing the new list.
    write(u"feeds.opml"_s, "garbage");
    // Importing into the garbage store still succeeds. The old content is moved to
    // feeds.opml.unreadable, and the error names that file.
    const FeedCommandResult added = commands().importOpml(path(u"in.opml"_s));
    EXPECT_EQ(added.exitStatus, 0);
    EXPECT_TRUE(added.error.contains(u"feeds.opml.unreadable"_s)) << added.error.toStdString();
    EXPECT_EQ(read(u"feeds.opml.unreadable"_s), "garbage");
}

// run dispatches on the request's Action. The "pause" command is not a feed command and fails.
TEST_F(FeedCommandsTest, theCommandLineRequestPicksTheCommand) {
    using Action = CommandLineRequest::Action;
    EXPECT_TRUE(commands().run({Action::AddFeed, u"http://127.0.0.1:9/a.xml"_s, {}, 0}).changed);
    EXPECT_EQ(commands().run({Action::ListFeeds, {}, {}, 0}).output, u"http://127.0.0.1:9/a.xml\t\t\n"_s);
    EXPECT_EQ(commands().run({Action::Command, u"pause"_s, {}, 0}).exitStatus, FeedCommands::kFailedStatus);
}

// `zavnews --add-feed URL` and the others: the running ticker takes them through its channel; with
// none running, the start runs them on the file itself and ends with their status.
TEST(FeedCommandsOfASecondStart, withNoTickerTheStartRunsThemAndWithOneTheTickerDoes) {
    // Both halves use the store at defaultPath, so the second half sees the feed added in the
    // first.
    const QString path = SubscriptionStore::defaultPath();
    const auto request = [](const QStringList& arguments) { return CommandLine::parse(arguments, u"/"_s); };
    // Because nobody answers the channel, every run below tries it first and then runs the command
    // itself, which gives the four sent lines.
    test::FakeInstanceChannel channel; // nobody listens: nothing delivered
    const struct {
        const char* what;
        QStringList arguments;
        int status;
        QString out;
        bool errorSaid;
    } alone[] = {
        {"list of none", {u"--list-feeds"_s}, 0, {}, false},
        {"add", {u"--add-feed"_s, u"http://127.0.0.1:9/rss.xml"_s}, 0, u"added: http://127.0.0.1:9/rss.xml\n"_s, false},
        {"a list that is not there",
         {u"--import-opml"_s, u"/no/such/list.opml"_s},
         FeedCommands::kFailedStatus,
         {},
         true},
        {"list", {u"--list-feeds"_s}, 0, u"http://127.0.0.1:9/rss.xml\t\t\n"_s, false},
    };
    for (const auto& c : alone) {
        const SecondStart::Outcome outcome = SecondStart::run(request(c.arguments), channel);
        EXPECT_EQ(outcome.exitStatus, c.status) << c.what;
        EXPECT_EQ(outcome.out, c.out) << c.what;
        EXPECT_EQ(outcome.err.startsWith(u"zavnews: "_s), c.errorSaid) << c.what;
    }
    EXPECT_EQ(channel.sent.size(), 4) << "the running ticker is asked first";

    // A ticker runs: its dispatch takes the line and changes the same file.
    InstanceRequests requests;
    // The handlers are installed with a provider that returns null. Dispatch still adds to the
    // same file, which makes two feeds.
    FeedRequests::install(requests, [] { return nullptr; });
    const InstanceChannel::Answer answer =
        requests.dispatch(CommandLine::toChannelLine(request({u"--add-feed"_s, u"http://127.0.0.1:9/atom.xml"_s})));
    EXPECT_TRUE(answer.done);
    EXPECT_EQ(SubscriptionStore(path).load().size(), 2);
    // The channel now replies as the running ticker would. The start still runs the command on the
    // file, and the count stays at two because atom.xml is already there.
    channel.nextReply = {true, true, answer.text};
    const SecondStart::Outcome handed =
        SecondStart::run(request({u"--add-feed"_s, u"http://127.0.0.1:9/atom.xml"_s}), channel);
    EXPECT_EQ(handed.exitStatus, 0);
    EXPECT_EQ(SubscriptionStore(path).load().size(), 2) << "the start ran it as well as the ticker";
}

// --add-feed with a web page's address: the page is fetched and its first feed subscribed to, the
// others named; a page without feeds, or an address that cannot be fetched, adds nothing.
TEST_F(FeedCommandsTest, aWebPageIsLookedIntoAndItsFirstFeedSubscribedTo) {
    // two.html names an absolute-path Atom feed and a relative RSS one, and both are resolved
    // against the page. Its output names the first feed, then the others as "also found", then the
    // addition.
    test::FixtureServer server;
    ASSERT_TRUE(server.start());
    const QString base = server.baseUrl();
    server.serve(u"/two.html"_s,
                 "<html><head><title>Port</title>"
                 "<link rel=\"alternate\" type=\"application/atom+xml\" href=\"/feeds/atom.xml\">"
                 "<link rel=\"alternate\" type=\"application/rss+xml\" href=\"rss.xml\"></head></html>",
                 200, "text/html");
    server.serve(u"/none.html"_s, "<html><head><link rel=stylesheet href=a.css></head></html>", 200, "text/html");
    server.serve(u"/rss.xml"_s,
                 "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Port</title>"
                 "<item><title>Ferry</title><link>http://127.0.0.1/f</link></item></channel></rss>",
                 200, "application/rss+xml");
    server.serve(u"/missing.html"_s, "gone", 404, "text/html");
    const FeedAddressLookUp lookUp(u"zavnews-test"_s, std::nullopt);

    const struct {
        const char* what;
        QString address;
        int status;
        QString out;
        QStringList after;
    } steps[] = {
        {"a page naming two feeds",
         base + u"/two.html"_s,
         0,
         u"%1/two.html is a web page; subscribing to the first feed it names: %1/feeds/atom.xml\n"
         "also found: %1/rss.xml\nadded: %1/feeds/atom.xml\n"_s.arg(base),
         {base + u"/feeds/atom.xml"_s}},
        {"a page naming none", base + u"/none.html"_s, FeedCommands::kFailedStatus, {}, {base + u"/feeds/atom.xml"_s}},
        {"a page that is not there",
         base + u"/missing.html"_s,
         FeedCommands::kFailedStatus,
         {},
         {base + u"/feeds/atom.xml"_s}},
        // Offline for a moment: the address is kept as typed and fetched later.
        {"a server that does not answer",
         u"http://127.0.0.1:9/later.xml"_s,
         0,
         u"added: http://127.0.0.1:9/later.xml\n"_s,
         {base + u"/feeds/atom.xml"_s, u"http://127.0.0.1:9/later.xml"_s}},
        {"a feed itself",
         base + u"/rss.xml"_s,
         0,
         u"added: %1/rss.xml\n"_s.arg(base),
         {base + u"/feeds/atom.xml"_s, u"http://127.0.0.1:9/later.xml"_s, base + u"/rss.xml"_s}},
    };
    // Each step uses new commands with the look-up set. Failures must mention "nothing added" and
    // leave the list unchanged.
    for (const auto& step : steps) {
        FeedCommands commands = this->commands();
        commands.setLookUp(lookUp);
        const FeedCommandResult result = commands.addFeed(step.address);
        EXPECT_EQ(result.exitStatus, step.status) << step.what << ": " << result.error.toStdString();
        EXPECT_EQ(result.output, step.out) << step.what;
        EXPECT_EQ(result.exitStatus != 0, result.error.contains(u"nothing added"_s)) << step.what;
        EXPECT_EQ(addresses(), step.after) << step.what;
    }

    // With a ticker running, the start looks the page up itself and hands over the feed's address.
    test::FakeInstanceChannel channel;
    channel.nextReply = {true, true, u"added"_s};
    const SecondStart::Outcome handed =
        SecondStart::run(CommandLine::parse({u"--add-feed"_s, base + u"/two.html"_s}, u"/"_s), channel, lookUp);
    EXPECT_EQ(handed.exitStatus, 0);
    ASSERT_EQ(channel.sent.size(), 1);
    EXPECT_EQ(channel.sent.first(),
              CommandLine::toChannelLine(CommandLine::parse({u"--add-feed"_s, base + u"/feeds/atom.xml"_s}, u"/"_s)));
    EXPECT_TRUE(handed.out.contains(u"also found: %1/rss.xml"_s.arg(base))) << handed.out.toStdString();
    const SecondStart::Outcome refused =
        SecondStart::run(CommandLine::parse({u"--add-feed"_s, base + u"/none.html"_s}, u"/"_s), channel, lookUp);
    EXPECT_EQ(refused.exitStatus, FeedCommands::kFailedStatus);
    EXPECT_EQ(channel.sent.size(), 1) << "nothing handed over for a page without feeds";
}

} // namespace
