/*
 * Starts the sample service executable as a child process and checks it end to end: given port 0
 * it must pick a free port, answer an authenticated request for the live configuration with that
 * port written into it, log the request, and exit with code 0 on SIGTERM and on SIGINT. A second
 * test checks that bad options make it exit with a non-zero code.
 */
#include "ServiceClient.h"

#include "BuildConfig.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

using namespace Qt::StringLiterals;

namespace zavnews {
namespace {

struct StopCase {
    const char* name;
    int signal;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class ServiceProcess : public testing::TestWithParam<StopCase> {};

// The real executable: finds the built tree beside bin/, prints its port, logs, and ends cleanly.
TEST_P(ServiceProcess, servesOnAFreePortUntilStopped) {
    QTemporaryDir logDir;
    QProcess service;
    service.start(QStringLiteral(ZAVNEWS_SAMPLE_SERVICE_TOOL),
                  {u"--port"_s, u"0"_s, u"--log"_s, logDir.filePath(u"requests.log"_s)});
    ASSERT_TRUE(service.waitForStarted(30000));
    QByteArray first;
    // Reads until the first full line, as output can arrive in pieces; a 30-second stall ends the
    // loop.
    while (!first.contains('\n') && service.waitForReadyRead(30000))
        first += service.readAllStandardOutput();
    ASSERT_TRUE(first.startsWith("listening on 127.0.0.1:")) << first.constData();
    const int port = first.mid(23, first.indexOf('\n') - 23).toInt();
    ASSERT_GT(port, 0);

    const auto answer = test::fetch("http://127.0.0.1:" + QByteArray::number(port) + "/quarranews/live/config.xml",
                                    QByteArray(build::kAuthUser) + ':' + build::kAuthPassword);
    EXPECT_EQ(answer.status, 200);
    EXPECT_TRUE(answer.body.contains("<primary>http://127.0.0.1:" + QByteArray::number(port) + "/</primary>"));

    ::kill(pid_t(service.processId()), GetParam().signal);
    ASSERT_TRUE(service.waitForFinished(30000));
    EXPECT_EQ(service.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(service.exitCode(), 0);
    const QByteArray rest = service.readAllStandardOutput();
    EXPECT_TRUE((first + rest).contains("GET /quarranews/live/config.xml 200")) << (first + rest).constData();
}

INSTANTIATE_TEST_SUITE_P(Signals, ServiceProcess,
                         testing::Values(StopCase{"SIGTERM", SIGTERM}, StopCase{"SIGINT", SIGINT}),
                         [](const testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

TEST(ServiceProcessOptions, refusesABadPortAndARootWithoutConfiguration) {
    QTemporaryDir empty;
    // 70000 is above the largest port 65535, abc is no number, and an empty folder has no
    // configuration.
    const QStringList cases[] = {{u"--port"_s, u"70000"_s}, {u"--port"_s, u"abc"_s}, {u"--root"_s, empty.path()}};
    for (const QStringList& arguments : cases) {
        QProcess service;
        service.start(QStringLiteral(ZAVNEWS_SAMPLE_SERVICE_TOOL), arguments);
        // The service must exit on its own rather than start serving.
        ASSERT_TRUE(service.waitForFinished(30000)) << qPrintable(arguments.join(u' '));
        EXPECT_NE(service.exitCode(), 0) << qPrintable(arguments.join(u' '));
    }
}

} // namespace
} // namespace zavnews
