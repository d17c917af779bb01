/*
 * Checks that EnergyService adds an Authorization header to the meter download only when the
 * meter's address lies on one of the servers given to CredentialScope. A local FixtureServer
 * serves the meter in both cases. Each case builds a context, applies an energy section pointing
 * the meter at that server, then pumps the event loop until the request arrives and inspects its
 * headers.
 */
#include "FixtureServer.h"
#include "windows/EnergyService.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zavnews;

// The meter lives wherever the service says: on one of the service's own servers it gets the
// service's credentials, like every other download there; on any other host it does not.
TEST(EnergyDownload, theMeterGetsTheServiceCredentialsOnlyOnTheServiceServers) {
    test::FixtureServer server;
    server.serve(u"/live/meter.gif"_s, QByteArrayLiteral("GIF89a"));
    ASSERT_TRUE(server.start());
    const struct {
        const char* name;
        QStringList servers;
        bool sent;
    } cases[] = {
        {"the meter on a service server", {server.baseUrl() + u"/"_s}, true},
        {"the meter on another host", {u"http://news.example.org/"_s}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        QTemporaryDir images;
        QWidget panel;
        EnergyDownloadContext context;
        context.online = true;
        context.imagesDir = images.path() + u"/"_s;
        context.credentials = CredentialScope::of(c.servers);
        // The context callback returns the case's current context on each call; the second
        // callback does nothing.
        EnergyService service(
            panel, [&] { return context; }, [] {});
        MoreServicesSection section;
        section.ministryOfEnergy = u"yes"_s;
        section.refreshIntervalInMin = u"5"_s;
        section.pathToMeter = server.url(u"/live/meter.gif"_s);
        service.applyEnergySection(section);
        // Events are pumped for up to ten seconds, in 20 ms slices, until the download reaches the
        // server.
        const QDeadlineTimer deadline(10000);
        while (server.requests().isEmpty() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_FALSE(server.requests().isEmpty());
        EXPECT_EQ(server.requests().first().hasHeader("Authorization"), c.sent);
    }
}
