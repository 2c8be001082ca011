// The graph's cursor, paging, caption, scrolling, keys, clicks and view
// switch in a real (offscreen) schedule window without a main window.

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/Schedule.h"
#include "core/SleepWizardStore.h"
#include "support/core/TestPlatform.h"
#include "view/CursorReadout.h"
#include "view/EventPanel.h"
#include "view/GraphHooks.h"
#include "view/GraphKeyMap.h"
#include "view/ScheduleWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace quav::test {
namespace {

using view::ScheduleWindow;

// A key pressed and released on a widget, as the platform delivers it.
void keyClick(QWidget *to, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent over(QEvent::ShortcutOverride, key, mods);
    QApplication::sendEvent(to, &over);
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods);
    QApplication::sendEvent(to, &release);
}

// A schedule of `days` from Monday 4 March 2024: effectiveness 95, nights
// 23:00-07:00 asleep (three of them in the lead-in), one event at 10:00 of
// day 1 and one at 10:00 of day 2.
void fill(ScheduleWindow &w, int days)
{
    Schedule &s = w.doc();
    s.FileSpec = "/tmp/plans/week.qsc";
    s.FileName = s.FileSpec;
    s.Header.Name = "week";
    s.Header.Days = static_cast<std::int16_t>(days);
    s.Header.StartDate = DateSerial(2024, 3, 4);
    s.Header.Version = -1;
    s.Header.ZuluDelta = 1;
    s.ZDelta = 1;
    s.nDays = s.Header.Days;
    s.MaxE = MaxEFor(days);
    s.Status.redim(1, s.MaxE);
    s.SleepSourceIndex.redim(1, s.MaxE);
    s.WorkSourceIndex.redim(1, s.MaxE);
    s.Effectiveness.redim(1, s.MaxE);
    s.Reservoir.redim(1, s.MaxE);
    s.Acrophase.redim(1, s.MaxE);
    s.EffLowPct.redim(1, s.MaxE);
    std::fill(s.Effectiveness.data().begin(), s.Effectiveness.data().end(), 95.0f);
    for (int d = -3; d < days; ++d)
        for (std::int32_t m = FirstMinute + d * 1440 - 60; m < FirstMinute + d * 1440 + 420; ++m)
            if (m >= 1 && m <= s.MaxE)
                s.Status[m] = Flag::Asleep;
    s.Events.redim(1, 2);
    s.Events[1].MinuteIndex = FirstMinute + 1440 + 600;
    s.Events[1].Description = "Briefing";
    s.Events[2].MinuteIndex = FirstMinute + 2 * 1440 + 600;
    s.Events[2].Description = "Check ride";
    s.Header.EventCount = 2;
}

// A platform that lets a test run window events where the program lets
// pending events run (drawing, message boxes).
class PumpingPlatform : public TestPlatform
{
public:
    std::function<void()> onPump;
    void processEvents() override
    {
        TestPlatform::processEvents();
        if (onPump)
            onPump();
    }
};

class CursorTest : public ::testing::Test
{
protected:
    PumpingPlatform ui;
    AppState app{ui};
    std::unique_ptr<ScheduleWindow> w;

    void open(int days, int spanHours)
    {
        app.TimeBaseCaption = "Base";
        app.EffScaleTop = 110;
        w = std::make_unique<ScheduleWindow>(app);
        w->resize(1000, 520);
        w->show();
        QApplication::processEvents();
        fill(*w, days);
        app.DisplaySpanHours = spanHours;
        w->doc().DisChanged = true;
        w->DrawSched();
    }
    QScrollBar *bar() { return w->HScroll1(); }
    const view::GraphGeometry &g() { return w->geometry(); }
    std::int32_t lineMinute() { return view::RoundEven(w->CursorX / g().XInc); }
    void cursorTo(std::int32_t m)
    {
        app.CursorMinute = m;
        w->ShowPEp();
    }
};

