#pragma once

#include "feeds/AdItem.h"
#include "feeds/FeedStatus.h"
#include "feeds/XmlDocument.h"

#include <optional>

namespace zavnews::AdsReader {

// The advertisements of an ads document under one reader's rules (channel and item run as for
// news). Live: texts trimmed except the logo flags, link and subexp made absolute on liveBase.
// Cache: the same but no address is changed. Demo: only description and link (untrimmed),
// order and the logo flags. A non-numeric order counts as 0. No result without an `item`.
std::optional<QList<AdItem>> readItems(const XmlDocument& document, FeedSource source, const QString& liveBase);

// Reads a document into the window's list. Live: adBackground = the trimmed, absolute
// `background`; no items sets adCount 0 and keeps the old list. Cache: cachedBackgroundPath =
// imagesDir + the background's file name; no items sets adCount 0. Demo: no background.
// An unloaded document: adCount 0, Unreadable.
FeedStatus readAdsDocument(const XmlDocument& document, FeedSource source, const QString& liveBase,
                           const QString& imagesDir, AdList& list);

// The live reader: liveBase is liveBaseUrl, or archiveLiveBaseUrl for an archive day. When
// FeedText::isNoAnyCase(list.adBackground) afterwards, the strip drops its background picture.
inline FeedStatus readLiveAdsFeed(const XmlDocument& adsXml, const QString& liveBase, AdList& list) {
    return readAdsDocument(adsXml, FeedSource::Live, liveBase, QString(), list);
}

} // namespace zavnews::AdsReader
