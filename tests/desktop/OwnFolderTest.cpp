// A schedule is saved into its own folder: opened from one folder, brought
// to the front by its title bar after a schedule of another folder was
// opened, its properties changed and confirmed, Ctrl+S writes its own file
// and nothing into the other folder. Done with the X server's pointer and
// keys, as a user does.

#include "core/Schedule.h"
#include "desktop/ClickNamed.h"
#include "desktop/WeekOnDesktop.h"
#include "frame/Main.h"
#include "support/core/TestPlatform.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace quav::desktop {
namespace {

namespace fs = std::filesystem;

constexpr unsigned KeyS = 0x0073;
constexpr unsigned KeyControlLeft = 0xFFE3;

using OwnFolder = StartedOnDesktop;

TEST_F(OwnFolder, ConfirmedPropertiesAndCtrlSWriteIntoTheSchedulesOwnFolder)
{
    // A.qsc in folder x, B.qsc in folder y.
    const fs::path x = p.workFile("x");
    const fs::path y = p.workFile("y");
    fs::create_directories(x);
    fs::create_directories(y);
    const fs::path a = x / "A.qsc";
    const fs::path b = y / "B.qsc";
    fs::rename(p.writeWeek("A.qsc"), a);
    fs::rename(p.writeWeek("B.qsc"), b);

    view::ScheduleWindow *first = p.openFromFileMenu(a.string());
    ASSERT_NE(first, nullptr);
    view::ScheduleWindow *second = p.openFromFileMenu(b.string());
    ASSERT_NE(second, nullptr);

    // A to the front by its title bar.
    QMdiSubWindow *sub = DesktopProgram::subWindowOf(first);
    ASSERT_TRUE(ClickOn(sub, DesktopProgram::titleBarPart(sub, QStyle::SC_TitleBarLabel), true))
        << LastClickReport();
    ASSERT_TRUE(WaitUntil([&] { return p.area().activeSubWindow() == sub; }, 3000))
        << "the click on the title bar did not bring A to the front";
    ASSERT_TRUE(WaitSettled(sub));

    // Schedule Properties: a new description, confirmed with OK.
    ASSERT_TRUE(p.whenShown(
        "SchedProperties", [this] { p.main().item("mEditSchedProperties")->trigger(); },
        [](QWidget *dialog) {
            auto *box = dialog->findChild<QLineEdit *>("SchedDesc");
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(ClickOn(box, box->rect().center())) << LastClickReport();
            ASSERT_TRUE(WaitUntil([box] { return box->hasFocus(); }, 5000));
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, "Moved to nights");
            ClickNamed(dialog, "cmdSchedOK");
            EXPECT_TRUE(WaitUntil([dialog] { return !dialog->isVisible(); }, 5000))
                << "OK did not close";
            if (dialog->isVisible())
                dialog->close();
        }));
    Schedule &doc = first->doc();
    ASSERT_EQ(doc.Header.Description.text().rfind("Moved to nights", 0), 0u);
    ASSERT_TRUE(doc.SchChanged);

    // Ctrl+S on the keyboard.
    ASSERT_TRUE(WaitUntil([&] { return p.area().activeSubWindow() == sub; }, 3000));
    ASSERT_TRUE(TypeKeyOnKeyboard(KeyS, {KeyControlLeft}));
    ASSERT_TRUE(WaitUntil([&] { return !doc.SchChanged; }, 8000)) << "Ctrl+S saved nothing";

    EXPECT_EQ(doc.FileSpec, a.string());
    EXPECT_NE(test::readFile(a.string()).find("Moved to nights"), std::string::npos)
        << "A's own file holds the new description";
    for (const char *name : {"A.qsc", "A"})
        EXPECT_FALSE(fs::exists(y / name)) << name << " written into B's folder";
    EXPECT_EQ(test::readFile(b.string()).find("Moved to nights"), std::string::npos);
}

} // namespace
} // namespace quav::desktop
