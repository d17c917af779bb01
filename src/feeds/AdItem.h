#pragma once

#include <QList>
#include <QString>

namespace zavnews {

// One advertisement of an ads feed.
struct AdItem {
    QString link;           // picture or movie address; "no" (any case) means not placed
    QString description;    // address opened on click when redirectAd is empty or "no"
    QString redirectAd;     // address opened on click
    int order = 0;          // headline the ad follows; 0 or less: never placed
    QString logoBefore;     // "yes" (any case): product logo before the ad
    QString logoAfter;      // "yes" (any case): product logo after the ad
    QString subexp;         // expanded picture or movie address, or "no"
    QString subexpText;     // caption of the expanded view
    QString subexpLink;     // address offered in the expanded view, or "no"
    QString subexpWidth;    // decimal pixels
    QString subexpHeight;   // decimal pixels
    QString redirectSubexp; // tracking address preferred to subexpLink, or "no"

    friend bool operator==(const AdItem&, const AdItem&) = default;
};

// The current category's advertisements as the window keeps them (see NewsList for the count).
struct AdList {
    QList<AdItem> adItems;
    int adCount = 0;
    QString adBackground;         // live read: the background address, absolute, or "no"
    QString cachedBackgroundPath; // cache read: the background picture's path in the images folder
};

} // namespace zavnews
