#pragma once

#include "net/DownloadSettings.h"
#include "net/ProxySettings.h"

#include <QString>
#include <QThread>

#include <atomic>

class QSaveFile;

namespace zavnews {

// Everything the installer download needs, copied in before it starts.
struct InstallerRequest {
    QString url;
    QString userAgent;
    QString useProxy; // "yes": through proxy
    ProxySettings proxy;
    QString installerPath;
    DownloadSettings settings; // the read time-out is 15 s
};

// Fetches the update installer on its own thread, so neither the strip nor the update dialog
// freezes, and saves it whole (temporary file and rename) or not at all. The file is saved
// readable, never executable: it is handed to the desktop's opener, not run.
class InstallerDownload : public QThread {
    Q_OBJECT
public:
    explicit InstallerDownload(InstallerRequest request, QObject* parent = nullptr);
    // Stops a running transfer and waits for it.
    ~InstallerDownload() override;

    void abort() { m_abort = true; }
    // After finished(): empty on success, else why it failed ("DownloadUpdateProblem" at least).
    QString errorText() const { return m_error; }
    const InstallerRequest& request() const { return m_request; }

Q_SIGNALS:
    // Bytes received and the announced size (-1 unknown); emitted from the download thread.
    void progressed(qint64 received, qint64 total);

protected:
    void run() override;

private:
    bool openTarget(QSaveFile& file) const;
    bool commit(QSaveFile& file) const;

    InstallerRequest m_request;
    std::atomic<bool> m_abort{false};
    QString m_error;
};

} // namespace zavnews
