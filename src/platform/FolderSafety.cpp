#include "FolderSafety.h"

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace zavnews::FolderSafety {

Judgement judge(uid_t owner, mode_t mode, uid_t euid) {
    if (!S_ISDIR(mode))
        return {Verdict::Unsafe, u"is not a folder"_s};
    // The owner of a folder can always change its mode, so only root or this user will do.
    if (owner != 0 && owner != euid)
        return {Verdict::Unsafe, u"belongs to another user"_s};
    if ((mode & (S_IWGRP | S_IWOTH)) == 0)
        return {Verdict::Own, {}};
    // In a sticky folder only the owner of an entry may rename or remove it.
    if (owner == 0 && (mode & S_ISVTX) != 0)
        return {Verdict::SharedSticky, {}};
    return {Verdict::Unsafe, u"can be written by other users and is not a root-owned folder with the sticky bit"_s};
}

} // namespace zavnews::FolderSafety
