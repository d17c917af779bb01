// zavnews-inspect FILE [--as news|ads|config|titles|languages|web-feed] [--base URL] [--reader live|cache|demo]
//
// Prints, as JSON, what the ticker sees in a plain or enciphered feed, language file, server
// configuration or category title file; with --as web-feed, what the ticker reads from an RSS, RDF,
// Atom or JSON feed of the user's own (--base: the feed's address, for its relative links).
// Exit status: 0 readable, 1 the ticker cannot read it, 2 usage.
#include "FeedReport.h"
#include "WebFeedReport.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QStringList>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

int usage() {
    std::fputs("usage: zavnews-inspect FILE [--as news|ads|config|titles|languages|web-feed] [--base URL]"
               " [--reader live|cache|demo]\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // What the readers would log is in the report's warnings already.
    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"))
        QLoggingCategory::setFilterRules(u"zavnews.*=false"_s);
    const QStringList args = app.arguments().mid(1);
    QString file;
    zavnews::FeedReport::Options options;
    const QStringList kinds{u"news"_s, u"ads"_s, u"config"_s, u"titles"_s, u"languages"_s, u"web-feed"_s};
    const QStringList readers{u"live"_s, u"cache"_s, u"demo"_s};
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == u"--as"_s && hasValue && kinds.contains(args[i + 1]))
            options.as = args[++i];
        else if (arg == u"--base"_s && hasValue)
            options.base = args[++i];
        else if (arg == u"--reader"_s && hasValue && readers.contains(args[i + 1]))
            options.reader = args[++i];
        else if (arg == u"-h"_s || arg == u"--help"_s)
            return usage();
        else if (!arg.startsWith(u"--"_s) && file.isEmpty())
            file = arg;
        else
            return usage();
    }
    if (file.isEmpty())
        return usage();
    const zavnews::FeedReport::Report report = options.as == u"web-feed"_s
                                                   ? zavnews::WebFeedReport::reportFile(file, options.base)
                                                   : zavnews::FeedReport::reportFile(file, options);
    const QByteArray json = QJsonDocument(report.json).toJson(QJsonDocument::Indented);
    std::fwrite(json.constData(), 1, static_cast<size_t>(json.size()), stdout);
    return report.exitCode;
}
