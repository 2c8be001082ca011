// Recordings imported through the real main window: a dropped text file and
// the ZOL menu command, each ending in one shown window over its saved .qsc.

#include "frame/Artwork.h"
#include "frame/MainWindowFixture.h"
#include "frame/commands/ActionRegistry.h"
#include "support/core/ZolWriter.h"
#include "view/InfoBox.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace quav {
namespace {

struct ImportInMain : MainWindowFixture
{};

TEST_F(ImportInMain, ADroppedTextFileBecomesAShownScheduleBesideItsQsc)
{
    app.DefaultLocation.Lat = 51.48;
    app.ImportSmooth = false;
    app.DefaultLocation.Lon = -0.01;
    const std::string file = dir.file("work/night.ebe");
    test::writeFile(file, "03/01/2004,12:00:00,60\r\nSUBJECT\r\n1\r\n1\r\n0\r\n");
    test::answerModal("cmdImportOK");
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
    test::answerModal("cmdImportOK");
    ui.expectMessage("Error opening AscII file " + zol);
    main->item("mnuImportZOL")->trigger();
    ASSERT_TRUE(ui.allAnswered());
    EXPECT_EQ(windows().size(), 1u);
}

TEST_F(ImportInMain, ARecordingsWindowShowsTheActigraphIconAndATextImportsDoesNot)
{
    for (const char *library : {"libzoldll.so", "libzoldbio.so"})
        fs::copy_file(fs::path(ProgramFolder()) / library, fs::path(dir.file("program")) / library);
    app.ImportSmooth = false;
    app.DefaultLocation.Lat = 51.48;
    app.DefaultLocation.Lon = -0.01;
    const std::string zol = dir.file("work/watch.zol");
    test::Recording r;
    std::vector<float> sleep(1440, 0.0f);
    std::fill(sleep.begin() + 900, sleep.begin() + 1380, 1.0f);
    r.channels = {{"SLEEP1", 60, sleep}};
    test::writeZol(dir, zol, r);
    ui.expectOpenFile({zol});
    test::answerModal("cmdImportOK");
    main->item("mnuImportZOL")->trigger();
    ASSERT_TRUE(ui.allAnswered());
    ASSERT_EQ(windows().size(), 1u);
    Schedule *recording = windows()[0];
    EXPECT_EQ(recording->FileSpec, dir.file("work/watch.qsc"));

    const auto picture = [](const QIcon &icon) { return icon.pixmap(16, 16).toImage(); };
    const QImage actigraph = picture(art::actigraphIcon());
    ASSERT_NE(actigraph, picture(art::programIcon()));
    view::ScheduleWindow *w = windowOf(recording);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(picture(w->windowIcon()), actigraph);
    auto *frame = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(picture(frame->windowIcon()), actigraph);

    const std::string text = dir.file("work/night.ebe");
    test::writeFile(text, "03/01/2004,12:00:00,60\r\nSUBJECT\r\n1\r\n1\r\n0\r\n");
    test::answerModal("cmdImportOK");
    main->dropFile(text);
    ASSERT_TRUE(ui.allAnswered());
    ASSERT_EQ(windows().size(), 2u);
    view::ScheduleWindow *plain = windowOf(windows()[1]);
    ASSERT_NE(plain, nullptr);
    EXPECT_NE(picture(plain->windowIcon()), actigraph);
}

// View > Import Information follows the active window from the moment a
// recording is imported: shown for an imported schedule (saved by the
// import, so unchanged), hidden for a schedule that was not imported, shown
// again when the imported one is brought back to the front unchanged.
TEST_F(ImportInMain, ImportInformationIsOfferedForAnImportedScheduleAtOnce)
{
    app.ImportSmooth = false;
    const std::string file = dir.file("work/night.ebe");
    test::writeFile(file, "03/01/2004,12:00:00,60\r\nSUBJECT\r\n1\r\n1\r\n0\r\n");
    ui.expectOpenFile({file});
    test::answerModal("cmdImportOK");
    main->item("mnuImportAscii")->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(ui.allAnswered());
    ASSERT_EQ(windows().size(), 1u);
    Schedule *recording = windows()[0];
    EXPECT_FALSE(recording->SchChanged);
    QAction *item = main->item("mImportInfo");
    EXPECT_TRUE(item->isVisible()) << "after the import";
    ASSERT_TRUE(main->actions().run("mImportInfo"));
    view::ScheduleWindow *w = windowOf(recording);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->ImportInformation()->isVisible());

    Schedule *plain = newSchedule("plain", "2");
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(item->isVisible()) << "with a schedule that was not imported in front";
    plain->SchChanged = false;
    main->mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(w->parentWidget()));
    QApplication::processEvents();
    ASSERT_EQ(main->activeScheduleWindow(), recording);
    EXPECT_TRUE(item->isVisible()) << "with the imported schedule in front again";
}

} // namespace
} // namespace quav
