// A schedule window whose statistics were shown closes from the front: its
// statistics window is hidden and never in front; the other schedule window
// comes to the front, and with none left the commands are those after
// closing a schedule that never showed statistics.

#include "frame/MainWindowFixture.h"

#include "support/gui/EventPump.h"

#include <QAction>

#include <map>

namespace quav {
namespace {

struct CloseAfterStatisticsInMain : MainWithStatisticsFixture
{
    // A saved schedule, so that it closes without a question.
    Schedule *schedule(const char *name)
    {
        Schedule *doc = newSchedule(name, "2");
        if (doc)
            doc->SchChanged = false;
        return doc;
    }
    // Summary Data Tables over the schedule, then the schedule in front
    // again, as a click on its title bar puts it there.
    bool statisticsShown(Schedule *doc)
    {
        area()->setActiveSubWindow(subOf(doc));
        main->item("mIntStats")->trigger();
        if (main->activeChildName() != "Stats")
            return false;
        area()->setActiveSubWindow(subOf(doc));
        return main->activeScheduleWindow() == doc;
    }
    // Closes the window and lets the events it leaves behind run.
    bool close(Schedule *doc)
    {
        QPointer<QMdiSubWindow> sub(subOf(doc));
        if (!sub->close())
            return false;
        // The window is deleted as the program's event loop deletes it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        return sub.isNull();
    }
    std::map<std::string, bool> commands()
    {
        std::map<std::string, bool> on;
        for (const char *name :
             {"mSave", "mSaveAs", "mASCII", "mPrint", "mCopy", "mEditSchedProperties",
              "mnuSleepTable", "mIntStats", "mnuDisplay", "mEvents"})
            on[name] = main->item(name)->isEnabled();
        for (int b = 3; b <= 18; ++b)
            on["button " + std::to_string(b)] = main->button(b)->isEnabled();
        return on;
    }
};

TEST_F(CloseAfterStatisticsInMain, TheOtherScheduleComesToTheFront)
{
    Schedule *first = schedule("first");
    Schedule *second = schedule("second");
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(statisticsShown(second));

    ASSERT_TRUE(close(second));
    EXPECT_EQ(area()->currentSubWindow(), subOf(first));
    EXPECT_EQ(main->activeScheduleWindow(), first);
    EXPECT_TRUE(main->item("mEditSchedProperties")->isEnabled());
    EXPECT_TRUE(main->button(8)->isEnabled());
}

TEST_F(CloseAfterStatisticsInMain, TheLastScheduleTurnsTheDocumentCommandsOff)
{
    Schedule *plain = schedule("plain");
    ASSERT_NE(plain, nullptr);
    ASSERT_TRUE(close(plain));
    const std::map<std::string, bool> expected = commands();
    ASSERT_FALSE(expected.at("mSave"));

    Schedule *doc = schedule("shown");
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(statisticsShown(doc));
    ASSERT_TRUE(close(doc));
    EXPECT_EQ(main->activeChild(), nullptr);
    EXPECT_EQ(commands(), expected);
}

TEST_F(CloseAfterStatisticsInMain, AHiddenStatisticsWindowIsNeverInFront)
{
    Schedule *doc = schedule("shown");
    ASSERT_NE(doc, nullptr);
    area()->setActiveSubWindow(subOf(doc));
    main->item("mIntStats")->trigger();
    ASSERT_EQ(main->activeChildName(), "Stats");
    main->KillStatForm(*doc);

    // Another program's window in front: the area then names the child
    // activated last, which is hidden now.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QApplication::processEvents();
    ASSERT_FALSE(main->isActiveWindow());
    EXPECT_NE(main->activeChildName(), "Stats");
}

} // namespace
} // namespace quav
