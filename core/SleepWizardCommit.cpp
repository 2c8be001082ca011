// The interval tables editor: the tables read back into records, OK with its
// overlap questions and write-back, Cancel and the close box.

#include "core/SleepWizardStore.h"

#include "core/Convert.h"
#include "core/Locations.h"
#include "core/PublicStuff.h"
#include "core/Schedule.h"
#include "core/SleepWizardText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace quav {

using namespace intervaltext;

// ============================================================================
// Commit
// ============================================================================

SleepWizardStore::Converted
SleepWizardStore::convertTable(int tableNum, std::vector<IntervalRecord> &out, bool check)
{
    // Turns each row into the record at the same place in `out`, so row 1 becomes out[0]. The
    // first row that fails ends the pass, and `fail` carries its table and row for showFailedRow.
    // With `check` off no message appears and the test against the schedule's end is skipped,
    // which lets QueryUnload read the tables quietly.
    IntervalGrid &g = grid(tableNum);
    out.assign(static_cast<std::size_t>(g.rows()), IntervalRecord{});
    for (int r = 1; r <= g.rows(); ++r) {
        Converted fail{false, tableNum, r, {}};
        const std::string &dateText = g.cell(r, 1);
        const std::string startText = Trim(g.cell(r, 2));
        const std::string endText = Trim(g.cell(r, 3));
        const std::string durText = Trim(g.cell(r, 4));
        const std::int32_t dur = durationValue(durText);
        // A row under one minute is as incomplete as one without times.
        if (Trim(dateText).empty() || startText.empty() || endText.empty() || durText.empty() ||
            dur < 1) {
            fail.message = "Incomplete interval";
            if (check)
                m_app.ui.message(fail.message, "QUAV", platform::Buttons::OK);
            return fail;
        }
        // ValidInterval shows its own message, so `fail` goes back with an empty one.
        if (check && !ValidInterval(dateText, startText, durText))
            return fail;
        DateTime d = 0;
        if (!readDate(dateText, d) || silentHHMM(startText) < 0) {
            fail.message = "Incomplete interval";
            if (check)
                m_app.ui.message(fail.message, "QUAV", platform::Buttons::OK);
            return fail;
        }
        DateTime s = AddMinutes(d, clockMinutes(startText));
        // In time base 2 the typed clock is Zulu, so ZuluHours is added before the minutes are
        // counted from StartDate.
        if (m_app.TimeBase == 2)
            s = AddMinutes(s, static_cast<double>(ZuluHours) * 60);
        IntervalRecord &rec = out[static_cast<std::size_t>(r - 1)];
        try {
            rec.StartMinute = PublicStuff::DateToEpoch(StartDate, s);
        } catch (const std::exception &) {
            // A date that cannot be counted becomes minute 0, which the test for a start below 1
            // then refuses.
            rec.StartMinute = 0;
        }
        // A "+" marks a clock that reads an hour ahead, so 08:00+ is stored as the minute of
        // 07:00.
        if (endsWith(startText, '+'))
            rec.StartMinute -= 60;
        // The end follows from the duration, so intervals of a day or more
        // keep their length.
        rec.EndMinute = rec.StartMinute + dur - 1;
        if (rec.StartMinute < 1) {
            fail.message = "Interval starts before the schedule begins";
            if (check)
                m_app.ui.message(fail.message, "QUAV", platform::Buttons::OK);
            return fail;
        }
        const double source = Val(g.cell(r, g.sourceColumn()));
        // Rounded and held to 0..255 so that it fits the one-byte index; 300 becomes 255.
        rec.SourceIndex = static_cast<std::uint8_t>(std::clamp(std::nearbyint(source), 0.0, 255.0));
        if (g.sleep) {
            // EnvCode holds the position in the environment list times four, so position 3 is
            // stored as 12. A text that is not in the list is stored as 0.
            const int env = envIndex(Trim(g.cell(r, 5)));
            rec.EnvCode = static_cast<std::uint8_t>(env < 0 ? 0 : env * 4);
        } else if (rec.SourceIndex == 0) {
            rec.Crewing = VbTrue;
        }
    }
    return {};
}

void SleepWizardStore::showFailedRow(int tableNum, int row)
{
    // EditRow, Row and Tag must name the same row, because the methods read different ones:
    // EditInterval works on EditRow, AdjustArray and DayClicked on Tag.
    EditRow = row;
    SetActiveTable(tableNum);
    grid(tableNum).Row = row;
    grid(tableNum).Tag = row;
    HighlightRow(tableNum, row);
}

bool SleepWizardStore::GetSWIntData()
{
    // Table 0 is sleep and table 1 is work. A list is replaced once its whole table has converted,
    // so a bad work row leaves the work list as it was although the sleep list is already new.
    for (int t = 0; t <= 1; ++t) {
        std::vector<IntervalRecord> records;
        const Converted c = convertTable(t, records, true);
        if (!c.ok) {
            showFailedRow(c.table, c.row);
            return false;
        }
        grid(t).list = std::move(records);
    }
    return true;
}

