// One table of hostile values from a news service, each through the whole ticker against the
// fixture service: what reached the desktop's opener, what was drawn or written where, how much
// memory the ticker took, and that it still runs with its strip afterwards.
#include "OnlineTickerFixture.h"
#include "app/chains/ConfigApplier.h"
#include "app/root/TickerWindow.h"
#include "app/strip/StripControls.h"
#include "app/strip/StripInteraction.h"
#include "desktop/HintWindow.h"
#include "lang/Labels.h"
#include "net/EncipheredFile.h"
#include "ticker/ItemInteraction.h"
#include "ticker/TickerPanel.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QTextDocument>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

// Paths below the service's root that rows replace with hostile content; each matches a path
// OnlineService::start() or serveConfig() serves, so serving here overwrites the default for that
// path.
const QString kNews = u"/quarranews/live/feeds/world.xml"_s;
const QString kAds = u"/quarranews/live/ads/world.xml"_s;
const QString kConfig = u"/quarranews/live/config.xml"_s;
const QString kTitles = u"/quarranews/live/categories/titles.xml"_s;

// Growth of the resident set a row may cause. Generous (sanitiser builds keep freed memory in
// quarantine), yet a fraction of what one picture bomb or one huge headline took unmended.
constexpr qint64 kMostGrowthKb = 512 * 1024;

// Everything the ticker handed to the desktop's opener, whichever door it took: the one place that
// knows the stand-in's method names.
QStringList reachedOpener(const test::FakeShell& shell) { return shell.opened + shell.openedFiles; }

// An absolute http or https address with a host: all a server may have opened.
bool isWebAddress(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http"_s || scheme == u"https"_s) && !url.host().isEmpty();
}

// A field of /proc/self/status in kB.
qint64 statusKb(const QByteArray& field) {
    // Returns 0 when the file is missing, as off Linux. Then both readings in the test are 0 and
    // the growth check passes trivially.
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // The line "VmRSS:   12345 kB" matches "VmRSS" plus a colon; the text after the colon trims to
    // "12345 kB", and its first word gives 12345. The colon keeps one field name from matching a
    // longer one.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toLongLong();
    return 0;
}

