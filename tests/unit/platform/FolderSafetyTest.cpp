/*
 * Checks FolderSafety::judge against a table of owner, full st_mode and effective uid. The rows
 * expect Own for a directory owned by root or the running user that neither group nor others may
 * write. They expect SharedSticky for a root-owned directory with the sticky bit, even when the
 * group or everyone may write it. Every other row is Unsafe, including another user's folder when
 * run as root, and anything that is not a directory.
 */
#include "platform/FolderSafety.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace zavnews;
using FolderSafety::Verdict;

TEST(FolderSafety, onlyRootOrTheUserMayOwnAndOthersMayWriteOnlyIntoRootsStickyFolder) {
    // Only the numbers reach judge, so neither id needs to exist on the machine running the test.
    constexpr uid_t user = 1000;
    constexpr uid_t other = 1001;
    // The mode keeps its file-type bits, so the S_IFREG and S_IFLNK rows check the type as well as
    // the permission bits.
    const struct {
        const char* name;
        uid_t owner;
        mode_t mode;
        uid_t euid;
        Verdict verdict;
    } cases[] = {
        {"the user's private folder", user, S_IFDIR | 0700, user, Verdict::Own},
        {"the user's folder others may read", user, S_IFDIR | 0755, user, Verdict::Own},
        {"root's folder only root writes", 0, S_IFDIR | 0755, user, Verdict::Own},
        {"root's own folder, run as root", 0, S_IFDIR | 0700, 0, Verdict::Own},
        {"root's sticky folder all may write", 0, S_IFDIR | 01777, user, Verdict::SharedSticky},
        {"root's sticky folder the group may write", 0, S_IFDIR | 01770, user, Verdict::SharedSticky},
        {"root's sticky folder, run as root", 0, S_IFDIR | 01777, 0, Verdict::SharedSticky},
        {"another user's private folder", other, S_IFDIR | 0700, user, Verdict::Unsafe},
        {"another user's sticky folder", other, S_IFDIR | 01777, user, Verdict::Unsafe},
        {"another user's folder, run as root", other, S_IFDIR | 0755, 0, Verdict::Unsafe},
        {"root's folder all may write", 0, S_IFDIR | 0777, user, Verdict::Unsafe},
        {"root's folder the group may write", 0, S_IFDIR | 0775, user, Verdict::Unsafe},
        {"the user's folder all may write", user, S_IFDIR | 0777, user, Verdict::Unsafe},
        {"the user's folder the group may write", user, S_IFDIR | 0770, user, Verdict::Unsafe},
        {"the user's sticky folder all may write", user, S_IFDIR | 01777, user, Verdict::Unsafe},
        {"a plain file", user, S_IFREG | 0700, user, Verdict::Unsafe},
        {"a link", user, S_IFLNK | 0777, user, Verdict::Unsafe},
    };
    for (const auto& c : cases) {
        // The three "run as root" rows show that an effective uid of 0 widens nothing: another
        // user's folder stays Unsafe even then.
        const FolderSafety::Judgement j = FolderSafety::judge(c.owner, c.mode, c.euid);
        EXPECT_EQ(j.verdict, c.verdict) << c.name;
        // A reason is required exactly for Unsafe verdicts; Own and SharedSticky must come back
        // with an empty one.
        EXPECT_EQ(j.reason.isEmpty(), c.verdict != Verdict::Unsafe) << c.name;
    }
}
