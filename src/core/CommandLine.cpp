/*
 * Reads the program's arguments into one CommandLineRequest and turns requests into and back from
 * one-line channel text. parse() walks the arguments, steps over Qt's own options, matches each
 * known option in the forms "--name value" and "--name=value", and checks its value with
 * settleValue(). Any error gives a Refused request carrying a message and kRefusedStatus.
 * toChannelLine() and fromChannelLine() share one verb table, and the reading side checks values
 * again through the same settleValue().
 */
#include "CommandLine.h"

#include "platform/ServerAddress.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace zavnews::CommandLine {

namespace {

using Action = CommandLineRequest::Action;

struct Option {
    QString name;
    Action action;
    bool takesValue;
};

// Names are matched exactly; "-h" is the only short form.
const Option kOptions[] = {
    {u"--command"_s, Action::Command, true},
    {u"--add-feed"_s, Action::AddFeed, true},
    {u"--import-opml"_s, Action::ImportOpml, true},
    {u"--export-opml"_s, Action::ExportOpml, true},
    {u"--list-feeds"_s, Action::ListFeeds, false},
    {u"--help"_s, Action::Help, false},
    {u"-h"_s, Action::Help, false},
    {u"--version"_s, Action::Version, false},
};

// Qt's GUI options, which QApplication takes out of the arguments itself; a session manager
// restarts a program with -session.
const QStringList kQtOptionsWithValue = {
    u"-platform"_s,     u"-platformpluginpath"_s, u"-platformtheme"_s, u"-plugin"_s,   u"-qwindowgeometry"_s,
    u"-qwindowtitle"_s, u"-qwindowicon"_s,        u"-display"_s,       u"-geometry"_s, u"-session"_s,
    u"-style"_s,        u"-stylesheet"_s,         u"-name"_s,          u"-title"_s};
// Qt flags that take no value are stepped over alone.
const QStringList kQtFlags = {u"-reverse"_s, u"-nograb"_s, u"-dograb"_s, u"-sync"_s, u"-widgetcount"_s};

// A refusal has no value, the message and the refused exit status.
CommandLineRequest refused(const QString& message) {
    return CommandLineRequest{Action::Refused, {}, message, kRefusedStatus};
}

// True for any character in the Unicode control category, such as a tab or a newline.
bool hasControlCharacter(const QString& text) {
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

// Checks and settles an option's value; empty `message` when it is good.
QString settleValue(Action action, QString& value, const QString& workingDirectory) {
    // Checks run in order: empty, too long, control characters, then the rule for the action. A
    // command word is compared case-sensitively. A feed address is trimmed only after
    // ServerAddress accepts it. An OPML path is made absolute against the working directory and
    // cleaned, so "../feeds.opml" from "/home/u" becomes "/home/feeds.opml".
    if (value.isEmpty())
        return u"is empty"_s;
    if (value.size() > kLongestValue)
        return u"is longer than %1 characters"_s.arg(kLongestValue);
    if (hasControlCharacter(value))
        return u"holds a control character"_s;
    switch (action) {
    case Action::Command:
        if (!commandWords().contains(value))
            return u"must be one of %1, not \"%2\""_s.arg(commandWords().join(u", "_s), value);
        return {};
    case Action::AddFeed: {
        const ServerAddress::Verdict verdict = ServerAddress::check(value);
        if (!verdict.accepted())
            return u"is not an http or https address: %1"_s.arg(verdict.refusal);
        value = value.trimmed();
        return {};
    }
    case Action::ImportOpml:
    case Action::ExportOpml: value = QDir::cleanPath(QDir(workingDirectory).absoluteFilePath(value)); return {};
    default: return {};
    }
}

} // namespace

QStringList commandWords() { return {u"pause"_s, u"play"_s, u"refresh"_s, u"headlines"_s}; }

// One pass over the arguments; the first fault ends it with a refusal, and with no options the
// request is returned as constructed.
CommandLineRequest parse(const QStringList& arguments, const QString& workingDirectory) {
    CommandLineRequest request;
    QString chosen; // the option that set the action, for the message about a second one
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (kQtOptionsWithValue.contains(argument)) {
            // A Qt option's value is stepped over too, and a missing value refuses.
            if (++i >= arguments.size())
                return refused(u"%1 needs a value"_s.arg(argument));
            continue;
        }
        if (kQtFlags.contains(argument))
            continue;
        // --option=value as well as --option value.
        const qsizetype equals = argument.startsWith(u"--"_s) ? argument.indexOf(u'=') : -1;
        const QString name = equals < 0 ? argument : argument.left(equals);
        const Option* option = nullptr;
        for (const Option& known : kOptions) {
            if (known.name == name)
                option = &known;
        }
        // Text without a leading dash is an unexpected argument; both messages cut the text at 200
        // characters.
        if (!option) {
            if (!argument.startsWith(u'-'))
                return refused(u"unexpected argument \"%1\""_s.arg(argument.left(200)));
            return refused(u"unknown option \"%1\""_s.arg(name.left(200)));
        }
        QString value;
        if (option->takesValue) {
            // The value is the text after "=", which may be empty and then fails as empty, or else
            // the next argument, whatever it looks like: "--add-feed --help" takes "--help" as the
            // address to check.
            if (equals >= 0)
                value = argument.mid(equals + 1);
            else if (i + 1 < arguments.size())
                value = arguments.at(++i);
            else
                return refused(u"%1 needs a value"_s.arg(name));
            const QString wrong = settleValue(option->action, value, workingDirectory);
            if (!wrong.isEmpty())
                return refused(u"the value of %1 %2"_s.arg(name, wrong));
        } else if (equals >= 0) {
            return refused(u"%1 takes no value"_s.arg(name));
        }
        // Help wins over anything else asked; otherwise one thing at a time.
        if (request.action == Action::Help)
            continue;
        if (option->action != Action::Help && request.action != Action::Run)
            return refused(u"%1 cannot be combined with %2"_s.arg(name, chosen));
        request.action = option->action;
        request.value = value;
        chosen = name;
    }
    return request;
}

