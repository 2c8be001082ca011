// The Edit menu and the Events button show the cursor of the schedule window
// in front, as a user meets them on the menu bar: a menu closed with Escape
// (the menu bar keeps the keyboard then) leaves them as the cursor set them,
// a click on a marker in the window opened first offers that window's event,
// a window brought forward by its title bar brings its own event menus, and
// with the statistics window in front none of the cursor's items is offered:
// what the Edit menu offers then acts. Everything is done with the X
// server's pointer and keys.

#include "core/Schedule.h"
#include "desktop/GraphMarkers.h"
#include "desktop/WeekOnDesktop.h"
#include "frame/Main.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace quav::desktop {
namespace {

constexpr unsigned KeyHome = 0xFF50;
constexpr unsigned KeyEscape = 0xFF1B;
constexpr unsigned KeyT = 0x0074;
constexpr unsigned KeyControlLeft = 0xFFE3;

// What the Edit menu and its Events menu offer while they are open.
struct Offered
{
    bool deleteSleep = false;  // "Delete Sleep Interval" shown
    bool changeSleep = false;  // "Change Sleep Environment" shown
    bool defineShown = false;  // "Define Event" shown
    bool defineArmed = false;  // ... and enabled
    bool modifyShown = false;  // "ModifyEvent" shown
    bool modifyArmed = false;  // ... and enabled
    bool editArmed = false;    // "Edit event properties" enabled
    bool eventsButton = false; // the toolbar's Events button enabled
    bool operator==(const Offered &) const = default;
};

void PrintTo(const Offered &o, std::ostream *os)
{
    *os << "sleep items " << o.deleteSleep << o.changeSleep << ", define " << o.defineShown
        << o.defineArmed << ", modify " << o.modifyShown << o.modifyArmed << ", edit "
        << o.editArmed << ", Events button " << o.eventsButton;
}

class MenusFollowTheWindowInFront : public StartedOnDesktop
{
protected:
    QMenu *edit() { return p.main().menu("mEdit"); }
    QMenu *events() { return p.main().menu("mEvents"); }
    bool shown(const char *name) { return p.main().item(name)->isVisible(); }
    bool armed(const char *name) { return p.main().item(name)->isEnabled(); }

    // Edit opened with a click on the menu bar, Events with the pointer
    // resting on its entry; what they offer is read while both are open.
    bool openEditEvents()
    {
        QMenuBar *bar = p.main().menuBar();
        if (!ClickOn(bar, bar->actionGeometry(edit()->menuAction()).center())) {
            ADD_FAILURE() << "the click on Edit: " << LastClickReport();
            return false;
        }
        if (!WaitUntil([this] { return edit()->isVisible(); }, 5000)) {
            ADD_FAILURE() << "the Edit menu did not open";
            return false;
        }
        if (!PointAt(edit(), edit()->actionGeometry(events()->menuAction()).center()) ||
            !WaitUntil([this] { return events()->isVisible(); }, 5000)) {
            ADD_FAILURE() << "the Events menu did not open";
            return false;
        }
        return true;
    }

    Offered offered()
    {
        Offered o;
        o.deleteSleep = shown("mnuDeleteSleep");
        o.changeSleep = shown("mnuChangeSleep");
        o.defineShown = shown("mEvent");
        o.defineArmed = armed("mEvent");
        o.modifyShown = shown("mModifyEvent");
        o.modifyArmed = armed("mModifyEvent");
        o.editArmed = armed("mEditEventProperties");
        o.eventsButton = p.main().button(14)->isEnabled();
        return o;
    }

    // Escape twice: the Events menu closes, then the Edit menu.
    void escapeTwice()
    {
        ASSERT_TRUE(TypeKeyOnKeyboard(KeyEscape));
        ASSERT_TRUE(WaitUntil([this] { return !events()->isVisible(); }, 5000))
            << "Escape did not close the Events menu";
        ASSERT_TRUE(TypeKeyOnKeyboard(KeyEscape));
        ASSERT_TRUE(WaitUntil([this] { return !edit()->isVisible(); }, 5000))
            << "Escape did not close the Edit menu";
        ASSERT_TRUE(test::RunPendingEvents());
    }

    // Edit > Events opened, read and closed again with Escape.
    Offered lookAtEditEvents()
    {
        Offered o;
        if (!openEditEvents())
            return o;
        o = offered();
        escapeTwice();
        return o;
    }

