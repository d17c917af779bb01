#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace zavnews::test {

// A self-signed certificate for 127.0.0.1, made at test time with the openssl command.
// It is its own authority: a client trusts it only when told to through certFile().
class TestCertificate {
public:
    // Empty when openssl is missing or fails.
    static std::unique_ptr<TestCertificate> create();

    QString certFile() const;
    QString keyFile() const;

private:
    TestCertificate() = default;
    QTemporaryDir m_dir;
};

} // namespace zavnews::test
