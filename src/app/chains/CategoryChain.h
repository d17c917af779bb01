#pragma once

#include "feeds/CategoryMenu.h"
#include "feeds/CategoryTable.h"
#include "feeds/CategoryTitleFile.h"
#include "webfeeds/OwnFeedsMenu.h"

#include <QActionGroup>
#include <QHash>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QActionGroup;
class QMenu;
class QTimer;
class QWidget;

namespace zavnews {

class AdPictureQueue;
class AppBar;
class ArchiveChain;
class ConfigApplier;
class FeedCache;
class Labels;
class OfflineDisplays;
class OwnFeeds;
class Pipeline;
class ScrollTimer;
class SettingsStore;
class StripView;
class ThreadList;
class XmlDocument;
struct DataDirectories;
struct TickerState;

// The categories of the current configuration: their title files, the strip's category menu,
// the choice of the category to show, and the fetch of its news and ads feeds.
class CategoryChain {
public:
    struct Uses {
        TickerState& state;
        SettingsStore& settings;
        const DataDirectories& dirs;
        const Labels& labels;
        StripView& view;
        QWidget& window; // the strip's window: the menu's parent
        ThreadList& threads;
        OfflineDisplays& offline;
        ScrollTimer& rowTimer;
        QTimer& newsRefreshTimer;
        Pipeline& pipeline; // starts the downloads; holds the configuration and the progress
        ArchiveChain& archive;
        AdPictureQueue& adPictures;
        const AppBar& appBar;        // the docked edge the menu opens from
        const ConfigApplier& config; // the forced category of the default-news choice
        std::function<FeedCache()> feedCache;
    };

    explicit CategoryChain(Uses uses);

    // The title files the configuration names, "lang1" first; fetched one after the other.
    void setTitleFileAddresses(const QStringList& addresses);
    void fetchCategoryTitleFiles();
    void fetchNextTitleFile();
    // One title file arrived (or failed); true when it was the last.
    bool titleFileArrived(bool ok, const QByteArray& body);

    void buildCategoryMenu();
    // The menu of an archived day: its categories, back-to-live first among the commands, the
    // first category shown.
    void buildArchiveCategoryMenu();
    // Once the last title file is handled: the live or the archive menu, by feedSource.
    void buildMenuForSource();
    // No server has the archived day: back-to-live, archives, more features and close.
    void showArchiveUnavailableEntries();
    // The strip menu without categories: the fixed commands, or the shorter offline menu.
    void showFixedEntriesOnly();
    void showOfflineEntries();
    // The handler of the fixed commands (close, archives, back to live, more features), by tag.
    void setCommandHandler(std::function<void(int)> handler) { m_commandHandler = std::move(handler); }
    // The user's own feeds: while there are any, a "My feeds" submenu after the live categories
    // chooses which of them the strip shows. It follows the subscriptions each time the menu opens.
    void setOwnFeeds(OwnFeeds* ownFeeds);
    void refreshOwnFeedsMenu();
    // The menu again in the current language, its fixed tail laid anew for the archive mode.
    void relabel(bool archiveMode);
    // Opens the strip menu at the drop button: below it at the top edge, above it at the bottom.
    void popUpAtMenuButton();
    void selectCategory(int tag);
    void downloadNewsFeed(int index);
    void downloadAdsFeed(int index);

    // Cleared before a category is (re)loaded.
    void resetCategoryState();
    // The user's own feeds take the strip: the category's downloads and refresh stop, and no
    // category stays ticked.
    void leaveForOwnFeeds();
    // Before a new cycle: the title files are forgotten.
    void resetCycle();
    // The category's refresh settings, kept when its news arrived.
    void keepRefreshSettings();
    void saveNewsToCache(const XmlDocument& newsXml);
    void saveAdsToCache(const XmlDocument& adsXml);
    // After a live strip: the cache names, the title and the category to come back to.
    void recordShownCategory();

    const Category& current() const;
    const CategoryTable& table() const { return m_table; }
    const CategoryMenu& menuModel() const { return m_menu; }
    QMenu* appBarMenu() const { return m_appBarMenu; }
    QString currentCaption() const { return m_currentCaption; }
    int checkedCategory() const { return m_checked; }
    int newsRefreshMinutes() const { return m_refreshMins; }

private:
    void realiseMenu();
    void addEntries(QMenu* menu, const QList<CategoryMenuEntry>& entries);
    void addOwnFeedEntries(QMenu* menu, const QList<OwnFeedsMenuEntry>& entries);
    void runCommand(int tag);
    void downloadFeed(const QString& kind, const QString& url);

    Uses m_uses;
    QMenu* m_appBarMenu;
    QHash<int, QAction*> m_actions;
    QActionGroup* m_categoryGroup = nullptr; // every category entry: one choice, drawn as radio items
    OwnFeeds* m_ownFeeds = nullptr;
    QPointer<QMenu> m_ownFeedsMenu;         // a child of the strip menu, remade with it
    QPointer<QActionGroup> m_ownFeedsGroup; // the one choice among the own feeds' entries; dies with the submenu
    QStringList m_titleAddresses;
    QList<CategoryTitleFile> m_titleFiles;
    int m_titleIndex = 0;
    CategoryTable m_table;
    CategoryMenu m_menu;
    int m_checked = -1;
    QString m_currentCaption;
    QString m_newsCacheName;
    QString m_adsCacheName;
    int m_refreshMins = -1;
    std::function<void(int)> m_commandHandler;
};

} // namespace zavnews
