// The Edit menu's sleep, work and event items and the Events button follow
// the cursor of the schedule window in front, with two real schedule windows
// open: after a cursor move that walks every window (the window opened last
// is visited last), after another window comes to the front, and after the
// focus leaves the window for the menu bar. The event commands act on the
// event at the cursor of the window in front, or are greyed.

#include "frame/EventCommands.h"
#include "frame/MainWindowFixture.h"

#include "core/Convert.h"
#include "support/core/TestEvents.h"

namespace quav {
namespace {

constexpr std::int32_t Briefing = FirstMinute + 1440 + 12 * 60; // noon of day 2
constexpr std::int32_t Landing = FirstMinute + 3 * 1440 + 9 * 60;

struct EventMenusInMain : MainWithEventCommandsFixture
{
    Schedule *first = nullptr;
    Schedule *later = nullptr;

    void SetUp() override
    {
        MainWithEventCommandsFixture::SetUp();
        first = newSchedule("first", "7");
        later = newSchedule("later", "7");
        ASSERT_NE(first, nullptr);
        ASSERT_NE(later, nullptr);
        QApplication::processEvents();
    }
    static void addEvent(Schedule *doc, std::int32_t minute, const char *description)
    {
        EventRecord &e =
            test::AppendEvent(*doc, EventKind::Critical, minute, doc->Header.Lat, doc->Header.Lon);
        e.Description = description;
        e.ZuluDelta = static_cast<float>(doc->Header.ZuluDelta);
    }

    // A click on an event's marker: the cursor goes to its minute, and every
    // window follows.
    void cursorTo(std::int32_t minute)
    {
        app.CursorMinute = minute;
        main->AdjustPEp(minute);
    }

    bool shown(const char *name) { return main->item(name)->isVisible(); }
    bool armed(const char *name) { return main->item(name)->isEnabled(); }
    bool eventsButton() { return main->button(14)->isEnabled(); }

    struct Offered
    {
        bool define, modify, editArmed, deleteArmed;
        bool operator==(const Offered &) const = default;
    };
    Offered offered()
    {
        return {shown("mEvent") && armed("mEvent"), shown("mModifyEvent") && armed("mModifyEvent"),
                armed("mEditEventProperties"), armed("mDeleteEvent")};
    }
    static constexpr Offered DefineOnly{true, false, false, false};
    static constexpr Offered ModifyOnly{false, true, true, true};
};

void PrintTo(const EventMenusInMain::Offered &o, std::ostream *os)
{
    *os << "define " << o.define << ", modify " << o.modify << ", edit " << o.editArmed
        << ", delete " << o.deleteArmed;
}

TEST_F(EventMenusInMain, TheWalkOfACursorMoveLeavesTheMenusOfTheWindowInFront)
{
    // The window opened first, in front, has an event where the other has
    // none; the walk visits the other one last.
    addEvent(first, Briefing, "Briefing");
    backTo(first);
    cursorTo(Briefing);
    EXPECT_EQ(first->EventNumber, 1);
    EXPECT_EQ(later->EventNumber, 0);
    EXPECT_EQ(offered(), ModifyOnly);
    EXPECT_TRUE(eventsButton());

    // The other way round: the window in front has none.
    addEvent(later, Landing, "Landing");
    backTo(later);
    cursorTo(Briefing);
    EXPECT_EQ(offered(), DefineOnly);
    cursorTo(Landing);
    EXPECT_EQ(offered(), ModifyOnly);
}

TEST_F(EventMenusInMain, AnotherWindowInFrontBringsItsOwnEventMenus)
{
    addEvent(later, Landing, "Landing");
    backTo(later);
    cursorTo(Landing);
    ASSERT_EQ(offered(), ModifyOnly);

    // The first window comes to the front, the cursor where it has no
    // event.
    backTo(first);
    EXPECT_EQ(offered(), DefineOnly);
    EXPECT_TRUE(eventsButton());
    backTo(later);
    EXPECT_EQ(offered(), ModifyOnly);
}

TEST_F(EventMenusInMain, EditEventPropertiesEditsTheEventOfTheWindowInFront)
{
    // Both windows have an event at the cursor; the one opened first is in
    // front.
    addEvent(first, Briefing, "Briefing");
    addEvent(later, Briefing, "Crew rest");
    backTo(first);
    cursorTo(Briefing);
    ASSERT_TRUE(armed("mEditEventProperties"));
    test::answerModal("cmdEventOK", {{"Description", "Arrival"}});
    main->item("mEditEventProperties")->trigger();
    EXPECT_EQ(Trim(first->Events[1].Description.text()), "Arrival");
    EXPECT_EQ(Trim(later->Events[1].Description.text()), "Crew rest");

    // Moved where neither has an event: nothing to edit or delete.
    cursorTo(Landing);
    EXPECT_FALSE(armed("mEditEventProperties"));
    EXPECT_FALSE(armed("mDeleteEvent"));
}

TEST_F(EventMenusInMain, TheFocusLeavingForTheMenuBarKeepsTheCursorItems)
{
    view::ScheduleWindow *w = windowOf(later);
    ASSERT_NO_FATAL_FAILURE(home(later));
    const auto state = [this] {
        return std::vector<bool>{armed("mEvent"),         eventsButton(),  shown("mnuDeleteSleep"),
                                 shown("mnuChangeSleep"), shown("mEvent"), shown("mModifyEvent")};
    };
    const std::vector<bool> atHome{false, false, true, true, true, false};
    EXPECT_EQ(state(), atHome);

    // The focus on the menu bar, a menu closed, the window left and entered
    // again: the cursor has not moved.
    w->LostFocus();
    EXPECT_EQ(state(), atHome);
    main->ConfigureMenus();
    EXPECT_EQ(state(), atHome);
    backTo(first);
    backTo(later);
    EXPECT_EQ(state(), atHome);
}

} // namespace
} // namespace quav
