#pragma once

#include <QEvent>

namespace zavnews {

class AdPictureQueue;
class ArchiveChain;
class AssetRefresher;
class CategoryChain;
class DownloadThread;
class Pipeline;
struct TickerState;

// Runs on the main thread when a registered download ended: records what the download means and
// names the one message that continues the chain (QEvent::None for a kind it does not know).
class DownloadDispatch {
public:
    // The components a download's end is routed to; the pipeline keeps the documents parsed.
    DownloadDispatch(TickerState& state, Pipeline& pipeline, CategoryChain& categories, AssetRefresher& assets,
                     AdPictureQueue& adPictures, ArchiveChain& archive)
        : m_state(state), m_pipeline(pipeline), m_categories(categories), m_assets(assets), m_adPictures(adPictures),
          m_archive(archive) {}
    QEvent::Type dispatch(const DownloadThread& worker);

private:
    QEvent::Type configArrived(const DownloadThread& worker);
    QEvent::Type newsArrived(const DownloadThread& worker);
    QEvent::Type adsArrived(const DownloadThread& worker);
    // The server after the current one, or empty when the search ends here.
    QString nextServerIndex() const;

    TickerState& m_state;
    Pipeline& m_pipeline;
    CategoryChain& m_categories;
    AssetRefresher& m_assets;
    AdPictureQueue& m_adPictures;
    ArchiveChain& m_archive;
};

} // namespace zavnews
