#include "InstallerDownload.h"

#include "net/HttpClient.h"
#include "platform/Log.h"
#include "service/UpdateRules.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace zavnews {

InstallerDownload::InstallerDownload(InstallerRequest request, QObject* parent)
    : QThread(parent), m_request(std::move(request)) {
    setObjectName(u"installer download"_s);
}

InstallerDownload::~InstallerDownload() {
    abort();
    wait();
}

void InstallerDownload::run() {
    qCInfo(lcService) << "installer download started" << m_request.url;
    std::optional<HttpProxy> proxy;
    QString error;
    if (m_request.useProxy == u"yes"_s && !m_request.proxy.server.isEmpty()) {
        bool numeric = false;
        const int port = m_request.proxy.port.trimmed().toInt(&numeric);
        if (!numeric || port < 1 || port > 65535)
            error = u"proxy port is not a number: \"%1\""_s.arg(m_request.proxy.port);
        else
            proxy = HttpProxy{m_request.proxy.server, port, m_request.proxy.user, m_request.proxy.password};
    }
    // Written to disk as it arrives (an installer can be large), into a temporary file that is put
    // in place only once the whole body has come.
    QSaveFile file(m_request.installerPath);
    if (error.isEmpty() && !openTarget(file))
        error = u"cannot save %1"_s.arg(m_request.installerPath);
    if (error.isEmpty()) {
        QElapsedTimer sinceReport;
        sinceReport.start();
        const auto progress = [this, &sinceReport](qint64 received, qint64 total) {
            // A bar needs no more than a few updates a second.
            if (sinceReport.elapsed() < 50 && received != total)
                return;
            sinceReport.restart();
            Q_EMIT progressed(received, total);
        };
        bool written = true;
        const auto sink = [&file, &written](const char* data, qint64 size) {
            written = file.write(data, size) == size;
            return written;
        };
        const HttpResult result = HttpClient(m_request.settings)
                                      .getInto(m_request.url, m_request.userAgent, proxy, m_abort, sink, progress);
        if (!written)
            error = u"cannot save %1: %2"_s.arg(m_request.installerPath, file.errorString());
        else if (!result.ok)
            error = UpdateRules::downloadErrorText(result.error);
        else if (!commit(file))
            error = u"cannot save %1"_s.arg(m_request.installerPath);
        else
            Q_EMIT progressed(result.received, result.received);
    }
    // An uncommitted QSaveFile removes its temporary file when it goes.
    if (!error.isEmpty() && QFile::exists(m_request.installerPath))
        QFile::remove(m_request.installerPath);
    m_error = error;
    qCInfo(lcService) << "installer download finished" << m_request.url << (error.isEmpty() ? u"ok"_s : error);
}

bool InstallerDownload::openTarget(QSaveFile& file) const {
    // Unbuffered: a write that fails on a full disk fails at once, not unnoticed at the close.
    const auto open = [&file] { return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered); };
    // A folder removed meanwhile is made again.
    if (open())
        return true;
    return QDir().mkpath(QFileInfo(m_request.installerPath).absolutePath()) && open();
}

bool InstallerDownload::commit(QSaveFile& file) const {
    if (!file.commit())
        return false;
    // A file replaced in place keeps the old one's mode; this one is never executable.
    QFile::setPermissions(m_request.installerPath,
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return true;
}

} // namespace zavnews
