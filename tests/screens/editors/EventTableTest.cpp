// The event table dragged onto the right screen stays there when an event
// added, edited or deleted refills it: it moves only as far as its grown
// frame needs to lie whole on the right screen. The table opens over a
// window on the left screen; it has two events, an event form stands in
// for the event dialog.

#include "editors/EventTable.h"

#include "core/AppState.h"
#include "core/Convert.h"
#include "screens/TwoScreens.h"
#include "support/core/TestPlatform.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace quav {
namespace {

using platform::Answer;
using test::RightScreen;
using test::RunPendingEvents;

EventRecord event(std::int32_t minute, const char *description)
{
    EventRecord e;
    e.EventType = Critical;
    e.MinuteIndex = minute;
    e.Description = description;
    e.ZuluDelta = -5;
    return e;
}

struct EventTableOnTwoScreens : test::TwoScreens
{
    test::TestPlatform ui;
    AppState app{ui};

    void SetUp() override
    {
        TwoScreens::SetUp();
        ScheduleHeader &h = app.ActiveHeader;
        h.Name = "Short trip";
        h.Days = 2;
        h.StartDate = DateSerial(2026, 3, 2);
        h.ZuluDelta = -5;
        app.ActiveStatus.redim(1, MaxEFor(2));
        app.ActiveEffectiveness.redim(1, MaxEFor(2));
    }

    void standTwoEvents()
    {
        app.ActiveEvents.redim(1, 2);
        app.ActiveEvents[1] = event(5000, "Briefing");
        app.ActiveEvents[2] = event(6000, "Landing");
        app.ActiveHeader.EventCount = 2;
    }
};

TEST_F(EventTableOnTwoScreens, ARefillKeepsTheTableOnTheScreenItWasDraggedTo)
{
    struct Case
    {
        const char *what;
        const char *button;
        // What the event form does with the event; returns Canceled.
        std::function<bool(EventRecord &)> form;
        int events; // after the change
        // The refilled table is wider (its new description) and, dragged
        // near the right screen's right edge, is moved left by as much as
        // it reaches past that edge.
        bool wider;
    };
    const Case cases[] = {
        {"an event added", "cmdAdd",
         [](EventRecord &e) {
             e.MinuteIndex = 5500;
             e.Description = "Refuelling stop at the alternate airfield, crew change";
             return false;
         },
         3, true},
        {"an event edited", "cmdEdit",
         [](EventRecord &e) {
             e.MinuteIndex = 7000;
             return false;
         },
         2, false},
        {"an event deleted", "cmdDelete", nullptr, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        standTwoEvents();
        EventTable table(app, &owner);
        table.eventForm = [&](const std::string &) { return c.form(app.CurrentEvent); };
        table.show();
        ASSERT_TRUE(RunPendingEvents());
        ASSERT_TRUE(test::LeftScreen.contains(table.frameGeometry()));
        // 10 pixels left of the right screen's right edge.
        const QRect dragged(
            QPoint(RightScreen.right() + 1 - table.frameGeometry().width() - 10, 60),
            table.frameGeometry().size());
        ASSERT_NO_FATAL_FAILURE(drag(table, dragged.topLeft()));
        table.selectRow(1);
        if (!c.form)
            ui.expectMessage("Are you sure you want to delete this event?", Answer::Yes);
        table.findChild<QPushButton *>(c.button)->click();
        ASSERT_TRUE(RunPendingEvents());
        ASSERT_EQ(app.ActiveHeader.EventCount, c.events);

        const QRect frame = table.frameGeometry();
        EXPECT_TRUE(RightScreen.contains(frame)) << testing::PrintToString(frame);
        EXPECT_EQ(frame.top(), dragged.top());
        if (c.wider) {
            EXPECT_GT(frame.width(), dragged.width() + 10);
            EXPECT_EQ(frame.right(), RightScreen.right());
        } else {
            EXPECT_EQ(frame.topLeft(), dragged.topLeft());
        }
    }
}

} // namespace
} // namespace quav
