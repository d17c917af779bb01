/*
 * Chooses what the ticker strip shows when the news service cannot be used: cached feeds, the demo
 * news, or a status line. showCache reads the cache through a FeedCache built on demand, fills the
 * window's shared TickerState with news and ads, then reads back displayMode to pick the status.
 * showDemo and serverUnavailable route through showCache, while showMenuDemo reads the demo feeds
 * directly. Every path writes its outcome into the window's status and display state strings.
 */
#include "OfflineDisplay.h"

#include "StripControls.h"
#include "TQuarraNews.h"
#include "feeds/FeedCache.h"
#include "feeds/StoredFeedReader.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"

#include <QLabel>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {
const QString kConnection = u"Connection"_s;
}

// showCache, serverUnavailable and newsFeedUnavailable start with this check, so none of them
// redraws once the window's close state reads "Closed".
bool OfflineDisplay::closing() const { return m_window.state().closeState == u"Closed"_s; }

bool OfflineDisplay::connectionNeverEstablished() const {
    // Only the exact value "No" counts as never connected; a missing or different value is treated
    // as an earlier connection.
    return m_window.platform().settings.read(Hive::Machine, u"ConnectionEstablished"_s) == u"No"_s;
}

FeedCache OfflineDisplay::feedCache() const {
    const DataDirectories& dirs = m_window.dirs();
    // Builds a new FeedCache on each call and hands it the directory-creating step as a callback,
    // rather than creating the folders here.
    return FeedCache(m_window.crypt(), m_window.platform().settings, dirs.newsCache, dirs.adsCache,
                     [&dirs] { dirs.create(); });
}

void OfflineDisplay::showCache() {
    if (closing())
        return;
    TickerState& s = m_window.state();
    SettingsStore& settings = m_window.platform().settings;
    // Compared with lowercase "no" exactly; any other value lets the cache be shown.
    if (settings.read(Hive::Machine, u"RunService"_s) == u"no"_s) {
        // The service is suspended: its notice replaces any display.
        QLabel* status = m_window.strip().lblInvalidurl;
        status->setText(settings.read(Hive::Machine, u"Message"_s));
        m_window.layoutStrip();
        status->show();
        return;
    }
    m_window.tmrFlash.stop();

    // The mode is cleared first, so the test further down sees "Cache" only if a later step in
    // this call set it again.
    m_window.setDisplayMode(QString());
    const CacheCheck check = feedCache().checkCache();
    s.newsCachePresent = check.newsCachePresent;
    s.adsCachePresent = check.adsCachePresent;
    if (s.newsCachePresent != u"Ok"_s) {
        m_window.setStatus(u"No Internet Cache Not Present"_s);
        m_window.setDisplayMode(QString());
        m_window.setDisplayState(u"No_Cache"_s);
        return;
    }

    const OneCrypt& crypt = m_window.crypt();
    // Any result but Unreadable counts as extracted news; the ads below count only when they yield
    // items.
    if (StoredFeedReader::readCachedNewsFeed(crypt, check.newsCachePath, s.redirectBaseUrl, s.news) !=
        FeedStatus::Unreadable)
        m_window.setDisplayState(u"Cache_News_Extracted"_s);
    if (s.adsCachePresent == u"Ok"_s) {
        if (StoredFeedReader::readCachedAdsFeed(crypt, check.adsCachePath, m_window.dirs().images, s.ads) ==
            FeedStatus::Items)
            m_window.setDisplayState(u"Cache_Ads_Extracted"_s);
    } else {
        // Without an ads cache, the previous background path and ad count are dropped, so the
        // ticker setup does not reuse ads from an earlier read.
        s.ads.cachedBackgroundPath.clear();
        s.ads.adCount = 0;
    }
    m_window.strip().lblmenu->setText(check.title);
    m_window.CacheSetupTicker();

    // An empty displayMode here means the cache existed but nothing marked it shown, which is
    // reported as a corrupted cache.
    if (s.displayMode == u"Cache"_s) {
        m_window.setStatus(u"No Internet Displaying Cache"_s);
        m_window.setDisplayState(u"Displaying_Cache"_s);
    } else {
        m_window.setStatus(u"No Internet Cache Corrupted"_s);
        m_window.setDisplayMode(QString());
        m_window.setDisplayState(u"Cache_Corrupted"_s);
    }
}

