// A child window the planner chooses comes to the front as he left it: a
// minimised one shown again as it was before it was minimised (at its own
// place and size, or maximised when it was maximised), active, with the
// keys and the menus of its own; a window not minimised keeps its state and
// only comes to the front. The same whichever way it is chosen: the Window
// menu's list, the area's next-window keys, the program showing a schedule
// window again, and Summary Data Tables showing a statistics window.

#include "frame/MainWindowFixture.h"

#include "support/gui/EventPump.h"

#include <QAction>
#include <QTest>

#include <ostream>
#include <string>

namespace quav {
namespace {

// How the window is chosen. For Summary Data Tables the window chosen is
// the statistics window of the other schedule, asked for over it.
enum class Choice { WindowMenu, NextWindowKeys, ShownAgain, SummaryDataTables };

// The state of the chosen window before it is chosen.
enum class Before { Normal, Minimised, MinimisedFromMaximised };

struct FrontCase
{
    const char *what;
    Choice choice;
    Before before;
    // The other window is brought to the front first; else the window to be
    // chosen is still the active one, minimised with its own button.
    bool otherInFront;
    bool maximisedAfter;
};

std::ostream &operator<<(std::ostream &out, const FrontCase &c)
{
    return out << c.what;
}

struct ChosenWindow : MainWithStatisticsFixture, ::testing::WithParamInterface<FrontCase>
{
    // The other window first: a schedule "a" showing its table, so that the
    // View menu tells whose activation ran last. Then the window to choose:
    // schedule "b", or the statistics window of "a".
    Schedule *a = nullptr;
    Schedule *b = nullptr;
    QMdiSubWindow *other = nullptr;
    QMdiSubWindow *chosen = nullptr;

    void open(Choice choice)
    {
        a = newSchedule("a", "2");
        ASSERT_NE(a, nullptr);
        a->SchChanged = false;
        main->item("mnuTabular")->trigger();
        ASSERT_TRUE(main->item("mnuTabular")->isChecked());
        other = subOf(a);
        if (choice == Choice::SummaryDataTables) {
            main->item("mIntStats")->trigger();
            ASSERT_EQ(main->activeChildName(), "Stats");
            chosen = area()->currentSubWindow();
        } else {
            b = newSchedule("b", "2");
            ASSERT_NE(b, nullptr);
            b->SchChanged = false;
            chosen = subOf(b);
        }
        test::pump(20);
        ASSERT_EQ(area()->activeSubWindow(), chosen);
    }

    void choose(Choice choice)
    {
        switch (choice) {
        case Choice::WindowMenu: {
            QMenu *menu = main->menu("mWindow");
            emit menu->aboutToShow();
            QAction *entry = nullptr;
            for (QAction *item : menu->actions())
                if (item->property("windowEntry").toBool() &&
                    item->text().endsWith(chosen->windowTitle()))
                    entry = item;
            ASSERT_NE(entry, nullptr) << "the Window menu does not list the window";
            entry->trigger();
            break;
        }
        case Choice::NextWindowKeys: {
            // Ctrl+Tab once: the window used before the one in front.
            QWidget *keys = QApplication::focusWidget();
            ASSERT_NE(keys, nullptr);
            QTest::keyPress(keys, Qt::Key_Control, Qt::ControlModifier);
            QTest::keyClick(keys, Qt::Key_Tab, Qt::ControlModifier);
            keys = QApplication::focusWidget();
            ASSERT_NE(keys, nullptr);
            QTest::keyRelease(keys, Qt::Key_Control);
            break;
        }
        case Choice::ShownAgain:
            main->showScheduleWindow(*b);
            break;
        case Choice::SummaryDataTables:
            main->item("mIntStats")->trigger();
            break;
        }
        test::pump(50);
    }
};

const FrontCase frontCases[] = {
    {"Window menu, minimised from normal", Choice::WindowMenu, Before::Minimised, true, false},
    {"Window menu, minimised from maximised", Choice::WindowMenu, Before::MinimisedFromMaximised,
     true, true},
    {"Window menu, minimised and still in front", Choice::WindowMenu, Before::Minimised, false,
     false},
    {"Window menu, not minimised", Choice::WindowMenu, Before::Normal, true, false},
    {"next-window keys, minimised from normal", Choice::NextWindowKeys, Before::Minimised, true,
     false},
    {"next-window keys, minimised from maximised", Choice::NextWindowKeys,
     Before::MinimisedFromMaximised, true, true},
    {"next-window keys, not minimised", Choice::NextWindowKeys, Before::Normal, true, false},
    {"shown again, minimised from normal", Choice::ShownAgain, Before::Minimised, true, false},
    {"shown again, minimised from maximised", Choice::ShownAgain, Before::MinimisedFromMaximised,
     true, true},
    {"shown again, minimised and still in front", Choice::ShownAgain, Before::Minimised, false,
     false},
    {"shown again, not minimised", Choice::ShownAgain, Before::Normal, true, false},
    {"Summary Data Tables, minimised from normal", Choice::SummaryDataTables, Before::Minimised,
     true, false},
    {"Summary Data Tables, minimised from maximised", Choice::SummaryDataTables,
     Before::MinimisedFromMaximised, true, true},
    {"Summary Data Tables, not minimised", Choice::SummaryDataTables, Before::Normal, true, false},
};

TEST_P(ChosenWindow, ComesToTheFrontAsItWasBeforeItWasMinimised)
{
    const FrontCase &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(open(c.choice));
    main->activateWindow();
    QApplication::setActiveWindow(main.get());
    const QRect normal = chosen->geometry();

    switch (c.before) {
    case Before::Normal:
        break;
    case Before::MinimisedFromMaximised:
        chosen->showMaximized();
        test::pump(20);
        ASSERT_TRUE(chosen->isMaximized());
        [[fallthrough]];
    case Before::Minimised:
        // As the minimise button of its title bar does.
        chosen->showMinimized();
        test::pump(20);
        ASSERT_TRUE(chosen->isMinimized());
        break;
    }
    if (c.otherInFront) {
        area()->setActiveSubWindow(other);
        test::pump(20);
        ASSERT_EQ(area()->activeSubWindow(), other);
        ASSERT_TRUE(main->item("mnuTabular")->isChecked());
    }

    ASSERT_NO_FATAL_FAILURE(choose(c.choice));

    EXPECT_FALSE(chosen->isMinimized()) << "the window stays an icon";
    EXPECT_EQ(chosen->isMaximized(), c.maximisedAfter);
    if (!c.maximisedAfter) {
        EXPECT_EQ(chosen->geometry(), normal) << "not at its own place and size";
    }
    EXPECT_EQ(area()->activeSubWindow(), chosen);
    QWidget *keys = QApplication::focusWidget();
    EXPECT_TRUE(keys && (keys == chosen->widget() || chosen->widget()->isAncestorOf(keys)))
        << "the keys are with " << (keys ? keys->objectName().toStdString() : "nothing");
    if (b) {
        // Its own activation ran: the View menu marks its graph.
        EXPECT_EQ(main->activeScheduleWindow(), b);
        EXPECT_TRUE(main->item("mnuGraphical")->isChecked());
        EXPECT_FALSE(main->item("mnuTabular")->isChecked());
    } else {
        EXPECT_EQ(main->activeChildName(), "Stats");
    }
    EXPECT_TRUE(ui.allAnswered());
}

INSTANTIATE_TEST_SUITE_P(BringToFrontInMain, ChosenWindow, ::testing::ValuesIn(frontCases));

} // namespace
} // namespace quav
