/*
 * Prepares a whole ticker against OnlineService. SetUp() starts the service first so its root
 * address exists, installs into a fake tree and points server 1 and both probes at the service
 * while server 2 is dead. It marks a past connection and shortens the transfer timeouts. start()
 * builds the window through ProcessEntry with the fixture's site, guard and language, then applies
 * the download settings. The wait helpers poll while processing events, and the remaining helpers
 * read the cache, files and menus.
 */
#include "OnlineTickerFixture.h"

#include "app/root/ProcessEntry.h"
#include "app/root/TickerWindow.h"
#include "net/EncipheredFile.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTest>

using namespace Qt::StringLiterals;

namespace zavnews::test {

void OnlineTickerFixture::SetUp() {
    ASSERT_TRUE(service.start());
    // The executable's folder is the install tree, which markInstalled() must turn into an
    // installed layout.
    fake.folders.exeDir = install.binDir();
    ASSERT_TRUE(install.markInstalled());
    fake.folders.appData = data.path();
    fake.connectivity->online = true;
    site = SiteDefaults::builtIn();
    site.primaryServer = service.root();
    site.secondaryServer = kDeadServer;
    site.probeTarget1 = site.probeTarget2 = service.root();
    // Connection established before: a failing path shows the cache, not the demo.
    fake.settings.machineKeys.insert(u"AppInstalled"_s);
    fake.settings.machine.insert(u"ConnectionEstablished"_s, QString());
    downloads.readTimeoutMs = 2000;
    downloads.connectTimeoutMs = 2000;
}

std::unique_ptr<TickerWindow> OnlineTickerFixture::start() { return start(fake.platform()); }

std::unique_ptr<TickerWindow> OnlineTickerFixture::start(const Platform& platform) {
    // The ticker is built through the same entry the process uses, so this fixture's start-up is
    // the process's own start path.
    ProcessEntry process(platform, guard, site);
    auto ticker = process.start(language);
    // The fixture's timeouts and deadline replace the pipeline's before the window is shown.
    ticker->pipeline().setDownloadSettings(downloads);
    ticker->show();
    // Delivers events posted during construction before the test starts waiting.
    QCoreApplication::sendPostedEvents();
    return ticker;
}

bool OnlineTickerFixture::waitFor(TickerWindow& ticker, const QString& displayState, int ms) {
    // Polls while processing events; returns false once ms passes without the state appearing.
    return QTest::qWaitFor([&] { return ticker.state().displayState == displayState; }, ms);
}

bool OnlineTickerFixture::waitFor(const std::function<bool()>& done, int ms) { return QTest::qWaitFor(done, ms); }

bool OnlineTickerFixture::settled(TickerWindow& ticker, int ms) {
    return QTest::qWaitFor([&] { return ticker.threads().count() == 0; }, ms);
}

QString OnlineTickerFixture::storeCachedNews(const QString& tag, const QByteArray& feed) {
    // The cache path is <data>/Quarra News/data/cache/news/<tag>. An empty string means the folder
    // or the enciphered file could not be written.
    const QString path = data.path() + u"/Quarra News/data/cache/news/"_s + tag;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !EncipheredFile::store(crypt, feed, path))
        return {};
    return path;
}

QByteArray OnlineTickerFixture::fileBytes(const QString& path) {
    QFile f(path);
    // An unreadable file and an empty file both give empty bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList OnlineTickerFixture::captions(const QMenu* menu) {
    QStringList out;
    for (const QAction* action : menu->actions())
        out << (action->isSeparator() ? u"-"_s : action->text());
    return out;
}

QAction* OnlineTickerFixture::entry(const QMenu* menu, const QString& caption) {
    // The first entry whose caption matches exactly, or nullptr when none does.
    for (QAction* action : menu->actions())
        if (action->text() == caption)
            return action;
    return nullptr;
}

} // namespace zavnews::test
