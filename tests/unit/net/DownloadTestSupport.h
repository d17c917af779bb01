#pragma once

#include "net/DownloadThread.h"

#include <QPointer>
#include <QTest>

#include <array>
#include <memory>

namespace zavnews::test {

// A worker started with short limits and a callback that records what the main thread saw.
struct RecordedDownload {
    std::unique_ptr<DownloadThread> worker;
    int callbacks = 0;
    bool onMainThread = false;

    bool waitForEnd(int timeoutMs = 15000) {
        return QTest::qWaitFor([this] { return callbacks > 0; }, timeoutMs);
    }
};

inline DownloadSettings shortLimits() {
    DownloadSettings s;
    s.readTimeoutMs = 2000;
    s.connectTimeoutMs = 2000;
    s.pollIntervalMs = 20;
    return s;
}

inline std::unique_ptr<RecordedDownload>
startDownload(const QString& url, const QString& mode = QStringLiteral("stream"), const QString& targetPath = {},
              const QString& useProxy = QStringLiteral("no"), const ProxySettings& proxy = {},
              const DownloadSettings& settings = shortLimits()) {
    auto rec = std::make_unique<RecordedDownload>();
    rec->worker =
        std::make_unique<DownloadThread>(QStringLiteral("ZavnewsTest/1.0"), QStringLiteral("no"), mode,
                                         QStringLiteral("news"), QStringLiteral("item.xml"), useProxy, targetPath, url);
    rec->worker->setProxy(proxy);
    // The address asked for stands for the news service unless the test names the service itself.
    DownloadSettings withScope = settings;
    if (withScope.credentials.isEmpty())
        withScope.credentials = CredentialScope::of(std::array{url});
    rec->worker->setSettings(withScope);
    RecordedDownload* raw = rec.get();
    rec->worker->setTerminateCallback([raw](DownloadThread* w) {
        ++raw->callbacks;
        raw->onMainThread = QThread::currentThread() == w->thread();
    });
    rec->worker->start();
    return rec;
}

} // namespace zavnews::test
