// A model run killed while it writes its trace leaves no file behind: the
// trace is written through a temporary file that has no name until the run
// completes.

#include "ModelTestSchedule.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace quav;
using quav::test::TempDir;

// Kills its process when the run's progress passes half-way.
struct KillingPlatform : test::TestPlatform
{
    void progressSet(int percent) override
    {
        if (percent >= 50)
            ::raise(SIGKILL);
    }
};

TEST(ModelRun, AKilledTracedRunLeavesNoFile)
{
    TempDir dir;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        KillingPlatform ui;
        AppState app{ui};
        Schedule s{app};
        test::LayOutDays(s, 20);
        s.Header.Model = Schedule::BuiltInModel();
        app.ModelParams.SetupTextBoxes();
        s.FileSpec = dir.file("long.qsc");
        app.TraceOn = true;
        s.ModelIt();
        ::_exit(0); // not reached
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the run was not killed";
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

} // namespace
