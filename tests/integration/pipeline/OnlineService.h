#pragma once

#include "FixtureServer.h"

#include <QString>

namespace zavnews::test {

// A small news service on the fixture server: one configuration naming up to five servers, one
// title file, two categories with news and ads feeds, one ad picture.
class OnlineService {
public:
    OnlineService();

    bool start();
    FixtureServer& server() { return m_server; }
    QString root() const { return m_server.baseUrl() + u'/'; }
    // The configuration served; `servers` fills primary..fifth ("no" where not given).
    void serveConfig(const QStringList& servers, const QString& extraSection = {});
    // The logos section of the next configuration served.
    QString logosSection =
        QStringLiteral("<logos><logo-ver>1</logo-ver><logoname>no</logoname><logo-link>no</logo-link></logos>");
    // The updates and flash-news sections of the next configuration served.
    QString updatesSection = QStringLiteral("<updates><version>quarranews-final-1.0</version></updates>");
    QString flashSection = QStringLiteral(
        "<flash-news><flash-version>1</flash-version><display-flash-news>no</display-flash-news></flash-news>");
    // The server-countries text of the next configuration served.
    QString serverCountries = QStringLiteral("Here$There");
    // The category items of the next configuration served: World (with a title file and ads) and Sport.
    QString categoryItems = QStringLiteral(
        "<item><caption>World</caption><label-file>lang1</label-file><tag>world</tag>"
        "<urlnews>feeds/world.xml</urlnews><refresh-mins>5</refresh-mins><scroll-direction>rtol</scroll-direction>"
        "<urladvt>ads/world.xml</urladvt></item>"
        "<item><caption>Sport</caption><label-file>no</label-file><tag>sport</tag>"
        "<urlnews>feeds/sport.xml</urlnews><scroll-direction>ltor</scroll-direction><urladvt>no</urladvt></item>");
    // How many requests reached a path.
    int count(const QString& path) const { return m_server.requestCount(path); }
    QStringList requestedPaths() const;

    static QByteArray newsFeed(int items, const QString& prefix);

private:
    FixtureServer m_server;
};

} // namespace zavnews::test
