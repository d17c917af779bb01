// Any bytes through the encoding layer, the parser and the category title-file reader, then the
// look-ups the category menu makes in it.
#include "feeds/CategoryTitleFile.h"

#include "QuietLog.h"

#include <cstddef>
#include <cstdint>

using namespace zavnews;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const XmlDocument document =
        XmlDocument::parse(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    const CategoryTitleFile file = CategoryTitleFile::read(document);
    if (file.entryCount != file.entries.size() || file.loaded != (file.entryCount > 0))
        __builtin_trap();
    const QList<CategoryTitleFile> files{file};
    // Only the first few: every look-up walks the entries.
    for (qsizetype i = 0; i < file.entries.size() && i < 8; ++i) {
        const CategoryTitleEntry& entry = file.entries[i];
        if (!entry.link.isEmpty() && CategoryTitleFile::lookup(files, QStringLiteral("lang1"), entry.link) == nullptr)
            __builtin_trap();
        (void)CategoryTitleFile::hintText(entry, int(i));
    }
    (void)CategoryTitleFile::lookup(files, QStringLiteral("lang2147483648"), QStringLiteral("x"));
    return 0;
}
