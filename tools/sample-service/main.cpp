// zavnews-sample-service [--port N] [--root DIR] [--log FILE] [--update major|minor]
//                        [--flash-version TEXT] [--flash-interval MINUTES] [--feeds DIR]
//
// A local news service for the ticker: serves the sample service tree over HTTP on 127.0.0.1 until
// SIGINT or SIGTERM. Prints "listening on 127.0.0.1:PORT" once it accepts requests. --update
// announces a newer version whose installer is a small sample file; --flash-version publishes the
// flash news again under another version, so it shows after an earlier OK; --feeds also serves
// the web feeds of a folder under /feeds/, to anyone, as feeds on the web are.
#include "SampleService.h"

#include "BuildConfig.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <csignal>
#include <cstdio>

#include <pthread.h>

using namespace Qt::StringLiterals;

namespace {

QString defaultRoot() {
    const QString installed =
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(u"../share/zavnews/sample-service"_s);
    if (QFileInfo(installed).isDir())
        return QDir::cleanPath(installed);
    return QStringLiteral(ZAVNEWS_SAMPLE_SOURCE_ROOT);
}

void fail(const QString& message) { std::fprintf(stderr, "zavnews-sample-service: %s\n", qPrintable(message)); }

} // namespace

int main(int argc, char** argv) {
    // Blocked before any thread starts, so the server threads inherit the mask and only sigwait sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Serves the zavnews sample news service on 127.0.0.1."_s);
    parser.addHelpOption();
    const QCommandLineOption portOption(u"port"_s, u"Port to listen on; 0 picks a free one (default 8639)."_s, u"N"_s,
                                        QString::number(zavnews::ServiceOptions::kDefaultPort));
    const QCommandLineOption rootOption(u"root"_s, u"The service tree to publish."_s, u"DIR"_s);
    const QCommandLineOption logOption(u"log"_s, u"Append one line per request to FILE."_s, u"FILE"_s);
    const QCommandLineOption updateOption(u"update"_s, u"Announce a newer version: major or minor."_s, u"TYPE"_s);
    const QCommandLineOption flashVersionOption(u"flash-version"_s, u"Publish the flash news under this version."_s,
                                                u"TEXT"_s);
    const QCommandLineOption flashIntervalOption(u"flash-interval"_s, u"Minutes between flash news showings."_s,
                                                 u"MINUTES"_s);
    const QCommandLineOption feedsOption(u"feeds"_s, u"Also serve the web feeds in DIR under /feeds/."_s, u"DIR"_s);
    parser.addOption(feedsOption);
    parser.addOption(updateOption);
    parser.addOption(flashVersionOption);
    parser.addOption(flashIntervalOption);
    parser.addOption(portOption);
    parser.addOption(rootOption);
    parser.addOption(logOption);
    parser.process(app);
    if (!parser.positionalArguments().isEmpty()) {
        fail(u"unexpected argument %1"_s.arg(parser.positionalArguments().constFirst()));
        return 2;
    }

    zavnews::ServiceOptions options;
    bool portOk = false;
    options.port = parser.value(portOption).toInt(&portOk);
    if (!portOk || options.port < 0 || options.port > 65535) {
        fail(u"--port needs a number from 0 to 65535"_s);
        return 2;
    }
    options.root = parser.isSet(rootOption) ? parser.value(rootOption) : defaultRoot();
    options.logPath = parser.value(logOption);
    options.feedsRoot = parser.value(feedsOption);
    options.rewrites.update = parser.value(updateOption);
    if (!options.rewrites.update.isEmpty() && options.rewrites.update != u"major"_s &&
        options.rewrites.update != u"minor"_s) {
        fail(u"--update takes major or minor"_s);
        return 2;
    }
    options.rewrites.flashVersion = parser.value(flashVersionOption);
    options.rewrites.flashInterval = parser.value(flashIntervalOption);
    bool minutesOk = true;
    if (!options.rewrites.flashInterval.isEmpty() && options.rewrites.flashInterval.toInt(&minutesOk) < 1) {
        fail(u"--flash-interval needs a number of minutes from 1"_s);
        return 2;
    }
    if (!minutesOk)
        return 2;
    options.echoLog = true;
    options.user = zavnews::build::kAuthUser;
    options.password = zavnews::build::kAuthPassword;
    if (!QFileInfo(QDir(options.root).filePath(u"quarranews/live/config.xml"_s)).isFile()) {
        fail(u"%1 holds no quarranews/live/config.xml"_s.arg(options.root));
        return 1;
    }

    zavnews::SampleService service(options);
    if (!service.start()) {
        fail(service.errorString());
        return 1;
    }
    std::printf("listening on 127.0.0.1:%d\n", service.port());
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stopSignals, &signal);
    service.stop();
    return 0;
}
