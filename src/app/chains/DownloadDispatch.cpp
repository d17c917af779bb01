/*
 * Turns a finished download into the next ticker event: dispatch chooses by the worker's kind and
 * returns the event that moves the chain on, or QEvent::None when no handler claims the download.
 * Configuration, news and ads downloads are parsed into the pipeline's documents and read into the
 * ticker state; archive configurations go to the archive chain, ad pictures and prefetches to the
 * ad picture queue, title files to the category chain and the rest to the asset refresher. A
 * configuration that fails while online moves on to the next server in the machine's list.
 */
#include "DownloadDispatch.h"

#include "AdPictureQueue.h"
#include "ArchiveChain.h"
#include "AssetRefresher.h"
#include "CategoryChain.h"
#include "Pipeline.h"
#include "TickerEvents.h"
#include "core/TickerState.h"
#include "feeds/AdsReader.h"
#include "feeds/FeedText.h"
#include "feeds/NewsReader.h"
#include "net/DownloadThread.h"
#include "platform/Log.h"

using namespace Qt::StringLiterals;
using namespace zavnews::FeedText;
using zavnews::AdsReader::readLiveAdsFeed;
using zavnews::NewsReader::readLiveNewsFeed;

namespace zavnews {

QEvent::Type DownloadDispatch::dispatch(const DownloadThread& worker) {
    const QString kind = worker.kind();
    qCInfo(lcService) << "download ended:" << kind << worker.url() << (worker.failed().isEmpty() ? "ok" : "failed");
    if (kind == u"config"_s)
        return configArrived(worker);
    if (kind == u"archiveconfig"_s)
        return m_archive.configArrived(worker.failed().isEmpty(), worker.body());
    if (kind == u"news"_s)
        return newsArrived(worker);
    if (kind == u"exps"_s)
        return adsArrived(worker);
    // Each finished ad picture counts one step; the queue reports the last one, which leads to the
    // build.
    if (kind == u"exppicture"_s) {
        m_pipeline.progress().countFinished();
        m_pipeline.progress().showProgress();
        return m_adPictures.pictureFinished() ? WM_TICKER_BUILD : WM_TICKER_AD_PICTURE_DONE;
    }
    if (kind == u"configlabel"_s) {
        m_pipeline.progress().countFinished();
        m_pipeline.progress().showProgress();
        // A failed title file is still counted and handed on; the category chain decides whether
        // another is fetched or the labels are done.
        const bool allDone = m_categories.titleFileArrived(worker.failed().isEmpty(), worker.body());
        return allDone ? WM_TICKER_LABELS_DONE : WM_TICKER_NEXT_LABEL;
    }
    if (kind == u"subad"_s) {
        m_adPictures.prefetchFinished(worker.itemName());
        return WM_TICKER_DOWNLOAD_DONE;
    }
    // Assets are tried last; a kind no handler claims gives QEvent::None.
    if (m_assets.arrived(worker))
        return WM_TICKER_DOWNLOAD_DONE;
    return QEvent::None;
}

QString DownloadDispatch::nextServerIndex() const {
    const TickerState& s = m_state;
    bool ok = false;
    const int current = s.serverIndex.toInt(&ok);
    // serverIndex is 1-based text and only 1 to 4 can move on. Example: "2" reads servers[2], the
    // third server, and returns "3" when it is set; "5", "0" or unparsable text ends the search.
    if (!ok || current < 1 || current >= 5)
        return {};
    const QString next = s.machine.servers[std::size_t(current)];
    // Only the very next server is tried: one set to "no" ends the search.
    if (next.isEmpty() || next == u"no"_s)
        return {};
    return QString::number(current + 1);
}

QEvent::Type DownloadDispatch::configArrived(const DownloadThread& worker) {
    Pipeline& pipeline = m_pipeline;
    if (worker.failed().isEmpty()) {
        pipeline.configXml = XmlDocument::parse(worker.body());
        if (pipeline.configXml.isLoaded())
            return WM_TICKER_CONFIG_READY;
        qCWarning(lcService) << "configuration from" << worker.url()
                             << "cannot be read:" << pipeline.configXml.errorText();
    }
    TickerState& s = m_state;
    // Offline, no other server is tried.
    if (!s.isOnline())
        return WM_TICKER_DOWNLOAD_DONE;
    const QString next = nextServerIndex();
    if (next.isEmpty()) {
        qCWarning(lcService) << "no server answered with a configuration";
        return WM_TICKER_SERVERS_DOWN;
    }
    // Advanced before the retry event, so the retried request goes to that server.
    s.serverIndex = next;
    qCInfo(lcService) << "trying server" << next;
    return WM_TICKER_CONFIG_RETRY;
}

QEvent::Type DownloadDispatch::newsArrived(const DownloadThread& worker) {
    Pipeline& pipeline = m_pipeline;
    TickerState& s = m_state;
    pipeline.progress().countFinished();
    pipeline.progress().showProgress();
    if (!worker.failed().isEmpty())
        return WM_TICKER_NEWS_MISSING;
    pipeline.newsXml = XmlDocument::parse(worker.body());
    if (!pipeline.newsXml.isLoaded())
        return WM_TICKER_NEWS_MISSING;
    // Archived news redirects through the archive redirect base; any other source uses the live
    // one.
    const QString redirectBase = s.feedSource == u"archive"_s ? s.archiveRedirectBaseUrl : s.redirectBaseUrl;
    readLiveNewsFeed(pipeline.newsXml, redirectBase, s.news);
    // A feed that parses but holds no items counts as missing, the same as a failed download.
    if (s.news.newsCount <= 0)
        return WM_TICKER_NEWS_MISSING;
    CategoryChain& categories = m_categories;
    categories.keepRefreshSettings();
    // Only live news is cached, so an archived day never replaces the cached feed.
    if (s.feedSource == u"live"_s)
        categories.saveNewsToCache(pipeline.newsXml);
    // A category whose urladvt is "no" after trimming, in any case, has no ads, so the strip is
    // built at once; otherwise the ads feed comes next.
    return trimBlanks(categories.current().urladvt).toLower() == u"no"_s ? WM_TICKER_BUILD : WM_TICKER_NEWS_READY;
}

QEvent::Type DownloadDispatch::adsArrived(const DownloadThread& worker) {
    Pipeline& pipeline = m_pipeline;
    TickerState& s = m_state;
    pipeline.progress().countFinished();
    pipeline.progress().showProgress();
    // Ads are optional: a failure here still builds the strip, only without ads.
    if (!worker.failed().isEmpty())
        return WM_TICKER_BUILD;
    pipeline.adsXml = XmlDocument::parse(worker.body());
    if (!pipeline.adsXml.isLoaded())
        return WM_TICKER_BUILD;
    const QString liveBase = s.feedSource == u"archive"_s ? s.archiveLiveBaseUrl : s.liveBaseUrl;
    readLiveAdsFeed(pipeline.adsXml, liveBase, s.ads);
    // A background of "no" in any case clears the ads background path.
    if (isNoAnyCase(trimBlanks(s.ads.adBackground)))
        s.adsBackgroundPath.clear();
    // Without ad items the strip is built without pictures; otherwise their downloads come next.
    if (s.ads.adCount <= 0)
        return WM_TICKER_BUILD;
    if (s.feedSource == u"live"_s)
        m_categories.saveAdsToCache(pipeline.adsXml);
    return WM_TICKER_AD_PICTURES;
}

} // namespace zavnews
