#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace zavnews {
class SettingsStore;
}

namespace zavnews::DefaultNewsChoices {

// Names the start-category list offers at most; a list from the server past this is cut (the
// names kept keep their numbers).
inline constexpr int kMostNames = 500;

// The per-user value that holds an own-feeds choice, apart from `DefaultLanguage` (which then
// holds the entry's text): a feed named like a category can never be taken for it.
inline constexpr char16_t kOwnFeedSetting[] = u"DefaultOwnFeed";
inline constexpr char16_t kLastSeen[] = u"Last Seen";

// The stored `Categories` text split at every "$", in category-number order (empty pieces stay:
// they hold a number's place). Only the first kMostNames are kept; `dropped`, when given, learns
// how many more there were.
QStringList categoryNames(const QString& categories, qsizetype* dropped = nullptr);

// An own-feeds entry of the default-news lists: its text, and the key stored for it.
struct FeedChoice {
    QString text;
    QString key;
    friend bool operator==(const FeedChoice&, const FeedChoice&) = default;
};

// What the lists offer besides "Last Seen".
struct Offer {
    bool categories = true;  // the service's start categories, from the stored `Categories` text
    QList<FeedChoice> feeds; // the user's own feeds: all of them first, then each folder and feed
};

// One entry of a list.
struct Entry {
    QString text;
    int category = -1; // the category's number; -1 for "Last Seen" and the own feeds
    QString feedKey;   // an own-feeds entry's key; empty for the others
    friend bool operator==(const Entry&, const Entry&) = default;
};

// "Last Seen", the categories (cut as categoryNames cuts them), then the own feeds.
QList<Entry> entries(const Offer& offer, const QString& categories, qsizetype* dropped = nullptr);

// The entry the stored values name, -1 for none. A stored feed key names its own-feeds entry, and
// one no entry has (the feed was unsubscribed) the first, all the feeds; without a key, the first
// entry that is no feed and reads `defaultLanguage`.
int storedEntry(const QList<Entry>& entries, const QString& defaultLanguage, const QString& feedKey);

// Stores a chosen entry: `DefaultLanguage` its text, a category's number `LastViewedCategoryNo`
// as before, and an own-feeds entry its key (which any other choice removes).
void store(SettingsStore& settings, const Entry& entry);

} // namespace zavnews::DefaultNewsChoices
