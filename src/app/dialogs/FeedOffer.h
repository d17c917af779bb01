#pragma once

#include <QString>

class QWidget;

namespace zavnews {

class Labels;
class OwnFeeds;
class TickerModes;
struct Platform;

// The offer of a first run without a news service and without feeds: add a feed or import a list.
// Made once: the user hive remembers that it was made, whatever the answer.
class FeedOffer {
public:
    struct Uses {
        Platform& platform;
        TickerModes& modes;
        OwnFeeds& ownFeeds;
        QWidget* parent;
        const Labels* labels = nullptr; // the dialog's words; none: English
    };
    // The user setting that says the offer was made ("yes").
    static const QString kOfferedSetting;

    static bool wanted(bool newsService, bool hasSubscriptions, const QString& offered);

    explicit FeedOffer(Uses uses) : m_uses(uses) {}
    // Asks, remembers that it asked, and takes the feed or the list; a refusal is told.
    void run();

private:
    Uses m_uses;
};

} // namespace zavnews
