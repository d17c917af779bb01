#pragma once

#include <QString>

namespace zavnews {

// What the sample service does with one request path.
struct ServiceRoute {
    enum class Kind {
        NotFound,
        File,      // a file below the root, named by `file`
        TouchPage, // a usage ping: a tiny page, whatever its name
        StoryPage, // an article behind a tracking address: a tiny page, whatever its name
    };
    Kind kind = Kind::NotFound;
    QString file; // relative to the root, for Kind::File
};

// Maps decoded request paths onto the service tree. Pure: it never touches the disk.
// Every past day of the archive is served from one template day, so any date works.
class RequestMapper {
public:
    static ServiceRoute route(const QString& path);

    // A relative path with no empty, "." or ".." segment and no backslash or control character.
    static bool isSafeRelativePath(const QString& relative);
    // "yyyy-mm-dd", a real calendar day.
    static bool isArchiveDay(const QString& text);

    static inline const QString kTemplateDay = QStringLiteral("template-day");
};

} // namespace zavnews
