#pragma once

#include "FakePlatform.h"
#include "app/root/TickerWindow.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace zavnews::bench {

// A ticker window on fake platform services with its data tree in a temporary folder, shown,
// without the start-up: the row is built by calling the strip builders directly. The user
// settings are the defaults a new user gets.
class FakeTicker {
public:
    explicit FakeTicker(int width = 1280);
    ~FakeTicker();
    FakeTicker(const FakeTicker&) = delete;
    FakeTicker& operator=(const FakeTicker&) = delete;

    TickerWindow& window() { return *m_ticker; }
    // The live news the next buildLiveRow lays out.
    void setHeadlines(const QStringList& titles);

private:
    QTemporaryDir m_data;
    test::FakePlatform m_fake;
    std::unique_ptr<TickerWindow> m_ticker;
};

} // namespace zavnews::bench
