/*
 * Decides what a fetched address holds. The typed address is normalised first, and any fetch error
 * is passed on as it came. Otherwise the body is tried as a feed, and if it is not one, it is
 * searched as a web page for the feeds it names. The answer starts out as Failed, so the two early
 * returns for a bad address or a fetch error keep that kind.
 */
#include "webfeeds/FeedLookup.h"

#include "webfeeds/SubscriptionList.h"
#include "webfeeds/WebFeedReader.h"

#include <QUrl>

using namespace Qt::StringLiterals;

namespace zavnews::FeedLookup {

Answer judge(const QString& address, const QByteArray& body, const QString& finalAddress, const QString& fetchError) {
    Answer answer;
    // An empty result from normalised means the address is not usable as http or https, and the
    // message quotes the address as typed.
    answer.address = SubscriptionList::normalised(address);
    if (answer.address.isEmpty()) {
        answer.error = u"not a web address (http or https): %1"_s.arg(address);
        return answer;
    }
    if (!fetchError.isEmpty()) {
        answer.error = fetchError;
        return answer;
    }
    // Links in a page resolve against where a redirect ended, else against the normalised address.
    const QUrl base(finalAddress.isEmpty() ? answer.address : finalAddress);
    // An HTML page is not offered to the feed reader, which would only complain about it.
    const QByteArray start = body.left(512).trimmed().toLower();
    const bool html = start.startsWith("<!doctype html") || start.startsWith("<html");
    // A default Reading holds no feed, so an HTML body goes straight to discovery.
    const WebFeedReader::Reading reading = html ? WebFeedReader::Reading{} : WebFeedReader::read(body, base);
    if (reading.feed) {
        answer.kind = Answer::Kind::Feed;
        answer.title = reading.feed->title;
        return answer;
    }
    answer.found = FeedDiscovery::find(body, base);
    answer.kind = answer.found.isEmpty() ? Answer::Kind::NoFeed : Answer::Kind::Page;
    if (answer.found.isEmpty())
        answer.error = u"no feed found at %1"_s.arg(answer.address);
    return answer;
}

} // namespace zavnews::FeedLookup
