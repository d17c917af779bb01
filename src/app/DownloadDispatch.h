#pragma once

#include <QEvent>

namespace zavnews {

class DownloadThread;
class TQuarraNews;

// Runs on the main thread when a registered download ended: records what the download means and
// names the one message that continues the chain (QEvent::None for a kind it does not know).
class DownloadDispatch {
public:
    explicit DownloadDispatch(TQuarraNews& window) : m_window(window) {}
    QEvent::Type dispatch(const DownloadThread& worker);

private:
    QEvent::Type configArrived(const DownloadThread& worker);
    QEvent::Type newsArrived(const DownloadThread& worker);
    QEvent::Type adsArrived(const DownloadThread& worker);
    // The server after the current one, or empty when the search ends here.
    QString nextServerIndex() const;

    TQuarraNews& m_window;
};

} // namespace zavnews
