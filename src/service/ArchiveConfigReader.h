#pragma once

#include "feeds/XmlDocument.h"

#include <QString>
#include <QStringList>

namespace zavnews {

// What an archived day's configuration says: whether the service is suspended, and the category
// title files of that day. The rest of the file is the live configuration's business.
struct ArchiveConfig {
    bool suspended = false;     // run-news-service "no"
    QString message;            // the service notice, when suspended
    bool hasTitleFiles = false; // section 10 is config-label-files
    QStringList titleFileAddresses;
};

class ArchiveConfigReader {
public:
    // archiveLiveBaseUrl is put in front of relative title-file addresses.
    static ArchiveConfig read(const XmlDocument& document, const QString& archiveLiveBaseUrl);
};

} // namespace zavnews
