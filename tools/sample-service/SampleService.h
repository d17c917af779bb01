#pragma once

#include "ServiceOptions.h"

#include <QString>

#include <memory>

namespace zavnews {

// The sample news service: serves the tree below options.root over HTTP on 127.0.0.1.
// Ticker requests need the Basic credentials (401 otherwise); the article pages behind tracking
// addresses are opened by a browser, which has none, so they are served without. XML files name the
// service as http://127.0.0.1:8639/; on another port that address is rewritten to the real one.
class SampleService {
public:
    explicit SampleService(ServiceOptions options);
    ~SampleService(); // stops
    SampleService(const SampleService&) = delete;
    SampleService& operator=(const SampleService&) = delete;

    // Binds and serves on a background thread. False, with errorString(), when it cannot.
    bool start();
    void stop(); // idempotent

    int port() const;
    QString baseUrl() const; // "http://127.0.0.1:<port>/"
    QString errorString() const;

    static inline const QByteArray kPublishedBase = QByteArrayLiteral("http://127.0.0.1:8639/");

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace zavnews
