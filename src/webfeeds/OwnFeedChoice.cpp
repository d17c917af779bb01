#include "webfeeds/OwnFeedChoice.h"

using namespace Qt::StringLiterals;

namespace zavnews::OwnFeedChoice {

namespace {

const QString kAll = u"all"_s;
const QString kFolder = u"folder:"_s;
const QString kFeed = u"feed:"_s;

void addChoices(const QList<OwnFeedsMenuEntry>& entries, QList<DefaultNewsChoices::FeedChoice>& out) {
    for (const OwnFeedsMenuEntry& entry : entries) {
        // A folder's own entry is its submenu; the "all in" entry inside stands for it.
        if (!entry.children.isEmpty()) {
            addChoices(entry.children, out);
            continue;
        }
        // The menu doubled each '&'; a list box shows the name as it is.
        QString text = entry.caption;
        text.replace(u"&&"_s, u"&"_s);
        out.append({text, keyOf(entry.filter)});
    }
}

} // namespace

QString keyOf(const OwnFeedFilter& filter) {
    switch (filter.kind) {
    case OwnFeedFilter::Kind::All: return kAll;
    case OwnFeedFilter::Kind::Folder: return kFolder + filter.key;
    case OwnFeedFilter::Kind::Feed: return kFeed + filter.key;
    }
    return kAll;
}

std::optional<OwnFeedFilter> filterOf(const QString& key) {
    if (key == kAll)
        return OwnFeedFilter{};
    if (key.startsWith(kFolder) && key.size() > kFolder.size())
        return OwnFeedFilter{OwnFeedFilter::Kind::Folder, key.mid(kFolder.size())};
    if (key.startsWith(kFeed) && key.size() > kFeed.size())
        return OwnFeedFilter{OwnFeedFilter::Kind::Feed, key.mid(kFeed.size())};
    return std::nullopt;
}

QList<DefaultNewsChoices::FeedChoice> choices(const QList<OwnFeedsMenuEntry>& menu) {
    QList<DefaultNewsChoices::FeedChoice> out;
    addChoices(menu, out);
    return out;
}

} // namespace zavnews::OwnFeedChoice
