// Entry of the pipeline benchmarks: libcurl set up before any thread, a QApplication on the
// offscreen platform, and a temporary home so nothing touches the real user's files.
#include "TestHome.h"
#include "net/CurlGlobal.h"

#include <QApplication>
#include <QLoggingCategory>

#include <benchmark/benchmark.h>

namespace {

QtMessageHandler g_defaultHandler = nullptr;

// The offscreen platform cannot raise windows and says so on every raise(); nothing else is muted.
void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message == QLatin1StringView("This plugin does not support raise()"))
        return;
    g_defaultHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const zavnews::CurlGlobal curl;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const zavnews::test::TestHome home;
    g_defaultHandler = qInstallMessageHandler(messageHandler);
    QApplication app(argc, argv);
    // The hand-built windows have no cache and say so on every layout; the log would only add
    // its own cost to the figures. QT_LOGGING_RULES still turns it on.
    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"))
        QLoggingCategory::setFilterRules(QStringLiteral("zavnews.*=false"));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