// A right click picks an interval of its own window's schedule: the interval
// editor of another schedule opens on its own cursor, not on that pick.
TEST_F(CursorTest, ARightClickedIntervalBelongsToItsOwnSchedule)
{
    open(7, 48);
    ScheduleWindow other(app);
    other.resize(1000, 520);
    fill(other, 7);
    Schedule &s = w->doc();
    const view::GraphGeometry &geo = g();
    s.GetIntervals();
    w->graph().nSleep = 100;
    w->popupEditMenu = [](QMenu *, QPoint) {};
    const double ySleep = (geo.SleepBandTop + geo.LightBandTop) / 2.0;
    // Day 2 at 02:00, in the night into day 2.
    const std::int32_t picked = FirstMinute + 1440 + 120;
    w->DisplayMouseDown(Qt::RightButton, 0, picked * geo.XInc, ySleep);
    w->DisplayMouseUp(Qt::RightButton, 0, picked * geo.XInc, ySleep);
    // The cursor then rests on a waking minute.
    app.CursorMinute = FirstMinute + 1440 + 600;

    // Nights from 23:00 to 07:00: three in the lead-in, the one into day 1,
    // then the one into day 2, the fifth.
    SleepWizardStore mine(app);
    mine.Activate(s);
    EXPECT_EQ(mine.ActiveTableNum, 0);
    EXPECT_EQ(mine.SleepTable.Highlight, 5);

    SleepWizardStore theirs(app);
    theirs.Activate(other.doc());
    EXPECT_EQ(theirs.SleepTable.Highlight, 0) << "nothing was picked on its graph";
    EXPECT_EQ(theirs.WorkTable.Highlight, 0);
}

TEST(PageTurn, WholePagesUntilThePageHoldsTheMinute)
{
    struct Case
    {
        std::int32_t dep1, span, maxE, m;
        std::int32_t newDep1, line;
        bool turned;
    } cases[] = {
        {4321, 1440, 14400, 5000, 4321, 5000, false}, // on the page
        {4321, 1440, 14400, 5790, 5761, 5790, true},  // 30 minutes past the page
        {5761, 1440, 14400, 5000, 4321, 5000, true},  // back onto the previous page
        // Far away: as many pages as it takes, on the pages' own grid.
        {4321, 1440, 14400, 9000, 8641, 9000, true}, // three pages ahead
        {7201, 1440, 14400, 5000, 4321, 5000, true}, // two pages back
        // The ends of the schedule.
        {721, 1440, 14400, 100, 1, 100, true},           // back from the first page
        {20161, 1440, 24480, 100, 1, 100, true},         // fourteen pages back to the first
        {10081, 2880, 14400, 14400, 11521, 14400, true}, // forward past the end: flush
        {4321, 2880, 24000, 23990, 21121, 23990, true},  // far forward to the end: flush
        // Back from a page the shared scroll took past the end: the last page.
        {51841, 10080, 14400, 14400, 4321, 14400, true},
        {15841, 2880, 14400, 14000, 11521, 14000, true},
    };
    for (const Case &c : cases) {
        const view::PageTurn t = view::TurnPage(c.dep1, c.span, c.maxE, c.m);
        EXPECT_EQ(t.Dep1, c.newDep1) << c.dep1 << " " << c.m;
        EXPECT_EQ(t.lineMinute, c.line) << c.dep1 << " " << c.m;
        EXPECT_EQ(t.turned, c.turned) << c.dep1 << " " << c.m;
    }
    EXPECT_EQ(view::HourOfPage(4321), 72);
    EXPECT_EQ(view::HourOfPage(1), 0);
}

TEST_F(CursorTest, ShowPEpEdgeCases)
{
    constexpr std::int32_t LastMinuteLine = -1;
    // A week at 48 hours a page: 7 pages, scroll maximum (14400 - 2880) / 60.
    struct Case
    {
        std::int32_t cursor, dep1Before;
        std::int32_t dep1, line, barValue, cursorAfter;
        const char *caption;
    } cases[] = {
        {0, 4321, 1, 1, 0, 1, "week.qsc: 00:00 S O Eff:95.00"}, // lifted to 1, the first page
        // MaxE's time, on the last page; the line one pixel inside its edge.
        {20000, 4321, 11521, LastMinuteLine, 192, 20000, "week.qsc: 23:59 A O Eff:95.00"},
        {7230, 4321, 7201, 7230, 120, 7230, "week.qsc: 00:29 S O Eff:95.00"}, // on the new page
        {5000, 4321, 4321, 5000, 72, 5000, "week.qsc: 11:19 A O Eff:95.00"},
        {4400, 4321, 4321, 4400, 72, 4400, "week.qsc: 01:19 S O Eff:95.00"},
    };
    open(7, 48);
    ASSERT_EQ(bar()->maximum(), 192);
    for (const Case &c : cases) {
        w->geometry().Dep1 = c.dep1Before;
        cursorTo(c.cursor);
        EXPECT_EQ(g().Dep1, c.dep1) << c.cursor;
        if (c.line == LastMinuteLine)
            EXPECT_DOUBLE_EQ(w->CursorX, w->placement().displayWidth - w->tppX()) << c.cursor;
        else
            EXPECT_EQ(lineMinute(), c.line) << c.cursor;
        EXPECT_EQ(bar()->value(), c.barValue) << c.cursor;
        EXPECT_EQ(app.CursorMinute, c.cursorAfter) << c.cursor;
        EXPECT_EQ(w->windowTitle().toStdString(), c.caption) << c.cursor;
        EXPECT_TRUE(w->PageTurned == (c.dep1 != c.dep1Before)) << c.cursor;
        w->PageTurned = false;
    }
    // The last minute: the line stands one pixel inside Display's right edge.
    w->geometry().Dep1 = 11521;
    cursorTo(14400);
    EXPECT_DOUBLE_EQ(w->CursorX, w->placement().displayWidth - w->tppX());
    // The event at the line's minute is selected; none elsewhere.
    w->geometry().Dep1 = 4321;
    cursorTo(FirstMinute + 1440 + 600);
    EXPECT_EQ(w->doc().EventNumber, 1);
    cursorTo(FirstMinute + 1440 + 601);
    EXPECT_EQ(w->doc().EventNumber, 0);
    // Sleeping and Working follow the line's minute.
    cursorTo(FirstMinute + 30);
    EXPECT_TRUE(w->Sleeping());
    EXPECT_FALSE(w->Working());
}

