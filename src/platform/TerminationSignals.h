#pragma once

#include <QObject>

class QSocketNotifier;

namespace zavnews {

// SIGTERM, SIGINT and SIGHUP turned into a Qt signal on the GUI thread, so the ticker can clean up
// (picture cache, close ping, tray icon, workers) instead of dying mid-write. One per process.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

Q_SIGNALS:
    void terminationRequested(int signalNumber);

private:
    void readSignal();

    QSocketNotifier* m_notifier = nullptr;
};

} // namespace zavnews
