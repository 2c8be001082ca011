// The file commands in the real main window with real schedule windows:
// new, save as, close, reopen from the recent list, copies, exit.

#include "core/Convert.h"
#include "frame/MainWindowFixture.h"
#include "frame/ScheduleCommands.h"
#include "frame/commands/ActionRegistry.h"

#include <QAction>
#include <QCloseEvent>
#include <QUrl>

namespace quav {
namespace {

namespace fs = std::filesystem;
using platform::Answer;
using platform::ScriptedPlatform;

// The schedule goes through the binary file and back: created, saved, its window closed, then
// reopened from entry 0 of the recent list. The header fields and the minute states read back must
// equal those held before the close.
TEST_F(MainWindowFixture, NewSaveCloseAndReopenFromTheRecentList)
{
    Schedule *doc = newSchedule("night", "3");
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->Header.Days, 3);
    EXPECT_TRUE(doc->SchChanged);

    // Never saved: Save asks for the name.
    const std::string path = dir.file("work/night.qsc");
    ui.expectSaveFile(path);
    commands().mSave_Click();
    ASSERT_TRUE(fs::exists(path));
    EXPECT_FALSE(doc->SchChanged);
    EXPECT_EQ(app.recentFiles.caption(0), "&1 " + path);
    EXPECT_EQ(main->item("mPrev_0")->text().toStdString(), "&1 " + path);
    EXPECT_TRUE(main->item("mPrev_0")->isVisible());

    // Taken by value, so that the comparison at the end does not touch doc after its window has
    // closed.
    const std::vector<std::int16_t> status = doc->Status.data();
    const ScheduleHeader header = doc->Header;
    // No answer is scripted for this close. The save above cleared SchChanged, so a question about
    // unsaved changes would be a failure.
    ASSERT_TRUE(windowOf(doc)->parentWidget()->close());
    QApplication::processEvents();
    EXPECT_TRUE(windows().empty());

    commands().mPrev_Click(0);
    ASSERT_EQ(windows().size(), 1u);
    Schedule *again = windows()[0];
    EXPECT_EQ(again->FileSpec, path);
    EXPECT_EQ(again->Header.Days, header.Days);
    EXPECT_DOUBLE_EQ(again->Header.StartDate, header.StartDate);
    EXPECT_EQ(again->Header.ZuluDelta, header.ZuluDelta);
    EXPECT_EQ(again->Status.data(), status);
    EXPECT_FALSE(again->SchChanged);
}

TEST_F(MainWindowFixture, ANewScheduleChangedInItsPropertiesIsSavedToTheProposedFile)
{
    // The properties point the schedule at its bare name; the file the
    // planner then takes as proposed is the one written.
    ScheduleCommands::Install(*main);
    Schedule *doc = newSchedule("plan", "2");
    ASSERT_NE(doc, nullptr);
    // The answer is arranged before the command runs, because a modal dialog keeps the command
    // from returning until it is closed.
    test::answerModal("cmdSchedOK", {{"SchedDesc", "night shifts"}});
    ASSERT_TRUE(main->actions().run("mEditSchedProperties"));
    QApplication::processEvents();
    ASSERT_EQ(Trim(doc->Header.Description.text()), "night shifts");

    const std::string path = saveAs(doc, "plan.qsc");
    ASSERT_TRUE(ui.allAnswered());
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(doc->FileSpec, path);
    EXPECT_FALSE(doc->SchChanged);
}

// Two windows must not share one file. The second open therefore copies the file byte for byte to
// a numbered name and attaches the new window to that copy, while the first window keeps the
// original path.
TEST_F(MainWindowFixture, OpeningAnOpenFileAgainOpensACopy)
{
    Schedule *doc = newSchedule("week", "2");
    ASSERT_NE(doc, nullptr);
    const std::string path = saveAs(doc, "week.qsc");
    app.PendingOpenFile = path;
    commands().mOpen_Click();
    ASSERT_EQ(windows().size(), 2u);
    EXPECT_EQ(windows()[1]->FileSpec, dir.file("work/week_Copy_1.qsc"));
    EXPECT_EQ(test::readFile(dir.file("work/week_Copy_1.qsc")), test::readFile(path));
    EXPECT_EQ(windows()[0]->FileSpec, path);
}

// Cancel for one schedule does not end the round of questions: charlie is still asked after bravo
// was cancelled. Alpha is saved and closed, charlie is closed unsaved, and the one window left is
// enough to refuse the close of the main window.
TEST_F(MainWindowFixture, ExitWithYesCancelAndNoKeepsOnlyTheCancelledSchedule)
{
    Schedule *a = newSchedule("alpha", "2");
    Schedule *b = newSchedule("bravo", "2");
    Schedule *c = newSchedule("charlie", "2");
    ASSERT_TRUE(a && b && c);
    for (Schedule *doc : {a, b, c})
        ASSERT_TRUE(doc->SchChanged);
    // Removed first, so that finding the file afterwards proves that this exit wrote it.
    const std::string settings = dir.file("local/Brenvik/QUAV/userParameters.xml");
    fs::remove(settings);

    // Yes for a schedule that was never saved leads on to the Save As dialog, so alpha needs two
    // answers and the others one.
    ui.expectMessage("alpha.qsc", Answer::Yes);
    ui.expectSaveFile(dir.file("work/alpha.qsc"));
    ui.expectMessage("bravo.qsc", Answer::Cancel);
    ui.expectMessage("charlie.qsc", Answer::No);
    // A QCloseEvent starts out accepted and sendEvent delivers it before returning, so the refusal
    // checked below can come only from the main window's handling of it.
    QCloseEvent close;
    QApplication::sendEvent(main.get(), &close);
    EXPECT_FALSE(close.isAccepted());
    QApplication::processEvents();

    EXPECT_TRUE(fs::exists(settings)) << "settings are written also when exit is abandoned";
    EXPECT_TRUE(fs::exists(dir.file("work/alpha.qsc")));
    EXPECT_FALSE(fs::exists(dir.file("work/charlie.qsc")));
    ASSERT_EQ(windows().size(), 1u);
    EXPECT_EQ(windows()[0], b);
    EXPECT_TRUE(b->SchChanged);
    EXPECT_TRUE(main->isVisible()) << "the main window stays open";
}

// The folder "missing" is not created, so the write fails after the planner said Yes. A failed
// save must count like Cancel: the window and its unsaved mark stay, and true from mExit_Click
// means the program keeps running.
TEST_F(MainWindowFixture, ExitKeepsTheScheduleWhoseSaveFailed)
{
    Schedule *doc = newSchedule("keep", "2");
    ASSERT_NE(doc, nullptr);
    ui.expectMessage("keep.qsc", Answer::Yes);
    ui.expectSaveFile(dir.file("missing/keep.qsc"));
    ui.expectMessage("SaveIt error");
    EXPECT_TRUE(commands().mExit_Click());
    ASSERT_EQ(windows().size(), 1u);
    EXPECT_TRUE(doc->SchChanged);
}

} // namespace
TEST_F(MainWindowFixture, SaveAsXmlAndOpenAgain)
{
    Schedule *doc = newSchedule("plan", "2");
    ASSERT_NE(doc, nullptr);
    // Both ends are included, so 481 minutes get the two flags. Without them the comparison below
    // would not show that work and crewing survive the XML file.
    for (std::int32_t m = 4800; m <= 5280; ++m)
        doc->Status[m] = static_cast<std::int16_t>(doc->Status[m] | Flag::Work | Flag::Crewing);
    const std::string path = saveAs(doc, "plan.qxm");
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the file begins with the declaration and its CR LF.
    ASSERT_EQ(test::readFile(path).rfind(
                  "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\r\n", 0),
              0u);
    EXPECT_FALSE(doc->SchChanged);
    const std::vector<std::int16_t> status = doc->Status.data();
    ASSERT_TRUE(windowOf(doc)->parentWidget()->close());
    QApplication::processEvents();

    commands().mPrev_Click(0);
    ASSERT_EQ(windows().size(), 1u);
    Schedule *again = windows()[0];
    EXPECT_EQ(again->FileSpec, path);
    EXPECT_EQ(again->Header.Name.text(), "plan.qxm") << "Save As names the schedule after its file";
    EXPECT_EQ(again->Header.Days, 2);
    // The loop below indexes both vectors with one counter, so the test must stop here if their
    // lengths differ.
    ASSERT_EQ(again->Status.data().size(), status.size());
    // Only these bits are compared after the round trip; a difference in another bit of a minute
    // is not counted.
    const std::int16_t kept = Flag::Asleep | Flag::Work | Flag::EnvMask | Flag::DST | Flag::Crewing;
    int differences = 0;
    for (std::size_t i = 0; i < status.size(); ++i)
        differences += (again->Status.data()[i] & kept) != (status[i] & kept) ? 1 : 0;
    EXPECT_EQ(differences, 0);
    EXPECT_FALSE(again->XmlLines.empty());
}

} // namespace quav