TEST_F(CursorTest, OnePageScheduleHidesTheBar)
{
    open(2, 168);
    cursorTo(5000);
    EXPECT_FALSE(bar()->isVisible());
    EXPECT_EQ(bar()->maximum(), 0);
    EXPECT_EQ(bar()->value(), 0);
    EXPECT_EQ(g().Dep1, 1);
    EXPECT_EQ(w->ScrollMax(), 0);
    // The shared scroll does not move it.
    w->TakeSharedScroll(340, 200);
    EXPECT_EQ(g().Dep1, 1);
    EXPECT_EQ(w->placement().displayLeft, 0);
}

TEST_F(CursorTest, FivePageTurnsKeepThePictureOnWholePages)
{
    open(30, 24);
    cursorTo(FirstMinute);
    for (int turn = 1; turn <= 5; ++turn) {
        cursorTo(FirstMinute + turn * 1440 + 5);
        EXPECT_EQ(g().Dep1, FirstMinute + turn * 1440);
        EXPECT_EQ(bar()->value(), 72 + 24 * turn);
        // The picture starts at the page: no drift, the line on the page.
        const double expectLeft = std::trunc(-((g().Dep1 - 1) * g().XInc) / w->tppX()) * w->tppX();
        EXPECT_DOUBLE_EQ(w->placement().displayLeft, expectLeft);
        const double lineOnFrame = w->CursorX + w->placement().displayLeft;
        EXPECT_GE(lineOnFrame, 0);
        EXPECT_LT(lineOnFrame, w->placement().fDisplayWidth);
    }
}

TEST_F(CursorTest, BarShowsTheHourOfThePageUnderAWiderSharedMaximum)
{
    // A week under the maximum of a 30-day window (hours 0..(33*1440-1440)/60).
    open(7, 24);
    w->TakeSharedScroll(768, 72);
    cursorTo(FirstMinute + 60);
    EXPECT_EQ(g().Dep1, FirstMinute);
    EXPECT_EQ(bar()->value(), 72);
}

