// Interval lists from the status words, their write-back, and the commands
// on the run under the cursor.

#include "ModelTestSchedule.h"
#include "TestEditors.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace quav {
namespace {

using Span = std::pair<std::int32_t, std::int32_t>;
// 5760 is four days of 1440 minutes: the lead-in takes minutes 1 to 4320, the scheduled day 4321
// to 5760.
constexpr std::int32_t MaxE1 = 5760; // one day

// Reduces records to their start and end minutes so that whole lists compare at once. A list with
// no interval still holds one all-zero record, so it comes out as {{0, 0}} and not as an empty
// vector.
std::vector<Span> spans(const VbArray<IntervalRecord> &list)
{
    std::vector<Span> out;
    for (long i = list.lower(); i <= list.upper(); ++i)
        out.push_back({list[i].StartMinute, list[i].EndMinute});
    return out;
}

// Stands in for the window and counts the redraws asked of it, which lets a test tell a command
// that redraws the work from one that refreshes the grids.
struct CountingView : ScheduleView
{
    int showWork = 0, refreshGrids = 0;
    void ShowWork() override { ++showWork; }
    void RefreshGrids() override { ++refreshGrids; }
    // A fixed minute that the UpdateGrids test finds again as Dep1 in the hand-over to the
    // statistics window.
    std::int32_t FirstShownMinute() const override { return 5000; }
};

// A one-day schedule with a counting view and scripted editors. The base class is built first, so
// app and s already exist when the editors and setView use them.
struct IntervalSchedule : test::ModelTestSchedule
{
    CountingView view;
    test::TestEditors editors{app};
    IntervalSchedule() : ModelTestSchedule(1) { s.setView(&view); }
    // Effectiveness stays empty until a model run fills it, so its size tells whether a command
    // ran the model. This says nothing in a test that fills Effectiveness by hand.
    bool modelRan() const { return !s.Effectiveness.empty(); }
};

// Sleep and wake runs must cover minutes 1 to 5760 between them without gap or overlap. Sleep at
// 4321 to 4800, for example, leaves wake at 1 to 4320 and at 4801 to 5760. A run touching either
// end of the schedule must not leave an empty wake record beside it.
TEST(GetIntervals, RunsOfSleepAndWake)
{
    const struct
    {
        const char *name;
        std::vector<Span> sleep;
        std::vector<Span> expectSleep, expectWake;
    } cases[] = {
        {"no sleep", {}, {{0, 0}}, {{1, MaxE1}}},
        {"asleep at minute 1", {{1, 100}}, {{1, 100}}, {{101, MaxE1}}},
        {"sleep to the end",
         {{4321, 4800}, {5000, MaxE1}},
         {{4321, 4800}, {5000, MaxE1}},
         {{1, 4320}, {4801, 4999}}},
        {"awake at the end", {{4321, 4800}}, {{4321, 4800}}, {{1, 4320}, {4801, MaxE1}}},
        {"last minute only", {{MaxE1, MaxE1}}, {{MaxE1, MaxE1}}, {{1, MaxE1 - 1}}},
    };
    for (const auto &c : cases) {
        IntervalSchedule t;
        for (const Span &sp : c.sleep)
            t.sleep(sp.first, sp.second);
        t.s.GetIntervals();
        EXPECT_EQ(spans(t.s.SchedSleepIntervals), c.expectSleep) << c.name;
        EXPECT_EQ(spans(t.s.SchedWakeIntervals), c.expectWake) << c.name;
        // The lists shared through app must hold the same runs as the schedule's own, since the
        // interval editing works on the shared ones and LoadSWValues reads them back.
        EXPECT_EQ(spans(t.app.SleepIntervals), c.expectSleep) << c.name;
        EXPECT_EQ(spans(t.app.WakeIntervals), c.expectWake) << c.name;
        // No work at all: an all-zero work list and one off-work record.
        EXPECT_EQ(spans(t.s.SchedWorkIntervals), (std::vector<Span>{{0, 0}})) << c.name;
        EXPECT_EQ(t.s.SchedWorkIntervals[1].Crewing, 0);
        EXPECT_EQ(spans(t.s.SchedOffWorkIntervals), (std::vector<Span>{{1, MaxE1}})) << c.name;
    }
}

TEST(GetIntervals, EnvironmentSourceAndZuluDelta)
{
    IntervalSchedule t;
    t.s.ZDelta = -5.5f;
    t.s.SleepSourceIndex.redim(1, MaxE1);
    t.sleep(4321, 4800);
    // set adds its bits to those already there, so the minute stays asleep and gains the
    // environment code.
    t.set(4321, 4321, 12); // Poor at its first minute
    t.set(4322, 4800, 4);  // Good afterwards
    t.s.SleepSourceIndex[4400] = 2;
    // Cut down to a byte, 300 would turn into 44; the record has to keep the 2 found earlier in
    // the run.
    t.s.SleepSourceIndex[4500] = 300; // beyond a byte: not taken
    t.sleep(5000, 5100);
    t.s.SleepSourceIndex[5000] = 7;
    t.s.GetIntervals();
    ASSERT_EQ(t.s.SchedSleepIntervals.upper(), 2);
    // The first minute speaks for the whole run: 12 stands at 4321 alone, and the 479 minutes of
    // code 4 after it do not count.
    EXPECT_EQ(t.s.SchedSleepIntervals[1].EnvCode, 12);
    // The source need not stand at the run's first minute. Here 4321 holds none and the index is
    // picked up at 4400.
    EXPECT_EQ(t.s.SchedSleepIntervals[1].SourceIndex, 2);
    // The second run has no environment bits, so a 12 here would have been carried over from the
    // run before.
    EXPECT_EQ(t.s.SchedSleepIntervals[2].EnvCode, 0);
    EXPECT_EQ(t.s.SchedSleepIntervals[2].SourceIndex, 7);
    EXPECT_FLOAT_EQ(t.app.SleepWizardZDelta, -5.5f);
}

// 255, the largest index a record's byte holds, is a source like any other.
TEST(GetIntervals, ASourceIndexOf255IsKept)
{
    IntervalSchedule t;
    t.s.SleepSourceIndex.redim(1, MaxE1);
    t.sleep(4321, 4800);
    t.s.SleepSourceIndex[4400] = 255;
    t.s.GetIntervals();
    ASSERT_EQ(t.s.SchedSleepIntervals.upper(), 1);
    EXPECT_EQ(t.s.SchedSleepIntervals[1].SourceIndex, 255);
}

// The criterion is 77.5 and a minute exactly on it is not below. In the mixed case 77.4 and 60
// count as below, and the mean is 307.4 / 4 = 76.85.
TEST(GetIntervals, WorkFiguresAgainstTheCriterion)
{
    const struct
    {
        const char *name;
        std::vector<float> effectiveness; // by minute of the work interval
        float mean;
        std::int32_t below;
    } cases[] = {
        {"all at 80", {80, 80, 80, 80}, 80, 0},
        {"exactly at the line", {77.5f, 77.5f, 77.5f, 77.5f}, 77.5f, 0},
        {"some below", {77.4f, 90, 60, 80}, 76.85f, 2},
        {"before the first model run", {}, 0, 4},
    };
    for (const auto &c : cases) {
        IntervalSchedule t;
        t.work(5000, 5003);
        t.set(5000, 5003, Flag::Crewing);
        // Left unsized, Effectiveness is as it stands before a first model run: the mean is then 0
        // and all four work minutes count as below the criterion.
        if (!c.effectiveness.empty()) {
            t.s.Effectiveness.redim(1, MaxE1);
            for (std::size_t i = 0; i < c.effectiveness.size(); ++i)
                t.s.Effectiveness[5000 + static_cast<long>(i)] = c.effectiveness[i];
        }
        t.s.GetIntervals();
        ASSERT_EQ(spans(t.s.SchedWorkIntervals), (std::vector<Span>{{5000, 5003}})) << c.name;
        const IntervalRecord &w = t.s.SchedWorkIntervals[1];
        // Compared within a tolerance because values such as 77.4 have no exact binary form.
        EXPECT_NEAR(w.MeanEffectiveness, c.mean, 1e-4) << c.name;
        EXPECT_EQ(w.BelowCriterion, c.below) << c.name;
        EXPECT_EQ(w.Crewing, VbTrue);
        // The shared copy carries no figures.
        EXPECT_EQ(t.app.WorkIntervals[1].MeanEffectiveness, 0) << c.name;
        EXPECT_EQ(t.app.WorkIntervals[1].BelowCriterion, 0) << c.name;
        EXPECT_EQ(spans(t.s.SchedOffWorkIntervals), (std::vector<Span>{{1, 4999}, {5004, MaxE1}}));
    }
}

// The copying is reached through GetIntervals. A source index counts from 1 into the list of XML
// activities, and that entry's texts go into the record, cut to the width of its fields.
TEST(CopyIntervalValues, TextsOfTheXmlActivities)
{
    IntervalSchedule t;
    t.s.WorkSourceIndex.redim(1, MaxE1);
    t.s.SleepSourceIndex.redim(1, MaxE1);
    // Just the lower-case "yes" means crewing. Blanks after it are ignored, but "Yes" and an empty
    // text count as no.
    const char *crewing[] = {"yes", "no", "", "Yes", "yes   "};
    const bool crew[] = {true, false, false, false, true};
    for (int i = 0; i < 5; ++i) {
        t.s.XmlWorkActivities.push_back(
            {"work " + std::to_string(i + 1), std::string(120, 'a'), crewing[i], ""});
        // Ten-minute runs 100 minutes apart (4400, 4500 up to 4800), so that each activity gets a
        // record of its own.
        const std::int32_t from = 4400 + i * 100;
        t.work(from, from + 9);
        t.s.WorkSourceIndex[from] = static_cast<std::int16_t>(i + 1);
    }
    // This run lies later than the other five, so their records are already filled when the
    // copying stops at it.
    t.work(5200, 5209);
    t.s.WorkSourceIndex[5200] = 9; // beyond the list: copying stops there
    t.s.XmlSleepActivities.push_back({"nap", "quiet", "", std::string("a long sleep type text")});
    t.sleep(4321, 4330);
    t.s.SleepSourceIndex[4321] = 1;

    t.s.GetIntervals();
    const VbArray<IntervalRecord> &w = t.s.SchedWorkIntervals;
    ASSERT_EQ(w.upper(), 6);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(w[i + 1].Label.text(), "work " + std::to_string(i + 1));
        // 120 characters were given and the field holds 100.
        EXPECT_EQ(w[i + 1].Attributes.text(), std::string(100, 'a'));
        EXPECT_EQ(w[i + 1].Crewing, vbBool(crew[i])) << crewing[i];
    }
    EXPECT_EQ(w[6].Label.text(), "");
    // The minutes carry no crew mark and no activity was copied, so this is the value GetIntervals
    // gives a work record beforehand. The "no" texts above therefore really switch it off.
    EXPECT_EQ(w[6].Crewing, VbTrue);
    const IntervalRecord &nap = t.s.SchedSleepIntervals[1];
    EXPECT_EQ(nap.Label.text(), "nap");
    EXPECT_EQ(nap.Attributes.text(), "quiet");
    // The text has 22 characters and the field keeps the first 20.
    EXPECT_EQ(nap.IntervalType.text(), "a long sleep type te");

