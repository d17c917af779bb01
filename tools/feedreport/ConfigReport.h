#pragma once

#include "feeds/XmlDocument.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace zavnews::ConfigReport {

// The server configuration as the ticker reads it, with its category tree. Returns false when
// the ticker cannot read anything from it (no section container).
bool reportConfig(const XmlDocument& document, const QString& base, QJsonObject& out, QJsonArray& warnings);

// A category title file. Returns false when it gives the ticker no titles.
bool reportTitles(const XmlDocument& document, QJsonObject& out, QJsonArray& warnings);

// Whether a document looks like a server configuration.
bool looksLikeConfig(const XmlDocument& document);

} // namespace zavnews::ConfigReport
