// Test entry: a QApplication on the offscreen platform, and a fresh temporary home for every test.
#include "TestHome.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <curl/curl.h>

#include <memory>

namespace {

class FreshHomePerTest : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override { m_home = std::make_unique<zavnews::test::TestHome>(); }
    void OnTestEnd(const testing::TestInfo&) override { m_home.reset(); }

private:
    std::unique_ptr<zavnews::test::TestHome> m_home;
};

} // namespace

// The leak check at exit walks every thread's dynamic TLS blocks as AddressSanitizer recorded them;
// with this glibc a block of a library that image loading opened and closed can be left behind as
// garbage, and the checker then crashes after all tests passed. Without the recording the check
// still runs over stacks, globals and static TLS.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    curl_global_init(CURL_GLOBAL_DEFAULT);
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshHomePerTest);
    const int result = RUN_ALL_TESTS();
    curl_global_cleanup();
    return result;
}
