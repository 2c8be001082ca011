// Marking sleep, awake, work and off-work with the graph's keys, and the
// statistics interval box, on the schedule document alone: the overlap
// question is scripted through the platform, the environment picker through
// the editors, and what the window is asked to show is recorded.

#include "ModelTestSchedule.h"
#include "TestEditors.h"

#include "core/RecalcControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace quav {
namespace {

using test::At;
using test::ModelTestSchedule;
using Calls = std::vector<std::string>;

// Counts how often the Recalculate reminder is started; stopping it and disabling the menu leave
// no trace here.
struct Reminder : RecalcControl
{
    int starts = 0;
    void StartReminder() override { ++starts; }
    void StopReminder() override {}
    void DisableMenu() override {}
};

// Records what the schedule asks its window to show. The line, band and caption requests share one
// list, so their order can be compared; the interval marks and box keep just their latest state.
struct View : ScheduleView
{
    Calls calls;
    bool editStart = false;
    bool intMark[2] = {false, false};
    std::vector<std::string> box;
    std::int32_t boxMinute = 0;
    void ShowEditStart(bool v) override
    {
        editStart = v;
        calls.push_back(v ? "line" : "no line");
    }
    void ShowIntMark(int i, bool v) override { intMark[i] = v; }
    void ShowIntervalInfo(const std::vector<std::string> &lines, std::int32_t start) override
    {
        box = lines;
        boxMinute = start;
    }
    void ShowSleep() override { calls.push_back("sleep band"); }
    void ShowWork() override { calls.push_back("work band"); }
    void SetCaption(const std::string &text) override { calls.push_back("[" + text + "]"); }
};

struct Marking : ModelTestSchedule
{
    test::TestEditors editors{app};
    Reminder reminder;
    View view;
    // Hooks the recorders into the app and the schedule before any key is pressed. The two source
    // index arrays are sized by hand to 1..MaxE, one entry per schedule minute.
    explicit Marking(int days = 2) : ModelTestSchedule(days)
    {
        app.recalcControl = &reminder;
        s.setView(&view);
        s.SleepSourceIndex.redim(1, s.MaxE);
        s.WorkSourceIndex.redim(1, s.MaxE);
    }
    // A key at a cursor minute; false when the key was refused.
    bool key(char code, int shift, std::int32_t cursor)
    {
        // MarkSpan takes no minute, so the cursor has to be moved first. Shift 0 starts a mark at
        // the cursor, shift 1 completes it there.
        app.CursorMinute = cursor;
        return s.MarkSpan(code, shift);
    }
};

const std::string Question =
    "Work and Sleep intervals should not overlap\r\nIs this what you want?";

TEST(SpanMarks, KeysMarkSpansAsTheTableSays)
{
    // run presses the keys and check reads the outcome, both on the same Marking. Some run steps
    // carry expectations of their own, for states that later keys overwrite.
    struct Case
    {
        const char *what;
        std::function<void(Marking &)> run;
        std::function<void(Marking &)> check;
    };
    // 480 minutes apart. A span from a to b covers minutes 5000 to 5479.
    const std::int32_t a = 5000, b = 5480;
    const Case cases[] = {
        {"S then Shift+S with Good",
         [&](Marking &f) {
             // Stands in for the environment picker; the 4 it returns is what ends up beside the
             // sleep bit in Status.
             f.editors.picker = [](std::int32_t) { return 4; };
             EXPECT_TRUE(f.key('S', 0, a));
             EXPECT_TRUE(f.view.editStart);
             EXPECT_TRUE(f.key('S', 1, b));
         },
         [&](Marking &f) {
             // Tests the first, second and last minute of the span. The mask 13 is 8 + 4 + 1, so
             // the expected 5 also demands that bit 8 is clear.
             for (std::int32_t m : {a, a + 1, b - 1})
                 EXPECT_EQ(f.s.Status[m] & 13, 1 | 4) << m;
             EXPECT_EQ(f.s.Status[b], 0) << "the cursor minute is not part of the span";
             EXPECT_EQ(f.s.Status[a - 1], 0);
             EXPECT_TRUE(f.s.SchChanged);
             EXPECT_TRUE(f.s.RecalcNeeded);
             EXPECT_EQ(f.reminder.starts, 1) << "the Recalculate command is armed";
             EXPECT_EQ(f.view.calls,
                       (Calls{"line", "[Move the cursor to end of Sleep period, Press Shift+S]",
                              "sleep band", "no line"}));
             // 0 means that no mark is pending.
             EXPECT_EQ(f.s.SleepMarkStart, 0);
             ASSERT_EQ(f.s.SchedSleepIntervals.count(), 1);
             EXPECT_EQ(f.s.SchedSleepIntervals[1].StartMinute, a);
             // Intervals store their last minute inclusively, so the end is 5479 although the
             // cursor stood at 5480.
             EXPECT_EQ(f.s.SchedSleepIntervals[1].EndMinute, b - 1);
         }},
        {"the same sleep again changes nothing",
         [&](Marking &f) {
             // Writes beforehand exactly what the two keys would write, environment included, so
             // completing the mark alters no minute.
             f.set(a, b - 1, 1 | 4);
             f.editors.picker = [](std::int32_t) { return 4; };
             f.key('S', 0, a);
             f.key('S', 1, b);
         },
         [&](Marking &f) {
             EXPECT_FALSE(f.s.SchChanged);
             EXPECT_FALSE(f.s.RecalcNeeded);
             EXPECT_EQ(f.view.calls.back(), "no line");
             EXPECT_EQ(std::count(f.view.calls.begin(), f.view.calls.end(), "sleep band"), 0);
             EXPECT_EQ(f.s.SleepMarkStart, 0) << "the mark is cancelled";
         }},
        {"Shift+S before its mark cancels it; Shift+W before its mark keeps it",
         [&](Marking &f) {
             // A span ends one minute before the cursor, so Shift+S on the mark itself leaves it
             // empty. The work mark at 5480 completed at 5470 would run backwards, yet it stays
             // pending.
             f.key('S', 0, a);
             f.key('S', 1, a);
             f.key('W', 0, b);
             f.key('W', 1, b - 10);
         },
         [&](Marking &f) {
             EXPECT_EQ(f.s.SleepMarkStart, 0);
             EXPECT_EQ(f.s.WorkMarkStart, b);
             // The line is still shown because the work mark is still pending.
             EXPECT_TRUE(f.view.editStart);
             EXPECT_TRUE(f.editors.pickerPresets.empty()) << "no picker for a cancelled mark";
             EXPECT_FALSE(f.s.SchChanged);
         }},
        {"W across sleep, Shift+W answered No",
         [&](Marking &f) {
             f.sleep(a + 100, a + 200);
             f.key('W', 0, a);
             // The answer is scripted before the key that raises the question. The sleep at 5100
             // to 5200 lies inside the work span 5000 to 5479.
             f.ui.expectMessage(Question, platform::Answer::No);
             EXPECT_FALSE(f.key('W', 1, b));
         },
         [&](Marking &f) {
             // Checks the whole span, as a refusal must not leave part of it marked. ASSERT stops
             // at the first bad minute instead of reporting up to 480.
             for (std::int32_t m = a; m < b; ++m)
                 ASSERT_EQ(f.s.Status[m] & 2, 0) << m;
             EXPECT_EQ(f.s.WorkMarkStart, a) << "the mark stays";
             EXPECT_TRUE(f.view.editStart) << "and so does its line";
             EXPECT_FALSE(f.s.SchChanged);
         }},
        {"W across sleep, Shift+W answered Yes",
         [&](Marking &f) {
             f.sleep(a + 100, a + 200);
             f.key('W', 0, a);
             f.ui.expectMessage(Question, platform::Answer::Yes);
             EXPECT_TRUE(f.key('W', 1, b));
         },
         [&](Marking &f) {
             EXPECT_EQ(f.s.Status[a] & 2, 2);
             EXPECT_EQ(f.s.Status[b - 1] & 2, 2);
             EXPECT_EQ(f.s.Status[b] & 2, 0);
             EXPECT_TRUE(f.s.SchChanged);
             EXPECT_FALSE(f.s.RecalcNeeded) << "work marking does not arm the Recalculate command";
             EXPECT_EQ(f.view.calls.back(), "no line");
         }},
        {"O then Shift+O over work keeps the crewing bit",
         [&](Marking &f) {
             // Bit 4096 lies beside the work bit 2. Marking off-work must clear just bit 2, in
             // minutes 5010 to 5019, and leave both neighbours as they were.
             f.set(a, b, 2 | 4096);
             f.key('O', 0, a + 10);
             f.key('O', 1, a + 20);
         },
         [&](Marking &f) {
             EXPECT_EQ(f.s.Status[a + 9], 2 | 4096);
             EXPECT_EQ(f.s.Status[a + 10], 4096);
             EXPECT_EQ(f.s.Status[a + 19], 4096);
             EXPECT_EQ(f.s.Status[a + 20], 2 | 4096);
             EXPECT_TRUE(f.s.SchChanged);
         }},
        {"W then O before Shift+W: work from the O minute",
         [&](Marking &f) {
             // O moves the pending work start from 5000 to 5060, so Shift+W at 5120 marks 5060 to
             // 5119 and the first hour stays unmarked.
             f.key('W', 0, a);
             f.key('O', 0, a + 60);
             f.key('W', 1, a + 120);
         },
         [&](Marking &f) {
             EXPECT_EQ(f.s.Status[a + 59] & 2, 0);
             EXPECT_EQ(f.s.Status[a + 60] & 2, 2);
             EXPECT_EQ(f.s.Status[a + 119] & 2, 2);
             EXPECT_EQ(f.s.WorkMarkStart, 0);
         }},
        {"S then A: Shift+S only hides the line, Shift+A still completes",
         [&](Marking &f) {
             f.sleep(a, b);
             f.key('S', 0, a - 100);
             // Starting an awake mark drops the pending sleep mark, so the Shift+S that follows
             // has nothing to complete and opens no picker. The awake mark survives it, and
             // Shift+A clears 5010 to 5019 out of the sleep.
             f.key('A', 0, a + 10);
             EXPECT_EQ(f.s.SleepMarkStart, 0);
             f.key('S', 1, a + 20);
             EXPECT_FALSE(f.view.editStart);
             EXPECT_EQ(f.s.AwakeMarkStart, a + 10);
             f.key('A', 1, a + 20);
         },
         [&](Marking &f) {
             EXPECT_TRUE(f.editors.pickerPresets.empty());
             EXPECT_EQ(f.s.Status[a + 9], 1);
             EXPECT_EQ(f.s.Status[a + 10], 0);
             EXPECT_EQ(f.s.Status[a + 19], 0);
             EXPECT_EQ(f.s.Status[a + 20], 1);
             EXPECT_TRUE(f.s.RecalcNeeded);
             EXPECT_EQ(f.s.AwakeMarkStart, 0);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh fixture for each case, since marks, Status and the change flags stay in the
        // schedule.
        Marking f;
        c.run(f);
        c.check(f);
    }
}

TEST(SpanMarks, StartingAMarkOverAPendingOneAsksAboutTheOverlap)
{
    // S pressed again over a pending sleep mark whose span meets work.
    Marking f;
    f.work(5100, 5200);
    // The pending span runs from 5000 to the new cursor at 5300 and so meets the work at 5100 to
    // 5200. Answering No keeps the old start instead of moving it to 5300.
    f.key('S', 0, 5000);
    f.ui.expectMessage(Question, platform::Answer::No);
    EXPECT_FALSE(f.key('S', 0, 5300));
    EXPECT_EQ(f.s.SleepMarkStart, 5000) << "a refused key changes nothing";
    // Argument 1 asks about the sleep mark and 0 about the work mark. The refused mark is still
    // pending, so its overlap is still reported.
    EXPECT_TRUE(f.s.Overlap(1));
    EXPECT_FALSE(f.s.Overlap(0)) << "no work mark";
}

TEST(SpanMarks, SpansStopAtTheEndOfAShorterSchedule)
{
    // The shared cursor stands past this schedule's end (a longer schedule's
    // window moved it there).
    Marking f(1);
    // MaxE is the last valid minute. With the cursor beyond it the span is cut there and includes
    // MaxE itself, unlike a normal span, which stops before the cursor.
    const std::int32_t end = f.s.MaxE;
    f.work(end - 5, end);
    f.key('S', 0, end - 10);
    f.ui.expectMessage(Question, platform::Answer::Yes);
    f.key('S', 1, end + 5000);
    EXPECT_EQ(f.s.Status[end - 10] & 1, 1);
    EXPECT_EQ(f.s.Status[end] & 1, 1);
    EXPECT_EQ(f.s.Status.upper(), end) << "nothing written past the schedule";

    // A mark that lies itself past the end marks nothing.
    f.s.SchChanged = false;
    // Both ends lie past MaxE, so nothing is left after the cut. SchChanged was reset above
    // because the sleep span had already set it.
    f.key('A', 0, end + 10);
    f.key('A', 1, end + 20);
    EXPECT_FALSE(f.s.SchChanged);
}

TEST(SpanMarks, EscapeDropsSleepMarksAndKeepsTheWorkMark)
{
    Marking f;
    f.key('W', 0, 5000);
    f.key('S', 0, 5100);
    f.s.StatStart = 4400;
    // Hides the line even though the work mark is still pending, and leaves the start of the
    // statistics interval alone.
    f.s.CancelMarks();
    EXPECT_EQ(f.s.SleepMarkStart, 0);
    EXPECT_EQ(f.s.WorkMarkStart, 5000);
    EXPECT_FALSE(f.view.editStart);
    EXPECT_EQ(f.s.StatStart, 4400);
    f.key('W', 1, 5060);
    EXPECT_EQ(f.s.Status[5059] & 2, 2) << "Shift+W still completes the work mark";
}

// ---- the statistics interval -------------------------------------------------------

void fillEffectiveness(Schedule &s, float value)
{
    // Gives the schedule an effectiveness for each minute, as a finished model run would; a
    // schedule that skips this has no values to average.
    s.Effectiveness.redim(1, s.MaxE);
    for (float &e : s.Effectiveness.data())
        e = value;
}

TEST(StatsInterval, BoxShowsTimesDurationAndMean)
{
    Marking f;
    fillEffectiveness(f.s, 0);
    // 30 minutes at 90 and 30 at 80; the cursor minute 4381 (at 0) is not counted.
    for (std::int32_t m = 4321; m <= 4350; ++m)
        f.s.Effectiveness[m] = 90;
    for (std::int32_t m = 4351; m <= 4380; ++m)
        f.s.Effectiveness[m] = 80;
    f.key('S', 0, 4000);
    // The second argument picks the end being set: 0 for the start, 1 for the end. DoStats with
    // the same number then updates the window.
    f.s.SetStatInterval(4321, 0);
    f.s.DoStats(0);
    EXPECT_TRUE(f.view.intMark[0]);
    EXPECT_FALSE(f.view.intMark[1]);
    EXPECT_EQ(f.s.SleepMarkStart, 0) << "the interval start drops the sleep mark";
    EXPECT_FALSE(f.view.editStart);

    f.app.CursorMinute = 4381;
    f.s.SetStatInterval(4381, 1);
    f.s.DoStats(1);
    EXPECT_TRUE(f.view.intMark[1]);
    // Minute 4321 is 00:00 of the first day. The mean is (30 x 90 + 30 x 80) / 60 = 85; counting
    // minute 4381 as well would give 5100 / 61, about 83.61.
    EXPECT_EQ(f.view.box, (std::vector<std::string>{"Start: 00:00b", "End: 01:00b", "Duration: 60",
                                                    "Av. Effect.: 85.00"}));
    EXPECT_EQ(f.view.boxMinute, 4321);
}

TEST(StatsInterval, WindowsOfDifferentLengthsShowOnlyTheirOwnMinutes)
{
    Marking week(7), month(30);
    // Different fill values show in the mean which schedule was averaged.
    fillEffectiveness(week.s, 50);
    fillEffectiveness(month.s, 70);
    const std::int32_t weekEnd = week.s.MaxE; // 14400

    // An interval that runs past the end of the week: the week shows the
    // part inside it.
    for (Marking *f : {&week, &month}) {
        // The interval covers 14301 to 14800, which is 500 minutes. The month holds them all, the
        // week just 14301 to 14400, which is 100.
        f->s.SetStatInterval(weekEnd - 99, 0);
        f->s.DoStats(0);
        f->s.SetStatInterval(weekEnd + 401, 1);
        f->s.DoStats(1);
    }
    ASSERT_EQ(week.view.box.size(), 4u);
    EXPECT_EQ(week.view.box[2], "Duration: 100");
    EXPECT_EQ(week.view.box[3], "Av. Effect.: 50.00");
    EXPECT_EQ(month.view.box[2], "Duration: 500");
    EXPECT_EQ(month.view.box[3], "Av. Effect.: 70.00");

    // An interval wholly past the week: no box there, and no end line.
    week.view.box.clear();
    for (Marking *f : {&week, &month}) {
        f->s.SetStatInterval(weekEnd + 1000, 0);
        f->s.DoStats(0);
        f->s.SetStatInterval(weekEnd + 1060, 1);
        f->s.DoStats(1);
    }
    EXPECT_TRUE(week.view.box.empty());
    EXPECT_FALSE(week.view.intMark[1]);
    EXPECT_EQ(month.view.box[2], "Duration: 60");

    // A window opened after the start was set, and one whose model never ran.
    Marking fresh, unrun;
    fillEffectiveness(fresh.s, 60);
    fresh.s.SetStatInterval(5000, 1);
    fresh.s.DoStats(1);
    EXPECT_TRUE(fresh.view.box.empty());
    unrun.s.SetStatInterval(4400, 0);
    unrun.s.SetStatInterval(4500, 1);
    unrun.s.DoStats(1);
    EXPECT_TRUE(unrun.view.box.empty());
}

} // namespace
} // namespace quav
