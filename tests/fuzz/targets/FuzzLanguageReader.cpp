// Any bytes through the inspector's readers: the language file and language list readers, and
// whatever kind it guesses (news, ads, configuration), as zavnews-inspect reads them.
#include "FeedReport.h"

#include "QuietLog.h"

#include <cstddef>
#include <cstdint>

using namespace zavnews;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const char* as : {"languages", "", "titles"}) {
        FeedReport::Options options;
        options.as = QString::fromLatin1(as);
        options.base = QStringLiteral("http://b/");
        const FeedReport::Report report = FeedReport::reportBytes(bytes, options);
        if (report.exitCode != 0 && report.exitCode != 1)
            __builtin_trap();
    }
    return 0;
}