    // A schedule of no XML file copies nothing.
    IntervalSchedule plain;
    plain.s.WorkSourceIndex.redim(1, MaxE1);
    plain.work(5000, 5010);
    plain.s.WorkSourceIndex[5000] = 1;
    plain.s.GetIntervals();
    EXPECT_EQ(plain.s.SchedWorkIntervals[1].Crewing, VbTrue);
}

// GetIntervals turns the status words into lists and LoadSWValues turns the lists back. Bits that
// belong to neither sleep nor work, such as Light, must come through unharmed.
TEST(LoadSWValues, RoundTripRebuildsTheStatusWords)
{
    IntervalSchedule t;
    // A lead-in night long enough that the model run at the end adds no sleep of its own, which
    // would spoil the comparison with the words saved before.
    t.sleep(1, 420);
    t.sleep(4321, 4800);
    t.set(4321, 4800, 8);
    t.work(5000, 5300);
    t.set(5000, 5300, Flag::Crewing);
    t.set(4321, 5760, Flag::Light);
    t.s.SleepSourceIndex.redim(1, MaxE1);
    t.s.SleepSourceIndex[4321] = 3;
    t.s.GetIntervals();
    const VbArray<std::int16_t> before = t.s.Status;

    // Nothing happens unless the schedule changed.
    t.app.SleepIntervals = VbArray<IntervalRecord>(1, 1);
    // The shared sleep list has just been emptied, so a write-back here would clear both sleeps.
    // Unchanged words prove that nothing was written.
    t.s.LoadSWValues();
    EXPECT_EQ(t.s.Status, before);
    EXPECT_FALSE(t.modelRan());

    // Fills the shared lists again; with the emptied sleep list still in place, the real
    // write-back below would wipe out the sleep.
    t.s.GetIntervals();
    t.s.SchChanged = true;
    t.s.LoadSWValues();
    EXPECT_EQ(t.s.Status, before);
    // The index stood at 4321 alone, but the write-back gives it to every minute of the run, here
    // seen at the last one.
    EXPECT_EQ(t.s.SleepSourceIndex[4800], 3);
    EXPECT_EQ(t.s.SleepSourceIndex[1], 0);
    EXPECT_TRUE(t.modelRan());
    // The count covers both calls, so the one without a change refreshed nothing.
    EXPECT_EQ(t.view.refreshGrids, 1);
}

