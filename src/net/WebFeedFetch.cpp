/*
 * Runs one feed fetch on a worker thread from a job copied in beforehand. It checks for an early
 * abort, adds validators only when a kept copy exists, sends the GET, then sorts the response into
 * one outcome kind through a chain of tests. A fresh, readable body goes to the reader and is
 * stored as the new copy, while readCopy reads the stored copy instead. Every reader call goes
 * through readSafely, so a missing or throwing reader gives a not-ok reading with an error text.
 */
#include "net/WebFeedFetch.h"

#include "net/WebFeedStoreCopy.h"
#include "platform/Log.h"

#include <exception>

using namespace Qt::StringLiterals;

namespace zavnews::WebFeedFetch {

namespace {

WebFeedReading readSafely(const WebFeedReadStep& reader, const QByteArray& body, const QString& address) {
    WebFeedReading reading;
    // An empty std::function cannot be called, so it is answered before the try.
    if (!reader) {
        reading.error = u"no reader"_s;
        return reading;
    }
    // Nothing may leave a worker as an exception; a reader that throws read nothing.
    try {
        reading = reader(body, address);
    } catch (const std::exception& e) {
        reading = {};
        reading.error = QString::fromUtf8(e.what());
    } catch (...) {
        reading = {};
        reading.error = u"the reader failed"_s;
    }
    // A reader that reports failure without giving a reason gets a generic text, so a reading that
    // is not ok always carries an error.
    if (!reading.ok && reading.error.isEmpty())
        reading.error = u"not a feed"_s;
    return reading;
}

const char* nameOf(WebFeedOutcome::Kind kind) {
    switch (kind) {
    case WebFeedOutcome::Kind::Fresh: return "fresh";
    case WebFeedOutcome::Kind::NotModified: return "not modified";
    case WebFeedOutcome::Kind::Unreadable: return "unreadable";
    case WebFeedOutcome::Kind::Failed: return "failed";
    case WebFeedOutcome::Kind::Gone: return "gone";
    case WebFeedOutcome::Kind::Stopped: return "stopped";
    }
    // Reached only for a value outside the listed enumerators.
    return "?";
}

} // namespace

WebFeedFetchResult run(const WebFeedFetchJob& job, const std::atomic<bool>& abort) {
    WebFeedFetchResult out;
    out.key = job.key;
    WebFeedOutcome& outcome = out.outcome;
    // An abort seen before sending means no request is made and no header values are filled in.
    if (abort.load()) {
        outcome.kind = WebFeedOutcome::Kind::Stopped;
        outcome.error = u"stopped"_s;
        return out;
    }

    // Validators are sent only while the copy they vouch for is there: a 304 without it would
    // leave the feed without items until it changes.
    HttpRequestOptions options;
    options.acceptCompressed = true;
    // For example, a state that has an ETag but no kept copy sends a plain GET that asks for the
    // whole feed.
    const bool revalidate =
        WebFeedStoreCopy::exists(job.copyPath) && (!job.state.etag.isEmpty() || !job.state.lastModified.isEmpty());
    if (revalidate) {
        if (!job.state.etag.isEmpty())
            options.headers.append({"If-None-Match"_ba, job.state.etag});
        if (!job.state.lastModified.isEmpty())
            options.headers.append({"If-Modified-Since"_ba, job.state.lastModified});
    }

    qCInfo(lcNet) << "web feed" << job.state.address << (revalidate ? "asked whether it changed" : "asked");
    HttpResult result = HttpClient(job.settings).get(job.state.address, job.userAgent, job.proxy, abort, options);
    // Header values are taken from every response, failed ones included, so a failed answer still
    // passes on its Retry-After and Cache-Control.
    outcome.status = result.status;
    outcome.finalAddress = result.finalUrl;
    outcome.permanentlyMoved = result.permanentlyMoved;
    outcome.etag = result.header("ETag");
    outcome.lastModified = result.header("Last-Modified");
    outcome.cacheControl = result.header("Cache-Control");
    outcome.retryAfter = result.header("Retry-After");

    using Kind = WebFeedOutcome::Kind;
    // The order matters. An abort wins over any status, and 410 is tested before result.ok, so it
    // is classed Gone whatever ok says.
    if (abort.load()) {
        outcome.kind = Kind::Stopped;
        outcome.error = u"stopped"_s;
    } else if (result.status == 410) {
        outcome.kind = Kind::Gone;
        outcome.error = u"the feed is gone (HTTP status 410)"_s;
    } else if (!result.ok) {
        outcome.kind = Kind::Failed;
        outcome.error = result.error;
    } else if (result.status == 304) {
        // A 304 counts only when validators were sent; without a kept copy there would be nothing
        // to show for it.
        outcome.kind = revalidate ? Kind::NotModified : Kind::Failed;
        if (!revalidate)
            outcome.error = u"HTTP status 304 to a request that asked for the whole feed"_s;
    } else if (result.status < 200 || result.status >= 300) {
        outcome.kind = Kind::Failed;
        outcome.error = u"HTTP status %1"_s.arg(result.status);
    } else {
        // The reader gets the address after any redirection, not the one that was asked.
        out.reading = readSafely(job.reader, result.body, result.finalUrl);
        if (out.reading.ok) {
            outcome.kind = Kind::Fresh;
            outcome.feedIntervalSeconds = out.reading.intervalSeconds;
            // The copy is replaced only by a readable body, so a body that is not a feed never
            // overwrites the last good copy.
            WebFeedStoreCopy::store(job.copyPath, result.body);
        } else {
            outcome.kind = Kind::Unreadable;
            outcome.error = u"not a feed: %1"_s.arg(out.reading.error);
        }
    }
    qCInfo(lcNet) << "web feed" << job.state.address << "finished:" << nameOf(outcome.kind) << "status" << result.status
                  << outcome.error;
    return out;
}

WebFeedFetchResult readCopy(const WebFeedFetchJob& job) {
    WebFeedFetchResult out;
    out.key = job.key;
    out.outcome.kind = WebFeedOutcome::Kind::Stopped; // a copy read says nothing about the clock
    const std::optional<QByteArray> body = WebFeedStoreCopy::read(job.copyPath);
    // Without a copy, the reading is not ok and the outcome stays Stopped.
    if (!body) {
        out.reading.error = u"no copy kept"_s;
        return out;
    }
    // No fetch was made, so the address the state holds stands in for the final one.
    out.reading = readSafely(job.reader, *body, job.state.address);
    return out;
}

} // namespace zavnews::WebFeedFetch
