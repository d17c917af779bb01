#pragma once

#include "app/commands/FeedAddressLookUp.h"
#include "desktop/FeedsTarget.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <thread>

namespace zavnews {

class OwnFeeds;

// The user's own feeds as the settings dialog's Feeds page edits them: the subscriptions file,
// the running feeds' fetching state, and look-ups of typed addresses on worker threads.
class FeedsSettingsTarget final : public QObject, public FeedsTarget {
    Q_OBJECT
public:
    struct Uses {
        OwnFeeds& ownFeeds;
        QString subscriptionsPath;
        // The look-up with the ticker's user agent and proxy as they are when it starts.
        std::function<FeedAddressLookUp()> lookUp;
    };
    explicit FeedsSettingsTarget(Uses uses);
    // Stops the look-ups still running and waits for them: they end soon after being asked to.
    ~FeedsSettingsTarget() override;

    SubscriptionList subscriptions(QString* problem) override;
    // Feeds another start of zavnews added since subscriptions() was read are kept, not written over.
    QString save(const SubscriptionList& list) override;
    std::optional<WebFeedState> state(const QString& address) const override;
    void lookUp(const QString& address, std::function<void(const FeedLookup::Answer&)> done) override;
    void cancelLookUp() override;

    // Look-ups whose worker has not been joined yet.
    int runningLookUps() const { return int(m_workers.size()); }

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> abort;
    };
    void finished(int id, const FeedLookup::Answer& answer);

    Uses m_uses;
    SubscriptionList m_read; // as subscriptions() last read it, or as last saved
    std::map<int, Worker> m_workers;
    int m_lastId = 0;
    int m_current = 0; // the look-up whose answer is awaited; 0: none
    std::function<void(const FeedLookup::Answer&)> m_done;
};

} // namespace zavnews
