/*
 * Chooses and builds what the strip shows without the news service: the own feeds when they hold
 * the strip, the decrypted cache of the last category, the demo files shown like a cache, or a
 * status and notice when none can be shown. Each path sets the view's status text and
 * display-state strings. serverUnavailable() and newsFeedUnavailable() fall back to the demo while
 * a connection was never established. Most entry points return at once while the close state is
 * "Closed".
 */
#include "OfflineDisplay.h"

#include "app/strip/StripControls.h"
#include "app/strip/StripView.h"
#include "core/DataDirectories.h"
#include "core/TickerState.h"
#include "feeds/FeedCache.h"
#include "feeds/StoredFeedReader.h"
#include "lang/Labels.h"
#include "net/OneCrypt.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"

#include <QLabel>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {
const QString kConnection = u"Connection"_s;
}

bool OfflineDisplay::closing() const { return m_uses.state.closeState == u"Closed"_s; }

bool OfflineDisplay::connectionNeverEstablished() const {
    return m_uses.settings.read(Hive::Machine, u"ConnectionEstablished"_s) == u"No"_s;
}

FeedCache OfflineDisplay::feedCache() const {
    const DataDirectories& dirs = m_uses.dirs;
    // Built afresh for each use; the folder-creating callback captures the directories by
    // reference, which the Uses hold for the owner's lifetime.
    return FeedCache(m_uses.crypt, m_uses.settings, dirs.newsCache, dirs.adsCache, [&dirs] { dirs.create(); });
}

void OfflineDisplay::showCache() {
    if (closing())
        return;
    // Without a service, or beside one when the user chose them: the own feeds keep copies offline.
    if (m_uses.state.modes.ownFeedsOnStrip() && m_uses.showOwnFeeds) {
        // The own feeds' display replaces the cache entirely; the stored news is not read.
        m_uses.showOwnFeeds();
        return;
    }
    showStoredNews();
}

void OfflineDisplay::showStoredNews() {
    TickerState& s = m_uses.state;
    SettingsStore& settings = m_uses.settings;
    // A suspended service wins over every other display: the stored notice is shown and no cache
    // is read.
    if (settings.read(Hive::Machine, u"RunService"_s) == u"no"_s) {
        // The service is suspended: its notice replaces any display.
        QLabel* status = m_uses.view.controls().invalidAddressLabel;
        status->setText(settings.read(Hive::Machine, u"Message"_s));
        m_uses.view.layoutStrip();
        status->show();
        return;
    }
    m_uses.flashTimer.stop();
    if (!m_uses.state.isOnline() && m_uses.hideEnergyService)
        m_uses.hideEnergyService();

    m_uses.view.setDisplayMode(QString());
    // The cache check decides everything below: without a usable news cache the state is
    // "No_Cache" and nothing is read.
    const CacheCheck check = feedCache().checkCache();
    s.newsCachePresent = check.newsCachePresent;
    s.adsCachePresent = check.adsCachePresent;
    if (s.newsCachePresent != u"Ok"_s) {
        m_uses.view.setStatus(u"No Internet Cache Not Present"_s);
        m_uses.view.setDisplayMode(QString());
        m_uses.view.setDisplayState(u"No_Cache"_s);
        return;
    }

    const OneCrypt& crypt = m_uses.crypt;
    // Any result but Unreadable marks the news extracted, while the ads need actual items.
    if (StoredFeedReader::readCachedNewsFeed(crypt, check.newsCachePath, s.redirectBaseUrl, s.news) !=
        FeedStatus::Unreadable)
        m_uses.view.setDisplayState(u"Cache_News_Extracted"_s);
    if (s.adsCachePresent == u"Ok"_s) {
        if (StoredFeedReader::readCachedAdsFeed(crypt, check.adsCachePath, m_uses.dirs.images, s.ads) ==
            FeedStatus::Items)
            m_uses.view.setDisplayState(u"Cache_Ads_Extracted"_s);
    } else {
        // Without an ads cache the ads of an earlier display are cleared, so the row carries no
        // stale ad.
        s.ads.cachedBackgroundPath.clear();
        s.ads.adCount = 0;
    }
    m_uses.view.controls().menuLabel->setText(check.title);
    m_uses.view.buildCachedRow();

    // The mode is read after the row is built; anything other than "Cache" is reported as a
    // corrupted cache.
    if (s.displayMode == u"Cache"_s) {
        m_uses.view.setStatus(u"No Internet Displaying Cache"_s);
        m_uses.view.setDisplayState(u"Displaying_Cache"_s);
    } else {
        m_uses.view.setStatus(u"No Internet Cache Corrupted"_s);
        m_uses.view.setDisplayMode(QString());
        m_uses.view.setDisplayState(u"Cache_Corrupted"_s);
    }
}

