/*
 * Keeps the server list and its paths in the machine hive of the settings store, and turns a
 * 1-based server index into the addresses built from one server and the shared paths.
 * storeWhenChanged writes only when the version differs and writes the version last; load reads
 * back the same names; addressesFor and countriesText work on the loaded values alone.
 */
#include "service/ServerRecord.h"

#include "platform/Log.h"
#include "service/ConfigSections.h"

namespace zavnews {

using namespace Qt::StringLiterals;

namespace {

// Array slot i is stored as "Server" plus i+1, so slot 0 is "Server1" and slot 4 is "Server5".
QString serverName(std::size_t i) { return u"Server"_s + QString::number(i + 1); }

} // namespace

ServerRecord ServerRecord::load(const SettingsStore& settings) {
    const Hive m = Hive::Machine;
    ServerRecord r;
    r.serverVersion = settings.read(m, u"ServerVersion"_s);
    for (std::size_t i = 0; i < r.servers.size(); ++i)
        r.servers[i] = settings.read(m, serverName(i));
    r.pathToLiveDir = settings.read(m, u"PathToLiveDir"_s);
    r.pathToRedirect = settings.read(m, u"PathToRedirect"_s);
    r.pathToTouch = settings.read(m, u"PathToTouch"_s);
    r.serverCountries = settings.read(m, u"ServerCountries"_s);
    return r;
}

bool ServerRecord::storeWhenChanged(SettingsStore& settings, const ServerSection& section) {
    const Hive m = Hive::Machine;
    // Compared with what the settings hold now, not with a loaded record.
    if (section.serverVer == settings.read(m, u"ServerVersion"_s))
        return false;
    for (std::size_t i = 0; i < section.servers.size(); ++i)
        settings.write(m, serverName(i), section.servers[i]);
    settings.write(m, u"PathToLiveDir"_s, section.pathToLiveDir);
    settings.write(m, u"PathToRedirect"_s, section.pathToRedirect);
    settings.write(m, u"PathToTouch"_s, section.pathToTouch);
    settings.write(m, u"ServerCountries"_s, section.serverCountries);
    // The version last, so an interrupted update is repeated with the next file.
    settings.write(m, u"ServerVersion"_s, section.serverVer);
    qCInfo(lcService) << "server record updated to version" << section.serverVer;
    return true;
}

ServiceAddresses ServerRecord::addressesFor(const QString& serverIndex) const {
    bool ok = false;
    const int n = serverIndex.toInt(&ok);
    // A text that does not parse, such as "x", fails on ok; "0" or "6" fall outside the five
    // slots.
    if (!ok || n < 1 || n > int(servers.size()))
        return {};
    const QString& server = servers[std::size_t(n - 1)];
    if (server.isEmpty() || server == u"no"_s)
        return {};
    return ServiceAddresses{server + pathToLiveDir, server + pathToRedirect, server + pathToTouch,
                            countriesText(serverCountries, n)};
}

QStringList ServerRecord::countryPieces(const QString& serverCountries) {
    // SkipEmptyParts turns "A$$B$" into ["A","B"], so an empty piece moves every later piece down
    // one index.
    return serverCountries.split(u'$', Qt::SkipEmptyParts);
}

QString ServerRecord::countriesText(const QString& serverCountries, int n) {
    const QStringList pieces = countryPieces(serverCountries);
    if (n < 1 || n > pieces.size())
        return {};
    const QString& piece = pieces[n - 1];
    return piece == u"no"_s ? QString() : piece;
}

} // namespace zavnews
