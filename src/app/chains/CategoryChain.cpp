/*
 * Builds and drives the strip's category menu. The title files of the live or archived
 * configuration are fetched one at a time (fetchNextTitleFile, titleFileArrived); once all are in,
 * buildMenuForSource reads the category table, builds the menu model and turns it into Qt actions
 * through realiseMenu. selectCategory asks CategoryChoice what a click means, tears down the
 * previous category's downloads, timers and panels, and starts the news download. The own-feeds
 * submenu is rebuilt each time the menu is about to show. m_table, m_menu, m_checked and m_actions
 * must agree: each model built from a new table resets m_checked to -1 and recreates every action.
 */
#include "CategoryChain.h"

#include "AdPictureQueue.h"
#include "ArchiveChain.h"
#include "ConfigApplier.h"
#include "OfflineDisplays.h"
#include "Pipeline.h"
#include "TickerEvents.h"
#include "app/chains/OwnFeeds.h"
#include "app/strip/StripControls.h"
#include "app/strip/StripView.h"
#include "core/DataDirectories.h"
#include "core/TickerState.h"
#include "desktop/AppBar.h"
#include "feeds/CategoryChoice.h"
#include "feeds/FeedCache.h"
#include "feeds/FeedText.h"
#include "feeds/MenuCaption.h"
#include "feeds/XmlDocument.h"
#include "lang/ExtraLabels.h"
#include "lang/Labels.h"
#include "lang/ReadingArrows.h"
#include "net/DownloadThread.h"
#include "net/ThreadList.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "ticker/ScrollTimer.h"

#include <QAction>
#include <QActionGroup>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QWidget>

using namespace Qt::StringLiterals;
using namespace zavnews::FeedText;