TEST(LoadSWValues, EditedListsAndIntervalsOutsideTheSchedule)
{
    IntervalSchedule t;
    t.work(5000, 5100);
    t.set(5000, 5100, Flag::Crewing);
    t.sleep(4321, 4400);
    t.s.SchChanged = true;

    IntervalRecord sleep;
    sleep.StartMinute = 5700;
    sleep.EndMinute = 5900; // past the end: cut at 5760
    sleep.EnvCode = 4;
    IntervalRecord outside;
    outside.StartMinute = 6000;
    outside.EndMinute = 6100; // wholly outside: left out
    // A lead-in night long enough that the model run keeps the lead-in as it is.
    IntervalRecord night;
    night.StartMinute = 1;
    night.EndMinute = 420;
    t.app.SleepIntervals.redim(1, 3);
    t.app.SleepIntervals[1] = night;
    t.app.SleepIntervals[2] = sleep;
    t.app.SleepIntervals[3] = outside;
    IntervalRecord work;
    work.StartMinute = 5050;
    work.EndMinute = 5060;
    // Crewing set to false does not take away marks already there: minute 5055 below still has its
    // own from before.
    work.Crewing = VbFalse;
    t.app.WorkIntervals.redim(1, 1);
    t.app.WorkIntervals[1] = work;

    // Each interval is counted once: 5700 to 5900 as cut, 6000 to 6100 as left out. The message
    // appears during LoadSWValues, so it has to be announced beforehand.
    t.ui.expectMessage("1 interval reached past the end of the schedule and was cut at its last "
                       "minute.\n1 interval lies outside the schedule and was left out.");
    t.s.LoadSWValues();

    // The old sleep is not in the edited list, and the list replaces what stood in the status
    // words.
    EXPECT_EQ(t.s.Status[4321] & Flag::Asleep, 0);
    EXPECT_EQ(t.s.Status[5700], Flag::Asleep | 4);
    EXPECT_EQ(t.s.Status[5760], Flag::Asleep | 4);
    // The schedule's own list is rebuilt after the write-back and so shows the cut end. Record 1
    // is the lead-in night.
    EXPECT_EQ(t.s.SchedSleepIntervals[2].EndMinute, 5760);
    // Work without crewing; the crew marks of former work minutes stay.
    EXPECT_EQ(t.s.Status[5055], Flag::Work | Flag::Crewing);
    EXPECT_EQ(t.s.Status[5000], Flag::Crewing);
    EXPECT_EQ(t.s.Status[5070], Flag::Crewing);
}

