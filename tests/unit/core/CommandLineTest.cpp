// The options of zavnews read into what to do, and the line a request travels as to the running
// ticker.
#include "core/CommandLine.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zavnews {
namespace {

using Action = CommandLineRequest::Action;

// The working directory that relative OPML paths are resolved against: "subs.opml" becomes
// /home/user/docs/subs.opml, and "../out/subs.opml" becomes /home/user/out/subs.opml.
const QString kHere = u"/home/user/docs"_s;

// A value is taken either as the next argument or after "=", the feed address is trimmed, and a
// next argument that starts with dashes is still taken as the value. --help wins over any other
// option. -session, -platform and -reverse, with their values, are passed over, so a line with
// only these runs the ticker.
TEST(CommandLine, optionsBecomeWhatToDo) {
    const struct {
        QStringList arguments;
        Action action;
        QString value;
    } cases[] = {
        {{}, Action::Run, {}},
        {{u"--command"_s, u"pause"_s}, Action::Command, u"pause"_s},
        {{u"--command=headlines"_s}, Action::Command, u"headlines"_s},
        {{u"--add-feed"_s, u" https://news.test/rss "_s}, Action::AddFeed, u"https://news.test/rss"_s},
        {{u"--import-opml"_s, u"subs.opml"_s}, Action::ImportOpml, u"/home/user/docs/subs.opml"_s},
        {{u"--export-opml=../out/subs.opml"_s}, Action::ExportOpml, u"/home/user/out/subs.opml"_s},
        {{u"--import-opml"_s, u"/tmp/a.opml"_s}, Action::ImportOpml, u"/tmp/a.opml"_s},
        {{u"--import-opml"_s, u"--odd name.opml"_s}, Action::ImportOpml, u"/home/user/docs/--odd name.opml"_s},
        {{u"--list-feeds"_s}, Action::ListFeeds, {}},
        {{u"--version"_s}, Action::Version, {}},
        {{u"-h"_s}, Action::Help, {}},
        {{u"--command"_s, u"play"_s, u"--help"_s}, Action::Help, {}},
        {{u"--help"_s, u"--list-feeds"_s}, Action::Help, {}},
        {{u"-session"_s, u"abc_123"_s, u"-platform"_s, u"xcb"_s, u"-reverse"_s}, Action::Run, {}},
        {{u"-platform"_s, u"xcb"_s, u"--command"_s, u"refresh"_s}, Action::Command, u"refresh"_s},
    };
    // Every accepted line must give exit status 0; the message is printed next to a wrong action
    // to show why.
    for (const auto& c : cases) {
        const CommandLineRequest request = CommandLine::parse(c.arguments, kHere);
        EXPECT_EQ(request.action, c.action) << qPrintable(c.arguments.join(u' ')) << " " << qPrintable(request.message);
        EXPECT_EQ(request.value, c.value) << qPrintable(c.arguments.join(u' '));
        EXPECT_EQ(request.exitStatus, 0) << qPrintable(c.arguments.join(u' '));
    }
}

// Command values are matched case-sensitively, each option may appear once, two actions cannot
// combine, and an unknown option is refused even next to --help. An empty message in the table
// means only the start of the --add-feed message is checked, for a file address and for one with
// no scheme.
TEST(CommandLine, aWrongOptionOrValueIsRefusedWithAMessageAndStatusTwo) {
    const struct {
        QStringList arguments;
        QString message;
    } cases[] = {
        {{u"--bogus"_s}, u"unknown option \"--bogus\""_s},
        {{u"--bogus=1"_s}, u"unknown option \"--bogus\""_s},
        {{u"stray"_s}, u"unexpected argument \"stray\""_s},
        {{u"--command"_s}, u"--command needs a value"_s},
        {{u"--command"_s, u"jump"_s},
         u"the value of --command must be one of pause, play, refresh, headlines, not \"jump\""_s},
        {{u"--command"_s, u"PAUSE"_s},
         u"the value of --command must be one of pause, play, refresh, headlines, not \"PAUSE\""_s},
        {{u"--command="_s}, u"the value of --command is empty"_s},
        {{u"--add-feed"_s, u"file:///etc/passwd"_s}, {}},
        {{u"--add-feed"_s, u"news.test/rss"_s}, {}},
        {{u"--export-opml"_s, u"a\nb"_s}, u"the value of --export-opml holds a control character"_s},
        {{u"--import-opml"_s, QString(CommandLine::kLongestValue + 1, u'x')},
         u"the value of --import-opml is longer than 4096 characters"_s},
        {{u"--list-feeds=yes"_s}, u"--list-feeds takes no value"_s},
        {{u"--command"_s, u"pause"_s, u"--command"_s, u"play"_s}, u"--command cannot be combined with --command"_s},
        {{u"--list-feeds"_s, u"--add-feed"_s, u"https://a.test/"_s},
         u"--add-feed cannot be combined with --list-feeds"_s},
        {{u"-platform"_s}, u"-platform needs a value"_s},
        {{u"--help"_s, u"--bogus"_s}, u"unknown option \"--bogus\""_s},
    };
    for (const auto& c : cases) {
        const CommandLineRequest request = CommandLine::parse(c.arguments, kHere);
        EXPECT_EQ(request.action, Action::Refused) << qPrintable(c.arguments.join(u' '));
        EXPECT_EQ(request.exitStatus, 2) << qPrintable(c.arguments.join(u' '));
        if (c.message.isEmpty())
            EXPECT_TRUE(request.message.startsWith(u"the value of --add-feed is not an http or https address"_s))
                << qPrintable(request.message);
        else
            EXPECT_EQ(request.message, c.message);
    }
}

// Every request that is sent must come back equal from its channel line, which never holds a
// newline, even with spaces, query characters and percent signs in the value. Run, Help, Version
// and Refused give an empty line.
TEST(CommandLine, aRequestTravelsAsOneLineAndComesBackTheSame) {
    const CommandLineRequest requests[] = {
        {Action::Command, u"headlines"_s, {}, 0},
        {Action::AddFeed, u"https://news.test/rss?a=1&b=%20"_s, {}, 0},
        {Action::ImportOpml, u"/home/user/my subs.opml"_s, {}, 0},
        {Action::ExportOpml, u"/tmp/out.opml"_s, {}, 0},
        {Action::ListFeeds, {}, {}, 0},
    };
    // Compared through the request's equality, so action, value, message and status all have to
    // survive the trip.
    for (const CommandLineRequest& request : requests) {
        const QString line = CommandLine::toChannelLine(request);
        EXPECT_FALSE(line.contains(u'\n'));
        EXPECT_EQ(CommandLine::fromChannelLine(line), request) << qPrintable(line);
    }
    for (const Action action : {Action::Run, Action::Help, Action::Version, Action::Refused})
        EXPECT_TRUE(CommandLine::toChannelLine(CommandLineRequest{action, {}, {}, 0}).isEmpty());
}

// A line from the channel is refused with a message when it is empty, misses a value or has an
// extra one, names an unknown command or verb, carries a non-http feed, a relative OPML path, a
// value for list-feeds, or a control character in a path.
TEST(CommandLine, aLineFromAnotherProcessIsCheckedAsAnArgumentIs) {
    const QString lines[] = {
        u""_s,
        u"command"_s,
        u"command jump"_s,
        u"command pause extra"_s,
        u"add-feed javascript:alert(1)"_s,
        u"import-opml relative.opml"_s,
        u"list-feeds now"_s,
        u"shutdown"_s,
        u"export-opml /tmp/a\u0007b"_s,
    };
    for (const QString& line : lines) {
        const CommandLineRequest request = CommandLine::fromChannelLine(line);
        EXPECT_EQ(request.action, Action::Refused) << qPrintable(line);
        EXPECT_FALSE(request.message.isEmpty()) << qPrintable(line);
    }
}

} // namespace
} // namespace zavnews
