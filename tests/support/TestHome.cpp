/*
 * Builds a throwaway home inside the object's temporary directory. The constructor makes the
 * subfolders, restricts the runtime folder to its owner, writes the site file and points each
 * environment variable at these paths, and the destructor unsets the same variables. The path
 * accessors only append fixed names to the temporary root, so the paths stay valid only while the
 * object lives.
 */
#include "TestHome.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace zavnews::test {

namespace {
// Must list every variable the constructor sets, because the destructor unsets exactly these; a
// name left out here would carry into the next test.
const char* const kVariables[] = {"HOME",           "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                  "XDG_CACHE_HOME", "XDG_RUNTIME_DIR", "ZAVNEWS_MACHINE_DIR",
                                  "ZAVNEWS_SITE"};
}

TestHome::TestHome() {
    QDir root(m_dir.path());
    for (const QString& sub : {u"home"_s, u"config"_s, u"data"_s, u"runtime"_s, u"machine"_s})
        root.mkpath(sub);
    // Owner read, write and search only, the mode the XDG base directory rules ask of a runtime
    // directory.
    QFile::setPermissions(runtimeDir(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile site(siteFile());
    // If the file cannot be opened, no site file exists and the constructor carries on without
    // reporting it.
    if (site.open(QIODevice::WriteOnly)) {
        site.write("[Site]\n"
                   "PrimaryServer=http://127.0.0.1:9/primary/\n"
                   "SecondaryServer=http://127.0.0.1:9/secondary/\n"
                   "ProbeTarget1=http://127.0.0.1:9/\n"
                   "ProbeTarget2=http://127.0.0.1:9/\n"
                   "UserAgent=zavnews-test 1.0 VoraRezere\n"
                   "WebAddress=https://zavnews.test/\n");
    }
    qputenv("HOME", (m_dir.path() + u"/home"_s).toUtf8());
    qputenv("XDG_CONFIG_HOME", configHome().toUtf8());
    qputenv("XDG_DATA_HOME", dataHome().toUtf8());
    qputenv("XDG_CACHE_HOME", (m_dir.path() + u"/cache"_s).toUtf8());
    qputenv("XDG_RUNTIME_DIR", runtimeDir().toUtf8());
    qputenv("ZAVNEWS_MACHINE_DIR", machineDir().toUtf8());
    qputenv("ZAVNEWS_SITE", siteFile().toUtf8());
}

// Unsets rather than restores, so values the variables had before the test are not brought back.
TestHome::~TestHome() {
    for (const char* name : kVariables)
        qunsetenv(name);
}

QString TestHome::machineDir() const { return m_dir.path() + u"/machine"_s; }
QString TestHome::configHome() const { return m_dir.path() + u"/config"_s; }
QString TestHome::dataHome() const { return m_dir.path() + u"/data"_s; }
QString TestHome::runtimeDir() const { return m_dir.path() + u"/runtime"_s; }
QString TestHome::siteFile() const { return m_dir.path() + u"/site.ini"_s; }

} // namespace zavnews::test
