#include "OwnFeeds.h"

#include "app/strip/StripControls.h"
#include "app/strip/StripView.h"
#include "core/DataDirectories.h"
#include "core/TickerState.h"
#include "feeds/DefaultNewsChoices.h"
#include "feeds/FeedLimits.h"
#include "lang/ExtraLabels.h"
#include "lang/Labels.h"
#include "net/ProxyChoice.h"
#include "net/WebFeedRefresher.h"
#include "platform/Log.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"
#include "webfeeds/FeedHeadlines.h"
#include "webfeeds/OwnFeedChoice.h"
#include "webfeeds/SubscriptionStore.h"
#include "webfeeds/WebFeedReader.h"

#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace zavnews {

const QString OwnFeeds::kDemoStatus = u"No Service Displaying Demo"_s;
const QString OwnFeeds::kCaption = u"My feeds"_s;

namespace {

// Runs on the refresher's worker threads: only its arguments are touched.
WebFeedReading readFeed(const QByteArray& body, const QString& address) {
    WebFeedReader::Reading read = WebFeedReader::read(body, QUrl(address));
    WebFeedReading reading;
    if (!read.feed) {
        reading.error = read.error;
        return reading;
    }
    reading.ok = true;
    reading.intervalSeconds = read.feed->hints.minimumIntervalSeconds();
    reading.content = std::move(*read.feed);
    return reading;
}

} // namespace

OwnFeeds::OwnFeeds(Uses uses, QObject* parent) : QObject(parent), m_uses(std::move(uses)) {}

OwnFeeds::~OwnFeeds() = default;

void OwnFeeds::start() {
    if (m_refresher)
        return;
    m_startWanted = true;
    takeDefaultChoice();
    startRefresher();
}

void OwnFeeds::startRefresher() {
    TickerState& s = m_uses.state;
    m_subscriptionsPath = m_uses.subscriptionsPath;
    SubscriptionStore store(m_subscriptionsPath);
    m_list = store.load();
    if (m_list.isEmpty() && s.modes.newsService()) {
        qCInfo(lcApp) << "own feeds: none subscribed beside the news service; they start with the first";
        return;
    }
    if (!m_filter.within(m_list))
        m_filter = {};
    const MachineSettings& m = s.machine;
    std::optional<HttpProxy> proxy;
    if (m.useProxy == u"yes"_s) {
        proxy = proxyChoice({m.proxyServerName.trimmed(), m.proxyPort, m.proxyUsername, m.proxyPassword}).proxy;
        if (!proxy)
            qCWarning(lcApp) << "own feeds: the proxy setting is incomplete; feeds are fetched directly";
    }
    WebFeedRefresherSettings settings = WebFeedRefresherSettings::inCacheFolder(m_uses.dirs.cache);
    settings.userAgent = s.userAgent;
    settings.proxy = proxy;
    m_refresher = std::make_unique<WebFeedRefresher>(settings, &readFeed);
    connect(m_refresher.get(), &WebFeedRefresher::feedRead, this,
            [this](const QString& key, const WebFeedReading& reading, bool) { onFeedRead(key, reading); });
    connect(m_refresher.get(), &WebFeedRefresher::idle, this, &OwnFeeds::onIdle);
    connect(m_refresher.get(), &WebFeedRefresher::feedMoved, this, &OwnFeeds::onFeedMoved);
    connect(m_refresher.get(), &WebFeedRefresher::feedStateChanged, this,
            [this](const QString& key, const WebFeedState& state) {
                if (state.goneNotice)
                    tellGone(key);
            });
    followList();
    qCInfo(lcApp) << "own feeds:" << m_list.size() << "subscriptions in" << m_subscriptionsPath;
    m_refresher->start();
    // Copies of feeds dropped while the ticker was not running; an unreadable list decides nothing.
    if (store.loadProblem().isEmpty())
        m_refresher->discardUnsubscribed();
    // A feed found gone in an earlier run whose user was not told yet.
    for (auto it = m_refresher->states().cbegin(); it != m_refresher->states().cend(); ++it) {
        if (it->goneNotice)
            tellGone(it.key());
    }
}

void OwnFeeds::takeDefaultChoice() {
    const QString key = m_uses.settings.read(Hive::User, QString::fromUtf16(DefaultNewsChoices::kOwnFeedSetting));
    const std::optional<OwnFeedFilter> chosen = OwnFeedChoice::filterOf(key);
    if (!chosen)
        return;
    qCInfo(lcApp) << "own feeds: the default news is" << key;
    if (m_refresher) {
        setFilter(*chosen);
        return;
    }
    // Before the list is read: kept, and checked against the list when it is; nothing shows yet.
    m_filter = *chosen;
    m_uses.state.modes.ownFeedsChosen(true);
}