void OfflineDisplay::showDemo() {
    m_window.setDisplayMode(QString());
    m_window.categories().showFixedEntriesOnly();
    SettingsStore& settings = m_window.platform().settings;
    settings.write(Hive::Machine, u"Title"_s, u"Demo News"_s);
    settings.write(Hive::Machine, u"XMLNewsFile"_s, u"defaultnews"_s);
    settings.write(Hive::Machine, u"XMLAdsFile"_s, u"defaultexp"_s);
    showCache();
}

void OfflineDisplay::showMenuDemo(const QString& categoryCaption) {
    m_window.setDisplayMode(QString());
    m_window.strip().pnlDownloadProgress1->hide();
    m_window.strip().lblInvalidurl->hide();

    TickerState& s = m_window.state();
    const OneCrypt& crypt = m_window.crypt();
    const QString demoDir = m_window.dirs().demo;
    StoredFeedReader::readDemoNewsFeed(crypt, demoDir, u"demonews"_s, s.news);
    StoredFeedReader::readDemoAdsFeed(crypt, demoDir, u"ads"_s, s.ads);
    m_window.DemoSetupTicker();

    // A connectionStatus of "Connection" only changes the wording of the status, not what is
    // shown.
    const bool connected = s.connectionStatus == kConnection;
    // The demo counts as shown only when its news feed gave at least one item; the ads are read
    // either way.
    if (s.news.newsCount > 0) {
        m_window.setStatus(connected ? u"Connection Not Establshed Displaying Demo"_s
                                     : u"No Internet Displaying Demo"_s);
        m_window.setDisplayMode(u"Demo"_s);
        m_window.setDisplayState(u"Demo_SetupTicker_Executed"_s);
    } else {
        m_window.setStatus(connected ? u"Connection Not Established Demo Not Present"_s
                                     : u"No Internet Demo Not Present"_s);
    }
    m_window.strip().lblmenu->setText(categoryCaption);
    m_window.layoutStrip();
}

void OfflineDisplay::serverUnavailable() {
    if (closing())
        return;
    m_window.strip().pnlDownloadProgress1->hide();
    m_window.showLamps(false, false, true);
    // s is a reference, so reading displayMode after showDemo or showCache sees the mode those
    // calls left.
    const TickerState& s = m_window.state();
    if (connectionNeverEstablished()) {
        showDemo();
        // The fallback demo goes through the cache display, which marks it shown with "Cache".
        m_window.setStatus(s.displayMode == u"Cache"_s ? u"Connection Not Established Diplaying Demo"_s
                                                       : u"Connection Not Established Demo Not Present"_s);
        return;
    }
    showCache();
    m_window.setStatus(s.displayMode == u"Cache"_s ? u"Server UnAvailable Displaying Cache"_s
                                                   : u"Server UnAvailable Cache Not Present"_s);
}

void OfflineDisplay::newsFeedUnavailable() {
    if (closing())
        return;
    if (connectionNeverEstablished()) {
        showDemo();
        return;
    }
    StripControls& strip = m_window.strip();
    strip.picTickerPanel->hide();
    strip.pnlDownloadProgress1->hide();
    // The refresh timer is stopped and its due flag cleared so that no refresh retries the missing
    // category.
    m_window.tmr_news_refresh.stop();
    m_window.state().newsRefreshDue = false;
    strip.lblInvalidurl->setText(m_window.labels().text(u"cat-url-not-found"_s));
    m_window.layoutStrip();
    strip.lblInvalidurl->show();
    strip.cmdDrop1->setToolTip(QString());
    m_window.setDisplayState(u"Category_Not_Found"_s);
}

} // namespace zavnews
