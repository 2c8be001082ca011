// Recordings imported through the real main window: a dropped text file and
// the ZOL menu command, each ending in one shown window over its saved .qsc.

#include "frame/MainWindowFixture.h"

namespace quav {
namespace {

struct ImportInMain : MainWindowFixture
{
};

TEST_F(ImportInMain, ADroppedTextFileBecomesAShownScheduleBesideItsQsc)
{
    app.DefaultLocation.Lat = 51.48;
    app.ImportSmooth = false;
    app.DefaultLocation.Lon = -0.01;
    const std::string file = dir.file("work/night.ebe");
    test::writeFile(file, "03/01/2004,12:00:00,60\r\nSUBJECT\r\n1\r\n1\r\n0\r\n");
    answerModal("cmdImportOK");
    main->dropFile(file);
    ASSERT_TRUE(ui.allAnswered());
    const std::vector<Schedule *> open = windows();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0]->FileSpec, dir.file("work/night.qsc"));
    EXPECT_TRUE(fs::exists(dir.file("work/night.qsc")));
    EXPECT_EQ(open[0]->Status[4321 + 720] & Flag::Asleep, Flag::Asleep);
    EXPECT_TRUE(main->PendingFile().empty());

    // The ZOL menu asks for files again; a missing library or a bad file
    // leaves no window and says why.
    const std::string zol = dir.file("work/watch.zol");
    test::writeFile(zol, std::string(100, 'x'));
    ui.expectOpenFile({zol});
    answerModal("cmdImportOK");
    ui.expectMessage("Error opening AscII file " + zol);
    main->item("mnuImportZOL")->trigger();
    ASSERT_TRUE(ui.allAnswered());
    EXPECT_EQ(windows().size(), 1u);
}

} // namespace
} // namespace quav
