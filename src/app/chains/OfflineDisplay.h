#pragma once

#include "OfflineDisplays.h"

#include <QString>

#include <functional>

class QTimer;

namespace zavnews {

class FeedCache;
class Labels;
class OneCrypt;
class SettingsStore;
class StripView;
struct DataDirectories;
struct TickerState;

// What the strip shows without the news service: the cache of the last live category, the demo
// news installed with the ticker, or a status saying why neither can be shown.
class OfflineDisplay : public OfflineDisplays {
public:
    struct Uses {
        TickerState& state;
        SettingsStore& settings;
        const DataDirectories& dirs;
        const OneCrypt& crypt;
        const Labels& labels;
        StripView& view;
        QTimer& flashTimer;
        QTimer& newsRefreshTimer;
        std::function<void()> showFixedMenuEntries; // the category menu without the categories
        std::function<void()> hideEnergyService;    // the energy icon and its timer, never offered offline
        std::function<void()> showOwnFeeds = {};    // what stands for the cache while the own feeds hold the strip
    };
    explicit OfflineDisplay(Uses uses) : m_uses(std::move(uses)) {}

    // Without a news service there is no service cache: the user's own feeds stand in for it.
    void showCache() override;
    // Points the cache at the fallback demo files and shows them like a cache.
    void showDemo() override;
    // The menu demo for a category chosen before the service was ever reached.
    void showMenuDemo(const QString& categoryCaption) override;
    void serverUnavailable() override;
    void newsFeedUnavailable() override;

private:
    void showStoredNews();
    bool closing() const;
    bool connectionNeverEstablished() const;
    FeedCache feedCache() const;

    Uses m_uses;
};

} // namespace zavnews
