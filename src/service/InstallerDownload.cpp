#include "InstallerDownload.h"

#include "net/HttpClient.h"
#include "net/ProxyChoice.h"
#include "platform/Log.h"
#include "platform/PrivateFolder.h"
#include "service/UpdateRules.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// A new file of a random name in `folder`, created here and now: an existing file or a planted
// link makes the open fail instead of being written through.
int createNew(const QString& folder, QString& path) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        path = folder + u"/.zavnews-update-%1.part"_s.arg(qulonglong(QRandomGenerator::global()->generate64()), 16, 16,
                                                          QChar(u'0'));
        const int fd =
            ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool writeAll(int fd, const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

} // namespace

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
    const QString target = m_request.installerPath;
    const QString folder = QFileInfo(target).absolutePath();
    QString error;
    QString partial;
    int fd = -1;
    const QString refusal = PrivateFolder::make(folder);
    if (!refusal.isEmpty())
        error = u"the install folder %1 is refused: %2"_s.arg(folder, refusal);
    else if ((fd = createNew(folder, partial)) < 0)
        error = u"cannot save %1: %2"_s.arg(target, systemError());
    if (error.isEmpty())
        error = fetchInto(fd, partial);
    if (fd >= 0 && ::close(fd) != 0 && error.isEmpty())
        error = u"cannot save %1: %2"_s.arg(target, systemError());
    // rename() replaces whatever has the name, a link included, and never follows it.
    if (error.isEmpty() &&
        std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData()) != 0)
        error = u"cannot save %1: %2"_s.arg(target, systemError());
    if (!error.isEmpty() && refusal.isEmpty()) {
        // Neither a piece of this download nor an older installer of the same name stays (only
        // ever in the folder that was found private: never through a folder that is a link).
        if (!partial.isEmpty())
            ::unlink(QFile::encodeName(partial).constData());
        ::unlink(QFile::encodeName(target).constData());
    }
    m_error = error;
    qCInfo(lcService) << "installer download finished" << m_request.url << (error.isEmpty() ? u"ok"_s : error);
}

QString InstallerDownload::fetchInto(int fd, const QString& partial) {
    std::optional<HttpProxy> proxy;
    if (m_request.useProxy == u"yes"_s) {
        ProxyChoice choice = proxyChoice(m_request.proxy);
        if (!choice.error.isEmpty())
            return choice.error;
        proxy = std::move(choice.proxy);
    }
    QElapsedTimer sinceReport;
    sinceReport.start();
    const auto progress = [this, &sinceReport](qint64 received, qint64 total) {
        // A bar needs no more than a few updates a second.
        if (sinceReport.elapsed() < 50 && received != total)
            return;
        sinceReport.restart();
        Q_EMIT progressed(received, total);
    };
    // Written to disk as it arrives (an installer can be large), and hashed on the way.
    QCryptographicHash sha256(QCryptographicHash::Sha256);
    QString writeError;
    const auto sink = [fd, &sha256, &writeError](const char* data, qint64 size) {
        if (!writeAll(fd, data, size)) {
            writeError = systemError();
            return false;
        }
        sha256.addData(QByteArrayView(data, size));
        return true;
    };
    const HttpResult result =
        HttpClient(m_request.settings).getInto(m_request.url, m_request.userAgent, proxy, m_abort, sink, progress);
    if (!writeError.isEmpty())
        return u"cannot save %1: %2"_s.arg(partial, writeError);
    if (!result.ok)
        return UpdateRules::downloadErrorText(result.error);
    if (::fsync(fd) != 0)
        return u"cannot save %1: %2"_s.arg(partial, systemError());
    const QString actual = QString::fromLatin1(sha256.result().toHex());
    if (const QString refusal = UpdateRules::installerHashRefusal(m_request.sha256, actual); !refusal.isEmpty()) {
        qCWarning(lcService) << "installer from" << m_request.url << "refused:" << refusal;
        return u"installer refused: %1"_s.arg(refusal);
    }
    Q_EMIT progressed(result.received, result.received);
    return {};
}

} // namespace zavnews
