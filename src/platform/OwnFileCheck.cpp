/*
 * Decides whether a file can be taken as one this program wrote, returning the first failed check
 * as text, or empty when all pass. lstat is used, so a link is refused as not a plain file. The
 * owner and mode bits come next. Last, the containing folder must be judged Own by FolderSafety.
 */
#include "OwnFileCheck.h"

#include "FolderSafety.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace zavnews::OwnFileCheck {

namespace {
bool ownedByUsOrRoot(const struct stat& st) { return st.st_uid == geteuid() || st.st_uid == 0; }
} // namespace

QString refusal(const QString& path) {
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return u"not an absolute path"_s;
    const QByteArray file = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(file.constData(), &st) != 0)
        return u"no such file"_s;
    if (!S_ISREG(st.st_mode))
        return u"not a plain file (a link, a folder or a device)"_s;
    if (!ownedByUsOrRoot(st))
        return u"owned by another user"_s;
    // For example, mode 0664 is refused here, while 0644 passes.
    if (st.st_mode & (S_IWGRP | S_IWOTH))
        return u"others may write it"_s;
    // Any execute bit refuses the file, e.g. mode 0744.
    if (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH))
        return u"executable"_s;
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    struct stat dir {};
    if (::stat(folder.constData(), &dir) != 0 || !S_ISDIR(dir.st_mode))
        return u"its folder is gone"_s;
    // A sticky shared folder will not do either: the file could be swapped before it is opened.
    if (FolderSafety::judge(dir.st_uid, dir.st_mode, ::geteuid()).verdict != FolderSafety::Verdict::Own)
        return u"its folder may be written by another user"_s;
    return {};
}

} // namespace zavnews::OwnFileCheck