void OwnFeeds::reload() {
    if (!m_refresher) {
        // Beside a service the feeds wait for a first subscription; it may have come now.
        if (m_startWanted) {
            startRefresher();
            if (m_refresher && showing())
                show();
        }
        return;
    }
    SubscriptionStore store(m_subscriptionsPath);
    const SubscriptionList list = store.load();
    qCInfo(lcApp) << "own feeds: the subscriptions were read again:" << list.size() << "feeds";
    takeList(list);
    if (store.loadProblem().isEmpty())
        m_refresher->discardUnsubscribed();
}

void OwnFeeds::onFeedMoved(const QString& key, const QString& address) {
    const QString to = SubscriptionList::normalised(address);
    if (!m_refresher || to.isEmpty() || to == key || m_list.indexOf(key) < 0)
        return;
    // The file as it is now, not as it was read: another start may have changed it since.
    SubscriptionStore store(m_subscriptionsPath);
    SubscriptionList list = store.load();
    if (!store.loadProblem().isEmpty() || list.indexOf(key) < 0) {
        qCWarning(lcApp) << "own feed" << key << "moved to" << to << "but the subscriptions file does not list it";
        return;
    }
    // A move onto a feed already subscribed leaves that one, listed once.
    const bool taken = list.indexOf(to) >= 0;
    if (!(taken ? list.remove(key) : list.changeAddress(key, to)))
        return;
    if (const QString problem = store.save(list); !problem.isEmpty()) {
        qCWarning(lcApp) << "own feed" << key << "moved to" << to
                         << "; the subscriptions file was not written:" << problem;
        return;
    }
    qCInfo(lcApp) << "own feed" << key << "moved for good to" << to << (taken ? "(subscribed already)" : "");
    m_refresher->moveFeed(key, to);
    if (m_feeds.contains(key)) {
        const WebFeed read = m_feeds.take(key);
        if (!m_feeds.contains(to))
            m_feeds.insert(to, read);
    }
    if (m_filter.kind == OwnFeedFilter::Kind::Feed && m_filter.key == key)
        m_filter.key = to;
    takeList(list);
}

void OwnFeeds::takeList(const SubscriptionList& list) {
    m_list = list;
    followList();
    // Feeds no longer subscribed leave the strip at the next build.
    QHash<QString, WebFeed> kept;
    for (const Subscription& feed : m_list.feeds()) {
        if (const auto it = m_feeds.constFind(feed.address); it != m_feeds.constEnd())
            kept.insert(feed.address, it.value());
    }
    // Names and order may have changed too: the row is built again. A chosen folder or feed that is
    // gone gives way to all the feeds rather than leave the strip empty.
    m_feeds = kept;
    if (!m_filter.within(m_list))
        m_filter = {};
    m_changed = true;
    onIdle();
}

bool OwnFeeds::refresherBusy() const { return m_refresher && m_refresher->isBusy(); }

std::optional<WebFeedState> OwnFeeds::feedState(const QString& address) const {
    return m_refresher ? m_refresher->state(address) : std::nullopt;
}

void OwnFeeds::followList() {
    QStringList keys;
    for (const Subscription& feed : m_list.feeds())
        keys << feed.address;
    m_refresher->setFeeds(keys);
}

QList<NewsItem> OwnFeeds::headlines() const {
    QList<FeedHeadlines::NamedFeed> feeds;
    for (const Subscription& subscription : m_list.feeds()) {
        if (!m_filter.admits(subscription))
            continue;
        if (const auto it = m_feeds.constFind(subscription.address); it != m_feeds.constEnd())
            feeds.append({subscription.name, it.value()});
    }
    QList<NewsItem> merged = FeedHeadlines::merge(feeds, kMostPerFeed);
    // The same bound as a service's feed: the row stays a row, whatever the number of feeds.
    if (merged.size() > FeedLimits::kMostItems)
        merged.resize(FeedLimits::kMostItems);
    return merged;
}

void OwnFeeds::setFilter(const OwnFeedFilter& filter) {
    m_filter = filter.within(m_list) ? filter : OwnFeedFilter{};
    m_uses.state.modes.ownFeedsChosen(true);
    qCInfo(lcApp) << "own feeds: the strip shows" << (m_filter.key.isEmpty() ? u"all"_s : m_filter.key);
    if (showing())
        show();
}

