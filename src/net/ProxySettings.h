#pragma once

#include <QString>

namespace zavnews {

// The user's proxy values as the settings hold them (ProxyServerName, ProxyPort, ProxyUsername,
// ProxyPassword), copied into a worker before it starts so the worker never reads shared state.
struct ProxySettings {
    QString server;
    QString port;
    QString user;
    QString password;
};

} // namespace zavnews
