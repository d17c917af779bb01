#pragma once

#include "core/CommandLine.h"
#include "webfeeds/FeedLookup.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace zavnews {

// What one feed command came to: the lines for standard output and standard error, the exit status
// of a start that ran it, and whether the subscriptions changed (a running ticker then reads them).
struct FeedCommandResult {
    int exitStatus = 0;
    QString output;
    QString error;
    bool changed = false;

    bool operator==(const FeedCommandResult&) const = default;
};

// The feed commands of the command line on the subscriptions file: run by a start of zavnews when
// no ticker runs, or by the running ticker when another start hands it the command. Every change
// is written at once (atomically); an unreadable subscriptions file is never exported or listed as
// if it were empty, and a change keeps it aside before writing the new list.
class FeedCommands {
public:
    static constexpr int kFailedStatus = 1;
    // Fetches an address to tell a feed from a web page naming feeds (FeedAddressLookUp).
    using LookUp = std::function<FeedLookup::Answer(const QString& address)>;

    // What --add-feed subscribes to: the address itself when it is a feed, else the first feed the
    // web page names. notes: the lines for standard output saying which was chosen and what else the
    // page offers; error: why nothing can be added (refused by the server, no feed there); warning:
    // for standard error when no server answered and the address is taken as typed, as a user who is
    // offline for a moment expects.
    struct Choice {
        QString address;
        QString notes;
        QString error;
        QString warning;
    };
    static Choice choose(const QString& address, const LookUp& lookUp);

    explicit FeedCommands(QString subscriptionsPath, std::function<QDateTime()> clock = &QDateTime::currentDateTimeUtc);
    // With a look-up, addFeed first finds out what the address is (choose()); without one, the
    // address is taken as a feed's, unfetched.
    void setLookUp(LookUp lookUp) { m_lookUp = std::move(lookUp); }

    // AddFeed, ImportOpml, ExportOpml or ListFeeds; any other action is refused.
    FeedCommandResult run(const CommandLineRequest& request);

    FeedCommandResult addFeed(const QString& address);
    FeedCommandResult importOpml(const QString& file);
    FeedCommandResult exportOpml(const QString& file);
    // One line a feed: its address, its name and its folder, separated by tabs.
    FeedCommandResult listFeeds();

private:
    FeedCommandResult addFeedAddress(const QString& address);

    QString m_path;
    LookUp m_lookUp;
    std::function<QDateTime()> m_clock;
};

} // namespace zavnews
