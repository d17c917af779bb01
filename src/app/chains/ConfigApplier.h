#pragma once

#include "core/TickerModes.h"
#include "service/ServerConfig.h"

#include <QString>

#include <functional>

class QTimer;

namespace zavnews {

class AssetRefresher;
class FlashNews;
class UpdateCheck;
class CategoryChain;
class OfflineDisplays;
class Pipeline;
class SettingsStore;
class StripView;
struct DataDirectories;
struct TickerState;

// Applies a configuration the service sent: service state, assets, servers, settings, and last
// the category title files, whose arrival builds the category menu.
class ConfigApplier {
public:
    struct Uses {
        TickerState& state;
        SettingsStore& settings;
        const DataDirectories& dirs;
        const QString& builtInUserAgent; // kept while the file names none
        Pipeline& pipeline;              // the parsed file, the progress and the refresh clock
        AssetRefresher& assets;
        CategoryChain& categories;
        StripView& view;
        OfflineDisplays& offline;
        FlashNews& flash;         // the flash news item of the file
        UpdateCheck& updateCheck; // runs first: an update may close the ticker
        std::function<void(const MoreServicesSection&)> applyEnergySection;
        // The default-news question, asked when the service first publishes its start categories;
        // the reading goes on once it is answered.
        std::function<void()> askDefaultNews;
    };
    explicit ConfigApplier(Uses uses) : m_uses(uses) {}

    void applyConfig();

    // Values kept from the last configuration for later steps.
    QString forceCategory() const { return m_defaultNews.forceCategory; }
    QString forceCatNumber() const { return m_defaultNews.forceCatNumber; }
    const NamedSettings& named() const { return m_named; }
    QString deleteCacheVersion() const { return m_deleteCacheVersion; }
    const FlashNewsSection& flashNews() const { return m_flash; }

private:
    void applyAssets(const ServerConfig& config);
    // True when the file named a new server list.
    bool applyServer(const ServerSection& server);
    void applyFrames(const FrameImageSection& frames);
    void applyNamedSettings(const NamedSettings& named);
    void suspend(const QString& message);
    // True when, after a modal dialog, the configuration begun `before` is no longer to be applied.
    bool movedOn(const TickerModes::Moment& before) const;
    // A file cut short: what was read stays, the rest waits for the next refresh.
    void stopShort(const ServerConfig& config);

    Uses m_uses;
    NamedSettings m_named;
    DefaultNewsSection m_defaultNews;
    FlashNewsSection m_flash;
    QString m_deleteCacheVersion;
};

} // namespace zavnews