QString usage() {
    return u"Usage: zavnews [OPTION]\n"
           "A news ticker docked at the edge of the screen. Without an option it starts the ticker;\n"
           "with one while a ticker runs, that ticker does what is asked and this start ends.\n"
           "\n"
           "  --command pause|play|refresh|headlines\n"
           "                        stop or start the strip, fetch the news now, or open the\n"
           "                        Headlines menu at the strip\n"
           "  --add-feed URL        subscribe to a feed, or to the first feed a web page names\n"
           "  --import-opml FILE    subscribe to the feeds of an OPML file\n"
           "  --export-opml FILE    write the subscriptions to an OPML file\n"
           "  --list-feeds          print the subscriptions\n"
           "  -h, --help            print this help\n"
           "  --version             print the version\n"
           "\n"
           "A wrong option ends with exit status 2.\n"_s;
}

namespace {

struct ChannelVerb {
    QString verb;
    Action action;
    bool takesValue;
};

// Help and Version have no verb, so toChannelLine() gives an empty line for them.
const ChannelVerb kVerbs[] = {
    {u"command"_s, Action::Command, true},        {u"add-feed"_s, Action::AddFeed, true},
    {u"import-opml"_s, Action::ImportOpml, true}, {u"export-opml"_s, Action::ExportOpml, true},
    {u"list-feeds"_s, Action::ListFeeds, false},
};

} // namespace

// The verb, one space and the value: a pause command becomes "command pause".
QString toChannelLine(const CommandLineRequest& request) {
    for (const ChannelVerb& verb : kVerbs) {
        if (verb.action == request.action)
            return verb.takesValue ? verb.verb + u' ' + request.value : verb.verb;
    }
    return {};
}

// The line is split at its first space only; the rest, spaces included, is the value, so
// "import-opml /tmp/my feeds.opml" keeps the whole path.
CommandLineRequest fromChannelLine(const QString& line) {
    const qsizetype blank = line.indexOf(u' ');
    const QString word = blank < 0 ? line : line.left(blank);
    for (const ChannelVerb& verb : kVerbs) {
        if (verb.verb != word)
            continue;
        if (!verb.takesValue)
            return blank < 0 ? CommandLineRequest{verb.action, {}, {}, 0} : refused(u"%1 takes no value"_s.arg(word));
        if (blank < 0)
            return refused(u"%1 needs a value"_s.arg(word));
        QString value = line.mid(blank + 1);
        // A file from another process's folder must already be absolute.
        if ((verb.action == Action::ImportOpml || verb.action == Action::ExportOpml) && !QDir::isAbsolutePath(value))
            return refused(u"%1 needs an absolute path"_s.arg(word));
        const QString wrong = settleValue(verb.action, value, QDir::rootPath());
        if (!wrong.isEmpty())
            return refused(u"the value of %1 %2"_s.arg(word, wrong));
        // An accepted request from the channel carries exit status 0.
        return CommandLineRequest{verb.action, value, {}, 0};
    }
    // A word outside the table is refused, cut at 200 characters.
    return refused(u"unknown request \"%1\""_s.arg(word.left(200)));
}

} // namespace zavnews::CommandLine
