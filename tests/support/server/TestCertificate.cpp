#include "TestCertificate.h"

#include <QFile>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace zavnews::test {

// Null when the temporary folder is unusable, openssl does not finish within 30 seconds, ends
// abnormally or with a non-zero code, or leaves either file missing.
std::unique_ptr<TestCertificate> TestCertificate::create() {
    std::unique_ptr<TestCertificate> cert(new TestCertificate);
    if (!cert->m_dir.isValid())
        return nullptr;
    // -nodes leaves the key unencrypted so the server loads it with no passphrase, and the IP
    // subjectAltName lets a client that checks names accept 127.0.0.1.
    QProcess openssl;
    // openssl's messages go to the test's own stderr, so a failure shows in the test output.
    openssl.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // An EC key: generated in milliseconds where RSA takes noticeable time under sanitizers.
    openssl.start(u"openssl"_s,
                  {u"req"_s, u"-x509"_s, u"-newkey"_s, u"ec"_s, u"-pkeyopt"_s, u"ec_paramgen_curve:prime256v1"_s,
                   u"-nodes"_s, u"-days"_s, u"2"_s, u"-subj"_s, u"/CN=127.0.0.1"_s, u"-addext"_s,
                   u"subjectAltName=IP:127.0.0.1"_s, u"-keyout"_s, cert->keyFile(), u"-out"_s, cert->certFile()});
    if (!openssl.waitForFinished(30000) || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0)
        return nullptr;
    if (!QFile::exists(cert->certFile()) || !QFile::exists(cert->keyFile()))
        return nullptr;
    return cert;
}

QString TestCertificate::certFile() const { return m_dir.filePath(u"cert.pem"_s); }

QString TestCertificate::keyFile() const { return m_dir.filePath(u"key.pem"_s); }

} // namespace zavnews::test