TEST(LoadSWValues, EmptyListsClearSleepAndWork)
{
    IntervalSchedule t;
    t.sleep(5000, 5100);
    t.work(5200, 5300);
    t.s.SchChanged = true;
    // A single untouched record is how an empty list looks. It must be read as no interval, not as
    // one at minute 0.
    t.app.SleepIntervals = VbArray<IntervalRecord>(1, 1);
    t.app.WorkIntervals = VbArray<IntervalRecord>(1, 1);
    t.s.LoadSWValues();
    // (The model run lays a baseline night into the emptied lead-in.)
    for (std::int32_t m = 5000; m <= MaxE1; ++m)
        ASSERT_EQ(t.s.Status[m] & (Flag::Asleep | Flag::Work), 0) << m;
}

// A deleted run loses its sleep bit, environment code and source index but keeps its light. A run
// reaching minute 5760 is cleared up to 5759 and its last minute stays as it was.
TEST(SleepIntervalCommands, DeleteTheRunUnderTheCursor)
{
    const struct
    {
        const char *name;
        std::int32_t from, to, cursor;
        platform::Answer answer;
        std::int32_t clearedFrom, clearedTo; // 0: nothing changes
    } cases[] = {
        {"middle", 4400, 4500, 4450, platform::Answer::Yes, 4400, 4500},
        {"answered No", 4400, 4500, 4450, platform::Answer::No, 0, 0},
        {"to the last minute", 5700, MaxE1, 5750, platform::Answer::Yes, 5700, MaxE1 - 1},
        {"from minute 1", 1, 300, 2, platform::Answer::Yes, 1, 300},
    };
    for (const auto &c : cases) {
        IntervalSchedule t;
        t.sleep(1500, 1800); // enough lead-in sleep that the model run keeps it
        t.sleep(c.from, c.to);
        t.set(c.from, c.to, 12 | Flag::Light);
        t.s.SleepSourceIndex.redim(1, MaxE1);
        t.s.SleepSourceIndex[c.from] = 4;
        t.app.CursorMinute = c.cursor;
        t.ui.expectMessage("Are you sure you want to delete this sleep interval?", c.answer);
        t.s.mnuSlpEdits(0);
        for (std::int32_t m = c.from; m <= c.to; ++m) {
            const bool cleared = m >= c.clearedFrom && m <= c.clearedTo && c.clearedFrom > 0;
            // 13 is the sleep bit 1 together with environment code 12.
            ASSERT_EQ(t.s.Status[m], cleared ? Flag::Light : 13 | Flag::Light)
                << c.name << " " << m;
        }
        EXPECT_EQ(t.s.SleepSourceIndex[c.from], c.clearedFrom ? 0 : 4) << c.name;
        // The neighbouring minute must be awake, which shows that the run really ends where the
        // case says. A run from minute 1 has no minute before it, so the one after its end is
        // looked at instead.
        EXPECT_EQ(t.s.Status[c.from - 1 > 0 ? c.from - 1 : c.to + 1] & Flag::Asleep, 0);
        EXPECT_EQ(t.s.SchChanged, c.clearedFrom > 0) << c.name;
        EXPECT_EQ(t.modelRan(), c.clearedFrom > 0) << c.name;
    }
}

