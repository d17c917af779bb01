/*
 * Runs the command-line feed commands on the subscriptions file. Each command builds a fresh
 * SubscriptionStore from the path and clock and loads the list; add and import save it back, so
 * nothing is kept between calls. addFeed first asks choose() what the address names, through the
 * optional look-up, and addFeedAddress then does the store work. Every outcome is a
 * FeedCommandResult whose output, error, exit status and changed flag the caller prints or acts
 * on.
 */
#include "FeedCommands.h"

#include "platform/Log.h"
#include "platform/SafeFile.h"
#include "webfeeds/OpmlReader.h"
#include "webfeeds/OpmlWriter.h"
#include "webfeeds/SubscriptionStore.h"

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {

// A failure carries exit status 1 and the reason as one line of standard error, with empty output.
FeedCommandResult failed(const QString& why) {
    FeedCommandResult result;
    result.exitStatus = FeedCommands::kFailedStatus;
    result.error = why + u'\n';
    return result;
}

// Names and folders are the user's own texts: a tab or a line break would break the list's lines.
QString field(const QString& text) {
    QString out = text;
    // Tabs and line breaks become spaces, e.g. a folder "News\tLocal" is listed as "News Local".
    // Each feed therefore stays one line of three tab-separated fields.
    out.replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' ');
    return out;
}

} // namespace

FeedCommands::FeedCommands(QString subscriptionsPath, std::function<QDateTime()> clock)
    : m_path(std::move(subscriptionsPath)), m_clock(std::move(clock)) {}

FeedCommandResult FeedCommands::run(const CommandLineRequest& request) {
    using Action = CommandLineRequest::Action;
    switch (request.action) {
    case Action::AddFeed: return addFeed(request.value);
    case Action::ImportOpml: return importOpml(request.value);
    case Action::ExportOpml: return exportOpml(request.value);
    case Action::ListFeeds: return listFeeds();
    default: return failed(u"not a feed command"_s);
    }
}

FeedCommands::Choice FeedCommands::choose(const QString& address, const LookUp& lookUp) {
    Choice choice;
    // The address is checked before any look-up, so one that SubscriptionList does not normalise
    // is refused without a fetch.
    if (SubscriptionList::normalised(address).isEmpty()) {
        choice.error = u"not a feed address (http or https): %1"_s.arg(address);
        return choice;
    }
    // Without a look-up the address is taken as typed and is never checked on the network.
    if (!lookUp) {
        choice.address = address;
        return choice;
    }
    const FeedLookup::Answer answer = lookUp(address);
    using Kind = FeedLookup::Answer::Kind;
    switch (answer.kind) {
    case Kind::Feed: choice.address = address; break;
    case Kind::Page: {
        // Uses found.first(), so a Page answer must carry at least one found feed. A page naming
        // three feeds gives one note for the chosen feed and two "also found" lines.
        choice.address = answer.found.first().address;
        choice.notes =
            u"%1 is a web page; subscribing to the first feed it names: %2\n"_s.arg(answer.address, choice.address);
        for (qsizetype i = 1; i < answer.found.size(); ++i)
            choice.notes += u"also found: %1\n"_s.arg(answer.found[i].address);
        break;
    }
    case Kind::NoFeed:
        choice.error =
            u"no feed found at %1: it is neither a feed nor a web page naming one; nothing added"_s.arg(answer.address);
        break;
    // A server that answered but failed means nothing is added. No answer at all keeps the typed
    // address with a warning, so a user who is briefly offline still gets the feed.
    case Kind::Failed:
        if (answer.reached) {
            choice.error = u"%1 could not be fetched (%2); nothing added"_s.arg(answer.address, answer.error);
            break;
        }
        choice.address = address;
        choice.warning =
            u"%1 could not be reached now (%2); added as a feed address, fetched at the next refresh\n"_s.arg(
                answer.address, answer.error);
        break;
    }
    return choice;
}

FeedCommandResult FeedCommands::addFeed(const QString& address) {
    const Choice choice = choose(address, m_lookUp);
    if (!choice.error.isEmpty())
        return failed(choice.error);
    FeedCommandResult result = addFeedAddress(choice.address);
    // Notes go before the store's lines on standard output and the warning before its lines on
    // standard error, so the user first reads what was chosen.
    result.output.prepend(choice.notes);
    result.error.prepend(choice.warning);
    return result;
}

