// File > Import Data > Events / Work Intervals reach the active schedule
// window, after the splash has gone.

#include "frame/ImportScheduleCommands.h"
#include "core/Schedule.h"
#include "frame/FileCommands.h"
#include "support/core/TestPlatform.h"

#include <gtest/gtest.h>

using namespace quav;
using quav::test::TestPlatform;

namespace {

struct Host : FileCommandsHost
{
    explicit Host(AppState &app) : doc(app) {}
    Schedule doc;
    bool active = true;
    int splashUnloads = 0;
    std::vector<Schedule *> scheduleWindows() override { return {&doc}; }
    Schedule *activeScheduleWindow() override { return active ? &doc : nullptr; }
    Schedule &createScheduleWindow() override { return doc; }
    void showScheduleWindow(Schedule &) override {}
    bool closeScheduleWindow(Schedule &) override { return true; }
    QWidget *dialogParent() override { return nullptr; }
    void unloadSplash() override { ++splashUnloads; }
    void configureMenus() override {}
    void recentFilesChanged() override {}
    void writeUserSettings() override {}
    void runTextImport() override {}
    void runZolImport() override {}
    void endProgram() override {}
};

} // namespace

TEST(ImportScheduleCommands, ReachTheActiveScheduleAfterTheSplash)
{
    TestPlatform ui;
    AppState app(ui);
    Host host(app);

    // Both items ask for the file to import from; a cancel ends quietly.
    for (std::int16_t index : {0, 1}) {
        ui.expectFileCancel(platform::ScriptedPlatform::Kind::OpenFile);
        mnuImportScheduleComponents_Click(host, index);
        EXPECT_EQ(ui.prompts.back().request.title, "Select file for data import");
    }
    EXPECT_EQ(host.splashUnloads, 2);

    // Without a schedule window nothing is asked.
    host.active = false;
    const std::size_t before = ui.prompts.size();
    mnuImportScheduleComponents_Click(host, 0);
    EXPECT_EQ(ui.prompts.size(), before);
}
