#pragma once

#include <QHash>
#include <QString>

namespace zavnews {

class DownloadStarter;
class DownloadThread;
class SettingsStore;
struct DataDirectories;
struct TickerState;

// The pictures and sounds the configuration names: a local copy in the images folder, fetched
// again only when it is missing or the service announces a new version.
class AssetRefresher {
public:
    // The paths it finds land in state; versions are kept in settings; copies live in dirs.images.
    AssetRefresher(TickerState& state, SettingsStore& settings, const DataDirectories& dirs, DownloadStarter& downloads)
        : m_state(state), m_settings(settings), m_dirs(dirs), m_downloads(downloads) {}

    // The version a section announces, and where it is stored; the first one ever seen is stored
    // at once, so a first run fetches only what is missing.
    void announce(const QString& versionSetting, const QString& version, bool recordWhenNeverStored = true);
    // kinds "bg", "startsound", "closesound", "alertsound", "logo", "frames".
    void refresh(const QString& kind, const QString& address, const QString& versionSetting);
    void refreshWelcomeOrAbout(const QString& kind, const QString& address, const QString& versionSetting,
                               const QString& builtInVersion, const QString& localName);
    void refreshFlashSound(const QString& address);
    void setLogoLink(const QString& link) { m_logoLink = link; }
    void setWelcomeSeconds(const QString& seconds) { m_welcomeSeconds = seconds; }

    // The dispatch of an asset download; false for a kind that is not an asset.
    bool arrived(const DownloadThread& worker);

private:
    void setPath(const QString& kind, const QString& path);
    void fetch(const QString& kind, const QString& address, const QString& name);
    void storeIfChanged(const QString& setting, const QString& value);

    TickerState& m_state;
    SettingsStore& m_settings;
    const DataDirectories& m_dirs;
    DownloadStarter& m_downloads;
    QHash<QString, QString> m_announced; // version setting -> announced version
    QString m_logoLink;
    QString m_welcomeSeconds;
};

} // namespace zavnews