bool SleepWizardStore::listsDiffer(const std::vector<IntervalRecord> &sleep,
                                   const std::vector<IntervalRecord> &work, bool &sleepDiffers,
                                   bool &workDiffers) const
{
    // Records are compared by position, so the same intervals in another order count as a change.
    // The source index and the crewing mark play no part.
    const std::vector<IntervalRecord> sharedSleep = recordsOf(m_app.SleepIntervals);
    const std::vector<IntervalRecord> sharedWork = recordsOf(m_app.WorkIntervals);
    sleepDiffers = sharedSleep.size() != sleep.size();
    // Unequal sizes have already set the flag, which stops the loop before an index can pass the
    // end of the shorter list.
    for (std::size_t i = 0; !sleepDiffers && i < sleep.size(); ++i)
        sleepDiffers = sharedSleep[i].StartMinute != sleep[i].StartMinute ||
                       sharedSleep[i].EndMinute != sleep[i].EndMinute ||
                       sharedSleep[i].EnvCode != sleep[i].EnvCode;
    workDiffers = sharedWork.size() != work.size();
    for (std::size_t i = 0; !workDiffers && i < work.size(); ++i)
        workDiffers = sharedWork[i].StartMinute != work[i].StartMinute ||
                      sharedWork[i].EndMinute != work[i].EndMinute;
    return sleepDiffers || workDiffers;
}

bool SleepWizardStore::Changed()
{
    // Compares the tables' lists as they stand, so OK calls it after GetSWIntData has rebuilt them
    // from the cells.
    return listsDiffer(SleepTable.list, WorkTable.list, SleepChanged, WorkChanged);
}

bool SleepWizardStore::OK()
{
    editor.visible = false;
    AddingInterval = false;
    focusRequest = Focus::None;
    // Nothing reaches the shared lists before both tables are read and each overlap question is
    // answered with Yes; an earlier return leaves the tables open for more editing.
    if (!m_doc || !GetSWIntData())
        return false;

    const std::vector<IntervalRecord> &sleep = SleepTable.list;
    const std::vector<IntervalRecord> &work = WorkTable.list;
    auto overlap = [](const IntervalRecord &a, const IntervalRecord &b) {
        const std::int32_t s1 = a.StartMinute, e1 = a.EndMinute;
        const std::int32_t s2 = b.StartMinute, e2 = b.EndMinute;
        // Both ends belong to the interval. With a from 100 to 200, a b from 200 to 300 overlaps
        // by the first test and one from 201 to 300 does not. The last test finds a b that
        // encloses a.
        return (s1 <= s2 && s2 <= e1) || (s1 <= e2 && e2 < e1) || (s2 <= s1 && e2 >= e1);
    };
    auto number = [](std::size_t i) { return " " + std::to_string(i + 1); };
    // Written as `i + 1 < size()` because size() - 1 would wrap to a huge number for an empty
    // list. Starting j after i asks about each pair once.
    for (std::size_t i = 0; i + 1 < work.size(); ++i)
        for (std::size_t j = i + 1; j < work.size(); ++j)
            if (overlap(work[i], work[j]) &&
                m_app.ui.message("Work interval" + number(i) + " and work interval" + number(j) +
                                     " overlap.\r\nAre you sure this is what you want?",
                                 "QUAV", platform::Buttons::YesNo,
                                 platform::Icon::Critical) != platform::Answer::Yes)
                return false;
    for (std::size_t i = 0; i < sleep.size(); ++i)
        for (std::size_t j = 0; j < work.size(); ++j)
            if (overlap(sleep[i], work[j]) &&
                m_app.ui.message("Sleep interval" + number(i) + " and work interval" + number(j) +
                                     " overlap.\r\nIs this what you want?",
                                 "QUAV", platform::Buttons::YesNo,
                                 platform::Icon::Question) != platform::Answer::Yes)
                return false;

    if (Changed()) {
        m_doc->SchChanged = true;
        m_doc->DisChanged = true;
        // Both lists are stored even when just one differs, and LoadSWValues runs after both are
        // in place.
        storeList(m_app.SleepIntervals, sleep);
        storeList(m_app.WorkIntervals, work);
        m_doc->LoadSWValues();
    }
    keepRow();
    return true;
}

void SleepWizardStore::keepRow()
{
    if (m_doc)
        m_doc->IntervalEditorRow = {ActiveTableNum, EditRow};
}

bool SleepWizardStore::TimeBaseChanged() const
{
    return m_app.TimeBase != eTB;
}

void SleepWizardStore::Cancel()
{
    // eTB is the time base to return to, the same value TimeBaseChanged compares with. The
    // intervals need no undoing here, since edits stay in the tables until OK stores them.
    m_app.TimeBase = eTB;
    if (m_doc)
        m_doc->DisChanged = false;
    editor.visible = false;
    AddingInterval = false;
    keepRow();
}

bool SleepWizardStore::QueryUnload()
{
    // Whatever the tables show counts, a date or environment included; a row
    // that cannot be read is a change too.
    bool differs = true;
    // Local records keep this question from replacing the tables' own lists. A sleep table that
    // fails skips the work table and leaves `differs` true.
    std::vector<IntervalRecord> sleep, work;
    if (convertTable(0, sleep, false).ok && convertTable(1, work, false).ok) {
        bool s = false, w = false;
        differs = listsDiffer(sleep, work, s, w);
    }
    if (!differs) {
        keepRow();
        return true;
    }
    switch (m_app.ui.message("Some intervals have changed.\r\nDo you want to save the changes?",
                             "Save changes?", platform::Buttons::YesNoCancel,
                             platform::Icon::Question)) {
    case platform::Answer::Yes:
        // OK returns false for a row it cannot read or an overlap that is not confirmed, and that
        // result keeps the window open.
        return OK();
    case platform::Answer::No:
        keepRow();
        return true;
    default:
        return false;
    }
}

} // namespace quav
