/*
 * Converts the per-feed fetch states to a compact JSON document and back, and loads and saves them
 * at a path through SafeFile. Writing stores times as UTC ISO text and numbers as text. Reading
 * checks the version and the shape, then rebuilds each entry field by field with length caps,
 * bounded number reading and a cap on nextTry, dropping entries without a key or an address. load
 * and save wrap this with a size limit and warning log lines.
 */
#include "net/WebFeedStore.h"

#include "core/BoundedNumber.h"
#include "net/WebFeedSchedule.h"
#include "platform/Log.h"
#include "platform/SafeFile.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace zavnews::WebFeedStore {

namespace {

// The read limit handed to SafeFile::readRegular; a read that yields nothing makes load start
// afresh.
constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;
constexpr qsizetype kMaxAddressLength = 4096;
constexpr qsizetype kMaxValidatorLength = WebFeedSchedule::kMaxFieldLength;
constexpr qsizetype kMaxErrorLength = 1024;
// Written at the root; fromJson rejects the whole file when it differs.
constexpr int kVersion = 1;

// An invalid time is written as an empty string, which timeOf reads back as invalid.
QString timeText(const QDateTime& t) { return t.isValid() ? t.toUTC().toString(Qt::ISODate) : QString(); }

// A missing or non-string value reads as empty text and gives an invalid time; text over 64
// characters is refused before parsing.
QDateTime timeOf(const QJsonObject& o, QLatin1StringView name) {
    const QString text = o.value(name).toString();
    if (text.isEmpty() || text.size() > 64)
        return {};
    QDateTime t = QDateTime::fromString(text, Qt::ISODate);
    return t.isValid() ? t.toUTC() : QDateTime();
}

// Text over the cap becomes empty, not truncated; for the address, that drops the entry.
QString textOf(const QJsonObject& o, QLatin1StringView name, qsizetype cap) {
    const QString text = o.value(name).toString();
    return text.size() <= cap ? text : QString();
}

// The value must be a JSON string, or it reads as empty. A number out of range is dropped rather
// than capped: failures "2000000" gives none, and so 0.
std::optional<qint64> numberOf(const QJsonObject& o, QLatin1StringView name, qint64 largest) {
    const NumberReading r = readBoundedNumber(o.value(name).toString(), 0, largest);
    if (r.kind == NumberReading::Kind::InRange)
        return r.value;
    return std::nullopt;
}

} // namespace

QByteArray toJson(const States& states) {
    QJsonObject feeds;
    for (auto it = states.begin(); it != states.end(); ++it) {
        const WebFeedState& s = it.value();
        QJsonObject o;
        o.insert("address"_L1, s.address);
        o.insert("etag"_L1, s.etag);
        o.insert("lastModified"_L1, s.lastModified);
        o.insert("lastSuccess"_L1, timeText(s.lastSuccess));
        o.insert("lastError"_L1, s.lastError);
        o.insert("nextTry"_L1, timeText(s.nextTry));
        // Numbers as text, so that reading them back goes through the bounded parser.
        o.insert("failures"_L1, QString::number(s.failures));
        o.insert("gone"_L1, s.gone);
        o.insert("goneNotice"_L1, s.goneNotice);
        // Left out when there is no hint, and read back as none.
        if (s.feedIntervalSeconds)
            o.insert("feedInterval"_L1, QString::number(*s.feedIntervalSeconds));
        feeds.insert(it.key(), o);
    }
    QJsonObject root;
    root.insert("version"_L1, kVersion);
    root.insert("feeds"_L1, feeds);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

States fromJson(const QByteArray& json, const QDateTime& now) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // A parse error, a root that is not an object, a version other than kVersion, or feeds that
    // are not an object all discard every entry, with a single log line.
    if (error.error != QJsonParseError::NoError || !doc.isObject() ||
        doc.object().value("version"_L1).toInt() != kVersion || !doc.object().value("feeds"_L1).isObject()) {
        qCWarning(lcNet) << "web feed fetch state unreadable, starting afresh:"
                         << (error.error != QJsonParseError::NoError ? error.errorString() : u"not of this shape"_s);
        return {};
    }
    const QJsonObject feeds = doc.object().value("feeds"_L1).toObject();
    const QDateTime latest = now.addSecs(WebFeedSchedule::kLongestWaitSeconds);
    States states;
    for (auto it = feeds.begin(); it != feeds.end(); ++it) {
        const QJsonObject o = it.value().toObject();
        WebFeedState s;
        s.address = textOf(o, "address"_L1, kMaxAddressLength);
        // An address past its cap was already emptied by textOf, so it lands here too.
        if (it.key().isEmpty() || it.key().size() > kMaxAddressLength || s.address.isEmpty()) {
            qCWarning(lcNet) << "web feed fetch state: an entry without a usable address dropped";
            continue;
        }
        s.etag = textOf(o, "etag"_L1, kMaxValidatorLength);
        s.lastModified = textOf(o, "lastModified"_L1, kMaxValidatorLength);
        s.lastSuccess = timeOf(o, "lastSuccess"_L1);
        s.lastError = textOf(o, "lastError"_L1, kMaxErrorLength);
        s.nextTry = timeOf(o, "nextTry"_L1);
        // A next try saved three days ahead becomes now plus 86400 seconds.
        if (s.nextTry.isValid() && s.nextTry > latest)
            s.nextTry = latest;
        s.failures = static_cast<int>(numberOf(o, "failures"_L1, 1000000).value_or(0));
        s.gone = o.value("gone"_L1).toBool();
        // The notice survives only together with gone, so a stray notice on a live feed is
        // dropped.
        s.goneNotice = s.gone && o.value("goneNotice"_L1).toBool();
        // A hint over a day becomes none here, whereas a server's value is capped instead.
        s.feedIntervalSeconds = numberOf(o, "feedInterval"_L1, WebFeedSchedule::kLongestWaitSeconds);
        states.insert(it.key(), s);
    }
    return states;
}

States load(const QString& path, const QDateTime& now) {
    // A missing file is the normal first run: empty, with no log line.
    if (!QFileInfo::exists(path))
        return {};
    const std::optional<QByteArray> bytes = SafeFile::readRegular(path, kMaxFileBytes);
    if (!bytes) {
        qCWarning(lcNet) << "web feed fetch state" << path << "cannot be read, starting afresh";
        return {};
    }
    return fromJson(*bytes, now);
}

QString save(const QString& path, const States& states) {
    // The problem text is both logged and returned, so callers can act on it.
    const QString problem = SafeFile::write(path, toJson(states));
    if (!problem.isEmpty())
        qCWarning(lcNet) << "cannot write" << path << ":" << qUtf8Printable(problem);
    return problem;
}

} // namespace zavnews::WebFeedStore
