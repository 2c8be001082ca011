// Sleep, wake, work and off-work intervals built from the status words, the
// write-back of edited interval lists, and the interval commands on the run
// under the cursor.

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/EditorsHost.h"
#include "core/FixedText.h"
#include "core/Schedule.h"

#include <algorithm>
#include <string>
#include <vector>

namespace quav {

namespace {

// A list whose only record is all zero stands for "no interval".
void setList(VbArray<IntervalRecord> &list, const std::vector<IntervalRecord> &records)
{
    if (records.empty()) {
        list.redim(1, 1);
        return;
    }
    // The list counts from 1 and the vector from 0, so records[0] becomes interval 1.
    list.redim(1, static_cast<long>(records.size()));
    std::copy(records.begin(), records.end(), list.data().begin());
}

// Tells real intervals from the all-zero placeholder that setList leaves: a real one starts at
// minute 1 or later.
bool hasRecords(const VbArray<IntervalRecord> &list)
{
    return !list.empty() && list[list.lower()].StartMinute >= 1;
}

// Runs of minutes with and without one status bit over 1..maxE. A run takes
// the source index of its last minute that has one (0..255).
void runsOf(const VbArray<std::int16_t> &status, const VbArray<std::int16_t> &sourceIndex,
            std::int32_t maxE, std::int16_t bit, bool crewing, std::vector<IntervalRecord> &on,
            std::vector<IntervalRecord> &off)
{
    // At most one of inRun and gapOpen is true at a time. With the bit set on minutes 3 to 5 of 8,
    // the result is one run 3..5 and the gaps 1..2 and 6..8.
    bool inRun = false;
    bool gapOpen = false;
    std::int32_t runStart = 0;
    std::int32_t gapStart = 0;
    std::uint8_t env = 0;
    std::uint8_t source = 0;
    auto closeRun = [&](std::int32_t end) {
        IntervalRecord r;
        r.StartMinute = runStart;
        r.EndMinute = end;
        r.EnvCode = env;
        r.SourceIndex = source;
        if (crewing)
            r.Crewing = VbTrue;
        on.push_back(r);
    };
    auto closeGap = [&](std::int32_t end) {
        IntervalRecord r;
        r.StartMinute = gapStart;
        r.EndMinute = end;
        off.push_back(r);
    };
    for (std::int32_t m = 1; m <= maxE; ++m) {
        const std::int16_t word = status.valueAt(m);
        if (word & bit) {
            if (gapOpen) {
                closeGap(m - 1);
                gapOpen = false;
            }
            if (!inRun) {
                // The environment is read at the first minute of the run only; a change of
                // environment inside the run does not split it.
                env = static_cast<std::uint8_t>(word & Flag::EnvMask);
                runStart = m;
                inRun = true;
            }
            const std::int16_t s = sourceIndex.valueAt(m);
            if (s > 0 && s <= 255)
                source = static_cast<std::uint8_t>(s);
        } else {
            if (inRun) {
                closeRun(m - 1);
                // Reset so that a following run without a source index does not inherit this
                // one's.
                source = 0;
                inRun = false;
            }
            if (!gapOpen) {
                gapStart = m;
                gapOpen = true;
            }
        }
    }
    // Nothing after the last minute closes what is still open, so it is closed here at maxE.
    if (inRun)
        closeRun(maxE);
    else if (gapOpen)
        closeGap(maxE);
}

// The run of minutes with `bit` around the cursor minute: first..last
// inclusive, false when there is none. The schedule's last minute is never
// part of it. A cursor beyond the schedule stands at its last minute, as the
// graph's line does.
bool runUnderCursor(const VbArray<std::int16_t> &status, std::int32_t cursor, std::int32_t maxE,
                    std::int16_t bit, std::int32_t &first, std::int32_t &last)
{
    cursor = std::clamp<std::int32_t>(cursor, 1, std::max<std::int32_t>(1, maxE));
    first = 1;
    for (std::int32_t m = cursor; m >= 2; --m)
        if (!(status.valueAt(m) & bit)) {
            // If the cursor minute itself lacks the bit, first lands behind it and last before it:
            // at cursor 50 they are 51 and 49, and the final comparison reports no run.
            first = m + 1;
            break;
        }
    // end is the first minute after the run. It starts at maxE, so a run from 1400 to the last
    // minute 1440 is returned as 1400..1439.
    std::int32_t end = maxE;
    for (std::int32_t m = cursor; m <= maxE - 1; ++m)
        if (!(status.valueAt(m) & bit)) {
            end = m;
            break;
        }
    last = end - 1;
    return first <= last;
}

} // namespace

// Rebuilds the four interval lists from the status words, hands copies to the AppState, then
// completes the schedule's own lists with statistics and activity texts.
void Schedule::GetIntervals()
{
    AppState &app = m_app;
    std::vector<IntervalRecord> sleep, wake, work, offWork;
    runsOf(Status, SleepSourceIndex, MaxE, Flag::Asleep, false, sleep, wake);
    runsOf(Status, WorkSourceIndex, MaxE, Flag::Work, true, work, offWork);
    setList(SchedSleepIntervals, sleep);
    setList(SchedWakeIntervals, wake);
    setList(SchedWorkIntervals, work);
    setList(SchedOffWorkIntervals, offWork);

    // Copied before the steps below, so the shared lists carry neither the statistics nor the
    // labels and attributes that CopyIntervalValues adds.
    app.SleepIntervals = SchedSleepIntervals;
    app.WakeIntervals = SchedWakeIntervals;
    app.WorkIntervals = SchedWorkIntervals;
    app.OffWorkIntervals = SchedOffWorkIntervals;

    // Mean effectiveness and minutes below the criterion live in the
    // schedule's own work list only; before the first model run every minute
    // counts as below and the mean is 0.
    if (hasRecords(SchedWorkIntervals)) {
        for (long i = 1; i <= SchedWorkIntervals.upper(); ++i) {
            IntervalRecord &r = SchedWorkIntervals[i];
            double sum = 0;
            std::int32_t below = 0;
            for (std::int32_t m = r.StartMinute; m <= r.EndMinute; ++m) {
                const float e = Effectiveness.valueAt(m, 0.0f);
                sum += e;
                // A minute exactly on the criterion line does not count as below.
                if (e < app.CriterionLine)
                    ++below;
            }
            r.MeanEffectiveness = static_cast<float>(sum / (r.EndMinute - r.StartMinute + 1));
            r.BelowCriterion = below;
        }
    }

    app.SleepWizardZDelta = ZDelta;
    CopyIntervalValues();
}

// Brings the texts of XML activities into the schedule's intervals through SourceIndex, which
// counts from 1, with 0 meaning no source. It needs the lists that GetIntervals has just built.
void Schedule::CopyIntervalValues()
{
    if (hasRecords(SchedWorkIntervals)) {
        for (long i = 1; i <= SchedWorkIntervals.upper(); ++i) {
            IntervalRecord &r = SchedWorkIntervals[i];
            if (r.SourceIndex == 0)
                continue;
            // An index beyond the activities ends the whole loop, so the intervals after it keep
            // what they had.
            if (r.SourceIndex > XmlWorkActivities.size())
                break;
            const XmlActivityText &a = XmlWorkActivities[r.SourceIndex - 1];
            // The fields take as many characters as they hold, never half of one.
            r.Label = a.Label;
            r.Attributes = a.Attributes;
            // Replaces the crewing mark that runsOf gave every work run; only the exact text "yes"
            // keeps it true.
            r.Crewing = vbBool(FixedToText(a.Crewing) == "yes");
        }
    }
    if (hasRecords(SchedSleepIntervals)) {
        for (long i = 1; i <= SchedSleepIntervals.upper(); ++i) {
            IntervalRecord &r = SchedSleepIntervals[i];
            if (r.SourceIndex == 0)
                continue;
            if (r.SourceIndex > XmlSleepActivities.size())
                break;
            const XmlActivityText &a = XmlSleepActivities[r.SourceIndex - 1];
            r.Label = a.Label;
            r.Attributes = a.Attributes;
            r.IntervalType = a.Type;
        }
    }
}

// Writes the shared interval lists back into the status words and source indexes, then runs the
// model. It does nothing unless the schedule is marked as changed.
void Schedule::LoadSWValues()
{
    AppState &app = m_app;
    if (!SchChanged)
        return;

    // Clears the four lowest bits of each minute, so that marks of intervals deleted or moved in
    // the editor do not survive. The higher bits stay.
    for (std::int32_t m = 1; m <= MaxE; ++m)
        if (Status.contains(m))
            Status[m] = static_cast<std::int16_t>(Status[m] & ~15);
    SleepSourceIndex.redim(1, MaxE);
    WorkSourceIndex.redim(1, MaxE);

    SchedSleepIntervals = app.SleepIntervals;
    SchedWorkIntervals = app.WorkIntervals;

    // An interval that reaches outside the schedule is cut to it, and one
    // that lies wholly outside is left out; either way the planner is told.
    int cut = 0;
    int dropped = 0;
    // With MaxE 1440, an interval 1400..1500 is cut to 1400..1440, while 1500..1600 gives first
    // 1500 > last 1440 and is dropped. Only the schedule's own copy of the record is changed.
    auto clip = [&](IntervalRecord &r) {
        const std::int32_t first = std::max<std::int32_t>(r.StartMinute, 1);
        const std::int32_t last = std::min<std::int32_t>(r.EndMinute, MaxE);
        if (first > last) {
            ++dropped;
            return false;
        }
        if (first != r.StartMinute || last != r.EndMinute) {
            ++cut;
            r.StartMinute = first;
            r.EndMinute = last;
        }
        return true;
    };

    if (hasRecords(SchedSleepIntervals)) {
        for (long i = SchedSleepIntervals.lower(); i <= SchedSleepIntervals.upper(); ++i) {
            IntervalRecord &r = SchedSleepIntervals[i];
            if (!clip(r))
                continue;
            const std::int16_t mark =
                static_cast<std::int16_t>(Flag::Asleep | (r.EnvCode & Flag::EnvMask));
            // The source index is written without a contains check, so the interval must have been
            // clipped to 1..MaxE before this loop.
            for (std::int32_t m = r.StartMinute; m <= r.EndMinute; ++m) {
                if (Status.contains(m))
                    Status[m] = static_cast<std::int16_t>(Status[m] | mark);
                SleepSourceIndex[m] = r.SourceIndex;
            }
        }
    }
    if (hasRecords(SchedWorkIntervals)) {
        for (long i = SchedWorkIntervals.lower(); i <= SchedWorkIntervals.upper(); ++i) {
            IntervalRecord &r = SchedWorkIntervals[i];
            if (!clip(r))
                continue;
            std::int16_t mark = Flag::Work;
            if (r.Crewing != VbFalse)
                mark = static_cast<std::int16_t>(mark | Flag::Crewing);
            for (std::int32_t m = r.StartMinute; m <= r.EndMinute; ++m) {
                // Combined with OR so that marks already on the minute, such as sleep, are kept.
                if (Status.contains(m))
                    Status[m] = static_cast<std::int16_t>(Status[m] | mark);
                WorkSourceIndex[m] = r.SourceIndex;
            }
        }
    }

    // Both loops share the two counters, so the user gets one message for sleep and work together.
    // A single interval takes the singular wording.
    if (cut > 0 || dropped > 0) {
        std::string text;
        if (cut > 0)
            text = GeneralText(cut) + (cut == 1 ? " interval reached" : " intervals reached") +
                   " past the end of the schedule and " + (cut == 1 ? "was" : "were") +
                   " cut at its last minute.";
        if (dropped > 0) {
            if (!text.empty())
                text += "\n";
            text += GeneralText(dropped) + (dropped == 1 ? " interval lies" : " intervals lie") +
                    " outside the schedule and " + (dropped == 1 ? "was" : "were") + " left out.";
        }
        app.ui.message(text, "QUAV", platform::Buttons::OK, platform::Icon::Exclamation);
    }

    ModelIt();
    view().RefreshGrids();
}

// Mode 0 deletes the sleep run under the cursor after a question; any other mode changes its
// environment.
void Schedule::mnuSlpEdits(std::int16_t mode)
{
    AppState &app = m_app;
    // The items are offered while the cursor lies on sleep; a command that
    // still finds no run there (the schedule's last minute alone) has
    // nothing to act on and leaves the schedule as it is.
    std::int32_t first = 0, last = 0;
    if (!runUnderCursor(Status, app.CursorMinute, MaxE, Flag::Asleep, first, last))
        return;
    if (mode == 0 &&
        app.ui.message("Are you sure you want to delete this sleep interval?", "QUAV",
                       platform::Buttons::YesNo, platform::Icon::Question) != platform::Answer::Yes)
        return;

    if (mode == 0) {
        for (std::int32_t m = first; m <= last; ++m) {
            // 13 is 1 + 4 + 8: the sleep mark and the environment go, and every other bit of the
            // word stays.
            if (Status.contains(m))
                Status[m] = static_cast<std::int16_t>(Status[m] & ~13);
            // Cleared along with the mark, or sleep placed here later could pick up the deleted
            // activity's label through runsOf and CopyIntervalValues.
            if (SleepSourceIndex.contains(m))
                SleepSourceIndex[m] = 0;
        }
        SchChanged = true;
        ModelIt();
        return;
    }

    const std::int32_t present = Status.valueAt(std::min(app.CursorMinute, MaxE)) & Flag::EnvMask;
    // Environment codes go in steps of 4, so code 8 selects entry 2.
    app.SQSelected = static_cast<std::int16_t>(present / 4);
    const std::int32_t chosen =
        app.Editors ? app.Editors->ChooseSleepEnvironment(present, std::nullopt) : present;
    // Without an editor, chosen equals present and nothing happens. A value with bits outside the
    // mask, such as -1, is refused as well, since it would spill into other flags.
    if (chosen == present || (chosen & ~Flag::EnvMask) != 0)
        return;
    // Adding 1 sets the sleep mark together with the new code. A word of 5 with 8 chosen is first
    // cleared to 0 and then becomes 9.
    for (std::int32_t m = first; m <= last; ++m)
        if (Status.contains(m))
            Status[m] = static_cast<std::int16_t>((Status[m] & ~13) | (chosen + 1));
    SchChanged = true;
    ModelIt();
}

void Schedule::mnuWrkEdits()
{
    AppState &app = m_app;
    std::int32_t first = 0, last = 0;
    // Looked up before the question, so the user is not asked about a run that does not exist.
    if (!runUnderCursor(Status, app.CursorMinute, MaxE, Flag::Work, first, last))
        return;
    if (app.ui.message("Are you sure you want to delete this work interval?", "QUAV",
                       platform::Buttons::YesNo, platform::Icon::Question) != platform::Answer::Yes)
        return;
    for (std::int32_t m = first; m <= last; ++m) {
        if (Status.contains(m))
            Status[m] = static_cast<std::int16_t>(Status[m] & ~Flag::Work);
        if (WorkSourceIndex.contains(m))
            WorkSourceIndex[m] = 0;
    }
    SchChanged = true;
    view().ShowWork();
}

// Refreshes the interval lists in any case; only the hand-over of the schedule's key figures needs
// an editor host.
void Schedule::UpdateGrids()
{
    AppState &app = m_app;
    CopyArrays();
    GetIntervals();
    if (!app.Editors)
        return;
    StatsHandOver h;
    h.MaxE = MaxE;
    h.Date0 = Date0;
    h.Dep1 = view().FirstShownMinute();
    h.nDays = Header.Days;
    h.nEvents = Header.EventCount;
    h.SchedName = Trim(Header.Name.text());
    h.scheduleId = id();
    h.ZDelta = ZDelta;
    h.FileSpec = FileSpec;
    app.Editors->UpdateGrids(h);
}

} // namespace quav
