/*
 * These tests cover both ends of a request sent to a running ticker. InstanceRequests maps an
 * incoming text line to a registered handler for a command word or a request kind, and turns
 * everything else into a not-done answer. SecondStart decides whether a start's command line is a
 * request for the running ticker. It sends one line over a fake channel and turns the reply into
 * an exit status and output text. Both suites are tables: each case gives its input and what it
 * expects.
 */
#include "FakeInstanceChannel.h"
#include "app/commands/InstanceRequests.h"
#include "app/root/SecondStart.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

using Action = CommandLineRequest::Action;

// done and answerHolds check the answer, and ran records which handler ran with what value.
struct DispatchCase {
    const char* name;
    QString line;
    bool done;
    QString ran;          // what the handlers saw: "pause", "add-feed <value>", or nothing
    QString answerHolds;  // a piece of the answer's text
};

class DispatchTable : public testing::TestWithParam<DispatchCase> {};

// The running ticker's side: pause and refresh handled, headlines not (yet), feeds only add-feed.
TEST_P(DispatchTable, eachLineReachesItsOwnHandlerOrIsAnsweredNotDone) {
    const DispatchCase& c = GetParam();
    QString ran;
    InstanceRequests requests;
    // Only pause, refresh and add-feed get handlers. The handlers differ in their answers, so each
    // case shows which handler produced its result.
    requests.handleCommand(u"pause"_s, [&ran] {
        ran = u"pause"_s;
        return InstanceChannel::Answer{true, {}};
    });
    requests.handleCommand(u"refresh"_s, [&ran] {
        ran = u"refresh"_s;
        return InstanceChannel::Answer{false, u"offline"_s};
    });
    requests.handle(Action::AddFeed, [&ran](const CommandLineRequest& request) {
        ran = u"add-feed "_s + request.value;
        return InstanceChannel::Answer{true, u"added"_s};
    });
    const InstanceChannel::Answer answer = requests.dispatch(c.line);
    EXPECT_EQ(answer.done, c.done);
    EXPECT_EQ(ran, c.ran);
    EXPECT_TRUE(answer.text.contains(c.answerHolds)) << answer.text.toStdString();
}

// A registered word with a tail, an add-feed for a file: address and a line without a known verb
// all run no handler. Words and kinds with no handler get an answer that names them.
INSTANTIATE_TEST_SUITE_P(
    Lines, DispatchTable,
    testing::Values(DispatchCase{"pause", u"command pause"_s, true, u"pause"_s, {}},
                    DispatchCase{"handlerSaysNotDone", u"command refresh"_s, false, u"refresh"_s, u"offline"_s},
                    DispatchCase{"wordWithoutHandler", u"command headlines"_s, false, {}, u"headlines"_s},
                    DispatchCase{"unknownWord", u"command reboot"_s, false, {}, u"reboot"_s},
                    DispatchCase{"wordWithTail", u"command pause now"_s, false, {}, {}},
                    DispatchCase{"feedHandler", u"add-feed https://example.org/feed"_s, true,
                                 u"add-feed https://example.org/feed"_s, u"added"_s},
                    DispatchCase{"feedRefused", u"add-feed file:///etc/passwd"_s, false, {}, {}},
                    DispatchCase{"kindWithoutHandler", u"list-feeds"_s, false, {}, u"list-feeds"_s},
                    DispatchCase{"noVerb", u"shutdown now"_s, false, {}, {}},
                    DispatchCase{"empty", QString(), false, {}, {}}),
    [](const testing::TestParamInfo<DispatchCase>& info) { return std::string(info.param.name); });

// reply is what the fake channel returns to the one line SecondStart sends. In it, a first flag
// that is false stands for no running ticker taking the line.
struct StartCase {
    const char* name;
    QStringList arguments;
    InstanceChannel::Reply reply; // what the running ticker answers, if asked
    QString sent;                 // the line that travelled, or nothing
    int status;
    QString outHolds;
    QString errHolds;
};

class SecondStartTable : public testing::TestWithParam<StartCase> {};

TEST_P(SecondStartTable, endsWithTheStatusOfWhatWasDone) {
    const StartCase& c = GetParam();
    // The home folder given here is the base that makes a relative file argument absolute, as in
    // the export-opml case.
    const CommandLineRequest request = CommandLine::parse(c.arguments, u"/home/someone"_s);
    ASSERT_TRUE(SecondStart::handles(request));
    test::FakeInstanceChannel channel;
    channel.nextReply = c.reply;
    const SecondStart::Outcome outcome = SecondStart::run(request, channel);
    EXPECT_EQ(outcome.exitStatus, c.status);
    EXPECT_EQ(channel.sent, c.sent.isEmpty() ? QStringList() : QStringList{c.sent});
    EXPECT_TRUE(outcome.out.contains(c.outHolds)) << outcome.out.toStdString();
    EXPECT_TRUE(outcome.err.contains(c.errHolds)) << outcome.err.toStdString();
    // A successful run leaves nothing on the error stream, and any non-zero status must explain
    // itself there.
    if (c.status == 0)
        EXPECT_TRUE(outcome.err.isEmpty()) << outcome.err.toStdString();
    else
        EXPECT_FALSE(outcome.err.isEmpty());
}

// help and version are answered locally and send nothing. An unknown command word is refused with
// kRefusedStatus, and its error points to --help.
INSTANTIATE_TEST_SUITE_P(
    Starts, SecondStartTable,
    testing::Values(
        StartCase{"taken", {u"--command"_s, u"pause"_s}, {true, true, {}}, u"command pause"_s, 0, {}, {}},
        StartCase{"takenWithText", {u"--list-feeds"_s}, {true, true, u"https://a.example/"_s}, u"list-feeds"_s, 0,
                  u"https://a.example/\n"_s, {}},
        StartCase{"takenNotDone", {u"--command=refresh"_s}, {true, false, u"still starting"_s},
                  u"command refresh"_s, 1, {}, u"still starting"_s},
        StartCase{"nobodyListens", {u"--command"_s, u"play"_s}, {false, false, u"no socket"_s}, u"command play"_s,
                  1, {}, u"no ticker is running"_s},
        StartCase{"relativeFileMadeAbsolute", {u"--export-opml"_s, u"feeds.opml"_s}, {true, true, {}},
                  u"export-opml /home/someone/feeds.opml"_s, 0, {}, {}},
        StartCase{"help", {u"--help"_s}, {}, {}, 0, u"--command"_s, {}},
        StartCase{"version", {u"--version"_s}, {}, {}, 0, u"zavnews "_s, {}},
        StartCase{"wrongWord", {u"--command"_s, u"stop"_s}, {}, {}, CommandLine::kRefusedStatus, {},
                  u"--help"_s}),
    [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// No arguments at all, or only Qt's own platform option, are not requests for a running ticker, so
// SecondStart does not take them.
TEST(SecondStartTable, aPlainStartIsTheTickersOwn) {
    EXPECT_FALSE(SecondStart::handles(CommandLine::parse({}, u"/"_s)));
    EXPECT_FALSE(SecondStart::handles(CommandLine::parse({u"-platform"_s, u"xcb"_s}, u"/"_s)));
}

} // namespace
