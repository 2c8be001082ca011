/*
 * Checks the solar zenith angle that a shared library computes, and what the user is told when
 * that library can't be loaded. Each fixture test sets app.programFolder before its first call,
 * since the library is looked for there. It then reads the optional result and the prompts the
 * test platform recorded.
 */
#include "core/SolarZenith.h"

#include "core/Convert.h"
#include "core/ProgramFolder.h"
#include "support/core/TestPlatform.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace quav;

namespace {

struct SolarZenith : ::testing::Test
{
    // Declared before app: members are built in declaration order, and app is constructed from ui.
    test::TestPlatform ui;
    AppState app{ui};
};

TEST(ProgramFolderTest, IsTheFolderOfTheRunningProgram)
{
    const std::string folder = ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), '/');
    EXPECT_TRUE(std::filesystem::exists(folder + "/test_core"));
    // The build puts the library beside the programs.
    EXPECT_TRUE(std::filesystem::exists(folder + "/libzenithcalc.so"));
}

TEST_F(SolarZenith, LoadsTheLibraryFromTheProgramFolder)
{
    app.programFolder = ProgramFolder();
    const struct
    {
        DateTime utc;
        double lat, lon, zenith;
    } cases[] = {
        {MakeDateTime(2000, 1, 1, 12, 0, 0), 0, 0, 23.05},
        {MakeDateTime(2024, 6, 21, 17, 0, 0), 38.9, -77.0, 15.61},
        // 16:59:59.9999 is read as 17:00:00
        {MakeDateTime(2024, 6, 21, 16, 59, 59) + 0.9999 / 86400, 38.9, -77.0, 15.61},
        {MakeDateTime(2024, 12, 21, 0, 0, 0), 90, 0, 113.44},
    };
    for (const auto &c : cases) {
        const auto z = PublicStuff::SolarZenithAngle(app, c.utc, c.lat, c.lon);
        ASSERT_TRUE(z.has_value());
        EXPECT_NEAR(*z, c.zenith, 0.01) << FormatDateTime(c.utc, "MM/dd/yyyy hh:mm:ss");
    }
    EXPECT_TRUE(ui.prompts.empty());
}

TEST_F(SolarZenith, MissingLibraryIsReportedOnceAndEveryCallLearnsIt)
{
    test::TempDir empty;
    app.programFolder = empty.str();
    ui.expectMessage("libzenithcalc.so");
    // The times differ by one minute (1/1440 of a day), so each call asks for a new angle; three
    // calls without a value must still leave one prompt.
    for (int minute = 0; minute < 3; ++minute)
        EXPECT_FALSE(
            PublicStuff::SolarZenithAngle(app, 45464.5 + minute / 1440.0, 0, 0).has_value());
    ASSERT_EQ(ui.prompts.size(), 1u);
    // The reason is part of the message.
    EXPECT_NE(ui.prompts[0].text.find(empty.str() + "/libzenithcalc.so"), std::string::npos)
        << ui.prompts[0].text;
}

TEST_F(SolarZenith, BrokenLibraryNamesTheReason)
{
    test::TempDir dir;
    // The file exists, so the failure comes from loading it and not from finding it.
    test::writeFile(dir.file("libzenithcalc.so"), "not a library");
    app.programFolder = dir.str();
    ui.expectMessage("could not be loaded");
    EXPECT_FALSE(PublicStuff::SolarZenithAngle(app, 45464.5, 0, 0).has_value());
    EXPECT_NE(ui.prompts.at(0).text.find("libzenithcalc.so"), std::string::npos);
    // The reason is also kept in app.zenith, apart from the prompt.
    EXPECT_NE(app.zenith->error().find("libzenithcalc.so"), std::string::npos)
        << app.zenith->error();
}

} // namespace