TEST(CursorCaption, TimeBasesPositionAndInstruction)
{
    TestPlatform ui;
    AppState app{ui};
    Schedule s{app};
    s.FileSpec = "C:\\plans\\north.qsc";
    s.Header.Days = 2;
    s.Header.StartDate = DateSerial(2024, 3, 4);
    s.Header.ZuluDelta = 1;
    s.Header.Version = 1;
    s.ZDelta = 1;
    s.nDays = 2;
    s.MaxE = MaxEFor(2);
    s.Status.redim(1, s.MaxE);
    s.Effectiveness.redim(1, s.MaxE);
    s.Reservoir.redim(1, s.MaxE);
    s.Effectiveness[FirstMinute + 90] = 87.125f;
    s.Reservoir[FirstMinute + 90] = 2401.5f;
    s.Status[FirstMinute + 90] = Flag::Work;
    s.LatTrack.redim(1, s.MaxE);
    s.LonTrack.redim(1, s.MaxE);
    s.LatTrack[FirstMinute + 90] = 38.5;
    s.LonTrack[FirstMinute + 90] = -77.25;
    // Daylight-saving time at the first minute of day 1 only.
    s.Status[FirstMinute] = Flag::DST;
    app.CursorMinute = FirstMinute + 90;
    double lat = 0, lon = 0;
    struct Case
    {
        int timeBase;
        const char *text;
    } cases[] = {
        // Daylight-saving time at the start reads an hour later on the base clock.
        {0, "north.qsc: 02:30+ A W Eff:87.13"},
        {2, "north.qsc: 00:30z A W Eff:87.13"},
        {3, "north.qsc: 2 A W Eff:87.13"},
    };
    for (const Case &c : cases) {
        app.TimeBase = static_cast<std::int16_t>(c.timeBase);
        EXPECT_EQ(view::CaptionText(app, s, "", lat, lon), c.text) << c.timeBase;
    }
    // Mission hours round: 150 minutes are 2.5 hours, shown as 3.
    app.CursorMinute = FirstMinute + 150;
    EXPECT_EQ(view::CaptionText(app, s, "", lat, lon).substr(0, 12), "north.qsc: 3");
    // The reservoir with its curve, the position off the equator, the instruction.
    app.CursorMinute = FirstMinute + 90;
    app.TimeBase = 2;
    app.RightAxisCurve = 3;
    s.Header.Lat = 38.5;
    EXPECT_EQ(view::CaptionText(app, s, "Move the cursor", lat, lon),
              "north.qsc: 00:30z A W Eff:87.13 Res:2401.50  38\xC2\xB0 30' N 77\xC2\xB0 15' W"
              "  [Move the cursor]");
    EXPECT_DOUBLE_EQ(lat, 38.5);
    EXPECT_DOUBLE_EQ(lon, -77.25);
    // A minute that rounds to 60 carries into the degrees.
    s.LonTrack[FirstMinute + 90] = -(77 + 59.8 / 60);
    EXPECT_EQ(view::CaptionText(app, s, "", lat, lon),
              "north.qsc: 00:30z A W Eff:87.13 Res:2401.50  38\xC2\xB0 30' N 78\xC2\xB0 0' W");
    s.LonTrack[FirstMinute + 90] = -77.25;
    // No position in the lead-in, nor for a schedule that does not use it.
    app.CursorMinute = 100;
    EXPECT_EQ(view::CaptionText(app, s, "", lat, lon).find("\xC2\xB0"), std::string::npos);
    app.CursorMinute = FirstMinute + 90;
    s.Header.Version = -1;
    EXPECT_EQ(view::CaptionText(app, s, "", lat, lon).find("\xC2\xB0"), std::string::npos);
    EXPECT_EQ(app.CurrentDirectory, "C:\\plans\\");
}