FeedCommandResult FeedCommands::addFeedAddress(const QString& address) {
    SubscriptionStore store(m_path, m_clock);
    SubscriptionList list = store.load();
    FeedCommandResult result;
    // A duplicate is not an error: the exit status stays 0 and changed stays false, so a running
    // ticker does not reload.
    if (list.indexOf(address) >= 0) {
        result.output = u"already in your feeds: %1\n"_s.arg(address);
        return result;
    }
    // A refused add is reported with the kMostFeeds limit named in the message.
    if (!list.add(Subscription{address, {}, {}, {}}))
        return failed(
            u"the feed cannot be added (at most %1 feeds): %2"_s.arg(SubscriptionList::kMostFeeds).arg(address));
    // The file is saved before success is reported; a failed save ends with status 1 and no
    // "added" line.
    if (const QString why = store.save(list); !why.isEmpty())
        return failed(u"%1 could not be written: %2"_s.arg(m_path, why));
    // keptCopy names the unreadable old file that was set aside. The save still succeeded, so this
    // warning goes to standard error beside a success.
    if (!store.keptCopy().isEmpty())
        result.error = u"the old subscriptions file could not be read; it is kept as %1\n"_s.arg(store.keptCopy());
    result.output = u"added: %1\n"_s.arg(list.feeds().last().address);
    result.changed = true;
    return result;
}

FeedCommandResult FeedCommands::importOpml(const QString& file) {
    // The read is capped at kLargestOpmlBytes; a missing, unreadable or larger file fails before
    // anything is parsed.
    const std::optional<QByteArray> bytes = SafeFile::readRegular(file, OpmlReader::kLargestOpmlBytes);
    if (!bytes)
        return failed(u"%1 is not a readable file of at most %2 bytes"_s.arg(file).arg(OpmlReader::kLargestOpmlBytes));
    const OpmlReader::Reading reading = OpmlReader::read(*bytes);
    if (!reading.readable)
        return failed(u"%1 is not an OPML file: %2"_s.arg(file, reading.error));
    SubscriptionStore store(m_path, m_clock);
    SubscriptionList list = store.load();
    int added = 0;
    int present = 0;
    // Entries the reader already skipped count as refused from the start, e.g. 2 skipped entries
    // plus 1 feed that add rejects give "3 refused".
    int refused = reading.skipped;
    // Each feed is counted exactly once. A feed already in the list, including one added earlier
    // in this same import, counts as present. A feed that add rejects counts as refused.
    for (const Subscription& feed : reading.feeds.feeds()) {
        if (list.indexOf(feed.address) >= 0)
            ++present;
        else if (list.add(feed))
            ++added;
        else
            ++refused;
    }
    FeedCommandResult result;
    // The file is written only when something was added, so an import of only known feeds leaves
    // it untouched and changed false.
    if (added > 0) {
        if (const QString why = store.save(list); !why.isEmpty())
            return failed(u"%1 could not be written: %2"_s.arg(m_path, why));
        if (!store.keptCopy().isEmpty())
            result.error = u"the old subscriptions file could not be read; it is kept as %1\n"_s.arg(store.keptCopy());
        result.changed = true;
    }
    result.output =
        u"imported %1 feeds from %2 (%3 already there, %4 refused)\n"_s.arg(added).arg(file).arg(present).arg(refused);
    return result;
}

FeedCommandResult FeedCommands::exportOpml(const QString& file) {
    SubscriptionStore store(m_path, m_clock);
    const SubscriptionList list = store.load();
    // An empty export of a list that could not be read would pass for the user's whole list.
    if (!store.loadProblem().isEmpty())
        return failed(u"%1 cannot be read: %2"_s.arg(m_path, store.loadProblem()));
    // The injected clock's time is passed to the writer, and the file gets mode 0644.
    if (const QString why = SafeFile::write(file, OpmlWriter::write(list, m_clock()), 0644); !why.isEmpty())
        return failed(u"%1 could not be written: %2"_s.arg(file, why));
    FeedCommandResult result;
    result.output = u"exported %1 feeds to %2\n"_s.arg(list.size()).arg(file);
    return result;
}

FeedCommandResult FeedCommands::listFeeds() {
    SubscriptionStore store(m_path, m_clock);
    const SubscriptionList list = store.load();
    // As with export, an unreadable file fails instead of listing nothing.
    if (!store.loadProblem().isEmpty())
        return failed(u"%1 cannot be read: %2"_s.arg(m_path, store.loadProblem()));
    FeedCommandResult result;
    // An empty but readable list gives empty output with status 0.
    for (const Subscription& feed : list.feeds())
        result.output += feed.address + u'\t' + field(feed.name) + u'\t' + field(feed.folder) + u'\n';
    return result;
}

} // namespace zavnews
