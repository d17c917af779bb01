#pragma once

#include <QString>
#include <QStringList>

namespace zavnews {

// What a start of zavnews was asked to do, read from its arguments; doing it is the caller's.
struct CommandLineRequest {
    enum class Action {
        Run,        // no option: the ticker
        Command,    // --command WORD, for the running ticker
        AddFeed,    // --add-feed URL
        ImportOpml, // --import-opml FILE
        ExportOpml, // --export-opml FILE
        ListFeeds,  // --list-feeds
        Help,       // --help: print the usage, status 0
        Version,    // --version
        Refused,    // a wrong argument: print `message` and the usage hint, status 2
    };
    Action action = Action::Run;
    // The command word, the feed's address, or the file's absolute path.
    QString value;
    QString message;
    int exitStatus = 0;

    bool operator==(const CommandLineRequest&) const = default;
};

namespace CommandLine {

inline constexpr int kRefusedStatus = 2;
// Longer than any address or path a person types; past it the argument is refused.
inline constexpr qsizetype kLongestValue = 4096;

// The words --command takes.
QStringList commandWords();

// `arguments` without the program's name; a relative FILE is made absolute against
// `workingDirectory`, so the running ticker, which has a folder of its own, finds it. Qt's own
// GUI options (-platform NAME, -display NAME, -session ID, -reverse ...) are left to Qt.
CommandLineRequest parse(const QStringList& arguments, const QString& workingDirectory);

// What --help prints.
QString usage();

// The one line a request travels as to the running ticker, and back: "command pause",
// "add-feed URL", "import-opml FILE", "export-opml FILE", "list-feeds". Run, Help, Version and
// Refused do not travel (empty line); a line that is none of these reads as Refused.
QString toChannelLine(const CommandLineRequest& request);
CommandLineRequest fromChannelLine(const QString& line);

} // namespace CommandLine

} // namespace zavnews
