#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace zavnews {

class DownloadStarter;
class ProgressPanel;
class StripView;
struct AdList;
struct DataDirectories;
struct TickerState;

// The ad pictures of a live ads feed that are not on disk yet, fetched one after the other before
// the strip is built.
class AdPictureQueue {
public:
    struct Plan {
        QStringList queue;         // addresses to fetch, in order, each once
        QString adsBackgroundPath; // set when the background picture is already here
    };
    // Which pictures to fetch; exists() tells whether a file name is in the images folder.
    static Plan plan(const AdList& ads, const QString& imagesDir, const std::function<bool(const QString&)>& exists);

    // Pictures go to dirs.images; the row is built through view once all are here.
    AdPictureQueue(TickerState& state, const DataDirectories& dirs, DownloadStarter& downloads, ProgressPanel& progress,
                   StripView& view)
        : m_state(state), m_dirs(dirs), m_downloads(downloads), m_progress(progress), m_view(view) {}

    void clear();
    // Builds the strip at once when nothing is missing, else starts the first download.
    void queueAdPictures();
    // One download ended; true when it was the last.
    bool pictureFinished();
    void next();

    // Fetches an ad's expanded view in advance, when it is a picture or movie not yet here.
    void prefetchExpandedView(int adIndex);
    // Expanded views being fetched in advance, by file name.
    QStringList& pendingExpandedViews() { return m_pendingExpanded; }
    void prefetchFinished(const QString& name) { m_pendingExpanded.removeAll(name); }

private:
    TickerState& m_state;
    const DataDirectories& m_dirs;
    DownloadStarter& m_downloads;
    ProgressPanel& m_progress;
    StripView& m_view;
    QStringList m_queue;
    int m_position = 0;
    QStringList m_pendingExpanded;
};

} // namespace zavnews