namespace zavnews {

namespace {
// Static, so the reference current() returns for an out-of-range index stays valid.
const Category kNoCategory{};

// Trimmed and compared without case, so " NO " counts as no address.
bool isNoAddress(const QString& address) {
    const QString trimmed = trimBlanks(address);
    return trimmed.isEmpty() || trimmed.toLower() == u"no"_s;
}

// The downloads of one category: its feeds and the pictures they name.
bool isCategoryDownload(const DownloadThread& worker) {
    static const QStringList kinds{u"news"_s, u"exps"_s, u"exppicture"_s, u"subad"_s};
    return kinds.contains(worker.kind());
}
} // namespace

// The menu belongs to the window; rebuilding the own-feeds part on aboutToShow makes each opening
// reflect the current feeds.
CategoryChain::CategoryChain(Uses uses) : m_uses(std::move(uses)), m_appBarMenu(new QMenu(&m_uses.window)) {
    m_appBarMenu->setObjectName(u"appBarMenu"_s);
    QObject::connect(m_appBarMenu, &QMenu::aboutToShow, m_appBarMenu, [this] { refreshOwnFeedsMenu(); });
}

void CategoryChain::setOwnFeeds(OwnFeeds* ownFeeds) {
    m_ownFeeds = ownFeeds;
    realiseMenu();
}

const Category& CategoryChain::current() const {
    const int index = m_uses.state.currentCategory;
    return index >= 0 && index < m_table.categoryCount() ? m_table.categories[index] : kNoCategory;
}

void CategoryChain::setTitleFileAddresses(const QStringList& addresses) {
    m_titleAddresses = addresses;
    // One empty slot per address, so both the skip loop and titleFileArrived can write by
    // m_titleIndex.
    m_titleFiles = QList<CategoryTitleFile>(addresses.size());
    m_titleIndex = 0;
}

void CategoryChain::resetCycle() {
    m_titleAddresses.clear();
    m_titleFiles.clear();
    m_titleIndex = 0;
}

void CategoryChain::fetchCategoryTitleFiles() {
    m_titleIndex = 0;
    fetchNextTitleFile();
}

void CategoryChain::fetchNextTitleFile() {
    // A file named "no" (or not named) is not fetched; it simply has no titles.
    while (m_titleIndex < m_titleAddresses.size() && isNoAddress(m_titleAddresses[m_titleIndex]))
        m_titleFiles[m_titleIndex++] = CategoryTitleFile{};
    if (m_titleIndex >= m_titleAddresses.size()) {
        buildMenuForSource();
        return;
    }
    // Offline the chain stops on this address without building a menu; the index stays where it
    // is.
    if (!m_uses.state.isOnline())
        return;
    m_uses.pipeline.startRegisteredDownload(
        DownloadRequest::stream(u"configlabel"_s, m_titleAddresses[m_titleIndex], m_uses.dirs.images));
}

bool CategoryChain::titleFileArrived(bool ok, const QByteArray& body) {
    if (m_titleIndex < m_titleFiles.size()) {
        // A failed or unreadable file still takes its slot and advances the index, so one bad file
        // does not stop the chain; the return tells whether every address has an answer.
        m_titleFiles[m_titleIndex] = ok ? CategoryTitleFile::read(XmlDocument::parse(body)) : CategoryTitleFile{};
        ++m_titleIndex;
    }
    return m_titleIndex >= m_titleAddresses.size();
}

void CategoryChain::buildCategoryMenu() {
    TickerState& s = m_uses.state;
    m_table = CategoryTable::read(m_uses.pipeline.configXml, s.liveBaseUrl);
    m_menu = CategoryMenu::build(m_table, m_titleFiles, CategoryMenu::Source::Live);
    // Reset so that a click on the tag shown before the rebuild is not taken as a click on the
    // category already shown.
    m_checked = -1;
    realiseMenu();
    m_uses.view.setDisplayState(CategoryMenu::displayStateFor(m_table.categoryCount()));
    qCInfo(lcFeeds) << "category menu built with" << m_table.categoryCount() << "categories";
    // Without a category to show, the progress panel would stay up and block the strip menu.
    if (m_table.categoryCount() < 1) {
        m_uses.offline.newsFeedUnavailable();
        return;
    }
    // Set only when there are categories; selectCategory passes it to decideSelect.
    s.configReadThisRun = true;
    // The user's own feeds hold the strip: the new configuration leaves them there.
    if (s.modes.ownFeedsOnStrip() && m_ownFeeds) {
        m_ownFeeds->show();
        return;
    }
    SettingsStore& settings = m_uses.settings;
    const CategoryChoice::StartInputs inputs{settings.read(Hive::User, u"LastViewedCategoryNo"_s),
                                             settings.read(Hive::User, u"LastViewedTotalItems"_s),
                                             m_uses.config.forceCategory(), m_uses.config.forceCatNumber()};
    // A negative start means no category can be shown.
    const int start = CategoryChoice::chooseStartCategory(m_menu, m_table.categoryCount(), inputs);
    if (start >= 0)
        selectCategory(start);
    else
        m_uses.offline.newsFeedUnavailable(); // no category has a feed
}

void CategoryChain::buildMenuForSource() {
    // feedSource is "archive" after ArchiveChain::resetForArchive and anything else for live.
    if (m_uses.state.feedSource == u"archive"_s)
        buildArchiveCategoryMenu();
    else
        buildCategoryMenu();
}

void CategoryChain::buildArchiveCategoryMenu() {
    TickerState& s = m_uses.state;
    m_table = CategoryTable::read(m_uses.archive.archiveXml(), s.archiveLiveBaseUrl);
    m_menu = CategoryMenu::build(m_table, m_titleFiles, CategoryMenu::Source::Archive);
    m_checked = -1;
    realiseMenu();
    // The archive path hides the progress panel itself and always sets archive mode, even for a
    // day without categories.
    m_uses.view.controls().progressPanel->hide();
    s.archiveMode = u"Yes"_s;
    // A day's categories are shown as they are, never the demo of a machine without news.
    s.configReadThisRun = true;
    qCInfo(lcFeeds) << "archive menu of" << s.archiveDay << "built with" << m_table.categoryCount() << "categories";
    // When no category qualifies nothing is selected and, unlike the live path, no unavailable
    // notice is shown.
    const int first = CategoryChoice::chooseFirstCategory(m_menu);
    if (first >= 0)
        selectCategory(first);
}

void CategoryChain::showArchiveUnavailableEntries() {
    m_table = CategoryTable{};
    m_menu = CategoryMenu::build(m_table, {}, CategoryMenu::Source::Archive);
    // Drops the first entry of the fixed menu, the same one showOfflineEntries removes.
    m_menu.entries.removeFirst();
    m_checked = -1;
    realiseMenu();
}

void CategoryChain::showFixedEntriesOnly() {
    m_table = CategoryTable{};
    m_menu = CategoryMenu::build(m_table, {}, CategoryMenu::Source::Live);
    m_checked = -1;
    realiseMenu();
}

void CategoryChain::showOfflineEntries() {
    // The menu is realised twice: once fixed, once without its first entry.
    showFixedEntriesOnly();
    // Offline there are no categories for the separator to set apart.
    m_menu.entries.removeFirst();
    realiseMenu();
}

void CategoryChain::relabel(bool archiveMode) {
    m_menu.rebuildFixedTail(archiveMode);
    realiseMenu();
    // realiseMenu recreated every action, so the tick is put back from m_checked.
    if (QAction* checked = m_actions.value(m_checked))
        checked->setChecked(true);
}

void CategoryChain::popUpAtMenuButton() {
    StripControls& strip = m_uses.view.controls();
    // No popup while the progress panel is up.
    if (strip.progressPanel->isVisibleTo(&m_uses.window))
        return;
    const QRect button(strip.dropPanel->mapToGlobal(QPoint(0, 0)), strip.dropPanel->size());
    // Docked at the bottom the menu opens above the button (its top minus the menu's height);
    // elsewhere it opens one pixel below the button.
    if (m_uses.appBar.dockedEdge() == u"Down"_s)
        m_appBarMenu->popup(button.topLeft() - QPoint(0, m_appBarMenu->sizeHint().height()));
    else
        m_appBarMenu->popup(button.bottomLeft() + QPoint(0, 1));
}

void CategoryChain::realiseMenu() {
    // clear() leaves the submenus alive; the old ones go now (later, should one be what was clicked).
    for (QMenu* sub : m_appBarMenu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
        sub->setParent(nullptr);
        sub->deleteLater();
    }
    m_appBarMenu->clear();
    m_actions.clear();
    // The old group's actions went with clear(); the new group is parented to the menu.
    delete m_categoryGroup;
    m_categoryGroup = new QActionGroup(m_appBarMenu);
    // ExclusiveOptional allows no tick at all, which the state before any selection and
    // leaveForOwnFeeds rely on.
    m_categoryGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    addEntries(m_appBarMenu, m_menu.entries);
    m_ownFeedsMenu = nullptr; // the old one went with the other submenus
    refreshOwnFeedsMenu();
}

void CategoryChain::refreshOwnFeedsMenu() {
    // Beside the live categories or alone; an archived day's menu is the day's (back to live first).
    const bool offered = m_ownFeeds && m_ownFeeds->started() && !m_uses.state.modes.archive();
    const QList<OwnFeedsMenuEntry> entries = offered ? m_ownFeeds->menuEntries() : QList<OwnFeedsMenuEntry>{};
    if (entries.isEmpty()) {
        // No feeds, no submenu: the menu stays as it was before feeds of one's own.
        if (m_ownFeedsMenu) {
            m_appBarMenu->removeAction(m_ownFeedsMenu->menuAction());
            m_ownFeedsMenu->deleteLater();
            m_ownFeedsMenu = nullptr;
        }
        return;
    }
    if (!m_ownFeedsMenu) {
        // After the service's categories, before the commands: the top level holds one action per entry.
        QAction* before = nullptr;
        const QList<QAction*> actions = m_appBarMenu->actions();
        // Finds the first non-category entry; with entries [category, category, separator,
        // command] the submenu goes before the separator's action. With no such entry, before
        // stays null and the submenu is appended.
        for (qsizetype i = 0; i < m_menu.entries.size() && i < actions.size(); ++i) {
            if (m_menu.entries[i].kind != CategoryMenuEntry::Kind::Category) {
                before = actions[i];
                break;
            }
        }
        m_ownFeedsMenu = new QMenu(m_appBarMenu);
        m_ownFeedsMenu->setObjectName(u"ownFeedsMenu"_s);
        m_appBarMenu->insertMenu(before, m_ownFeedsMenu);
    }
    m_ownFeedsMenu->setTitle(OwnFeedsMenu::menuText(ExtraLabels::text(m_uses.labels, u"my-feeds"_s)));
    // The same submenu cleanup as realiseMenu, for nested own-feed folders.
    for (QMenu* sub : m_ownFeedsMenu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
        sub->setParent(nullptr);
        sub->deleteLater();
    }
    m_ownFeedsMenu->clear();
    delete m_ownFeedsGroup;
    m_ownFeedsGroup = new QActionGroup(m_ownFeedsMenu);
    addOwnFeedEntries(m_ownFeedsMenu, entries);
}

void CategoryChain::addOwnFeedEntries(QMenu* menu, const QList<OwnFeedsMenuEntry>& entries) {
    for (const OwnFeedsMenuEntry& entry : entries) {
        if (!entry.children.isEmpty()) {
            addOwnFeedEntries(menu->addMenu(entry.caption), entry.children);
            continue;
        }
        QAction* action = menu->addAction(entry.caption);
        action->setCheckable(true);
        m_ownFeedsGroup->addAction(action);
        const TickerModes& modes = m_uses.state.modes;
        // Ticked only when the strip is not on the service news or the user chose own feeds, and
        // the entry's filter is the one in use.
        action->setChecked((!modes.newsService() || modes.ownFeedsChosen()) && entry.filter == m_ownFeeds->filter());
        const OwnFeedFilter filter = entry.filter;
        // The filter is captured by value and m_ownFeeds is checked when triggered; connecting in
        // the menu's context ends the connection with the menu.
        QObject::connect(action, &QAction::triggered, m_appBarMenu, [this, filter] {
            if (m_ownFeeds)
                m_ownFeeds->setFilter(filter);
        });
    }
}

void CategoryChain::addEntries(QMenu* menu, const QList<CategoryMenuEntry>& entries) {
    for (const CategoryMenuEntry& entry : entries) {
        if (entry.kind == CategoryMenuEntry::Kind::Separator) {
            menu->addSeparator();
            continue;
        }
        // A command's arrows point the way the interface language reads; the service's category
        // names stay as they are, plain text that never makes a shortcut.
        const QString caption = entry.kind == CategoryMenuEntry::Kind::Command
                                    ? readingArrows(m_uses.labels.text(entry.labelKey), menu->layoutDirection())
                                    : plainMenuCaption(entry.caption);
        // An entry with children becomes a submenu, never a checkable action.
        if (entry.hasChildren()) {
            QMenu* sub = menu->addMenu(caption);
            addEntries(sub, entry.children);
            continue;
        }
        QAction* action = menu->addAction(caption);
        action->setToolTip(entry.hint);
        const int tag = entry.tag;
        if (entry.kind == CategoryMenuEntry::Kind::Command) {
            QObject::connect(action, &QAction::triggered, m_appBarMenu, [this, tag] { runCommand(tag); });
            continue;
        }
        action->setCheckable(true);
        m_categoryGroup->addAction(action);
        // A disabled category still goes into the group and m_actions, so its tick can be managed
        // like any other.
        action->setEnabled(entry.clickable);
        m_actions.insert(tag, action);
        QObject::connect(action, &QAction::triggered, m_appBarMenu, [this, tag] {
            // A category chosen by the user: the strip is the service's again.
            m_uses.state.modes.ownFeedsChosen(false);
            selectCategory(tag);
        });
    }
}

void CategoryChain::runCommand(int tag) {
    if (m_commandHandler)
        m_commandHandler(tag);
    else
        qCInfo(lcDesktop) << "menu command" << tag << "has no handler";
}

void CategoryChain::selectCategory(int tag) {
    TickerState& s = m_uses.state;
    // Closing, negative or out-of-range tags are ignored.
    if (s.closeState == u"Closed"_s || tag < 0 || tag >= m_table.categoryCount())
        return;
    const Category& category = m_table.categories[tag];
    const QString established = m_uses.settings.read(Hive::Machine, u"ConnectionEstablished"_s);
    // The choice depends on whether this run read a configuration, the stored
    // ConnectionEstablished value, whether the tag is already shown, and the category itself.
    const auto action = CategoryChoice::decideSelect(s.configReadThisRun, established, m_checked == tag, category);
    const CategoryMenuEntry* entry = m_menu.findCategory(tag);
    if (action == CategoryChoice::SelectAction::Nothing) {
        // The click moved the one tick of the group; it goes back to the category shown.
        if (QAction* shown = m_actions.value(m_checked))
            shown->setChecked(true);
        else if (QAction* a = m_actions.value(tag))
            a->setChecked(false);
        return;
    }
    // The menu demo leaves the current category and its state untouched.
    if (action == CategoryChoice::SelectAction::ShowMenuDemo) {
        m_uses.offline.showMenuDemo(entry ? entry->caption : category.caption);
        return;
    }
    s.currentCategory = -1;
    // Every tick is cleared before the reset and only the new tag is ticked after it, so exactly
    // one category shows as chosen.
    for (QAction* a : std::as_const(m_actions))
        a->setChecked(false);
    resetCategoryState();
    if (QAction* a = m_actions.value(tag))
        a->setChecked(true);
    m_checked = tag;
    m_currentCaption = entry ? entry->caption : category.caption;
    StripControls& strip = m_uses.view.controls();
    // In archive mode the day follows the caption after a space.
    strip.menuLabel->setText(s.archiveMode == u"Yes"_s ? m_currentCaption + u' ' + s.archiveDay : m_currentCaption);
    strip.menuLabel->setToolTip(u" "_s + (entry ? entry->hint : QString()));
    s.currentCategory = tag;
    s.categoryDirection = category.scrollDirection;
    m_uses.view.layoutStrip();
    qCInfo(lcFeeds) << "category" << tag << m_currentCaption << "selected";

    // Nothing and ShowMenuDemo have already returned; the remaining outcomes each start what the
    // strip shows next.
    switch (action) {
    case CategoryChoice::SelectAction::DownloadNews: downloadNewsFeed(tag); break;
    case CategoryChoice::SelectAction::CategoryNotFound: m_uses.offline.newsFeedUnavailable(); break;
    case CategoryChoice::SelectAction::ShowDemo: m_uses.offline.showDemo(); break;
    default: break;
    }
}

void CategoryChain::leaveForOwnFeeds() {
    resetCategoryState();
    for (QAction* a : std::as_const(m_actions))
        a->setChecked(false);
    // Choosing any category afterwards fetches it, the one shown before too.
    m_checked = -1;
    m_uses.state.currentCategory = -1;
    m_uses.state.categoryDirection.clear();
}

void CategoryChain::resetCategoryState() {
    TickerState& s = m_uses.state;
    // The category left may still have downloads on their way; what they bring is not for this one.
    m_uses.threads.markDeleted(isCategoryDownload);
    s.news.newsCount = 0;
    s.ads.adCount = 0;
    m_newsCacheName.clear();
    m_adsCacheName.clear();
    s.refreshEveryCycle.clear();
    // -1 until keepRefreshSettings reads the value of the category shown.
    m_refreshMins = -1;
    s.adsBackgroundPath.clear();
    s.ads.cachedBackgroundPath.clear();
    m_uses.view.setDisplayMode(QString());
    m_uses.adPictures.clear();
    m_uses.pipeline.progress().reset();
    // The refresh and row timers stop, so no refresh or row of the old category fires after the
    // switch.
    m_uses.newsRefreshTimer.stop();
    s.newsRefreshDue = false;
    m_uses.rowTimer.stop();
    StripControls& strip = m_uses.view.controls();
    strip.rowPanel->hide();
    strip.invalidAddressLabel->hide();
    strip.progressPanel->hide();
}

void CategoryChain::downloadNewsFeed(int index) {
    // Out-of-range indexes start nothing.
    if (index >= 0 && index < m_table.categoryCount())
        downloadFeed(u"news"_s, m_table.categories[index].urlnews);
}

void CategoryChain::downloadAdsFeed(int index) {
    if (index >= 0 && index < m_table.categoryCount())
        downloadFeed(u"exps"_s, m_table.categories[index].urladvt);
}

void CategoryChain::downloadFeed(const QString& kind, const QString& url) {
    const TickerState& s = m_uses.state;
    // Closing or offline, no download starts and the progress count is unchanged.
    if (s.closeState == u"Closed"_s || !s.isOnline())
        return;
    // A refresh of the category must not replace the user's own feeds on the strip.
    if (!s.modes.serviceNewsOnStrip()) {
        qCInfo(lcFeeds) << kind << "feed not fetched: the strip shows the user's own feeds";
        return;
    }
    m_uses.pipeline.startRegisteredDownload(DownloadRequest::stream(kind, url, m_uses.dirs.images));
    // One more expected download per feed, shown at once.
    m_uses.pipeline.progress().addExpected(1);
    m_uses.pipeline.progress().showProgress();
}

void CategoryChain::keepRefreshSettings() {
    // Kept trimmed and lowercase.
    m_uses.state.refreshEveryCycle = trimBlanks(current().refreshEveryCycle).toLower();
    m_refreshMins = current().refreshMins;
}

void CategoryChain::saveNewsToCache(const XmlDocument& newsXml) {
    // The cache names are kept for recordShownCategory, which files them under the category's
    // caption.
    m_newsCacheName = m_uses.feedCache().saveNewsToCache(trimBlanks(current().urlnews), newsXml).cacheName;
}

void CategoryChain::saveAdsToCache(const XmlDocument& adsXml) {
    m_adsCacheName = m_uses.feedCache().saveAdsToCache(trimBlanks(current().urladvt), adsXml).cacheName;
}

void CategoryChain::recordShownCategory() {
    m_uses.feedCache().recordCache(m_currentCaption, m_newsCacheName, m_adsCacheName);
    // Remembers the category shown, together with the category count, in the settings.
    CategoryChoice::rememberCategory(m_uses.settings, m_table.categoryCount(), m_uses.state.currentCategory);
}

} // namespace zavnews
