#pragma once

#include <QString>

namespace zavnews {

class FeedCache;
class TQuarraNews;

// What the strip shows without the news service: the cache of the last live category, the demo
// news installed with the ticker, or a status saying why neither can be shown.
class OfflineDisplay {
public:
    explicit OfflineDisplay(TQuarraNews& window) : m_window(window) {}

    void showCache();
    // Points the cache at the fallback demo files and shows them like a cache.
    void showDemo();
    // The menu demo for a category chosen before the service was ever reached.
    void showMenuDemo(const QString& categoryCaption);
    void serverUnavailable();
    void newsFeedUnavailable();

private:
    bool closing() const;
    bool connectionNeverEstablished() const;
    FeedCache feedCache() const;

    TQuarraNews& m_window;
};

} // namespace zavnews
