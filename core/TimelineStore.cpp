/*
 * Holds the choices for a timeline printout, fills them from a schedule and checks them. Prepare
 * rebuilds the event list and the event copies together and then selects the first and last
 * entries; SelectStart reads the place from the copies, so they must be filled first. CheckPrint
 * judges the values without changing them, and Print adds the write-back of a corrected page size.
 * FromSettings and ToSettings carry columns, step and size to and from the user parameters.
 */
#include "core/TimelineStore.h"

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/Locations.h"
#include "core/UserSettings.h"

#include <algorithm>
#include <cmath>

namespace quav {

const std::array<TimelineColumn, TimelineColumnCount> TimelineColumns{{
    {"Day number", "Day", 6, false},
    {"Date", "Date", 10, true},
    {"Base time", "Base", 6, true},
    {"Local time", "Local", 6, true},
    {"Zulu time", "Zulu", 6, true},
    {"Effectiveness", "Eff", 8, true},
    {"Lat / Lon", "Loc", 19, true},
    {"Illumination", "Light", 6, true},
    {"Sleep", "Sleep", 6, false},
    {"Work", "Work", 6, false},
    {"Events", "Events", 10, true},
}};

const std::array<const char *, 2> TimelineStore::ResolutionChoices{"30", "60"};

TimelineStore::TimelineStore()
{
    for (int i = 0; i < TimelineColumnCount; ++i)
        Column[static_cast<std::size_t>(i)] =
            TimelineColumns[static_cast<std::size_t>(i)].designChecked;
}

// The match is exact, so "60" is taken but "60 " or "45" falls back to "30". Step relies on this
// when it treats anything other than "60" as 30.
void TimelineStore::SelectResolution(const std::string &text)
{
    for (const char *choice : ResolutionChoices)
        if (text == choice) {
            m_resolution = text;
            return;
        }
    // A hand-edited settings file may hold anything; the printout must
    // still step by a whole, positive number of minutes.
    m_resolution = std::string(ResolutionChoices[0]);
}

void TimelineStore::FromSettings(const UserParameters &p)
{
    for (std::size_t i = 0; i < Column.size(); ++i)
        Column[i] = p.TLCol[i] != 0;
    SelectResolution(p.TLRez);
    Width = p.TLWidth;
    Height = p.TLHeight;
}

void TimelineStore::ToSettings(UserParameters &p) const
{
    for (std::size_t i = 0; i < Column.size(); ++i)
        p.TLCol[i] = Column[i] ? 1 : 0;
    p.TLRez = m_resolution;
    p.TLWidth = Width;
    p.TLHeight = Height;
}

// An index outside the list reads as "none". Otherwise the reference points into EventList and is
// no longer valid once the list is rebuilt.
const std::string &TimelineStore::entry(int index) const
{
    static const std::string none = "none";
    if (index < 0 || index >= static_cast<int>(EventList.size()))
        return none;
    return EventList[static_cast<std::size_t>(index)];
}

void TimelineStore::ClearEventLists()
{
    EventList.assign(1, "none");
    StartIndex = 0;
    EndIndex = 0;
}

void TimelineStore::Prepare(AppState &app, const ScheduleHeader &header,
                            const VbArray<EventRecord> &events)
{
    ClearEventLists();
    const long count = std::min<long>(header.EventCount, events.upper());
    if (count < 2)
        return;
    TimelineEvents.redim(1, count);
    for (long i = 1; i <= count; ++i) {
        // The list already holds "none" at place 0, so event i lands at place i, matching its
        // index in TimelineEvents.
        EventList.push_back(Trim(events[i].Description.text()));
        TimelineEvents[i] = events[i];
    }
    // Entries are chosen by their place in the list: two events may share
    // a description, and an event may even be described "none".
    SelectStart(app, 1);
    MissionTitle = Trim(header.Name.text());
    SelectEnd(static_cast<int>(count));
}

void TimelineStore::SelectStart(AppState &app, int index)
{
    StartIndex = index >= 0 && index < static_cast<int>(EventList.size()) ? index : 0;
    // ClearEventLists leaves TimelineEvents as it was, so a place in the list and a copy of the
    // event are tested separately.
    if (StartIndex == 0 || !TimelineEvents.contains(StartIndex)) {
        Base = "unknown";
        return;
    }
    const EventRecord &e = TimelineEvents[StartIndex];
    LocationRecord place;
    place.Lat = e.Lat;
    place.Lon = e.Lon;
    Base = PublicStuff::LookUpPlace(app, place, app.FromConverter);
}

void TimelineStore::SelectEnd(int index)
{
    EndIndex = index >= 0 && index < static_cast<int>(EventList.size()) ? index : 0;
}

void TimelineStore::Activate()
{
    Cancelled = false;
    if (Base.empty())
        Base = "unknown";
    if (MissionTitle.empty())
        MissionTitle = "unknown";
}

TimelineCheck TimelineStore::CheckPrint() const
{
    using Field = TimelineCheck::Field;
    TimelineCheck c;
    bool any = false;
    for (bool on : Column)
        any = any || on;
    if (!any) {
        c.message = "No Elements are selected for the timeline";
        return c;
    }
    const double width = Val(Width);
    // Both ends are allowed. A width of 3 is answered with "4" and one of 9 with "8.5"; there is
    // no message, just the focus and the new text.
    if (width < 4 || width > 8.5) {
        c.focus = Field::Width;
        c.corrected = width < 4 ? "4" : "8.5";
        return c;
    }
    const double height = Val(Height);
    if (height < 4 || height > 11) {
        c.focus = Field::Height;
        c.corrected = height < 4 ? "4.0" : "11";
        return c;
    }
    // Compares places in the list, not minutes: start 3 with end 3 is refused, start 0 with end 3
    // passes. End 0 is exempt because "none" stands for the schedule's end.
    if (EventList.size() > 1 && StartIndex >= EndIndex && EndIndex != 0) {
        c.message = "Start Event must precede End Event";
        c.focus = Field::StartList;
        return c;
    }
    const double step = std::nearbyint(Val(m_resolution));
    if (std::fmod(step, 30) != 0) {
        c.message = "Resolution must be an even multiple of 30 minutes";
        c.focus = Field::Resolution;
        return c;
    }
    c.pass = true;
    return c;
}

TimelineCheck TimelineStore::Print()
{
    // pass stays false after a correction, so the printout goes on only when Print is called again
    // with the new size.
    TimelineCheck c = CheckPrint();
    if (c.focus == TimelineCheck::Field::Width && !c.corrected.empty())
        Width = c.corrected;
    else if (c.focus == TimelineCheck::Field::Height && !c.corrected.empty())
        Height = c.corrected;
    return c;
}

} // namespace quav
