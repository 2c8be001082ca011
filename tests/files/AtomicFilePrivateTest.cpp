// A private file (a credential) is never readable by others: not the
// temporary file while it is written, not the file put in place.

#include "files/AtomicFile.h"

#include "support/core/TestPlatform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

namespace fs = std::filesystem;
using quav::files::AtomicFile;
using quav::files::FileAccess;
using quav::test::TempDir;

namespace {

unsigned modeOf(const fs::path &path)
{
    struct stat st
    {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

} // namespace

TEST(AtomicFile, PrivateFilesAreTheOwnersOnlyFromTheFirstByte)
{
    const mode_t oldMask = ::umask(0);
    for (auto how : {AtomicFile::Temporary::Named, AtomicFile::Temporary::Unnamed}) {
        SCOPED_TRACE(how == AtomicFile::Temporary::Named ? "named" : "unnamed");
        TempDir dir;
        const std::string target = dir.file("secret");
        {
            std::ofstream(target) << "old";
        }
        ::chmod(target.c_str(), 0644);

        AtomicFile file(target, FileAccess::Private, how);
        file.write("new");
        // A named temporary file beside the target, before anything is in
        // place, is already private; an unnamed one cannot be seen at all.
        int temporaries = 0;
        for (const auto &entry : fs::directory_iterator(dir.str()))
            if (entry.path() != fs::path(target)) {
                ++temporaries;
                EXPECT_EQ(modeOf(entry.path()), 0600u) << entry.path();
            }
        EXPECT_EQ(temporaries, how == AtomicFile::Temporary::Named ? 1 : 0);
        file.commit();
        EXPECT_EQ(modeOf(target), 0600u);

        // A shared file still keeps the permissions of the file it replaces.
        quav::files::WriteFileAtomically(target, "shared");
        EXPECT_EQ(modeOf(target), 0600u);
    }
    ::umask(oldMask);
}
