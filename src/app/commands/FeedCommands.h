#pragma once

#include "core/CommandLine.h"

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

    explicit FeedCommands(QString subscriptionsPath, std::function<QDateTime()> clock = &QDateTime::currentDateTimeUtc);

    // AddFeed, ImportOpml, ExportOpml or ListFeeds; any other action is refused.
    FeedCommandResult run(const CommandLineRequest& request);

    FeedCommandResult addFeed(const QString& address);
    FeedCommandResult importOpml(const QString& file);
    FeedCommandResult exportOpml(const QString& file);
    // One line a feed: its address, its name and its folder, separated by tabs.
    FeedCommandResult listFeeds();

private:
    QString m_path;
    std::function<QDateTime()> m_clock;
};

} // namespace zavnews
