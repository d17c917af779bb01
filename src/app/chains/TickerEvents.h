#pragma once

#include <QEvent>

namespace zavnews {

class DownloadThread;

// The ticker's own messages keep their numbers as event types.
inline constexpr auto WM_TICKER_STARTUP = static_cast<QEvent::Type>(1025);

// Posted by the download dispatch, each carrying the finished worker.
inline constexpr auto WM_TICKER_AD_PICTURE_DONE = static_cast<QEvent::Type>(32888);
inline constexpr auto WM_TICKER_BUILD = static_cast<QEvent::Type>(32898);
inline constexpr auto WM_TICKER_CONFIG_READY = static_cast<QEvent::Type>(32908);
inline constexpr auto WM_TICKER_ARCHIVE_CONFIG_READY = static_cast<QEvent::Type>(32918);
inline constexpr auto WM_TICKER_CONFIG_RETRY = static_cast<QEvent::Type>(32923);
inline constexpr auto WM_TICKER_ARCHIVE_CONFIG_RETRY = static_cast<QEvent::Type>(32928);
inline constexpr auto WM_TICKER_SERVERS_DOWN = static_cast<QEvent::Type>(32933);
inline constexpr auto WM_TICKER_LABELS_DONE = static_cast<QEvent::Type>(32938);
inline constexpr auto WM_TICKER_DOWNLOAD_DONE = static_cast<QEvent::Type>(32943);
inline constexpr auto WM_TICKER_NEWS_MISSING = static_cast<QEvent::Type>(32948);
inline constexpr auto WM_TICKER_ARCHIVE_SERVERS_DOWN = static_cast<QEvent::Type>(32953);
inline constexpr auto WM_TICKER_NEXT_LABEL = static_cast<QEvent::Type>(32958);
inline constexpr auto WM_TICKER_AD_PICTURES = static_cast<QEvent::Type>(32963);
inline constexpr auto WM_TICKER_NEWS_READY = static_cast<QEvent::Type>(33769);

// A download message: its type says what the dispatch decided, the worker is to be retired.
class WorkerEvent : public QEvent {
public:
    WorkerEvent(QEvent::Type type, DownloadThread* worker) : QEvent(type), m_worker(worker) {}
    DownloadThread* worker() const { return m_worker; }

    static bool isWorkerEventType(int type) {
        return type >= WM_TICKER_AD_PICTURE_DONE && type <= WM_TICKER_NEWS_READY;
    }

private:
    DownloadThread* m_worker;
};

} // namespace zavnews
