// File > New after Schedule Properties on a desktop, where the window
// manager gives the focus back to the schedule in front as the New dialog
// closes and the new window is activated after it: the new window is the
// schedule typed in its own dialog.

#include "core/Convert.h"
#include "core/Schedule.h"
#include "desktop/DesktopProgram.h"
#include "desktop/DesktopTest.h"
#include "desktop/Waits.h"
#include "frame/Main.h"
#include "support/gui/ModalDialogs.h"
#include "view/ScheduleWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

namespace quav::desktop {
namespace {

class NewAfterPropertiesOnADesktop : public DesktopTest
{};

// What the properties dialog showed when it came up.
struct Seen
{
    bool shown = false;
    std::string name;
    std::string days;
    bool dst = false;
};

// Answers the properties dialog that `menuItem` opens with OK, after typing
// the name (when given) and the days and setting the daylight-saving box.
Seen answerProperties(DesktopProgram &p, const char *menuItem, const char *name, const char *days,
                      bool dst)
{
    Seen seen;
    seen.shown = p.whenShown(
        "SchedProperties", [&p, menuItem] { p.main().item(menuItem)->trigger(); },
        [&](QWidget *dialog) {
            auto *nameBox = dialog->findChild<QLineEdit *>("SchedName");
            auto *daysBox = dialog->findChild<QLineEdit *>("tbDays");
            auto *dstBox = dialog->findChild<QCheckBox *>("chkDST");
            seen.name = nameBox->text().toStdString();
            seen.days = daysBox->text().toStdString();
            seen.dst = dstBox->isChecked();
            if (*name)
                nameBox->setText(name);
            daysBox->setText(days);
            dstBox->setChecked(dst);
            QTimer::singleShot(0, dialog->findChild<QPushButton *>("cmdSchedOK"),
                               &QPushButton::click);
        });
    return seen;
}

TEST_F(NewAfterPropertiesOnADesktop, TheNewWindowIsTheScheduleTypedInItsDialog)
{
    DesktopProgram p;
    ASSERT_TRUE(p.start());
    ASSERT_TRUE(p.dismissStartWindows());

    ASSERT_TRUE(answerProperties(p, "mNew", "AAA", "7", false).shown);
    view::ScheduleWindow *first = p.waitForScheduleWindow(1);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return first->WindowInitialised; }, 10000));
    ASSERT_TRUE(p.settle(first));
    Schedule &aaa = first->doc();
    EXPECT_EQ(aaa.SchedName, "AAA");

    // Nine days in daylight-saving time.
    p.ui.script.expectMessage("Do you want to lengthen the schedule to 9 days?",
                              platform::Answer::Yes);
    const Seen edited = answerProperties(p, "mEditSchedProperties", "", "9", true);
    ASSERT_TRUE(edited.shown);
    EXPECT_EQ(edited.name, "AAA");
    ASSERT_TRUE(WaitUntil([&] { return aaa.Header.Days == 9; }, 10000));
    ASSERT_TRUE(p.settle(first));
    EXPECT_EQ(aaa.DST, 1);

    // New shows a new schedule's defaults and makes what was typed.
    const Seen fresh = answerProperties(p, "mNew", "BBB", "5", false);
    ASSERT_TRUE(fresh.shown);
    EXPECT_EQ(fresh.name, "schedule1");
    EXPECT_EQ(fresh.days, "7");
    EXPECT_FALSE(fresh.dst) << "a new schedule starts in standard time";
    view::ScheduleWindow *second = p.waitForScheduleWindow(2);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return second->WindowInitialised; }, 10000));
    ASSERT_TRUE(p.settle(second));
    const Schedule &bbb = second->doc();
    EXPECT_EQ(bbb.SchedName, "BBB");
    EXPECT_EQ(Trim(bbb.Header.Name.text()), "BBB");
    EXPECT_EQ(bbb.Header.Days, 5);
    EXPECT_EQ(bbb.MaxE, MaxEFor(5));
    EXPECT_EQ(bbb.DST, 0);
    EXPECT_EQ(bbb.FileSpec.substr(bbb.FileSpec.find_last_of('/') + 1), "BBB.qsc");

    // And once more, now from the new window.
    ASSERT_TRUE(answerProperties(p, "mNew", "CCC", "3", true).shown);
    view::ScheduleWindow *third = p.waitForScheduleWindow(3);
    ASSERT_NE(third, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return third->WindowInitialised; }, 10000));
    ASSERT_TRUE(p.settle(third));
    EXPECT_EQ(third->doc().SchedName, "CCC");
    EXPECT_EQ(third->doc().Header.Days, 3);
    EXPECT_EQ(third->doc().DST, 1);

    // The schedules that were there are as they were.
    EXPECT_EQ(aaa.SchedName, "AAA");
    EXPECT_EQ(aaa.Header.Days, 9);
    EXPECT_EQ(aaa.DST, 1);
    EXPECT_EQ(bbb.Header.Days, 5);
    EXPECT_TRUE(p.ui.script.allAnswered());
    for (view::ScheduleWindow *w : p.scheduleWindows())
        w->doc().SchChanged = false;
}

} // namespace
} // namespace quav::desktop