namespace quav {
namespace {

// A schedule in a folder "café" named "résumé", both in bytes of the 8-bit
// code page as an older system names files, dropped on the main window:
// the file's own bytes open it, and its window names it in text.
TEST_F(MainWindowFixture, ADroppedFileNamedInAnEightBitCodePageOpens)
{
    Schedule *doc = newSchedule("plan", "2");
    ASSERT_NE(doc, nullptr);
    // The single byte E9 is not valid UTF-8, so a path that passes through a text conversion on
    // its way would no longer name this folder.
    fs::create_directories(dir.file("work/caf\xE9"));
    const std::string path = saveAs(doc, "caf\xE9/r\xE9sum\xE9.qsc");
    ASSERT_TRUE(fs::exists(path));
    ASSERT_TRUE(windowOf(doc)->parentWidget()->close());
    QApplication::processEvents();
    ASSERT_TRUE(windows().empty());

    // The URL spells the bytes out, as a file manager sends it.
    const QByteArray url = "file://" + QByteArray::fromStdString(path).toPercentEncoding("/");
    // Each E9 byte travels as %E9 while the slashes stay as they are, so the path can be recovered
    // byte for byte.
    main->dropFiles({QUrl::fromEncoded(url)});
    ASSERT_EQ(windows().size(), 1u) << "the dropped file did not open";
    Schedule *dropped = windows()[0];
    // The path keeps the raw byte E9, and the name for display holds the same letter as the UTF-8
    // pair C3 A9. Comparing both shows that the conversion is made for the display name and not
    // for the path.
    EXPECT_EQ(dropped->FileSpec, path);
    EXPECT_EQ(dropped->SchedName, "r\xC3\xA9sum\xC3\xA9.qsc");
    EXPECT_TRUE(
        windowOf(dropped)->windowTitle().startsWith(QString::fromUtf8("r\xC3\xA9sum\xC3\xA9.qsc")))
        << windowOf(dropped)->windowTitle().toStdString();
}

} // namespace
} // namespace quav
