#pragma once

#include "platform/ConnectivityCheck.h"

#include <QMutex>
#include <QStringList>

#include <atomic>

namespace zavnews::test {

// Reports the network as the test sets it; callable from the probe thread.
class FakeConnectivityCheck final : public ConnectivityCheck {
public:
    int check(const QString& url) override {
        {
            QMutexLocker lock(&m_mutex);
            m_checked << url;
        }
        return online.load() ? 1 : 0;
    }
    QStringList checked() const {
        QMutexLocker lock(&m_mutex);
        return m_checked;
    }

    std::atomic<bool> online{false};

private:
    mutable QMutex m_mutex;
    QStringList m_checked;
};

} // namespace zavnews::test
