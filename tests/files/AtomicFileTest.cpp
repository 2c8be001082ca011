/*
 * Checks that a save either puts the complete new contents in place or leaves the target as it
 * was. Each test works in its own TempDir, saves through WriteFileAtomically or through an
 * AtomicFile that is written and then committed, and reads the result back from disk. The folder's
 * entries are counted or listed too, because a forgotten temporary file shows up there and not in
 * the target. Killed and still running saves are acted out in forked children, since the test
 * process has to outlive them to look at what they leave.
 */
#include "files/AtomicFile.h"

#include "support/core/TestPlatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using quav::files::AtomicFile;
using quav::files::FileAccess;
using quav::files::WriteError;
using quav::files::WriteFileAtomically;
using quav::test::readFile;
using quav::test::TempDir;
using quav::test::writeFile;

namespace {

// Counts the direct entries of a folder, names with a leading dot included, so a hidden temporary
// file raises the result.
int entriesIn(const fs::path &folder)
{
    int n = 0;
    for ([[maybe_unused]] const auto &e : fs::directory_iterator(folder))
        ++n;
    return n;
}

} // namespace

TEST(AtomicFile, CreatesAndReplacesFilesKeepingTheirPermissions)
{
    TempDir dir;
    const std::string path = dir.file("a.qsc");

    // The length 11 is 5 + 1 + 5 bytes. Without it the string would end at the zero byte, and the
    // test would no longer show that binary contents survive.
    WriteFileAtomically(path, std::string("first\0bytes", 11));
    EXPECT_EQ(readFile(path), std::string("first\0bytes", 11));

    ::chmod(path.c_str(), 0640);
    // A long write goes through the internal buffer more than once.
    const std::string big(200000, 'x');
    {
        AtomicFile f(path);
        // Pieces of 4, 200000 and 1 bytes must come out in call order, 200005 in all, even though
        // the middle one does not fit where the short ones are collected.
        f.write("head");
        f.write(big);
        f.write('!');
        f.commit();
    }
    EXPECT_EQ(readFile(path), "head" + big + "!");
    struct stat st
    {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(entriesIn(dir.path()), 1) << "no temporary file may stay behind";

    // A name close to the file system's limit still gets its temporary file.
    const std::string longName = dir.file(std::string(250, 'n') + ".qsc");
    // The name has 250 + 4 = 254 bytes, one below the usual limit of 255, so a temporary name made
    // by simply adding to it would be refused by the file system.
    WriteFileAtomically(longName, "long");
    EXPECT_EQ(readFile(longName), "long");
}

TEST(AtomicFile, FailuresLeaveTheTargetAndNoTemporaryFile)
{
    TempDir dir;
    const std::string path = dir.file("keep.txt");
    writeFile(path, "old contents");

    // Abandoned before commit: the old file stays.
    {
        // Leaving the block destroys the file object without a commit, which has to discard what
        // was written.
        AtomicFile f(path);
        f.write("new contents that never land");
    }
    EXPECT_EQ(readFile(path), "old contents");
    EXPECT_EQ(entriesIn(dir.path()), 1);

    // The folder does not exist: reported, nothing created.
    EXPECT_THROW(WriteFileAtomically(dir.file("missing/x.qsc"), "x"), WriteError);

    // The target is a folder: the rename fails, the temporary file goes.
    fs::create_directory(dir.path() / "sub.qsc");
    try {
        WriteFileAtomically(dir.file("sub.qsc"), "x");
        FAIL() << "writing over a folder must fail";
    } catch (const WriteError &e) {
        EXPECT_NE(std::string(e.what()).find("sub.qsc"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(fs::is_directory(dir.path() / "sub.qsc"));
    // The two entries are keep.txt and the folder sub.qsc; a temporary file left by the failed
    // rename would be a third.
    EXPECT_EQ(entriesIn(dir.path()), 2);
}

TEST(AtomicFile, ReplacesTheFileBehindASymbolicLink)
{
    TempDir dir;
    const std::string real = dir.file("real.qsc");
    const std::string link = dir.file("link.qsc");
    writeFile(real, "old");
    fs::create_symlink(real, link);

    // A plain rename onto the link's path would replace the link itself and leave real.qsc old, so
    // the save has to follow the link first.
    WriteFileAtomically(link, "new");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readFile(real), "new");
}

TEST(AtomicFile, ALinkKeepsLeadingToTheReplacedFileWithItsPermissions)
{
    TempDir dir;
    fs::create_directory(dir.path() / "real");
    const std::string real = dir.file("real/plan.qsc");
    const std::string link = dir.file("plan.qsc");
    writeFile(real, "old");
    ::chmod(real.c_str(), 0640);
    // The link's text is relative to the folder holding the link, not to the working directory of
    // the process, so the save must resolve it from there.
    fs::create_symlink("real/plan.qsc", link); // relative, as links often are

    WriteFileAtomically(link, "new");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), "real/plan.qsc");
    EXPECT_EQ(readFile(real), "new");
    struct stat st
    {};
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // The count is taken in the folder of the real file and must be 1: plan.qsc alone, with
    // nothing left beside it.
    EXPECT_EQ(entriesIn(dir.path() / "real"), 1);
}

TEST(AtomicFile, SomethingOtherThanAFileIsNeverReplaced)
{
    TempDir dir;
    const std::string fifo = dir.file("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The messages are compared whole. For a link they name both the path the caller gave and the
    // thing it leads to; for a direct path just the path and its kind.
    const struct
    {
        std::string path;
        std::string link; // empty: the path itself
        std::string message;
    } cases[] = {
        {dir.file("x.qxm"), fifo,
         "Cannot write " + dir.file("x.qxm") + ": it is a link to " + fifo +
             ", which is a named pipe, not a file."},
        {fifo, "", "Cannot write " + fifo + ": it is a named pipe, not a file."},
        {dir.file("null.qsc"), "/dev/null",
         "Cannot write " + dir.file("null.qsc") +
             ": it is a link to /dev/null, which is a device, not a file."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        // The link is made once per case, outside the loop over both kinds of temporary file,
        // because creating it a second time would throw.
        if (!c.link.empty())
            fs::create_symlink(c.link, c.path);
        for (auto how : {AtomicFile::Temporary::Unnamed, AtomicFile::Temporary::Named}) {
            // The refusal may come from the constructor, the write or the commit; the test accepts
            // it from whichever step throws.
            try {
                AtomicFile f(c.path, FileAccess::Shared, how);
                f.write("replaced");
                f.commit();
                ADD_FAILURE() << "written";
            } catch (const WriteError &e) {
                EXPECT_EQ(std::string(e.what()), c.message);
            }
        }
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_EQ(entriesIn(dir.path()), 3) << "the pipe and two links, no temporary file";
}

namespace {

// Runs `save` in a child process, which is killed inside it, before the
// save commits.
template <typename Save> void killedSave(Save save)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must not return into the test runner it copied from the parent. It ends by the
    // signal, or through _exit, which skips destructors and so leaves the parent's TempDir alone.
    if (child == 0) {
        save();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child that got past save() ends with exit code 0 instead of a signal, which fails here.
    ASSERT_TRUE(WIFSIGNALED(status));
}

// Sorted because directory order is unspecified. A dot sorts before letters, so a hidden temporary
// file comes first.
std::vector<std::string> namesIn(const fs::path &folder)
{
    std::vector<std::string> names;
    for (const auto &e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Sets a file's times `seconds` into the past.
void age(const std::string &path, int seconds)
{
    // Element 0 is the access time and element 1 the modification time; both are moved back by the
    // same amount.
    struct timespec times[2];
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= seconds;
    times[1] = times[0];
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

} // namespace

TEST(AtomicFile, AKilledSaveLeavesNothingThatStays)
{
    TempDir dir;
    const std::string path = dir.file("big.qsc");
    writeFile(path, "old");
    const std::string big(3 << 20, 'b');

    // The usual way: the temporary file never had a name.
    killedSave([&] {
        // Two writes of 3 MiB make sure that data has gone out before the kill. SIGKILL cannot be
        // caught, so no destructor cleans up.
        AtomicFile f(path);
        f.write(big);
        f.write(big);
        ::raise(SIGKILL);
    });
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"big.qsc"});
    EXPECT_EQ(readFile(path), "old");

    // Where a named temporary file has to be used, the next save of the
    // same file removes what a killed one left, once it is no longer young.
    killedSave([&] {
        AtomicFile f(path, FileAccess::Shared, AtomicFile::Temporary::Named);
        f.write(big);
        ::raise(SIGKILL);
    });
    std::vector<std::string> names = namesIn(dir.path());
    ASSERT_EQ(names.size(), 2u);
    const std::string stale = dir.file(names[0]);
    // rfind with position 0 matches at the very start or not at all, so this is a prefix test.
    EXPECT_EQ(names[0].rfind(".big.qsc.tmp", 0), 0u) << names[0];
    WriteFileAtomically(path, "second");
    EXPECT_TRUE(fs::exists(stale)) << "a young temporary file may belong to a save just begun";
    // Two minutes back is enough for the file to count as stale; seconds old, it survived the save
    // just above.
    age(stale, 120);
    WriteFileAtomically(path, "third");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"big.qsc"});
    EXPECT_EQ(readFile(path), "third");
}

TEST(AtomicFile, OnlyStaleTemporariesOfTheSameFileAreRemoved)
{
    TempDir dir;
    const std::string path = dir.file("plan.qsc");
    writeFile(path, "old");
    const std::vector<std::string> others = {
        ".other.qsc.tmp123456", // another file's
        ".plan.qsc.tmp12x",     // not this naming
        ".plan.qsc.tmp",        // no digits
        "plan.qsc.tmp123",      // not hidden
    };
    // These files are aged by an hour, so their names are the one thing that can keep them from
    // being removed.
    for (const std::string &name : others) {
        writeFile(dir.file(name), "x");
        age(dir.file(name), 3600);
    }
    // A save of the same file still running in another process: its
    // temporary file is old but locked.
    int ready[2], go[2];
    // The child reports through ready that its temporary file exists; the parent lets it commit
    // through go. Both pipes must exist before the fork so that the two processes share them.
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // An exception must not escape into the child's copy of the test runner. It becomes exit
        // code 1, which the parent's last status check reports.
        try {
            AtomicFile f(path, FileAccess::Shared, AtomicFile::Temporary::Named);
            f.write("from the other save");
            char c = 'r';
            (void)!::write(ready[1], &c, 1);
            (void)!::read(go[0], &c, 1);
            f.commit();
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    std::string running;
    for (const std::string &name : namesIn(dir.path()))
        if (name.rfind(".plan.qsc.tmp", 0) == 0 && name != ".plan.qsc.tmp42")
            running = dir.file(name);
    ASSERT_FALSE(running.empty());
    age(running, 3600);
    writeFile(dir.file(".plan.qsc.tmp42"), "left by a killed save");
    age(dir.file(".plan.qsc.tmp42"), 3600);

    // The one file removed is .plan.qsc.tmp42: it is an hour old, has digits alone after the
    // prefix, and no process holds a lock on it.
    EXPECT_EQ(quav::files::RemoveStaleTemporaries(path), 1);
    EXPECT_FALSE(fs::exists(dir.file(".plan.qsc.tmp42")));
    EXPECT_TRUE(fs::exists(running)) << "a running save keeps its file";
    for (const std::string &name : others)
        EXPECT_TRUE(fs::exists(dir.file(name))) << name;

    // This byte ends the child's blocking read and lets it commit, so the checks on its temporary
    // file have to come before it.
    ASSERT_EQ(::write(go[1], &c, 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(readFile(path), "from the other save");
    for (int fd : {ready[0], ready[1], go[0], go[1]})
        ::close(fd);
}

TEST(AtomicFile, BothKindsOfTemporaryFileWriteTheSameBytes)
{
    TempDir dir;
    std::string bytes;
    // 7 and 256 share no factor, so the pattern runs through all 256 byte values before it
    // repeats; zero bytes and line ends are among them.
    for (int i = 0; i < 300000; ++i)
        bytes += static_cast<char>(i * 7 % 256);
    for (auto how : {AtomicFile::Temporary::Unnamed, AtomicFile::Temporary::Named}) {
        const std::string path = dir.file(how == AtomicFile::Temporary::Named ? "n.bin" : "u.bin");
        AtomicFile f(path, FileAccess::Shared, how);
        // The object must really use the kind that was asked for; a silent switch to the other
        // would leave one kind untested.
        EXPECT_EQ(f.unnamed(), how == AtomicFile::Temporary::Unnamed);
        f.write(bytes.substr(0, 100));
        f.write(bytes.substr(100));
        f.commit();
        EXPECT_EQ(readFile(path), bytes);
    }
    EXPECT_EQ(entriesIn(dir.path()), 2);
}
