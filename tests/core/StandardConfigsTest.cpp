/*
 * Checks the table of built-in configurations, the choice of a row by a file in a folder, and the
 * copying of a row into the app state. The row index ties these together: FindKeyFile returns one
 * and LoadCCF takes one. FindKeyFile deletes the file it acted on, so the results of repeated
 * calls on one folder depend on their order.
 */
#include "core/StandardConfigs.h"

#include "core/AppState.h"
#include "support/core/TestPlatform.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace quav;
using quav::test::TempDir;
using quav::test::TestPlatform;

TEST(StandardConfigs, TheSevenRows)
{
    struct Row
    {
        const char *name, *tag;
        int autoSleep, bedTime;
    };
    const Row rows[] = {{"Corvalen", "cvl", 1, 2300},  {"Drevanta", "dv", 3, 2200},
                        {"Tesmarok", "tsk", 3, 2200},  {"Ulvenor", "quav", 3, 2200},
                        {"Pellaris", "quav", 1, 2300}, {"Quorveth", "quav", 1, 2300},
                        {"Default", "quav", 1, 2300}};
    ASSERT_EQ(StandardConfigs().size(), 7u);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const StandardConfig &c = StandardConfigs()[i];
        EXPECT_EQ(c.ConfigName.text(), rows[i].name);
        // The raw name has a fixed width of 40 characters, while text() gives the bare name.
        EXPECT_EQ(c.ConfigName.raw().size(), 40u);
        EXPECT_EQ(c.LogoTag.text(), rows[i].tag);
        EXPECT_EQ(c.CCFAutoSleep, rows[i].autoSleep);
        EXPECT_EQ(c.BedTimeHHMM, rows[i].bedTime);
        EXPECT_EQ(c.MaxSleep, 8);
        EXPECT_FLOAT_EQ(c.Criterion, 77.5f);
        EXPECT_FLOAT_EQ(c.GreenMin, 90);
        EXPECT_FLOAT_EQ(c.YellowMin, 60);
        // Row 6, the default, is not compared with a selector name.
        if (i < 6) {
            EXPECT_STREQ(SelectorNames[i], rows[i].name);
        }
    }
}

TEST(StandardConfigs, SelectorFilesChooseOneRowPerStartAndAreUsedUp)
{
    TempDir dir;
    test::writeFile(dir.file("Tesmarok.key"), "");
    test::writeFile(dir.file("Pellaris.key"), "");
    test::writeFile(dir.file("Default.key"), ""); // the default row has no selector file
    test::writeFile(dir.file("tesmarok.KEY.txt"), "");

    // Two selector files are present; the lower row, 2, wins over 4, and just its file is removed.
    EXPECT_EQ(FindKeyFile(dir.str()), 2);
    EXPECT_FALSE(std::filesystem::exists(dir.file("Tesmarok.key")));
    EXPECT_TRUE(std::filesystem::exists(dir.file("Pellaris.key")));

    EXPECT_EQ(FindKeyFile(dir.str()), 4);
    EXPECT_FALSE(std::filesystem::exists(dir.file("Pellaris.key")));

    // With no selector left the answer is 6, the default row, and Default.key is not consumed.
    EXPECT_EQ(FindKeyFile(dir.str()), 6);
    EXPECT_TRUE(std::filesystem::exists(dir.file("Default.key")));
    EXPECT_TRUE(std::filesystem::exists(dir.file("tesmarok.KEY.txt")));

    // A folder of that name is no selector file.
    std::filesystem::create_directory(dir.file("Corvalen.key"));
    EXPECT_EQ(FindKeyFile(dir.str()), 6);
}

TEST(StandardConfigs, LoadCCFAppliesTheWholeRow)
{
    TestPlatform ui;
    AppState app(ui);
    app.AutoSlp.Form_Load();
    // These three start values differ from the row's, so the checks below prove that they were
    // overwritten.
    app.CriterionLine = 50;
    app.GreenMinimum = 95;
    app.YellowMinimum = 70;

    LoadCCF(app, 1);
    EXPECT_EQ(app.ConfigIndex, 1);
    EXPECT_EQ(app.CurrentConfig.ConfigName.text(), "Drevanta");
    EXPECT_EQ(app.CurrentConfig.CCFAutoSleep, 3);
    EXPECT_FLOAT_EQ(app.CriterionLine, 77.5f);
    EXPECT_FLOAT_EQ(app.GreenMinimum, 90);
    EXPECT_FLOAT_EQ(app.YellowMinimum, 60);
    // The numeric bed time 2200 reaches the form as text.
    EXPECT_EQ(app.AutoSlp.BedTime, "2200");
    EXPECT_EQ(app.AutoSlp.MaxWDSleep, "8");
    EXPECT_EQ(app.AutoSlp.MaxRDSleep, "8");
    EXPECT_TRUE(app.ModelParams.SlowRecoveryVisible);

    LoadCCF(app, 0);
    EXPECT_EQ(app.AutoSlp.BedTime, "2300");
    EXPECT_EQ(app.CurrentConfig.LogoTag.text(), "cvl");

    // Out of the table: nothing happens.
    LoadCCF(app, 7);
    // 7 is one past the last row, so the index stays at 0 from the load before.
    EXPECT_EQ(app.ConfigIndex, 0);
}
