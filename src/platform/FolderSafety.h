#pragma once

#include <QString>

#include <sys/types.h>

namespace zavnews::FolderSafety {

// Whether the ticker may keep its files in a folder, decided from the folder's owner and mode alone.
enum class Verdict {
    Own,          // only its owner (root or this user) can write into it: use it as it is
    SharedSticky, // root's, writable by others, sticky: use a subfolder of this user's own (0700)
    Unsafe,       // someone else could replace what the ticker writes there
};

struct Judgement {
    Verdict verdict = Verdict::Unsafe;
    QString reason; // why it is unsafe; empty otherwise
};

// owner and mode as stat() gives them; euid is the effective user the ticker runs as.
Judgement judge(uid_t owner, mode_t mode, uid_t euid);

} // namespace zavnews::FolderSafety
