// Who may read and write a report after a run: a replaced report has
// exactly the old one's access, its ACL included; an overlay's report is
// replaced, not written in place; and a run started with its standard
// descriptors closed writes no message into a file. Tests that need root
// (other users, mounts) skip where they cannot.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>

#include "dgex_runner.h"
#include "report_files.h"

namespace {

using namespace dgex_runner;
using namespace report_files;

class ReportAccess : public DgexRun {};

const std::string kOld = "OLD REPORT\r\n";

// An ACL as the kernel keeps it in system.posix_acl_access/_default:
// version 2, then each entry's tag, permissions and id, little-endian.
struct AclEntry {
    std::uint16_t tag;
    std::uint16_t perm;
    std::uint32_t id;
};
constexpr std::uint16_t kUserObj = 0x01, kUser = 0x02, kGroupObj = 0x04, kMask = 0x10, kOther = 0x20;
constexpr std::uint32_t kNoId = 0xffffffff;

std::string aclBlob(std::initializer_list<AclEntry> entries) {
    std::string blob;
    const auto put = [&blob](std::uint32_t v, int bytes) {
        for (int k = 0; k < bytes; ++k) blob += static_cast<char>(v >> (8 * k) & 0xff);
    };
    put(2, 4);
    for (const AclEntry& e : entries) {
        put(e.tag, 2);
        put(e.perm, 2);
        put(e.id, 4);
    }
    return blob;
}

// The file's ACL of that kind, or "" for none.
std::string aclOf(const fs::path& p, const char* kind = "system.posix_acl_access") {
    char buf[1024];
    const ssize_t n = getxattr(p.c_str(), kind, buf, sizeof buf);
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : "";
}

bool setAcl(const fs::path& p, const std::string& blob, const char* kind = "system.posix_acl_access") {
    return setxattr(p.c_str(), kind, blob.data(), blob.size(), 0) == 0;
}

TEST_F(ReportAccess, AReplacedReportKeepsItsAcl) {
    if (!isRoot()) GTEST_SKIP() << "files of other users can only be made as root";
    // User 1234's report, which user 1235 may also write and group 1234
    // only read: 1234 runs the deck in its own folder.
    constexpr uid_t kOwner = 1234, kFriend = 1235;
    const fs::path home = dir / "home";
    fs::create_directories(home);
    own(home, kOwner, kOwner);
    write(home / "D.INP", kFailingDeck);
    write(home / "D.RPT", kOld);
    own(home / "D.RPT", kOwner, kOwner);
    fs::permissions(home / "D.RPT", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const std::string acl = aclBlob({{kUserObj, 6, kNoId}, {kUser, 6, kFriend}, {kGroupObj, 4, kNoId},
                                     {kMask, 6, kNoId}, {kOther, 0, kNoId}});
    if (!setAcl(home / "D.RPT", acl)) GTEST_SKIP() << "this file system keeps no ACLs: " << strerror(errno);
    const ino_t before = inode(home / "D.RPT");
    const Exit e = runDgex(home, {"D.INP"}, {.user = kOwner});
    ASSERT_NE(e.status, kNotAsUser) << e.console;
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.console, "");
    struct stat st {};
    ASSERT_EQ(stat((home / "D.RPT").c_str(), &st), 0);
    EXPECT_NE(st.st_ino, before);
    EXPECT_EQ(st.st_uid, kOwner);
    EXPECT_EQ(st.st_gid, kOwner);
    EXPECT_EQ(st.st_mode & 07777, 0660u);  // the group bits are the ACL's mask
    EXPECT_EQ(aclOf(home / "D.RPT"), acl);
    EXPECT_TRUE(endsWith(slurp(home / "D.RPT"), kErrorLine));

    // A report without an ACL in a folder whose default ACL new files take:
    // it still has none.
    const fs::path shared = dir / "shared";
    fs::create_directories(shared);
    write(shared / "D.INP", kFailingDeck);
    write(shared / "D.RPT", kOld);
    fs::permissions(shared / "D.RPT", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                          fs::perms::others_read);
    ASSERT_TRUE(setAcl(shared, aclBlob({{kUserObj, 7, kNoId}, {kUser, 7, kFriend}, {kGroupObj, 5, kNoId},
                                        {kMask, 7, kNoId}, {kOther, 5, kNoId}}),
                       "system.posix_acl_default"));
    const ino_t sharedBefore = inode(shared / "D.RPT");
    EXPECT_EQ(runDgex(shared, {"D.INP"}).status, 0);
    ASSERT_EQ(stat((shared / "D.RPT").c_str(), &st), 0);
    EXPECT_NE(st.st_ino, sharedBefore);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    EXPECT_EQ(aclOf(shared / "D.RPT"), "");
    EXPECT_EQ(entries(shared), (std::set<std::string>{"D.INP", "D.RPT"}));
}

TEST_F(ReportAccess, AReportOnAnOverlayIsReplaced) {
    // The overlay's layers lie on two file systems: its files have their
    // layer's device number, which is not the overlay's. That is no mount
    // point: the report is replaced, so a reader that has the old one open
    // still reads it whole.
    if (!isRoot()) GTEST_SKIP() << "file systems can only be mounted as root";
    Mounted lower(dir / "lower", "tmpfs", "size=4m"), upper(dir / "upper", "tmpfs", "size=4m");
    if (!lower.ok() || !upper.ok()) GTEST_SKIP() << "a file system cannot be mounted here";
    fs::create_directories(dir / "upper" / "data");
    fs::create_directories(dir / "upper" / "work");
    write(dir / "lower" / "D.INP", kFailingDeck);
    const std::string layers = "lowerdir=" + (dir / "lower").string() + ",upperdir=" + (dir / "upper" / "data").string() +
                               ",workdir=" + (dir / "upper" / "work").string();
    const fs::path merged = dir / "merged";
    Mounted overlay(merged, "overlay", layers.c_str());
    if (!overlay.ok()) GTEST_SKIP() << "an overlay cannot be mounted here: " << strerror(errno);
    write(merged / "D.RPT", kOld);
    const int old = open((merged / "D.RPT").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(old, 0);
    const Exit e = runDgex(merged, {"D.INP"});
    char buf[64] = {};
    const ssize_t n = pread(old, buf, sizeof buf, 0);
    close(old);
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(std::string(buf, n > 0 ? static_cast<std::size_t>(n) : 0), kOld);
    EXPECT_TRUE(endsWith(slurp(merged / "D.RPT"), kErrorLine));
    EXPECT_EQ(entries(merged), (std::set<std::string>{"D.INP", "D.RPT"}));
}

// Runs dgex in dir with descriptors 0, 1 and 2 closed: its exit status.
int runWithStandardFdsClosed(const fs::path& dir, const char* input) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(126);
        for (int fd = 0; fd <= 2; ++fd) close(fd);
        execl(DGEX_PATH, DGEX_PATH, input, static_cast<char*>(nullptr));
        _exit(127);
    }
    int st = 0;
    return waitpid(pid, &st, 0) == pid && WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

TEST_F(ReportAccess, ClosedStandardDescriptorsTakeNoMessageIntoAFile) {
    // The report a link to descriptor 0: that is /dev/null by the time the
    // run opens anything, never the input.
    write(dir / "D.INP", kFailingDeck);
    fs::create_symlink("/proc/self/fd/0", dir / "D.RPT");
    EXPECT_EQ(runWithStandardFdsClosed(dir, "D.INP"), 0);
    EXPECT_EQ(slurp(dir / "D.INP"), kFailingDeck);

    // No room for the new report: the refusal goes nowhere, the old report
    // stays as it was.
    const fs::path small = dir / "small";
    Mounted tmpfs(small, "tmpfs", "size=1m,nr_inodes=3");
    if (!tmpfs.ok()) GTEST_SKIP() << "a file system cannot be mounted here (it needs root)";
    write(small / "D.INP", kFailingDeck);
    write(small / "D.RPT", kOld);
    EXPECT_EQ(runWithStandardFdsClosed(small, "D.INP"), 1);
    EXPECT_EQ(slurp(small / "D.RPT"), kOld);
    EXPECT_EQ(slurp(small / "D.INP"), kFailingDeck);
    EXPECT_EQ(entries(small), (std::set<std::string>{"D.INP", "D.RPT"}));
}

}  // namespace