    // The week opened, its graph clicked and Home typed: the cursor on
    // minute 1, a night of the lead-in.
    view::ScheduleWindow *weekAtHome()
    {
        view::ScheduleWindow *w = p.openFromFileMenu(p.writeWeek("week.qsc"));
        if (!w) {
            ADD_FAILURE() << "the week did not open";
            return nullptr;
        }
        clickGraph(w);
        if (HasFatalFailure() || !TypeKeyOnKeyboard(KeyHome) ||
            !WaitUntil([this] { return p.app.CursorMinute == 1; }, 5000) ||
            !test::RunPendingEvents()) {
            ADD_FAILURE() << "Home did not put the cursor on minute 1";
            return nullptr;
        }
        return w;
    }
};

TEST_F(MenusFollowTheWindowInFront, EscapeFromTheEditMenuKeepsTheLeadInsItems)
{
    ASSERT_NE(weekAtHome(), nullptr);
    Offered atHome;
    atHome.deleteSleep = atHome.changeSleep = true;
    atHome.defineShown = true;
    EXPECT_EQ(offered(), atHome) << "after Home";

    // Edit opened, Events hovered, Escape twice; then Edit opened again.
    ASSERT_TRUE(openEditEvents());
    EXPECT_EQ(offered(), atHome) << "Edit > Events opened the first time";
    ASSERT_NO_FATAL_FAILURE(escapeTwice());
    EXPECT_EQ(offered(), atHome) << "after Escape twice";
    ASSERT_TRUE(openEditEvents());
    EXPECT_EQ(offered(), atHome) << "Edit > Events opened again";
    ASSERT_NO_FATAL_FAILURE(escapeTwice());
    EXPECT_EQ(p.app.CursorMinute, 1);
}

TEST_F(MenusFollowTheWindowInFront, AMarkerClickedInTheWindowOpenedFirstOffersItsEvent)
{
    // The week with its waypoints, then one without events, opened later.
    view::ScheduleWindow *first = p.openFromFileMenu(p.writeWeek("first.qsc"));
    ASSERT_NE(first, nullptr);
    view::ScheduleWindow *later = p.openFromFileMenu(p.writeWeek("later.qsc", [](Schedule &s) {
        s.Header.EventCount = 0;
        s.Events.redim(0, 0);
    }));
    ASSERT_NE(later, nullptr);
    ASSERT_NO_FATAL_FAILURE(sideBySide(first, later));

    ASSERT_TRUE(ClickMarker(first, 1));
    ASSERT_EQ(p.area().activeSubWindow(), DesktopProgram::subWindowOf(first));
    EXPECT_EQ(later->doc().EventNumber, 0);
    Offered modify;
    modify.modifyShown = modify.modifyArmed = modify.editArmed = true;
    modify.eventsButton = true;
    EXPECT_EQ(lookAtEditEvents(), modify);
}

TEST_F(MenusFollowTheWindowInFront, AWindowBroughtForwardByItsTitleBarOffersItsOwnEventMenus)
{
    // The week without events, then one with an event at noon of its second
    // day, opened later.
    view::ScheduleWindow *first = p.openFromFileMenu(p.writeWeek("first.qsc", [](Schedule &s) {
        s.Header.EventCount = 0;
        s.Events.redim(0, 0);
    }));
    ASSERT_NE(first, nullptr);
    view::ScheduleWindow *later = p.openFromFileMenu(p.writeWeek("later.qsc", [](Schedule &s) {
        EventRecord e;
        e.EventType = EventKind::Critical;
        e.MinuteIndex = FirstMinute + 1440 + 12 * 60;
        e.EventDate = s.EpochToBaseDate(e.MinuteIndex);
        e.Description = "Briefing";
        e.Lat = s.Header.Lat;
        e.Lon = s.Header.Lon;
        e.ZuluDelta = static_cast<float>(s.Header.ZuluDelta);
        s.Header.EventCount = 1;
        s.Events.redim(1, 1);
        s.Events[1] = e;
    }));
    ASSERT_NE(later, nullptr);
    ASSERT_NO_FATAL_FAILURE(sideBySide(first, later));

    ASSERT_TRUE(ClickMarker(later, 1));
    Offered modify;
    modify.modifyShown = modify.modifyArmed = modify.editArmed = true;
    modify.eventsButton = true;
    EXPECT_EQ(lookAtEditEvents(), modify) << "the window with the event in front";

    ASSERT_NO_FATAL_FAILURE(titleBarClick(first));
    EXPECT_EQ(first->doc().EventNumber, 0);
    Offered define;
    define.defineShown = define.defineArmed = true;
    define.eventsButton = true;
    EXPECT_EQ(lookAtEditEvents(), define) << "the window without an event in front";
}

// Home puts the cursor on a night of the lead-in, Ctrl+T brings the
// statistics window to the front: the Edit menu then offers none of the
// cursor's items (they would act on no schedule window), and what it does
// offer acts.
TEST_F(MenusFollowTheWindowInFront, WithTheStatisticsInFrontTheEditMenuOffersWhatActs)
{
    ASSERT_NE(weekAtHome(), nullptr);
    ASSERT_TRUE(shown("mnuDeleteSleep")) << "Home: the cursor on sleep";

    ASSERT_TRUE(TypeKeyOnKeyboard(KeyT, {KeyControlLeft}));
    ASSERT_TRUE(WaitUntil([this] { return p.main().activeChildName() == "Stats"; }, 10000))
        << "Ctrl+T did not bring the statistics window to the front";
    ASSERT_TRUE(test::RunPendingEvents());

    QMenuBar *bar = p.main().menuBar();
    ASSERT_TRUE(ClickOn(bar, bar->actionGeometry(edit()->menuAction()).center()))
        << LastClickReport();
    ASSERT_TRUE(WaitUntil([this] { return edit()->isVisible(); }, 5000))
        << "the Edit menu did not open";
    // What the open menu offers: its items shown and enabled.
    std::vector<std::string> offeredItems;
    for (QAction *a : edit()->actions())
        if (!a->isSeparator() && a->isVisible() && a->isEnabled())
            offeredItems.push_back(a->objectName().toStdString());
    EXPECT_EQ(offeredItems, std::vector<std::string>{"mCopy"});
    EXPECT_FALSE(shown("mnuDeleteSleep") && armed("mnuDeleteSleep"));
    EXPECT_FALSE(shown("mnuChangeSleep") && armed("mnuChangeSleep"));
    EXPECT_FALSE(p.main().button(14)->isEnabled()) << "the Events button";

    // Copy, chosen with the pointer, copies the statistics.
    QGuiApplication::clipboard()->clear();
    QAction *copy = p.main().item("mCopy");
    ASSERT_TRUE(ClickOn(edit(), edit()->actionGeometry(copy).center())) << LastClickReport();
    EXPECT_TRUE(
        WaitUntil([] { return QGuiApplication::clipboard()->text().contains("Summary"); }, 5000))
        << "the clipboard holds \"" << QGuiApplication::clipboard()->text().toStdString() << "\"";
    EXPECT_FALSE(edit()->isVisible());
}

} // namespace
} // namespace quav::desktop
