#pragma once

#include "net/PingingThread.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

namespace zavnews {

class ConnectivityCheck;

// Keeps one PingingThread running for the owner's life and turns its reports into the owner's
// probeResult and connectionStatus through a callback on the main thread. Every end of a probe is
// followed, through WM_TICKER_PROBE_ENDED posted to this object, by a new one until stopProbe().
// Reports of a probe that outlives this object are dropped, never delivered.
class ConnectivityProbe : public QObject {
    Q_OBJECT
public:
    static constexpr int WM_TICKER_PROBE_ENDED = 32868;
    static constexpr int kDefaultProbeIntervalMs = 2000;
    static constexpr int kStopWaitMs = 300;

    using StatusCallback = std::function<void(int probeResult, const QString& connectionStatus)>;

    ConnectivityProbe(std::shared_ptr<ConnectivityCheck> check, const QString& firstTarget, const QString& secondTarget,
                      QObject* parent = nullptr);
    ~ConnectivityProbe() override; // stopProbe(), cancels the check, waits at most kStopWaitMs for the thread

    void setStatusCallback(StatusCallback callback) { m_statusCallback = std::move(callback); }
    // The in-memory UseProxy value, read at every report.
    void setUseProxyReader(std::function<QString()> reader) { m_useProxy = std::move(reader); }
    // Read anew before every pause.
    void setProbeInterval(int ms) { m_intervalMs->store(ms); }
    int probeInterval() const { return m_intervalMs->load(); }

    void startProbe();
    void stopProbe();
    PingingThread* probe() const { return m_probe; }

    // "Connection" when the check reached a target or a proxy is in use, else "NoConnection".
    static QString statusWord(int probeResult, const QString& useProxy);
    // The single synchronous check at start-up: first target only, no proxy rule. 1 or 0.
    static int startupCheck(ConnectivityCheck& check, const QString& firstTarget);

protected:
    bool event(QEvent* event) override;

private:
    void onReport(int lastResult);
    void onProbeEnded();

    std::shared_ptr<ConnectivityCheck> m_check;
    const QString m_firstTarget;
    const QString m_secondTarget;
    std::shared_ptr<std::atomic<int>> m_intervalMs;
    StatusCallback m_statusCallback;
    std::function<QString()> m_useProxy;
    QPointer<PingingThread> m_probe;
    bool m_stopped = false;
};

} // namespace zavnews
