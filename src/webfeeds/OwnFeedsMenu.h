#pragma once

#include "webfeeds/Subscription.h"
#include "webfeeds/SubscriptionList.h"

#include <QHash>
#include <QList>
#include <QString>

namespace zavnews {

// Which of the user's feeds the strip shows: all, those of one folder, or one feed.
struct OwnFeedFilter {
    enum class Kind { All, Folder, Feed };
    Kind kind = Kind::All;
    QString key; // the folder's name or the feed's address

    bool admits(const Subscription& feed) const;
    // Whether the folder or feed chosen is still in the list (all always is).
    bool within(const SubscriptionList& list) const;

    friend bool operator==(const OwnFeedFilter&, const OwnFeedFilter&) = default;
};

// One entry of the "My feeds" submenu, as data: widget code only realises it.
struct OwnFeedsMenuEntry {
    QString caption; // menu text: '&' doubled so a name never makes a shortcut
    OwnFeedFilter filter;
    QList<OwnFeedsMenuEntry> children; // a folder: the whole folder first, then its feeds

    friend bool operator==(const OwnFeedsMenuEntry&, const OwnFeedsMenuEntry&) = default;
};

// The submenu's own words, in the language of the labels (English by default).
struct OwnFeedsMenuTexts {
    QString all = QStringLiteral("All my feeds");
    QString allInFolder = QStringLiteral("All in %1"); // %1: the folder's name
};

namespace OwnFeedsMenu {

// The caption of the submenu itself, in English.
inline constexpr char16_t kTitle[] = u"My feeds";

// Plain text as a menu shows it: '&' doubled, tabs (which would start a shortcut column) as blanks.
QString menuText(const QString& plain);

// "All my feeds", then the feeds and folders in list order, each folder where its first feed is.
// A feed is named by the user's name, else its own title (titles, by address), else its address.
// Empty for an empty list: there is no submenu then.
QList<OwnFeedsMenuEntry> build(const SubscriptionList& list, const QHash<QString, QString>& titles,
                               const OwnFeedsMenuTexts& texts = {});

} // namespace OwnFeedsMenu

} // namespace zavnews
