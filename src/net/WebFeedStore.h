#pragma once

#include "net/WebFeedState.h"

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QString>

// The fetch state of every subscribed web feed, kept in one small JSON file between runs. Written
// whole through a temporary file; a broken or foreign file costs the remembered clocks (one log
// line), never a start.
namespace zavnews::WebFeedStore {

// By the subscription's address as the user gave it.
using States = QMap<QString, WebFeedState>;

// The file's usual name in the web feeds' cache folder.
inline constexpr char16_t kFileName[] = u"fetch-state.json";

QByteArray toJson(const States& states);

// Fields past their length caps, numbers out of range and entries without an address are dropped;
// a next try further than the longest wait after now is brought back to it (a clock set back or an
// edited file cannot silence a feed). Not JSON of this shape: empty, with a log line.
States fromJson(const QByteArray& json, const QDateTime& now);

// fromJson of the file at path; empty when it is missing.
States load(const QString& path, const QDateTime& now);

// Empty on success, else why the file could not be written (the old one stays).
QString save(const QString& path, const States& states);

} // namespace zavnews::WebFeedStore
