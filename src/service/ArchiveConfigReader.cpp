#include "ArchiveConfigReader.h"

#include "service/ConfigRules.h"
#include "service/ServerConfigReader.h"

namespace zavnews {

ArchiveConfig ArchiveConfigReader::read(const XmlDocument& document, const QString& archiveLiveBaseUrl) {
    // The day's file has the live file's shape; only two of its sections matter here.
    const ServerConfig config = ServerConfigReader::read(document, archiveLiveBaseUrl);
    ArchiveConfig archive;
    if (config.service && ConfigRules::isServiceSuspended(*config.service)) {
        archive.suspended = true;
        archive.message = config.service->message;
        return archive;
    }
    if (config.configLabelFiles) {
        archive.hasTitleFiles = true;
        archive.titleFileAddresses = config.configLabelFiles->addresses;
    }
    return archive;
}

} // namespace zavnews
