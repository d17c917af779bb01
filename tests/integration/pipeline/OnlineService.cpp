/*
 * A fixture news service on the test server. start() switches on basic auth with the build's
 * credentials and serves a title file, the World and Sport feeds, one World ad and a picture used
 * for both the ad and the logo. serveConfig() builds the configuration from its server list and
 * the public section fields, so a test edits those fields and then calls it again to replace
 * config.xml. root() and the served paths need start() to have succeeded first. requestedPaths()
 * reads back what the server recorded.
 */
#include "OnlineService.h"

#include "BuildConfig.h"

#include <QBuffer>
#include <QImage>

using namespace Qt::StringLiterals;

namespace zavnews::test {

namespace {

// A 40×20 solid PNG served as both the ad picture and the logo.
QByteArray picture() {
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(QColor(200, 120, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

OnlineService::OnlineService() {}

bool OnlineService::start() {
    // When the server cannot start nothing is served and the caller gets false.
    if (!m_server.start())
        return false;
    m_server.requireBasicAuth(build::kAuthUser, build::kAuthPassword);
    m_server.serve(u"/quarranews/live/categories/titles.xml"_s,
                   "<titles><list><entry><link>world</link><title>World News</title>"
                   "<last-modified-date>01-02-2026</last-modified-date><last-modified-time>10:00</last-modified-time>"
                   "</entry></list></titles>");
    // Four World headlines and three Sport headlines; the fixture's tests count on these numbers.
    m_server.serve(u"/quarranews/live/feeds/world.xml"_s, newsFeed(4, u"World"_s));
    m_server.serve(u"/quarranews/live/feeds/sport.xml"_s, newsFeed(3, u"Sport"_s));
    m_server.serve(u"/quarranews/live/ads/world.xml"_s,
                   "<ads><channel><background>no</background><item><link>pictures/ad.gif</link>"
                   "<description>http://127.0.0.1:9/ad</description><order>1</order></item></channel></ads>");
    m_server.serve(u"/quarranews/live/pictures/ad.gif"_s, picture());
    m_server.serve(u"/quarranews/live/pictures/logo.gif"_s, picture());
    return true;
}

// newsFeed(2, "Sport") gives items titled "Sport headline 0" and "Sport headline 1". Zero items
// gives an empty channel. Every link points at port 9 on 127.0.0.1.
QByteArray OnlineService::newsFeed(int items, const QString& prefix) {
    QByteArray xml = "<rss><channel><title>t</title>";
    for (int i = 0; i < items; ++i)
        xml += "<item><title>" + prefix.toUtf8() + " headline " + QByteArray::number(i) +
               "</title><description>d</description><link>http://127.0.0.1:9/story</link></item>";
    return xml + "</channel></rss>";
}

void OnlineService::serveConfig(const QStringList& servers, const QString& extraSection) {
    // Fewer than five servers are padded with "no". Only the first five are used, so any beyond
    // that are dropped.
    QStringList five = servers;
    while (five.size() < 5)
        five << u"no"_s;
    // The eleven-argument arg() replaces %1 to %11 in one pass, so a '%' marker inside
    // serverCountries or another field is not substituted again.
    const QString config =
        u"<quarranews><configuration><sections>"
        "%8"
        "<service><run-news-service>yes</run-news-service><message/></service>"
        "<backgrounds><bgcolor-ver>1</bgcolor-ver><bgcolor>no</bgcolor></backgrounds>"
        "<sounds><sound-ver>1</sound-ver><startup-sound>no</startup-sound><close-sound>no</close-sound>"
        "<alert-sound>no</alert-sound></sounds>"
        "%7"
        "<welcomeimage><image-ver>welcome1.0</image-ver><imagename>no</imagename></welcomeimage>"
        "<reserved/>"
        "%9"
        "<delete-cache-images><delete-cache-version>1</delete-cache-version></delete-cache-images>"
        "<server><server-ver>test-1</server-ver><pathtolivedir>quarranews/live/</pathtolivedir>"
        "<pathtoredirect>quarranews/redirect/</pathtoredirect><pathtotouch>quarranews/touch/</pathtotouch>"
        "<server-countries><![CDATA[%11]]></server-countries>"
        "<primary>%1</primary><secondary>%2</secondary><third>%3</third><fourth>%4</fourth><fifth>%5</fifth>"
        "</server>"
        "<config-label-files><lang1>categories/titles.xml</lang1></config-label-files>"
        "<frame-image><frame-img-ver>1</frame-img-ver><begin-img>no</begin-img><end-img>no</end-img></frame-image>"
        "<default-news><force-category>no</force-category><default-cat-ver/></default-news>"
        "<about-image><about-image-ver>about1.0</about-image-ver><about-image-path>no</about-image-path></about-image>"
        "<reserved/>"
        "<more-services><ministry-of-energy>no</ministry-of-energy></more-services>"
        "<refresh>15</refresh>%6"
        "</sections><categories><newsupdated/>%10</categories></configuration></quarranews>"_s.arg(
            five[0], five[1], five[2], five[3], five[4], extraSection, logosSection, updatesSection, flashSection,
            categoryItems, serverCountries);
    // Each call replaces config.xml on the server.
    m_server.serve(u"/quarranews/live/config.xml"_s, config.toUtf8());
}

QStringList OnlineService::requestedPaths() const {
    // One entry per recorded request, in the server's order, so a path fetched twice appears
    // twice.
    QStringList paths;
    for (const RecordedRequest& request : m_server.requests())
        paths << QString::fromUtf8(request.path);
    return paths;
}

} // namespace zavnews::test