// Choosing the code the run already has counts as no change and runs no model. Code 0 is a choice
// like the others, not a cancelled picker.
TEST(SleepIntervalCommands, ChangeTheSleepEnvironment)
{
    const struct
    {
        std::int32_t chosen;
        bool changes;
    } cases[] = {{12, false}, {4, true}, {0, true}};
    for (const auto &c : cases) {
        IntervalSchedule t;
        t.sleep(1500, 1800);
        t.sleep(4400, 4500);
        t.set(4400, 4500, 12);
        t.s.SleepSourceIndex.redim(1, MaxE1);
        t.s.SleepSourceIndex[4450] = 5;
        t.app.CursorMinute = 4450;
        t.editors.picker = [&c](std::int32_t) { return c.chosen; };
        t.s.mnuSlpEdits(1);
        EXPECT_EQ(t.editors.pickerPresets, std::vector<std::int32_t>{12});
        EXPECT_EQ(t.app.SQSelected, 3); // the picker opens on Poor
        const std::int16_t expected =
            static_cast<std::int16_t>(Flag::Asleep | (c.changes ? c.chosen : 12));
        EXPECT_EQ(t.s.Status[4400], expected) << c.chosen;
        EXPECT_EQ(t.s.Status[4500], expected) << c.chosen;
        // A new environment leaves the source of the sleep alone, whereas deleting the run clears
        // it.
        EXPECT_EQ(t.s.SleepSourceIndex[4450], 5);
        EXPECT_EQ(t.s.SchChanged, c.changes);
        EXPECT_EQ(t.modelRan(), c.changes);
    }
}