// Starts a new peak: the high-water mark falls back to the present resident set.
void resetPeakMemory() {
    // If the file cannot be opened nothing is reset, and the later VmHWM reading is the process's
    // peak since it began, which can only make the growth look larger.
    QFile clear(u"/proc/self/clear_refs"_s);
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Encodes the image as PNG in memory. Bytes written before any failure are all that is returned.
QByteArray png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A picture of 5,600 x 5,600 pixels that packs into a few kilobytes.
QByteArray pictureBomb() {
    // One bit per pixel filled with a single value compresses to almost nothing, yet 5,600 × 5,600
    // is 31,360,000 pixels once decoded.
    QImage image(5600, 5600, QImage::Format_Mono);
    image.fill(0);
    return png(image);
}

// Link i goes into item i, titled "World headline i". CDATA lets links holding '<', '&' or spaces,
// such as the data: address, reach the parser byte for byte.
QByteArray feedWithLinks(const QStringList& links) {
    QByteArray xml = "<rss><channel><title>t</title>";
    for (qsizetype i = 0; i < links.size(); ++i)
        xml += "<item><title>World headline " + QByteArray::number(i) + "</title><link><![CDATA[" + links[i].toUtf8() +
               "]]></link></item>";
    return xml + "</channel></rss>";
}

// Wraps ad items in the channel the ticker expects, with the background switched off.
QByteArray adsWith(const QByteArray& items) {
    return "<ads><channel><background>no</background>" + items + "</channel></ads>";
}

// Declared ahead so HostileRow's callbacks can take the fixture by reference.
class HostileInputs;

// One row of the table: how the hostile value is served, what is checked, and when the ticker
// counts as settled.
struct HostileRow {
    const char* name;
    // Puts the hostile value in place before the ticker starts.
    std::function<void(HostileInputs&)> serve;
    // What must have happened, once the ticker has settled and everything in the strip was clicked.
    std::function<void(HostileInputs&, TickerWindow&)> check;
    // Whether the ticker ends with its strip running (a suspended service shows a notice instead).
    bool stripRuns = true;
    // When the ticker has settled; by default once the strip is built and every worker retired.
    std::function<bool(TickerWindow&)> settled = {};
};

// Google Test prints a parameter with this in failure messages. Without it, the row, which holds
// std::function members, would be shown as raw bytes.
void PrintTo(const HostileRow& row, std::ostream* out) { *out << row.name; }

class HostileInputs : public test::OnlineTickerFixture, public testing::WithParamInterface<HostileRow> {
public:
    void SetUp() override {
        // A fatal failure in the base SetUp stops here before the private picture is written.
        ASSERT_NO_FATAL_FAILURE(OnlineTickerFixture::SetUp());
        ASSERT_TRUE(privateDir.isValid());
        // A picture only this user should ever see: markup from a server must not draw it.
        QFile picture(privatePicture());
        ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        picture.write(png(image));
        // The configuration names only the fixture service; the other four server slots become
        // "no". Rows that change service fields call serveConfig again to replace it.
        service.serveConfig({service.root()});
        // Only this suite sets transferDeadlineMs, and it sets it before any row serves its value.
        downloads.transferDeadlineMs = 10000;
    }

    QString privatePicture() const { return privateDir.filePath(u"private.png"_s); }
    // Bold text followed by an image of the private file. Finding the file's path in a label
    // proves the text arrived; an <img in a rich-text label proves it was rendered.
    QString markup() const { return u"<b>Bold</b><img src=\"%1\">"_s.arg(privatePicture()); }
    // Where the ticker keeps pictures under the fixture's data directory; the colliding-names row
    // puts shipped files here.
    QString imagesDir() const { return data.path() + u"/Quarra News/data/images/"_s; }
    test::FixtureServer& server() { return service.server(); }

    // Every headline, ad and the logo clicked once.
    static void clickEverything(TickerWindow& ticker) {
        // Headline tags run from 0 to newsCount - 1 and ad tags from 0 to the ad count - 1. Tag -1
        // is the logo, so every link the ticker holds is offered to the opener once.
        ItemInteraction& items = ticker.interaction().items();
        for (int tag = 0; tag < ticker.state().news.newsCount; ++tag)
            items.headlineClick(tag);
        for (int tag = 0; tag < ticker.state().ads.adItems.size(); ++tag)
            items.pictureClick(tag);
        items.pictureClick(-1);
    }

    // No label or tooltip anywhere renders markup that came from the server, and the hostile text
    // still reached the screen somewhere (as text). The strip's hints are shown by its hint window,
    // which shows them as text; Qt's own tooltips would render them.
    void expectMarkupShownAsText(const QWidget& strip) const {
        // shown must become true through some label. plainHints keeps the state of the last
        // HintWindow seen, so it stays false if no hint window exists.
        bool shown = false;
        bool plainHints = false;
        for (const QWidget* widget : QApplication::allWidgets()) {
            if (const auto* hint = qobject_cast<const HintWindow*>(widget)) {
                plainHints = hint->textFormat() == Qt::PlainText;
            } else if (widget->window() != &strip) {
                EXPECT_FALSE(widget->toolTip().contains(u"<img"_s)) << widget->metaObject()->className();
            }
            const auto* label = qobject_cast<const QLabel*>(widget);
            if (!label)
                continue;
            shown = shown || label->text().contains(privatePicture());
            // AutoText labels are judged with Qt::mightBeRichText, the same guess QLabel makes, so
            // only labels that would really render markup must be free of <img.
            const bool rich = label->textFormat() == Qt::RichText ||
                              (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
            if (rich) {
                EXPECT_FALSE(label->text().contains(u"<img"_s)) << label->objectName().toStdString();
            }
        }
        EXPECT_TRUE(shown) << "the hostile text reached no label at all";
        EXPECT_TRUE(plainHints) << "the strip's hints must be shown as text";
    }

    // A directory outside the ticker's data holding the picture markup tries to draw.
    QTemporaryDir privateDir;
    // A second host for ads: what it may and may not receive.
    test::FixtureServer adHost;
};

TEST_P(HostileInputs, theTickerKeepsRunningAndNothingButWebAddressesIsOpened) {
    const HostileRow& row = GetParam();
    row.serve(*this);
    // An ASSERT inside serve only leaves the lambda, so its fatal failure is checked here before
    // the ticker is started.
    if (HasFatalFailure())
        return;

    // Measured after serve, so the hostile bytes the row built count toward the baseline, not the
    // growth.
    const qint64 before = statusKb("VmRSS");
    resetPeakMemory();
    auto ticker = start();
    const auto settled = [&] {
        if (row.settled)
            return row.settled(*ticker);
        // Default settling: setup finished and no worker thread left. A row whose strip never
        // completes supplies its own test.
        return ticker->state().displayState == u"SetupTicker_Completed"_s && ticker->threads().count() == 0;
    };
    ASSERT_TRUE(waitFor(settled, 20000)) << "display state " << ticker->state().displayState.toStdString();
    clickEverything(*ticker);
    // Lets the events queued by the clicks reach the opener before the peak is read and
    // shell.opened is inspected.
    QCoreApplication::processEvents();
    const qint64 peak = statusKb("VmHWM");
    EXPECT_LT(peak - before, kMostGrowthKb) << "peak " << peak << " kB, before " << before << " kB";

    // Every address that reached the opener by either door must be an absolute web address with a
    // host.
    for (const QString& address : reachedOpener(fake.shell))
        EXPECT_TRUE(isWebAddress(address)) << "opened: " << address.toStdString();

    EXPECT_TRUE(ticker->isVisible());
    // For a strip that runs, it must be visible, its row timer ticking and its row wider than
    // zero.
    if (row.stripRuns) {
        EXPECT_TRUE(ticker->strip().rowPanel->isVisibleTo(ticker.get()));
        EXPECT_TRUE(ticker->m_rowTimer.isActive());
        EXPECT_GT(ticker->strip().rowPanel->rowWidth(), 0);
    }
    row.check(*this, *ticker);
}

const HostileRow kRows[] = {
    {"headlineLinksOfEveryOtherSchemeAndShape",
     [](HostileInputs& t) {
         // Twelve links; the first eleven are not web addresses by isWebAddress (other schemes, a
         // bare path, a relative path, a web scheme with no host). Only the last one may open.
         t.server().serve(kNews,
                          feedWithLinks({u"file:///etc/passwd"_s, u"FILE:///etc/passwd"_s, u"  file:///etc/passwd"_s,
                                         u"smb://evil.test/share/x.desktop"_s, u"/usr/bin/xterm"_s, u"xterm"_s,
                                         u"../../.bashrc"_s, u"javascript:alert(1)"_s, u"data:text/html,<b>x</b>"_s,
                                         u"http:/no-host"_s, u"https://"_s, u"HtTpS://news.example.test/ok"_s}));
     },
     [](HostileInputs& t, TickerWindow&) {
         const QStringList opened = reachedOpener(t.fake.shell);
         // Compared without case, so the check holds whether or not the scheme reaches the opener
         // in its original letters.
         EXPECT_TRUE(opened.contains(u"https://news.example.test/ok"_s, Qt::CaseInsensitive))
             << "a web address in any letter case still opens";
     }},
    {"adAndLogoLinksOfOtherSchemes",
     [](HostileInputs& t) {
         // The logo links to a local program while the ads carry file: and smb: targets. Both ads
         // must still be loaded, so the ticker keeps ads whose links are dropped.
         t.service.logosSection = u"<logos><logo-ver>1</logo-ver><logoname>pictures/logo.gif</logoname>"
                                  "<logo-link>/usr/bin/xterm</logo-link></logos>"_s;
         t.service.serveConfig({t.service.root()});
         t.server().serve(kAds,
                          adsWith("<item><link>pictures/ad.gif</link><description>file:///etc/passwd</description>"
                                  "<order>1</order></item>"
                                  "<item><link>pictures/ad.gif</link><redirect-ad>smb://evil.test/x</redirect-ad>"
                                  "<description>http://127.0.0.1:9/ad</description><order>2</order></item>"));
     },
     [](HostileInputs&, TickerWindow& ticker) { EXPECT_EQ(ticker.state().ads.adItems.size(), 2); }},
    {"markupInTheCategoryTitle",
     [](HostileInputs& t) {
         // The markup goes into the category title the World item takes from its lang1 label file.
         t.server().serve(kTitles, "<titles><list><entry><link>world</link><title><![CDATA[" + t.markup().toUtf8() +
                                       "World]]></title></entry></list></titles>");
     },
     [](HostileInputs& t, TickerWindow& ticker) { t.expectMarkupShownAsText(ticker); }},
    {"markupInTheServiceMessage",
     [](HostileInputs& t) {
         // run-news-service "no" suspends the service. The strip does not run, so this row settles
         // when the notice label shows the message, and stripRuns is false.
         t.server().serve(kConfig,
                          "<q><c><s><updates/><service><run-news-service>no</run-news-service><message><![CDATA[" +
                              t.markup().toUtf8() + "Back at noon]]></message></service></s></c></q>");
     },
     [](HostileInputs& t, TickerWindow& ticker) {
         t.expectMarkupShownAsText(ticker);
         // The message is also kept in the machine settings, with its text intact.
         EXPECT_TRUE(t.fake.settings.machine.value(u"Message"_s).contains(u"Back at noon"_s));
     },
     false,
     [](TickerWindow& ticker) { return ticker.strip().invalidAddressLabel->text().contains(u"Back at noon"_s); }},
    {"markupInTheServerCountries",
     [](HostileInputs& t) {
         // Hostile text is prepended to the server-countries value the ticker reads from the
         // configuration.
         t.service.serverCountries = t.markup() + u"Here$There"_s;
         t.service.serveConfig({t.service.root()});
     },
     [](HostileInputs& t, TickerWindow& ticker) { t.expectMarkupShownAsText(ticker); }},
    {"aHeadlineOfOnePointFiveMegabytes",
     [](HostileInputs& t) {
         // 14 bytes × 110,000 is 1,540,000 bytes in one title.
         const QByteArray title = QByteArray("Long headline ").repeated(110000); // 1.5 MB
         t.server().serve(kNews, "<rss><channel><title>t</title><item><title>" + title +
                                     "</title><link>http://127.0.0.1:9/story</link></item></channel></rss>");
     },
     [](HostileInputs&, TickerWindow& ticker) {
         // ASSERT_EQ leaves only this lambda on failure, so first() is never reached with an empty
         // list.
         ASSERT_EQ(ticker.state().news.newsCount, 1);
         EXPECT_LT(ticker.state().news.newsItems.first().title.size(), 10000) << "the headline is capped when read";
     }},
    {"onePictureBombNamedByThirtyAds",
     [](HostileInputs& t) {
         // Thirty ads name the one bomb; all thirty must be kept while memory stays under
         // kMostGrowthKb.
         t.server().serve(u"/quarranews/live/pictures/bomb.png"_s, pictureBomb());
         QByteArray items;
         for (int i = 0; i < 30; ++i)
             items += "<item><link>pictures/bomb.png</link><description>http://127.0.0.1:9/ad</description><order>" +
                      QByteArray::number(i + 1) + "</order></item>";
         t.server().serve(kAds, adsWith(items));
     },
     [](HostileInputs&, TickerWindow& ticker) { EXPECT_EQ(ticker.state().ads.adItems.size(), 30); }},
    {"hugeAndNegativeNumbers",
     [](HostileInputs& t) {
         // A refresh of -5 minutes and a close-sec value above 30 reach the configuration.
         t.service.categoryItems = u"<item><caption>World</caption><label-file>lang1</label-file><tag>world</tag>"
                                   "<urlnews>feeds/world.xml</urlnews><refresh-mins>-5</"
                                   "refresh-mins><scroll-direction>rtol</scroll-direction>"
                                   "<urladvt>ads/world.xml</urladvt></item>"_s;
         t.service.serveConfig({t.service.root()}, u"<close-sec>35791</close-sec>"_s);
         // One order exceeds any 64-bit integer and the other is one below the smallest 32-bit
         // int. One width is the largest 32-bit int and one height is negative.
         t.server().serve(kAds, adsWith("<item><link>pictures/ad.gif</link><order>99999999999999999999</order>"
                                        "<subexp-width>2147483647</subexp-width><subexp-height>-5</subexp-height>"
                                        "<description>http://127.0.0.1:9/ad</description></item>"
                                        "<item><link>pictures/ad.gif</link><order>-2147483649</order>"
                                        "<description>http://127.0.0.1:9/ad</description></item>"));
     },
     [](HostileInputs&, TickerWindow& ticker) {
         EXPECT_EQ(ticker.state().ads.adItems.size(), 2);
         // A close time larger than 30 seconds must end at 30 or below.
         EXPECT_LE(ticker.configApplier().named().closeSec.toLongLong(), 30)
             << "the strip never holds its edge for long";
     }},
    {"serverFileNamesCollidingWithShippedFiles",
     [](HostileInputs& t) {
         // The shipped files exist first, so a download of the same name would overwrite them.
         ASSERT_TRUE(QDir().mkpath(t.imagesDir()));
         for (const QString& name : {u"about.jpg"_s, u"clock.swf"_s, u"welcome-image.jpg"_s}) {
             QFile shipped(t.imagesDir() + name);
             ASSERT_TRUE(shipped.open(QIODevice::WriteOnly));
             shipped.write("shipped " + name.toUtf8());
             t.server().serve(u"/quarranews/live/pictures/"_s + name, "from the server");
         }
         t.server().serve(kAds, adsWith("<item><link>pictures/about.jpg</link><order>1</order></item>"
                                        "<item><link>pictures/clock.swf</link><order>2</order></item>"
                                        "<item><link>pictures/welcome-image.jpg</link><order>3</order></item>"));
     },
     [](HostileInputs& t, TickerWindow&) {
         // Each shipped file must still hold its own bytes rather than "from the server".
         for (const QString& name : {u"about.jpg"_s, u"clock.swf"_s, u"welcome-image.jpg"_s})
             EXPECT_EQ(HostileInputs::fileBytes(t.imagesDir() + name), "shipped " + name.toUtf8())
                 << name.toStdString();
     }},
    {"aHugeLanguageFile",
     [](HostileInputs& t) {
         const QString dir = t.data.path() + u"/Quarra News/languages/"_s;
         ASSERT_TRUE(QDir().mkpath(dir));
         // Past any cap a document may have: 70 MB behind a label the ticker would show.
         QByteArray file = "<language><close>HUGE</close><cmd-ok>HUGE</cmd-ok>";
         // 70 MiB of padding follows labels for "close" and "cmd-ok".
         file += QByteArray("<pad>").append(QByteArray(70 * 1024 * 1024, 'x')).append("</pad></language>");
         // Enciphered with the fixture's crypt, as the ticker would find a stored language file.
         ASSERT_TRUE(EncipheredFile::store(t.crypt, file, dir + u"huge.xml"_s));
         t.language.currentLanguage = u"huge.xml"_s;
     },
     [](HostileInputs&, TickerWindow& ticker) {
         // The file in force is left in place, so "close" still reads "Close" rather than "HUGE".
         EXPECT_EQ(ticker.labels().text(u"close"_s), u"Close"_s) << "the language in force stays";
     }},
    {"crLfInTheUserAgent",
     [](HostileInputs& t) {
         // &#13;&#10; are XML character references, so the parsed user agent holds a carriage
         // return and line feed before a second header line.
         t.service.serveConfig({t.service.root()}, u"<user-agent>Evil/1.0&#13;&#10;X-Injected: 1</user-agent>"_s);
     },
     [](HostileInputs& t, TickerWindow& ticker) {
         // No request may carry the injected header, and each sends the site's default agent.
         for (const test::RecordedRequest& request : t.server().requests()) {
             EXPECT_FALSE(request.hasHeader("X-Injected")) << request.path.constData();
             EXPECT_EQ(request.header("User-Agent"), t.site.userAgent.toUtf8()) << request.path.constData();
         }
         // Exactly one news request shows the feed was fetched once, after the configuration.
         EXPECT_EQ(t.server().requestCount(kNews), 1) << "the news came after the configuration";
         EXPECT_EQ(ticker.state().userAgent, t.site.userAgent);
         EXPECT_FALSE(t.fake.settings.machine.value(u"UserAgent"_s).contains(u'\n'));
     }},
    {"anAdPictureOnAnotherHostGetsNoCredentials",
     [](HostileInputs& t) {
         // A second server with no basic auth, which the ad's absolute address points to.
         ASSERT_TRUE(t.adHost.start());
         QImage picture(40, 20, QImage::Format_RGB32);
         picture.fill(Qt::blue);
         t.adHost.serve(u"/ad.gif"_s, png(picture));
         t.server().serve(kAds,
                          adsWith("<item><link>" + t.adHost.url(u"/ad.gif"_s).toUtf8() +
                                  "</link><description>http://127.0.0.1:9/ad</description><order>1</order></item>"));
     },
     [](HostileInputs& t, TickerWindow&) {
         // The picture is fetched once from the foreign host, with no Authorization header.
         EXPECT_EQ(t.adHost.requestCount(u"/ad.gif"_s), 1);
         for (const test::RecordedRequest& request : t.adHost.requests())
             EXPECT_FALSE(request.hasHeader("Authorization"));
         // The main server requires basic auth, so every request to it must carry credentials.
         for (const test::RecordedRequest& request : t.server().requests())
             EXPECT_TRUE(request.hasHeader("Authorization")) << "the service itself still gets them";
     }},
};

// Each test's name is its row's name, which is why every name is a valid identifier.
INSTANTIATE_TEST_SUITE_P(Rows, HostileInputs, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<HostileRow>& info) { return std::string(info.param.name); });

} // namespace