TEST_F(CursorTest, ScrollingToHours72And0)
{
    open(10, 48);
    bar()->setValue(100);
    bar()->setValue(72);
    EXPECT_EQ(g().Dep1, 4321);
    EXPECT_EQ(app.ScrollValue, 72);
    EXPECT_DOUBLE_EQ(w->placement().displayLeft, -(72 * 60 * g().XInc));
    EXPECT_TRUE(w->Label1()->isVisible());
    EXPECT_EQ(w->Label1()->text(), "03/04/2024 00:00");
    EXPECT_TRUE(w->sTimer()->isActive());
    app.TimeBase = 2;
    bar()->setValue(0);
    EXPECT_EQ(g().Dep1, 1);
    EXPECT_EQ(w->Label1()->text(), "02/29/2024 23:00z");
    // The cursor code's own change moves nothing.
    w->SyncingScroll = true;
    bar()->setValue(50);
    w->SyncingScroll = false;
    EXPECT_EQ(g().Dep1, 1);
    EXPECT_EQ(app.ScrollValue, 0);
    // The label goes when the timer ticks.
    w->sTimer()->setInterval(1);
    w->sTimer()->start();
    QElapsedTimer t;
    t.start();
    while (w->Label1()->isVisible() && t.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(w->Label1()->isVisible());
}

// The key map: (key, shift, cursor before) -> (cursor after, bar value or -1).
TEST_F(CursorTest, KeyMap)
{
    open(7, 48); // M = 14400, bar 0..192, 48 hours a page
    struct Case
    {
        int key, shift;
        std::int32_t before, after;
        int bar;
    } cases[] = {
        {view::Key::Left, 0, 5000, 4999, -1},
        {view::Key::Left, 2, 31, 31, -1},
        {view::Key::Left, 2, 32, 2, -1},
        {view::Key::Right, 0, 14400, 14400, -1},
        {view::Key::Right, 2, 14370, 14370, -1},
        {view::Key::Right, 2, 14369, 14399, -1},
        {'H', 0, 1, 61, -1},
        {'H', 0, 14400, 14400, -1},
        {'H', 1, 61, 1, -1},
        {'H', 1, 62, 61, -1},
        {'J', 0, 90, 90, 2},
        {'J', 0, 150, 150, 2},
        {view::Key::Home, 0, 5000, 1, 0},
        {view::Key::End, 0, 5000, 11521, 192},
        {'W', 3, 5000, 5000, -1},              // Shift+Ctrl+W has no row
        {'E', 0, 4321, 4321 + 2040, -1},       // next event
        {'E', 1, 9000, 4321 + 2880 + 600, -1}, // previous event
        {'E', 0, 9000, 9000, -1},              // none after the last
    };
    for (const Case &c : cases) {
        app.CursorMinute = c.before;
        w->ShowPEp();
        w->KeyDown(c.key, c.shift);
        EXPECT_EQ(app.CursorMinute, c.after) << c.key << "/" << c.shift << " at " << c.before;
        if (c.bar >= 0) {
            EXPECT_EQ(bar()->value(), c.bar) << c.key << "/" << c.shift << " at " << c.before;
        }
    }
    // PgDn pages by 48 hours and puts the cursor on the page's first minute;
    // on the last page the bar stays.
    bar()->setValue(72);
    w->KeyDown(view::Key::PageDown, 0);
    EXPECT_EQ(bar()->value(), 120);
    EXPECT_EQ(app.CursorMinute, 7201);
    EXPECT_EQ(g().Dep1, 7201);
    bar()->setValue(192);
    w->KeyDown(view::Key::PageDown, 0);
    EXPECT_EQ(bar()->value(), 192);
    EXPECT_EQ(app.CursorMinute, 11521);
    w->KeyDown(view::Key::PageUp, 0);
    EXPECT_EQ(bar()->value(), 144);
    EXPECT_TRUE(ui.prompts.empty());
}

// Keys that move the cursor over the page's edge: the page turns as far as
// the cursor went, and the line, the event panel and the event selection
// follow the cursor's minute.
TEST_F(CursorTest, KeysOverThePageEdgeLeaveTheLineOnTheCursor)
{
    open(7, 48); // pages 4321-7200, 7201-10080, ...; events at 6361 and 7801
    struct Case
    {
        const char *name;
        int key, shift;
        std::int32_t dep1Before, before;
        std::int32_t after, dep1, line;
        std::int16_t eventNumber;
        bool panel;
    } cases[] = {
        {"Ctrl+Right over the page's end", view::Key::Right, 2, 4321, 7190, 7220, 7201, 7220, 0,
         false},
        {"E to the next event, on the next page", 'E', 0, 4321, 6400, 7801, 7201, 7801, 2, true},
        {"Shift+E to the previous event, on the page before", 'E', 1, 7201, 7300, 6361, 4321, 6361,
         1, true},
        {"Shift+H back over the page's start", 'H', 1, 7201, 7201, 7141, 4321, 7141, 0, false},
        {"PgDn: the cursor at the new page's first minute", view::Key::PageDown, 0, 4321, 5000,
         7201, 7201, 7201, 0, false},
        // Two pages on, on the grid of the page the window showed: the line
        // and the panel at the event.
        {"E to an event two pages on", 'E', 0, 1, 100, 6361, 5761, 6361, 1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        w->geometry().Dep1 = c.dep1Before;
        cursorTo(c.before);
        ASSERT_EQ(g().Dep1, c.dep1Before);
        w->KeyDown(c.key, c.shift);
        EXPECT_EQ(app.CursorMinute, c.after);
        EXPECT_EQ(g().Dep1, c.dep1);
        EXPECT_EQ(lineMinute(), c.line);
        EXPECT_EQ(w->doc().EventNumber, c.eventNumber);
        EXPECT_EQ(w->EventProperties()->isVisible(), c.panel);
        if (c.panel) {
            EXPECT_EQ(w->EventProperties()->EventShown, c.eventNumber);
        }
    }
}

TEST_F(CursorTest, KeysWithPrompts)
{
    open(7, 48);
    Schedule &s = w->doc();
    // Alt+E: Yes, then No in the event's own confirmation: kept, but changed.
    app.CursorMinute = FirstMinute + 1440 + 600;
    ui.expectMessage("Delete Event: Briefing", platform::Answer::Yes);
    ui.expectMessage("Are you sure you want to delete this event?", platform::Answer::No);
    w->KeyDown('E', 4);
    EXPECT_TRUE(ui.allAnswered());
    EXPECT_EQ(s.Header.EventCount, 2);
    EXPECT_TRUE(s.SchChanged);
    // Alt+E with no event at the cursor asks nothing.
    app.CursorMinute = 5000;
    w->KeyDown('E', 4);
    // Ctrl+Alt+E answered No deletes nothing.
    ui.expectMessage("Delete All Events", platform::Answer::No);
    w->KeyDown('E', 6);
    EXPECT_TRUE(ui.allAnswered());
    EXPECT_EQ(s.Header.EventCount, 2);
    // The common end: an arrow key on a changed schedule clears XTW; H keeps it.
    s.XTW = true;
    w->KeyDown('H', 0);
    EXPECT_TRUE(s.XTW);
    w->KeyDown(view::Key::Right, 0);
    EXPECT_FALSE(s.XTW);
    // Alt+L cycles the time base: Zulu and Mission both go to Base.
    app.TimeBase = 2;
    w->KeyDown('L', 4);
    EXPECT_EQ(app.TimeBase, 0);
    EXPECT_EQ(app.TimeBaseCaption, "Base");
    app.TimeBase = 3;
    w->KeyDown('L', 4);
    EXPECT_EQ(app.TimeBase, 0);
    w->KeyDown('L', 4);
    EXPECT_EQ(app.TimeBase, 1);
    EXPECT_EQ(w->cboAdjust()->currentIndex(), 1);
    // Shift+I before any I does nothing; I then Shift+I sets the interval.
    w->KeyDown('I', 1);
    EXPECT_EQ(w->doc().StatEnd, 0);
    app.CursorMinute = 5000;
    w->KeyDown('I', 0);
    app.CursorMinute = 5060;
    w->KeyDown('I', 1);
    EXPECT_EQ(w->doc().StatStart, 5000);
    EXPECT_EQ(w->doc().StatEnd, 5060);
    // Escape keeps a pending resize redraw.
    w->redrawTimer()->start();
    w->KeyDown(view::Key::Escape, 0);
    EXPECT_TRUE(w->redrawTimer()->isActive());
}

TEST_F(CursorTest, KeysReachTheWindowBeforeTheFocusedControlOnce)
{
    open(7, 48);
    app.CursorMinute = 5000;
    w->ShowPEp();
    keyClick(w->Display(), Qt::Key_Right);
    EXPECT_EQ(app.CursorMinute, 5001);
    keyClick(w->Display(), Qt::Key_Right, Qt::KeypadModifier);
    EXPECT_EQ(app.CursorMinute, 5002);
    keyClick(w->HScroll1(), Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(app.CursorMinute, 4972);
}

TEST_F(CursorTest, AKeyRunsOnceWhenReleasesArriveWhileItIsHandled)
{
    // Alt+L redraws the graph, which lets pending window events run: the X
    // server's release of L, or of Alt, arrives there, before the press has
    // travelled up to the parents of the focused control. The parents must
    // still know the press: one press is one step.
    open(7, 48);
    const struct
    {
        int key;
        Qt::KeyboardModifiers mods;
        const char *name;
    } releases[] = {
        {Qt::Key_L, Qt::AltModifier, "L"},
        {Qt::Key_Alt, Qt::NoModifier, "Alt"},
    };
    for (const auto &r : releases) {
        app.TimeBase = 0;
        for (const int expected : {1, 2, 0, 1}) {
            bool released = false;
            ui.onPump = [&] {
                if (released)
                    return;
                released = true;
                QKeyEvent release(QEvent::KeyRelease, r.key, r.mods);
                QApplication::sendEvent(w->Display(), &release);
            };
            QKeyEvent over(QEvent::ShortcutOverride, Qt::Key_L, Qt::AltModifier);
            QApplication::sendEvent(w->Display(), &over);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_L, Qt::AltModifier);
            QApplication::sendEvent(w->Display(), &press);
            ui.onPump = nullptr;
            EXPECT_TRUE(released) << r.name << ": the key let no events run";
            EXPECT_EQ(app.TimeBase, expected) << r.name;
        }
        EXPECT_EQ(app.TimeBaseCaption, "Local") << r.name;
    }
}

TEST(GraphKeyMapRows, ShortcutsGiveWayOnlyToRows)
{
    using view::GraphKeyHasRow;
    EXPECT_TRUE(GraphKeyHasRow('O', 2, false));
    EXPECT_TRUE(GraphKeyHasRow('E', 4, false));
    EXPECT_FALSE(GraphKeyHasRow('W', 2, false));
    EXPECT_FALSE(GraphKeyHasRow('W', 3, false));
    EXPECT_FALSE(GraphKeyHasRow('O', 2, true));
    EXPECT_TRUE(GraphKeyHasRow('Z', 4, true));
    EXPECT_EQ(view::KeyCodeOf(Qt::Key_PageDown), 34);
    EXPECT_EQ(view::ShiftStateOf(Qt::ControlModifier | Qt::AltModifier | Qt::KeypadModifier), 6);
}

TEST_F(CursorTest, MouseRows)
{
    open(7, 48);
    Schedule &s = w->doc();
    const view::GraphGeometry &geo = g();
    const double x5000 = 5000 * geo.XInc;
    // A left press on the 100 % line reads 100.00 whatever the curve says.
    const double y100 = geo.PlotTop + 10 * geo.YScale;
    w->DisplayMouseDown(Qt::LeftButton, 0, x5000, y100);
    EXPECT_EQ(app.CursorMinute, 5000);
    EXPECT_TRUE(w->lblTTT()->isVisible());
    EXPECT_TRUE(w->lblTTT()->text().endsWith("\n100.00")) << w->lblTTT()->text().toStdString();
    w->DisplayMouseUp(Qt::LeftButton, 0, x5000, y100);
    EXPECT_FALSE(w->lblTTT()->isVisible());

    // A right click in the sleep band inside the third sleep interval.
    s.SchedSleepIntervals.redim(1, 4);
    for (int i = 1; i <= 4; ++i) {
        s.SchedSleepIntervals[i].StartMinute = FirstMinute + (i - 1) * 600;
        s.SchedSleepIntervals[i].EndMinute = FirstMinute + (i - 1) * 600 + 299;
    }
    w->graph().nSleep = 100;
    QMenu *popped = nullptr;
    int pops = 0;
    w->popupEditMenu = [&](QMenu *menu, QPoint) {
        popped = menu;
        ++pops;
    };
    const double ySleep = (geo.SleepBandTop + geo.LightBandTop) / 2.0;
    const double x3 = (FirstMinute + 1300) * geo.XInc;
    w->DisplayMouseDown(Qt::RightButton, 0, x3, ySleep);
    w->DisplayMouseUp(Qt::RightButton, 0, x3, ySleep);
    EXPECT_EQ(w->doc().ClickedSleepInterval, 3);
    EXPECT_EQ(w->doc().ClickedWorkInterval, 0);
    EXPECT_EQ(pops, 1);
    EXPECT_EQ(popped, nullptr); // no main window, no Edit menu
    // Below the sleep band: the cursor moves, no menu.
    w->DisplayMouseDown(Qt::RightButton, 0, x5000, geo.LightBandTop + 50);
    w->DisplayMouseUp(Qt::RightButton, 0, x5000, geo.LightBandTop + 50);
    EXPECT_EQ(pops, 1);

    // A release on an event marker moves the cursor to the event.
    const std::int32_t ev = s.Events[1].MinuteIndex;
    const double xm = w->placement().displayWidth * ev / s.MaxE;
    const double ym = geo.PlotBot - 10;
    w->DisplayMouseDown(Qt::LeftButton, 0, xm + 3 * w->tppX(), ym);
    EXPECT_NE(app.CursorMinute, ev);
    w->DisplayMouseUp(Qt::LeftButton, 0, xm + 3 * w->tppX(), ym);
    EXPECT_EQ(app.CursorMinute, ev);

    // A press that turns the page: its release is ignored.
    w->DisplayMouseDown(Qt::LeftButton, 0, 9000 * geo.XInc, y100);
    EXPECT_TRUE(w->PageTurned);
    w->DisplayMouseUp(Qt::LeftButton, 0, 9000 * geo.XInc, y100);
    EXPECT_TRUE(w->lblTTT()->isVisible());
    EXPECT_FALSE(w->PageTurned);
}

TEST(CursorMouse, ClickOnAWindowNeverDrawnDoesNothing)
{
    TestPlatform ui;
    AppState app{ui};
    ScheduleWindow w(app);
    app.CursorMinute = 4321;
    w.DisplayMouseDown(Qt::LeftButton, 0, 500, 500);
    w.DisplayMouseUp(Qt::LeftButton, 0, 500, 500);
    w.ShowPEp();
    w.KeyDown(view::Key::Right, 0);
    EXPECT_EQ(app.CursorMinute, 4321 + 0 * 1); // M is 4320 without days: no move
}

class FakeTable : public view::MinuteTable
{
public:
    QWidget gridWidget, listWidget;
    std::vector<std::pair<int, int>> keys;
    int fills = 0;
    FakeTable()
    {
        gridWidget.setObjectName("EpochGrid");
        listWidget.setObjectName("eList");
    }
    QWidget *grid() override { return &gridWidget; }
    QWidget *list() override { return &listWidget; }
    void FillTable() override { ++fills; }
    void EpochGridKey(int code, int shift) override { keys.emplace_back(code, shift); }
};

TEST_F(CursorTest, ViewSwitchWithAndWithoutATable)
{
    open(7, 48);
    // Without a table Alt+Z keeps the graph and keys go to the graph.
    w->KeyDown('Z', 4);
    EXPECT_FALSE(w->TableView());
    app.CursorMinute = 5000;
    w->KeyDown(view::Key::Right, 0);
    EXPECT_EQ(app.CursorMinute, 5001);

    auto table = std::make_unique<FakeTable>();
    FakeTable *t = table.get();
    w->setMinuteTable(std::move(table));
    w->FillTable();
    EXPECT_EQ(t->fills, 1);
    w->KeyDown('Z', 4);
    EXPECT_TRUE(w->TableView());
    EXPECT_TRUE(t->gridWidget.isVisible());
    EXPECT_FALSE(w->fBack()->isVisible());
    w->KeyDown(view::Key::Right, 0);
    EXPECT_EQ(app.CursorMinute, 5001);
    ASSERT_EQ(t->keys.size(), 1u);
    EXPECT_EQ(t->keys[0], std::make_pair(39, 0));
    w->KeyDown('Z', 4);
    EXPECT_FALSE(w->TableView());
    EXPECT_FALSE(t->gridWidget.isVisible());
    EXPECT_TRUE(w->fBack()->isVisible());
}

// Hooks that count what the cursor's timer asks of the dashboard.
struct DashboardHooks : view::GraphHooks
{
    int shown = 0;
    std::vector<bool> visible;
    void ShowDashboard() override { ++shown; }
    void SetDashboardVisible(bool v) override { visible.push_back(v); }
};

// The dashboard follows the cursor half a second after the last move: each
// move hides it and restarts the timer; the tick shows it only when the
// dashboard is on and the cursor lies in the schedule (not the lead-in).
TEST_F(CursorTest, MoveTimerTick)
{
    open(7, 48);
    auto hooks = std::make_unique<DashboardHooks>();
    DashboardHooks *h = hooks.get();
    w->setHooks(std::move(hooks));
    struct Case
    {
        bool dashOn;
        std::int32_t minute;
        int shows;
    } cases[] = {
        {true, 5000, 1},
        {false, 5000, 0},
        {true, FirstMinute - 1, 0},
        {true, FirstMinute, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.minute);
        h->shown = 0;
        h->visible.clear();
        app.DashOn = c.dashOn;
        cursorTo(c.minute - 1);
        cursorTo(c.minute);
        EXPECT_TRUE(w->MoveTimer()->isActive());
        EXPECT_EQ(h->visible, std::vector<bool>({false, false})) << "each move hides the dashboard";
        w->MoveTimer()->setInterval(1);
        QElapsedTimer t;
        t.start();
        while (w->MoveTimer()->isActive() && t.elapsed() < 2000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        w->MoveTimer()->setInterval(500);
        EXPECT_FALSE(w->MoveTimer()->isActive());
        EXPECT_EQ(h->shown, c.shows) << "one tick after two moves";
        EXPECT_EQ(h->visible.size(), 2u + c.shows);
        if (c.shows) {
            EXPECT_TRUE(h->visible.back());
        }
    }
}

// Every scroll step starts the label's three seconds anew, so three steps
// within three seconds keep it until three seconds after the third. The
// label sits ten pixels in from the page's left edge at the bottom of the
// graph, wherever the picture has slid to.
TEST_F(CursorTest, ThreeScrollsWithinThreeSeconds)
{
    open(10, 48);
    // The redraw that follows the window's first resize goes first.
    QElapsedTimer settle;
    settle.start();
    while ((w->redrawTimer()->isActive() || settle.elapsed() < 200) && settle.elapsed() < 3000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    // Exact remaining times (a coarse timer may report them 5 % off).
    w->sTimer()->setTimerType(Qt::PreciseTimer);
    int before = -1;
    for (int h : {80, 81, 82}) {
        SCOPED_TRACE(h);
        if (h != 80) {
            // Let some of the three seconds pass.
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < 400)
                QApplication::processEvents(QEventLoop::AllEvents, 20);
            before = w->sTimer()->remainingTime();
            EXPECT_TRUE(w->Label1()->isVisible());
        }
        bar()->setValue(h);
        EXPECT_TRUE(w->Label1()->isVisible());
        EXPECT_TRUE(w->sTimer()->isActive());
        EXPECT_GT(w->sTimer()->remainingTime(), before + 100) << "the three seconds start again";
        EXPECT_EQ(w->Label1()->x(), 10);
        EXPECT_EQ(w->Label1()->y() + w->Label1()->height() + 1, w->Display()->height());
    }
    EXPECT_EQ(w->sTimer()->interval(), 3000);
}

// The graph taking the focus runs a redraw asked while it was elsewhere.
TEST_F(CursorTest, DisplayGotFocusRunsAPendingRedraw)
{
    open(7, 48);
    w->activateWindow();
    w->HScroll1()->setFocus();
    QApplication::processEvents();
    const int passes = w->passCount();
    w->Display()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(w->passCount(), passes) << "nothing pending, nothing drawn";
    w->HScroll1()->setFocus();
    w->doc().DisChanged = true;
    w->Display()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(w->passCount(), passes + 1);
    EXPECT_FALSE(w->doc().DisChanged);
}

} // namespace
} // namespace quav::test
