// Saving a schedule over a file the user may not write, and a schedule the
// user may write in a folder the user may not write, tried by an ordinary
// user (root may write any file).

#include "core/ModelTestSchedule.h"
#include "core/ProgramFolder.h"
#include "core/Schedule.h"
#include "files/BinaryScheduleFile.h"
#include "support/core/OrdinaryUser.h"
#include "support/core/TestPlatform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

using namespace quav;

namespace {

// A one-day schedule made in memory, changed since it was opened from
// `path` (so that Ctrl+S saves it there).
void MakeSchedule(Schedule &s, const std::string &path)
{
    s.Header.Name = "plan.qsc";
    test::LayOutDays(s, 1);
    s.Header.Model = Schedule::BuiltInModel();
    for (int m = 1; m <= 600; ++m)
        s.Status[m] = Flag::Asleep;
    s.Events.redim(0, 0);
    s.FileSpec = path;
    s.SchChanged = true;
}

struct stat Stat(const std::string &path)
{
    struct stat st
    {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st;
}

} // namespace

TEST(SavePermissions, CtrlSOnAFileTheUserMayNotWriteSaysSoAndOneInAClosedFolderIsSavedInPlace)
{
    std::string why;
    const auto user = test::FindOrdinaryUser(why);
    if (!user)
        GTEST_SKIP() << why;
    test::TempDir dir;
    const std::string own = dir.file("own");
    const std::string locked = dir.file("locked");
    struct Case
    {
        const char *what;
        std::string folder;
        const char *name;
        bool othersFile; // owned by root: only when the tests run as root
        mode_t mode;
        const char *reason; // nullptr: saved
    };
    const Case cases[] = {
        {"a read-only schedule", own, "readonly.qsc", false, 0444, "Permission denied"},
        {"another user's schedule", own, "others.qsc", true, 0644, "Permission denied"},
        {"a writable schedule in a read-only folder", locked, "plan.qsc", false, 0644, nullptr},
        {"a read-only schedule in a read-only folder", locked, "readonly.qsc", false, 0444,
         "Permission denied"},
    };
    const std::string old(100, 'o');
    for (const std::string &folder : {own, locked}) {
        std::filesystem::create_directory(folder);
        ASSERT_EQ(::chown(folder.c_str(), user->uid, user->gid), 0);
    }
    for (const Case &c : cases) {
        const std::string path = c.folder + "/" + c.name;
        test::writeFile(path, old);
        const uid_t owner = c.othersFile ? 0 : user->uid;
        ASSERT_EQ(::chown(path.c_str(), owner, c.othersFile ? 0 : user->gid), 0);
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
    }
    ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);

    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.othersFile && !user->switched)
            continue; // no other user's file can be made without root
        const std::string path = c.folder + "/" + c.name;
        const ino_t file = Stat(path).st_ino;
        test::TestPlatform ui;
        AppState app{ui};
        app.programFolder = ProgramFolder();
        app.ModelParams.SetupTextBoxes();
        Schedule s(app);
        MakeSchedule(s, path);
        // What the user saw, and whether the schedule still counts as changed.
        const auto seen = test::RunAsOrdinaryUser(
            *user, dir.str(),
            [&] {
                ui.onFailure = [](const std::string &) {};
                const bool saved = s.SaveIt(s.FileSpec);
                std::string text = saved ? "saved" : "not saved";
                for (const auto &prompt : ui.prompts)
                    text += "|" + prompt.text;
                text += s.SchChanged ? "|changed" : "|unchanged";
                if (test::readFile(path) == files::EncodeScheduleFile(s.Header, s.Status, s.Events))
                    text += "|written whole";
                return text;
            },
            why);
        if (!seen) {
            ::chmod(locked.c_str(), 0755);
            GTEST_SKIP() << why;
        }
        if (c.reason) {
            EXPECT_EQ(*seen, "not saved|SaveIt error: Cannot write " + path + ": " + c.reason +
                                 "|changed");
            EXPECT_TRUE(test::readFile(path) == old) << "the old file stays as it was";
        } else {
            EXPECT_EQ(*seen, "saved|unchanged|written whole");
        }
        EXPECT_EQ(Stat(path).st_ino, file) << "the file stays the one it was";
        EXPECT_EQ(Stat(path).st_uid, c.othersFile ? 0u : user->uid);
        EXPECT_EQ(Stat(path).st_mode & 07777, c.mode);
    }
    ::chmod(locked.c_str(), 0755); // lets the temporary folder go
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(locked), {}), 2)
        << "nothing beside the schedules";
}
