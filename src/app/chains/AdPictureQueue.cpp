/*
 * Fetches the ad pictures that a live ads feed names but the images folder lacks, one download at
 * a time, before the strip row is built. plan() is a pure decision over an exists() test;
 * queueAdPictures() runs it against the disk, stores the queue and either builds the live row at
 * once or reports the expected count to the progress panel and starts the first download.
 * pictureFinished() advances the shared cursor m_position after each download and next() starts
 * the one at the cursor. prefetchExpandedView() works apart from the queue: it fetches one ad's
 * expanded view early and keeps its file name in m_pendingExpanded until prefetchFinished()
 * removes it.
 */
#include "AdPictureQueue.h"

#include "DownloadStarter.h"
#include "Pipeline.h"
#include "app/strip/ProgressPanel.h"
#include "app/strip/StripView.h"
#include "core/DataDirectories.h"
#include "core/TickerState.h"
#include "feeds/AdItem.h"
#include "feeds/FeedText.h"

#include <QFileInfo>
#include <QSet>

using namespace Qt::StringLiterals;
using namespace zavnews::FeedText;

namespace zavnews {

AdPictureQueue::Plan AdPictureQueue::plan(const AdList& ads, const QString& imagesDir,
                                          const std::function<bool(const QString&)>& exists) {
    Plan plan;
    const QString background = trimBlanks(ads.adBackground);
    // The background counts only when its trimmed address is non-empty and isNoAnyCase does not
    // reject it.
    const bool hasBackground = !background.isEmpty() && !isNoAnyCase(background);
    // A missing background is queued first, so it is fetched before any ad picture.
    if (hasBackground && !exists(fileNameOfAddress(ads.adBackground)))
        plan.queue << ads.adBackground;
    // The queue is still empty here only when the background is already on disk; while it is being
    // fetched the path stays empty and the state keeps its old value.
    if (hasBackground && plan.queue.isEmpty())
        plan.adsBackgroundPath = imagesDir + fileNameOfAddress(ads.adBackground);
    // Each address is looked at once, however often the feed repeats it: linear in the ads.
    QSet<QString> seen(plan.queue.cbegin(), plan.queue.cend());
    // Bounded by both adCount and the list size: an adCount of 5 with 3 items looks at 3.
    for (int i = 0; i < ads.adCount && i < ads.adItems.size(); ++i) {
        const AdItem& ad = ads.adItems[i];
        if (ad.order == 0 || isNoAnyCase(ad.link))
            continue;
        // seen starts with the queued background, so an ad whose link equals the background
        // address is not queued a second time.
        if (seen.contains(ad.link))
            continue;
        seen.insert(ad.link);
        if (!exists(fileNameOfAddress(ad.link)))
            plan.queue << ad.link;
    }
    return plan;
}

void AdPictureQueue::clear() {
    m_queue.clear();
    m_position = 0;
}

void AdPictureQueue::queueAdPictures() {
    const QString imagesDir = m_dirs.images;
    const Plan plan = AdPictureQueue::plan(m_state.ads, imagesDir, [&imagesDir](const QString& name) {
        // A name-less address points at the folder, which is never a picture.
        return !name.isEmpty() && QFileInfo(imagesDir + name).isFile();
    });
    if (!plan.adsBackgroundPath.isEmpty())
        m_state.adsBackgroundPath = plan.adsBackgroundPath;
    m_queue = plan.queue;
    m_position = 0;
    if (m_queue.isEmpty()) {
        m_view.buildLiveRow();
        return;
    }
    // The panel expects one finished download per queued address.
    m_progress.addExpected(int(m_queue.size()));
    m_progress.showProgress();
    next();
}

bool AdPictureQueue::pictureFinished() {
    ++m_position;
    // With three queued pictures the third call brings m_position to 3 and returns true.
    return m_position >= m_queue.size();
}

void AdPictureQueue::next() {
    // While offline the queue stands still; the connection checks take over the display.
    if (m_position >= m_queue.size() || !m_state.isOnline())
        return;
    m_downloads.startRegisteredDownload(DownloadRequest::file(u"exppicture"_s, m_queue[m_position], m_dirs.images));
}

void AdPictureQueue::prefetchExpandedView(int adIndex) {
    const TickerState& s = m_state;
    if (adIndex < 0 || adIndex >= s.ads.adItems.size() || !s.isOnline())
        return;
    const QString subexp = s.ads.adItems[adIndex].subexp;
    if (subexp.isEmpty() || subexp == u"no"_s)
        return;
    const QString name = fileNameOfAddress(subexp);
    // A plain substring test: ".jpg" anywhere in the file name counts, not only as its ending.
    const bool shown = name.contains(u".gif"_s) || name.contains(u".jpg"_s) || name.contains(u".jpeg"_s) ||
                       name.contains(u".bmp"_s) || name.contains(u".swf"_s);
    const QString useProxy = s.machine.useProxy;
    // Fetched only when the proxy setting is exactly "yes" or "no"; any other value leaves the
    // view unfetched.
    if (!shown || QFileInfo(m_dirs.images + name).isFile() || m_pendingExpanded.contains(name) ||
        (useProxy != u"yes"_s && useProxy != u"no"_s))
        return;
    // Recorded before the download starts, so a second call for the same ad while it is on its way
    // starts nothing.
    m_pendingExpanded << name;
    m_downloads.startRegisteredDownload(DownloadRequest::file(u"subad"_s, subexp, m_dirs.images));
}

} // namespace zavnews
