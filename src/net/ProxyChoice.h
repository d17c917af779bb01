#pragma once

#include "net/HttpClient.h"
#include "net/ProxySettings.h"

#include <QString>

#include <optional>

namespace zavnews {

// The proxy a transfer goes through, read from the user's proxy values: none when no server is
// named, and an error (no proxy) when the port is not a number from 1 to 65535.
struct ProxyChoice {
    std::optional<HttpProxy> proxy;
    QString error;
};

ProxyChoice proxyChoice(const ProxySettings& settings);

} // namespace zavnews
