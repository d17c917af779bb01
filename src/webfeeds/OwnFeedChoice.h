#pragma once

#include "feeds/DefaultNewsChoices.h"
#include "webfeeds/OwnFeedsMenu.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavnews::OwnFeedChoice {

// The stored form of a choice among the own feeds: "all", "folder:" and the folder's name, or
// "feed:" and the feed's address.
QString keyOf(const OwnFeedFilter& filter);
// The choice a stored key names; none for a text that is no such key.
std::optional<OwnFeedFilter> filterOf(const QString& key);

// The entries of the "My feeds" submenu as default-news choices, in menu order: all the feeds, then
// each feed, a folder by its "all in" entry followed by its feeds. The texts are plain again.
QList<DefaultNewsChoices::FeedChoice> choices(const QList<OwnFeedsMenuEntry>& menu);

} // namespace zavnews::OwnFeedChoice
