#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace zavnews {

// Reads one document the way the ticker reads it and describes what the ticker will see.
class FeedReport {
public:
    struct Options {
        QString as;     // news, ads, config, titles, languages; empty: guess from the document
        QString reader; // live, cache, demo; empty: live for plain files, cache for enciphered ones
        QString base;   // base address for relative addresses
    };
    struct Report {
        QJsonObject json;
        int exitCode = 0; // 0 readable, 1 the ticker cannot read it
    };

    static Report reportFile(const QString& path, const Options& options);
    // The same for bytes already in hand (never enciphered).
    static Report reportBytes(const QByteArray& bytes, const Options& options);

private:
    static void reportPlain(const QByteArray& bytes, bool enciphered, const Options& options, Report& report);
};

} // namespace zavnews
