#pragma once

#include "feeds/NewsItem.h"

#include <QList>
#include <QString>

#include <functional>

namespace zavnews {

// One entry of the Headlines menu: the headline as a menu shows it and the address it opens.
struct HeadlineEntry {
    int index = -1;  // the headline's place in the feed, as the strip tags it
    QString caption; // one line, shortened, '&' doubled so the menu shows it instead of a mnemonic
    QString address; // the service's redirect, else the article's link; may be empty
    QString title;   // the headline as read, for screen readers and notifications

    friend bool operator==(const HeadlineEntry&, const HeadlineEntry&) = default;
};

namespace HeadlineEntries {

inline constexpr qsizetype kLongestCaption = 90;

// The headlines of the row, newest first: by publication date when every headline has one that
// reads, otherwise in the feed's own order (a news feed lists its newest first). `hidden` says
// which headlines the strip leaves out (the mute words); headlines with an empty title are not
// in the row either.
QList<HeadlineEntry> ofRow(const NewsList& news, const std::function<bool(const NewsItem&)>& hidden = {});

// A headline's title as one line of a menu.
QString captionOf(const QString& title);

} // namespace HeadlineEntries

} // namespace zavnews
