#pragma once

#include "FakeInstanceGuard.h"
#include "FakePlatform.h"
#include "InstallTree.h"
#include "OnlineService.h"
#include "app/root/SiteDefaults.h"
#include "lang/LanguageChoice.h"
#include "net/DownloadSettings.h"
#include "net/OneCrypt.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class QAction;
class QMenu;

namespace zavnews {
class TickerWindow;
}

namespace zavnews::test {

// A whole ticker against the fixture news service on 127.0.0.1, installed and connected before:
// server 1 and both probe targets are the service, server 2 is a port nobody listens on, the
// network is up and a transfer that hears nothing gives up within two seconds. A test changes
// `site`, `language`, `downloads`, the service or the fake platform before start(). A derived SetUp() calls
// ASSERT_NO_FATAL_FAILURE(OnlineTickerFixture::SetUp()) first.
class OnlineTickerFixture : public testing::Test {
public:
    static inline const QString kDeadServer = QStringLiteral("http://127.0.0.1:9/");

    void SetUp() override;

    // Builds and shows the ticker on the fake platform, with `downloads` in force.
    std::unique_ptr<TickerWindow> start();
    // The same on a platform the test puts together itself.
    std::unique_ptr<TickerWindow> start(const Platform& platform);

    // Bounded waits: for a display state, for a condition, for every worker to be retired.
    static bool waitFor(TickerWindow& ticker, const QString& displayState, int ms = 10000);
    static bool waitFor(const std::function<bool()>& done, int ms = 10000);
    static bool settled(TickerWindow& ticker, int ms = 10000);

    // Leaves `feed` in the news cache under `tag`, enciphered as an earlier run stored it; the
    // file's path, or nothing when it could not be written.
    QString storeCachedNews(const QString& tag, const QByteArray& feed);
    static QByteArray fileBytes(const QString& path);

    // A menu's entries by caption (submenus by their title, separators as "-"), and one of them.
    static QStringList captions(const QMenu* menu);
    static QAction* entry(const QMenu* menu, const QString& caption);

    OnlineService service;
    test::InstallTree install;
    QTemporaryDir data;
    FakePlatform fake;
    FakeInstanceGuard guard;
    SiteDefaults site;
    // What the splash would have found out about the interface language; none chosen by default.
    LanguageChoice language;
    DownloadSettings downloads;
    OneCrypt crypt;
};

} // namespace zavnews::test