QList<OwnFeedsMenuEntry> OwnFeeds::menuEntries() const {
    QHash<QString, QString> titles;
    for (auto it = m_feeds.cbegin(); it != m_feeds.cend(); ++it)
        titles.insert(it.key(), it->title);
    return OwnFeedsMenu::build(m_list, titles, {text(u"all-my-feeds"_s), text(u"all-in-folder"_s)});
}

DefaultNewsChoices::Offer OwnFeeds::defaultNewsOffer() const {
    return {m_uses.state.modes.newsService(), OwnFeedChoice::choices(menuEntries())};
}

bool OwnFeeds::showing() const {
    const TickerState& s = m_uses.state;
    const TickerModes& modes = s.modes;
    // Beside a service, once chosen; an archived day of the service is never put aside.
    const bool wanted = !modes.newsService() || (modes.ownFeedsChosen() && !modes.archive());
    return s.startupDone && wanted && s.closeState != u"Closed"_s;
}

bool OwnFeeds::shown() const { return m_shown && m_uses.state.modes.ownFeedsOnStrip(); }

void OwnFeeds::show() {
    TickerState& s = m_uses.state;
    if (s.closeState == u"Closed"_s)
        return;
    const QList<NewsItem> items = headlines();
    m_changed = false;
    s.modes.ownFeedsHaveNews(!items.isEmpty());
    StripView& view = m_uses.view;
    if (items.isEmpty()) {
        const bool wereShown = m_shown;
        m_shown = false;
        if (s.modes.newsService()) {
            // The service's news stands in: it stays, or comes back when the feeds held the strip.
            if (wereShown && showing() && m_uses.backToService)
                m_uses.backToService();
            return;
        }
        if (m_uses.showDemo)
            m_uses.showDemo();
        // The demo shows through the cache display, which marks it "Cache".
        if (s.displayMode == u"Cache"_s)
            view.setStatus(kDemoStatus);
        return;
    }
    if (s.modes.newsService() && m_uses.leaveService)
        m_uses.leaveService();
    s.news.newsItems = items;
    s.news.newsCount = int(items.size());
    s.ads = {};
    s.adsCachePresent.clear();
    view.controls().progressPanel->hide();
    view.setDisplayMode(QString());
    view.buildCachedRow();
    view.controls().menuLabel->setText(text(u"my-feeds"_s));
    m_shown = true;
    qCInfo(lcApp) << "own feeds shown:" << items.size() << "headlines";
}

void OwnFeeds::relabel() {
    if (m_shown)
        m_uses.view.controls().menuLabel->setText(text(u"my-feeds"_s));
}

void OwnFeeds::onFeedRead(const QString& key, const WebFeedReading& reading) {
    if (!reading.ok) {
        qCInfo(lcApp) << "own feed" << key << "not read:" << reading.error;
        return;
    }
    const auto* feed = std::any_cast<WebFeed>(&reading.content);
    if (!feed || m_list.indexOf(key) < 0)
        return;
    m_feeds.insert(key, *feed);
    m_changed = true;
    // The first news replaces the demo at once; later news waits until the feeds are all in.
    if (showing() && !m_shown)
        show();
}

void OwnFeeds::tellGone(const QString& key) {
    if (!m_uses.prompter || m_goneToTell.contains(key))
        return;
    m_goneToTell.insert(key);
    // Told from the event loop: the refresher's signal must not wait for the user.
    QTimer::singleShot(0, this, [this, key] {
        m_goneToTell.remove(key);
        if (m_uses.state.closeState == u"Closed"_s || !m_refresher)
            return;
        const qsizetype index = m_list.indexOf(key);
        if (index < 0)
            return;
        QString name = m_list.feeds()[index].name;
        if (name.isEmpty())
            name = m_feeds.value(key).title;
        m_refresher->acknowledgeGone(key);
        qCInfo(lcApp) << "own feed gone, the user is told:" << key;
        const QString feed = name.isEmpty() ? key : u"\"%1\" (%2)"_s.arg(name, key);
        m_uses.prompter->inform(text(u"feed-gone"_s).replace(u"%1"_s, feed));
    });
}

QString OwnFeeds::text(const QString& key) const {
    static const Labels kEnglish;
    return ExtraLabels::text(m_uses.labels ? *m_uses.labels : kEnglish, key);
}

void OwnFeeds::onIdle() {
    if (m_changed && showing())
        show();
}

} // namespace zavnews
