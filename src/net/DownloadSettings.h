#pragma once

#include "net/CredentialScope.h"

#include <QString>
#include <QtGlobal>

namespace zavnews {

// Limits of one transfer. The defaults are the product's; tests shorten them.
struct DownloadSettings {
    // A transfer that receives nothing for this long fails ("read time-out").
    int readTimeoutMs = 10000;
    int connectTimeoutMs = 10000;
    // A transfer still running this long after it began fails ("transfer deadline"), however
    // steadily a slow server keeps it alive; the download chain runs one transfer at a time.
    int transferDeadlineMs = 120000;
    // A body past this size fails the transfer instead of filling memory.
    qint64 maxBodyBytes = qint64(64) * 1024 * 1024;
    // How often a running transfer looks at its stop request and its read time-out.
    int pollIntervalMs = 100;
    // Extra trust anchors (PEM file) besides the system's; empty = the system's only.
    QString caFile;
    // The origins that get the service's Basic credentials; none by default.
    CredentialScope credentials;
};

} // namespace zavnews
