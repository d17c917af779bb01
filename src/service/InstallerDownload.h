#pragma once

#include "net/DownloadSettings.h"
#include "net/ProxySettings.h"

#include <QString>
#include <QThread>

#include <atomic>

namespace zavnews {

// Everything the installer download needs, copied in before it starts.
struct InstallerRequest {
    QString url;
    QString userAgent;
    QString useProxy; // "yes": through proxy
    ProxySettings proxy;
    QString installerPath;     // in a folder of this user's own, under a name the ticker chose
    QString sha256;            // new-ver-sha256 from the update section; empty or "no": none
    DownloadSettings settings; // the read time-out is 15 s
};

// Fetches the update installer on its own thread, so neither the strip nor the update dialog
// freezes. The folder is made private to this user (0700); the body goes into a new file that
// no link can redirect (O_EXCL, O_NOFOLLOW, mode 0600), is checked against the announced SHA-256
// and only then renamed into place. It is never made executable: it is handed to the desktop's
// opener, not run.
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
    // The download into `partial` (a new file), checked; empty or why it failed.
    QString fetchInto(int fd, const QString& partial);

    InstallerRequest m_request;
    std::atomic<bool> m_abort{false};
    QString m_error;
};

} // namespace zavnews