// The commands act on the run where the graph's line stands: at the cursor,
// or at the schedule's last minute for a cursor beyond it. Where no run
// lies there they ask nothing and change nothing.
TEST(IntervalCommands, TheRunWhereTheLineStandsOrNone)
{
    enum Command { DeleteSleep, ChangeSleep, DeleteWork };
    const struct
    {
        const char *name;
        Command command;
        std::int32_t from, to, cursor;
        std::int32_t changedFrom, changedTo; // 0: nothing changes, nothing asked
    } cases[] = {
        {"delete sleep, cursor awake", DeleteSleep, 4400, 4500, 4600, 0, 0},
        {"change sleep, cursor awake", ChangeSleep, 4400, 4500, 4600, 0, 0},
        {"delete work, cursor off work", DeleteWork, 4400, 4500, 4300, 0, 0},
        {"delete sleep, the last minute alone", DeleteSleep, MaxE1, MaxE1, MaxE1, 0, 0},
        {"delete work, the last minute alone", DeleteWork, MaxE1, MaxE1, MaxE1, 0, 0},
        {"delete sleep, beyond the end, awake there", DeleteSleep, 5000, 5100, MaxE1 + 500, 0, 0},
        {"delete sleep, beyond the end of a night to it", DeleteSleep, 5700, MaxE1, MaxE1 + 500,
         5700, MaxE1 - 1},
        {"change sleep, beyond the end of a night to it", ChangeSleep, 5700, MaxE1, MaxE1 + 500,
         5700, MaxE1 - 1},
        {"delete work, beyond the end of a shift to it", DeleteWork, 5700, MaxE1, MaxE1 + 500, 5700,
         MaxE1 - 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        IntervalSchedule t;
        t.sleep(1500, 1800);
        const std::int16_t bit = c.command == DeleteWork ? Flag::Work : Flag::Asleep;
        // Work gets no crew marks here, so a deleted work minute must come out as exactly 0.
        t.set(c.from, c.to, c.command == DeleteWork ? Flag::Work : Flag::Asleep | 12);
        // A cursor at 6260 is treated as standing at 5760; a run that reaches the last minute is
        // then found, and one ending at 5100 is not.
        t.app.CursorMinute = c.cursor;
        std::vector<std::int32_t> picked;
        // Notes the code the picker was opened with and answers 4, which differs from the 12 in
        // place and so makes a change.
        t.editors.picker = [&picked](std::int32_t present) {
            picked.push_back(present);
            return 4;
        };
        // The two delete commands ask before they act. Changing the environment asks nothing
        // beyond the picker itself.
        if (c.changedFrom && c.command != ChangeSleep)
            t.ui.expectMessage(c.command == DeleteWork ? "delete this work interval"
                                                       : "delete this sleep interval",
                               platform::Answer::Yes);
        switch (c.command) {
        case DeleteSleep:
            t.s.mnuSlpEdits(0);
            break;
        case ChangeSleep:
            t.s.mnuSlpEdits(1);
            break;
        case DeleteWork:
            t.s.mnuWrkEdits();
            break;
        }
        EXPECT_TRUE(t.ui.allAnswered());
        for (std::int32_t m = c.from; m <= c.to; ++m) {
            const bool changed = c.changedFrom && m >= c.changedFrom && m <= c.changedTo;
            std::int16_t expected = c.command == DeleteWork ? Flag::Work : Flag::Asleep | 12;
            if (changed)
                expected = c.command == ChangeSleep ? Flag::Asleep | 4 : 0;
            ASSERT_EQ(t.s.Status[m], expected) << m;
        }
        EXPECT_EQ(t.s.Status[c.from - 1] & bit, 0);
        EXPECT_EQ(t.s.SchChanged, c.changedFrom > 0);
        // Sleep feeds the model, so both sleep commands run it again; deleting work just has the
        // view redraw the work.
        EXPECT_EQ(t.modelRan(), c.changedFrom > 0 && c.command != DeleteWork);
        EXPECT_EQ(t.view.showWork, c.changedFrom > 0 && c.command == DeleteWork ? 1 : 0);
        // The picker opens once, with the run's present code, and not at all for the delete
        // commands or where no run is found.
        EXPECT_EQ(picked, c.command == ChangeSleep && c.changedFrom ? std::vector<std::int32_t>{12}
                                                                    : std::vector<std::int32_t>{});
    }
}

TEST(WorkIntervalCommands, DeleteKeepsCrewMarksAndSkipsTheModel)
{
    IntervalSchedule t;
    t.work(5000, 5100);
    t.set(5000, 5100, Flag::Crewing);
    t.s.WorkSourceIndex.redim(1, MaxE1);
    t.s.WorkSourceIndex[5000] = 2;
    t.app.CursorMinute = 5050;
    t.ui.expectMessage("Are you sure you want to delete this work interval?",
                       platform::Answer::Yes);
    t.s.mnuWrkEdits();
    for (std::int32_t m = 5000; m <= 5100; ++m)
        ASSERT_EQ(t.s.Status[m], Flag::Crewing) << m;
    // The source index goes with the work, although the crew marks stay.
    EXPECT_EQ(t.s.WorkSourceIndex[5000], 0);
    EXPECT_TRUE(t.s.SchChanged);
    EXPECT_FALSE(t.modelRan());
    EXPECT_EQ(t.view.showWork, 1);

    IntervalSchedule no;
    no.work(5000, 5100);
    no.app.CursorMinute = 5050;
    // Part of the question is enough for a match; the full wording is expected in the first half
    // of this test.
    no.ui.expectMessage("work interval", platform::Answer::No);
    no.s.mnuWrkEdits();
    EXPECT_EQ(no.s.Status[5050], Flag::Work);
    EXPECT_FALSE(no.s.SchChanged);
}

// The window gets its figures as one record. The test does not call GetIntervals itself, so the
// filled lists at the end show that UpdateGrids rebuilt them.
TEST(UpdateGrids, HandsTheScheduleToItsStatisticsWindow)
{
    IntervalSchedule t;
    // The blanks in front are there to be trimmed: the window is given "Week one".
    t.s.Header.Name = "  Week one";
    t.s.Header.EventCount = 0;
    t.s.ZDelta = 2;
    t.sleep(4400, 4500);
    t.s.UpdateGrids();
    ASSERT_EQ(t.editors.stats.size(), 1u);
    const StatsHandOver &h = t.editors.stats[0];
    EXPECT_EQ(h.SchedName, "Week one");
    EXPECT_EQ(h.MaxE, MaxE1);
    EXPECT_EQ(h.Date0, t.s.Date0);
    // This is the first shown minute as CountingView reports it, not a value stored in the
    // schedule.
    EXPECT_EQ(h.Dep1, 5000);
    EXPECT_EQ(h.nDays, 1);
    EXPECT_EQ(h.nEvents, 0);
    EXPECT_FLOAT_EQ(h.ZDelta, 2);
    // The lists and active copies were refreshed first.
    EXPECT_EQ(spans(t.app.SleepIntervals), (std::vector<Span>{{4400, 4500}}));
    EXPECT_EQ(t.app.ActiveStatus, t.s.Status);
}

} // namespace
} // namespace quav