void OfflineDisplay::showDemo() {
    m_uses.view.setDisplayMode(QString());
    if (m_uses.hideEnergyService)
        m_uses.hideEnergyService();
    m_uses.showFixedMenuEntries();
    SettingsStore& settings = m_uses.settings;
    // These settings point the cache at the installed demo files before the stored display runs,
    // so the demo is read and marked like a cache.
    settings.write(Hive::Machine, u"Title"_s, u"Demo News"_s);
    settings.write(Hive::Machine, u"XMLNewsFile"_s, u"defaultnews"_s);
    settings.write(Hive::Machine, u"XMLAdsFile"_s, u"defaultexp"_s);
    if (!closing())
        showStoredNews();
}

void OfflineDisplay::showMenuDemo(const QString& categoryCaption) {
    m_uses.view.setDisplayMode(QString());
    m_uses.view.controls().progressPanel->hide();
    m_uses.view.controls().invalidAddressLabel->hide();

    TickerState& s = m_uses.state;
    const OneCrypt& crypt = m_uses.crypt;
    const QString demoDir = m_uses.dirs.demo;
    StoredFeedReader::readDemoNewsFeed(crypt, demoDir, u"demonews"_s, s.news);
    StoredFeedReader::readDemoAdsFeed(crypt, demoDir, u"ads"_s, s.ads);
    m_uses.view.buildDemoRow();

    // The status wording depends on whether a connection was reported and whether the demo file
    // gave any news; only with news is the mode set to "Demo".
    const bool connected = s.connectionStatus == kConnection;
    if (s.news.newsCount > 0) {
        m_uses.view.setStatus(connected ? u"Connection Not Establshed Displaying Demo"_s
                                        : u"No Internet Displaying Demo"_s);
        m_uses.view.setDisplayMode(u"Demo"_s);
        m_uses.view.setDisplayState(u"Demo_SetupTicker_Executed"_s);
    } else {
        m_uses.view.setStatus(connected ? u"Connection Not Established Demo Not Present"_s
                                        : u"No Internet Demo Not Present"_s);
    }
    m_uses.view.controls().menuLabel->setText(categoryCaption);
    m_uses.view.layoutStrip();
}

void OfflineDisplay::serverUnavailable() {
    if (closing())
        return;
    m_uses.view.controls().progressPanel->hide();
    m_uses.view.showLamps(false, false, true);
    const TickerState& s = m_uses.state;
    if (connectionNeverEstablished()) {
        showDemo();
        // The fallback demo goes through the cache display, which marks it shown with "Cache".
        m_uses.view.setStatus(s.displayMode == u"Cache"_s ? u"Connection Not Established Diplaying Demo"_s
                                                          : u"Connection Not Established Demo Not Present"_s);
        return;
    }
    showCache();
    // As with the demo, the cache display's own status is overwritten; "Cache" means a cache was
    // shown.
    m_uses.view.setStatus(s.displayMode == u"Cache"_s ? u"Server UnAvailable Displaying Cache"_s
                                                      : u"Server UnAvailable Cache Not Present"_s);
}

void OfflineDisplay::newsFeedUnavailable() {
    if (closing())
        return;
    if (connectionNeverEstablished()) {
        showDemo();
        return;
    }
    StripControls& strip = m_uses.view.controls();
    strip.rowPanel->hide();
    strip.progressPanel->hide();
    // The refresh is stopped and no longer due, so the missing category is not fetched again on
    // the timer.
    m_uses.newsRefreshTimer.stop();
    m_uses.state.newsRefreshDue = false;
    strip.invalidAddressLabel->setText(m_uses.labels.text(u"cat-url-not-found"_s));
    m_uses.view.layoutStrip();
    strip.invalidAddressLabel->show();
    strip.dropButton->setToolTip(QString());
    m_uses.view.setDisplayState(u"Category_Not_Found"_s);
}

} // namespace zavnews
