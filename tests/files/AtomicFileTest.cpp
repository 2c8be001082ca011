#include "files/AtomicFile.h"

#include "support/core/TestPlatform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>

namespace fs = std::filesystem;
using quav::files::AtomicFile;
using quav::files::WriteError;
using quav::files::WriteFileAtomically;
using quav::test::readFile;
using quav::test::TempDir;
using quav::test::writeFile;

namespace {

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

    WriteFileAtomically(path, std::string("first\0bytes", 11));
    EXPECT_EQ(readFile(path), std::string("first\0bytes", 11));

    ::chmod(path.c_str(), 0640);
    // A long write goes through the internal buffer more than once.
    const std::string big(200000, 'x');
    {
        AtomicFile f(path);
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
    EXPECT_EQ(entriesIn(dir.path()), 2);
}

TEST(AtomicFile, ReplacesTheFileBehindASymbolicLink)
{
    TempDir dir;
    const std::string real = dir.file("real.qsc");
    const std::string link = dir.file("link.qsc");
    writeFile(real, "old");
    fs::create_symlink(real, link);

    WriteFileAtomically(link, "new");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readFile(real), "new");
}
