#pragma once

#include <QString>
#include <QTemporaryDir>

namespace zavnews::test {

// A fresh home for one test: HOME, the XDG folders (cache included) and the machine folder all point inside a
// temporary directory that disappears with the test. ZAVNEWS_SITE names a site file whose servers
// and probe targets are on loopback ports nobody listens on, so nothing ever leaves the machine.
class TestHome {
public:
    TestHome();
    ~TestHome();
    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;

    QString root() const { return m_dir.path(); }
    QString machineDir() const;
    QString configHome() const;
    QString dataHome() const;
    QString runtimeDir() const;
    QString siteFile() const;

private:
    QTemporaryDir m_dir;
};

} // namespace zavnews::test
