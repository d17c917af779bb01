#pragma once

#include "feeds/DefaultNewsChoices.h"
#include "feeds/NewsItem.h"
#include "net/HttpClient.h"
#include "net/WebFeedState.h"
#include "webfeeds/OwnFeedsMenu.h"
#include "webfeeds/SubscriptionList.h"
#include "webfeeds/WebFeed.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace zavnews {

class Labels;
class Prompter;
class SettingsStore;
class StripView;
class WebFeedRefresher;
struct DataDirectories;
struct TickerState;
struct WebFeedReading;

// The user's own feeds: the subscriptions file, the refresher that keeps every feed fresh off the
// GUI thread, and the row built from their headlines. Without a news service they are the strip,
// and while no feed has given a headline the demo news shows with a hint on how to add feeds.
// Beside a service they take the strip once the user chooses them (the strip menu or the
// default-news choice) and they have headlines; until then, and when a category is chosen again,
// the strip is the service's.
class OwnFeeds : public QObject {
    Q_OBJECT
public:
    struct Uses {
        TickerState& state; // the modes, the proxy values and the user agent; the row's news
        StripView& view;
        SettingsStore& settings;     // the default-news choice among the feeds
        const DataDirectories& dirs; // the cache folder, under which the feeds keep their copies
        QString subscriptionsPath;
        std::function<void()> showDemo; // the installed demo news
        Prompter* prompter = nullptr;   // tells the user once that a feed is gone
        const Labels* labels = nullptr; // the words the user reads; none: English
        // Beside a service: its category put aside as the feeds take the strip (its downloads
        // dropped, its refresh clock stopped), and the service's news again when the chosen feeds
        // have no headline left.
        std::function<void()> leaveService = {};
        std::function<void()> backToService = {};
    };
    // Each feed's share of the strip when all feeds show together.
    static constexpr int kMostPerFeed = 20;
    // The status word of the demo shown for want of feeds.
    static const QString kDemoStatus;
    // What the category label says while the feeds show, in English (label "my-feeds").
    static const QString kCaption;

    explicit OwnFeeds(Uses uses, QObject* parent = nullptr);
    ~OwnFeeds() override;

    // Takes the default-news choice, reads the subscriptions and starts keeping them fresh: the
    // copies kept by earlier runs first. Beside a service, a user without subscriptions costs
    // nothing: the feeds start when the first is added (reload()).
    void start();
    bool started() const { return bool(m_refresher); }
    // The default-news choice as stored: a choice among the feeds puts them on the strip (beside a
    // service, once they have headlines). Run at start and after the default-news question.
    void takeDefaultChoice();
    // Reads the subscriptions file again: another start of zavnews may have changed it.
    void reload();
    const SubscriptionList& subscriptions() const { return m_list; }

    // The headlines of every feed the filter admits read so far, newest first.
    QList<NewsItem> headlines() const;
    // Which feeds the strip shows; choosing puts the feeds on the strip (beside a service, once they
    // have headlines) and shows the new choice at once.
    void setFilter(const OwnFeedFilter& filter);
    const OwnFeedFilter& filter() const { return m_filter; }
    // The "My feeds" submenu as data; empty while there are no feeds.
    QList<OwnFeedsMenuEntry> menuEntries() const;
    // What the default-news lists offer: the service's categories when there is one, and the feeds.
    DefaultNewsChoices::Offer defaultNewsOffer() const;
    // The strip shows the feeds' headlines, or the demo with the hint while there are none.
    void show();
    // Whether the strip shows the feeds (not the demo or the service's news standing in for them).
    bool shown() const;
    // The labels changed language: the strip's caption follows (the menu is built from them anew).
    void relabel();
    // Whether a fetch or reading of a feed is queued or running.
    bool refresherBusy() const;
    // How fetching a subscribed feed went: last success, last error, next try; none when unknown.
    std::optional<WebFeedState> feedState(const QString& address) const;

private:
    void startRefresher();
    void onFeedRead(const QString& key, const WebFeedReading& reading);
    // A feed moved for good: the subscription takes the new address, in the file too.
    void onFeedMoved(const QString& key, const QString& address);
    // The list as the file now has it: the refresher follows it, dropped feeds leave the strip.
    void takeList(const SubscriptionList& list);
    QString text(const QString& key) const;
    void onIdle();
    void tellGone(const QString& key);
    bool showing() const;
    void followList();

    Uses m_uses;
    QString m_subscriptionsPath;
    SubscriptionList m_list;
    QHash<QString, WebFeed> m_feeds; // by subscription address, the last good reading
    std::unique_ptr<WebFeedRefresher> m_refresher;
    bool m_startWanted = false; // start() ran; the refresher waits for a first subscription
    OwnFeedFilter m_filter;
    bool m_shown = false;
    bool m_changed = false; // a feed brought news since the row was built
    QSet<QString> m_goneToTell;
};

} // namespace zavnews
