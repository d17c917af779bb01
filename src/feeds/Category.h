#pragma once

#include <QString>

namespace zavnews {

// One node of the category tree, numbered in pre-order from 0.
struct Category {
    QString caption;
    QString labelFile;         // "no", or "lang" followed by the number of a category title file
    QString tag;               // key of this category in that title file
    QString urlnews;           // absolute address of the news feed, "no", or empty when not given
    QString refreshEveryCycle; // "on" (any case, blanks ignored): fetch again after every pass
    QString scrollDirection;   // "rtol" or "ltor" ("ltor" when not given)
    QString urladvt;           // absolute address of the ads feed, "no", or empty when not given
    int refreshMins = -1;      // minutes between feed refreshes; -1: no timed refresh
};

} // namespace zavnews
