// The atomic writer and the permissions of what it replaces, tried by an
// ordinary user (root may write any file): a file the user may not write is
// refused although a rename could replace it, and a file the user may write
// in a folder the user may not write is rewritten in place.

#include "files/AtomicFile.h"

#include "support/core/FileSizeLimit.h"
#include "support/core/OrdinaryUser.h"
#include "support/core/TestPlatform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using quav::files::FileAccess;
using quav::files::WriteError;
using quav::files::WriteFileAtomically;
using quav::test::readFile;
using quav::test::TempDir;
using quav::test::writeFile;

namespace {

struct stat Stat(const std::string &path)
{
    struct stat st
    {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st;
}

// A file made for the test, owned by `uid`, with the permissions `mode`.
void Make(const std::string &path, const std::string &bytes, uid_t uid, gid_t gid, mode_t mode)
{
    writeFile(path, bytes);
    ASSERT_EQ(::chown(path.c_str(), uid, gid), 0) << path;
    ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
}

// What a write did, as the ordinary user saw it: "written" or the refusal.
std::string Outcome(const std::string &path, const std::string &bytes,
                    FileAccess access = FileAccess::Shared)
{
    try {
        WriteFileAtomically(path, bytes, access);
        return "written";
    } catch (const WriteError &e) {
        return e.what();
    }
}

} // namespace

TEST(AtomicFilePermissions, AFileTheUserMayNotWriteIsNotReplaced)
{
    std::string why;
    const auto user = quav::test::FindOrdinaryUser(why);
    if (!user)
        GTEST_SKIP() << why;
    TempDir dir;
    const std::string own = dir.file("own");
    fs::create_directory(own);
    ASSERT_EQ(::chown(own.c_str(), user->uid, user->gid), 0);
    struct Case
    {
        const char *name;
        bool othersFile; // owned by root: only when the tests run as root
        mode_t mode;
        const char *expected; // nullptr: written
    };
    const Case cases[] = {
        {"readonly.qsc", false, 0444, "Permission denied"},
        {"others.qsc", true, 0644, "Permission denied"},
        {"others-readable.qsc", true, 0444, "Permission denied"},
        {"writable.qsc", false, 0644, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.othersFile && !user->switched)
            continue; // no other user's file can be made without root
        const std::string path = own + "/" + c.name;
        Make(path, "old", c.othersFile ? 0 : user->uid, c.othersFile ? 0 : user->gid, c.mode);
        const struct stat before = Stat(path);
        const auto outcome = quav::test::RunAsOrdinaryUser(
            *user, own, [&] { return Outcome(path, "new"); }, why);
        if (!outcome)
            GTEST_SKIP() << why;
        const struct stat after = Stat(path);
        if (c.expected) {
            EXPECT_EQ(*outcome, "Cannot write " + path + ": " + c.expected);
            EXPECT_EQ(readFile(path), "old");
            EXPECT_EQ(after.st_ino, before.st_ino) << "the file stays the one it was";
            EXPECT_EQ(after.st_uid, before.st_uid);
        } else {
            EXPECT_EQ(*outcome, "written");
            EXPECT_EQ(readFile(path), "new");
        }
        EXPECT_EQ(after.st_mode & 07777, c.mode);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(own), fs::directory_iterator()),
              user->switched ? 4 : 2)
        << "no temporary file stays";
}

TEST(AtomicFilePermissions, AWritableFileInAFolderTheUserMayNotWriteIsRewrittenInPlace)
{
    std::string why;
    const auto user = quav::test::FindOrdinaryUser(why);
    if (!user)
        GTEST_SKIP() << why;
    TempDir dir;
    const std::string locked = dir.file("locked");
    fs::create_directory(locked);
    const std::string plan = locked + "/plan.qsc";
    const std::string shorter = locked + "/shorter.qsc";
    const std::string full = locked + "/full.qsc";
    const std::string readOnly = locked + "/readonly.qsc";
    const std::string secret = locked + "/secret";
    Make(plan, "old contents", user->uid, user->gid, 0640);
    Make(shorter, "old contents that were longer", user->uid, user->gid, 0644);
    Make(full, "old", user->uid, user->gid, 0644);
    Make(readOnly, "old", user->uid, user->gid, 0444);
    Make(secret, "old", user->uid, user->gid, 0600);
    // Root keeps the folder; a user who runs the tests owns it but has
    // given up the right to write it.
    ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
    const ino_t planFile = Stat(plan).st_ino;
    const std::string big(5000, 'b');
    const auto outcome = quav::test::RunAsOrdinaryUser(
        *user, dir.str(),
        [&] {
            std::string text;
            for (const auto &[path, bytes] : std::vector<std::pair<std::string, std::string>>{
                     {plan, "new contents, longer than the old"}, {shorter, "short"}})
                text += Outcome(path, bytes) + "\n";
            // A disk that cannot hold the new contents.
            text += quav::test::WithFileSizeLimit(1000, [&] { return Outcome(full, big); }) + "\n";
            text += Outcome(readOnly, "new") + "\n";
            text += Outcome(locked + "/new.qsc", "new") + "\n";
            // A credential is only ever written whole into a file of its own.
            text += Outcome(secret, "new", FileAccess::Private) + "\n";
            return text;
        },
        why);
    ::chmod(locked.c_str(), 0755); // lets the temporary folder go
    if (!outcome)
        GTEST_SKIP() << why;
    EXPECT_EQ(*outcome, "written\n"
                        "written\n"
                        "Cannot write " +
                            full + ": File too large\n" + "Cannot write " + readOnly +
                            ": Permission denied\n" + "Cannot create a file in " + locked +
                            ": Permission denied\n" + "Cannot create a file in " + locked +
                            ": Permission denied\n");
    EXPECT_EQ(readFile(plan), "new contents, longer than the old");
    EXPECT_EQ(Stat(plan).st_ino, planFile) << "the file itself was written";
    EXPECT_EQ(readFile(shorter), "short");
    EXPECT_EQ(Stat(plan).st_mode & 07777, 0640u);
    EXPECT_EQ(Stat(plan).st_uid, user->uid);
    EXPECT_EQ(readFile(full), "old");
    EXPECT_EQ(readFile(readOnly), "old");
    EXPECT_EQ(readFile(secret), "old");
    EXPECT_FALSE(fs::exists(locked + "/new.qsc"));
    EXPECT_EQ(std::distance(fs::directory_iterator(locked), fs::directory_iterator()), 5);
}
