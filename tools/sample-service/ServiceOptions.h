#pragma once

#include "ConfigRewriter.h"

#include <QByteArray>
#include <QString>

namespace zavnews {

// How one sample service runs.
struct ServiceOptions {
    static constexpr int kDefaultPort = 8639;

    QString root;            // the published tree; "quarranews/live/config.xml" lies below it
    int port = kDefaultPort; // 0: any free port
    QString logPath;         // request log file; empty: none
    bool echoLog = false;    // also write the request log to standard output
    QByteArray user;         // Basic credentials every ticker request must carry
    QByteArray password;
    ConfigRewrites rewrites; // changes to the live configuration served
    QString feedsRoot;       // a folder of web feeds served under /feeds/ without credentials; empty: none
};

} // namespace zavnews
