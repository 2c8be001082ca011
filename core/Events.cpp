// The events of a schedule: defining, editing, deleting and sorting them,
// taking back the event table's list, and the position texts.

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/EditorsHost.h"
#include "core/EventPlace.h"
#include "core/Locations.h"
#include "core/PublicStuff.h"
#include "core/Schedule.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace quav {

namespace {

// The sign of an event type marks daylight-saving time at the event (MakeEvent negates the type
// there), so the kind is compared without its sign.
bool isWaypoint(const EventRecord &e)
{
    return std::abs(e.EventType) == EventKind::Waypoint;
}

// Looks at positions 1 to count and skips those the array does not hold, so a count larger than
// the array reads nothing outside it.
std::int16_t countWaypoints(const VbArray<EventRecord> &events, long count)
{
    std::int16_t n = 0;
    for (long i = 1; i <= count; ++i)
        if (events.contains(i) && isWaypoint(events[i]))
            ++n;
    return n;
}

} // namespace

// The event dialog works on the shared CurrentEvent and the Active copies. The schedule's own list
// grows only after the dialog is accepted, so canceling has nothing to undo.
void Schedule::MakeEvent()
{
    AppState &app = m_app;
    EventRecord &cur = app.CurrentEvent;
    // A new event owes nothing to the event handled before, in this window
    // or another: not its place, code or texts, nor its drug and dose.
    cur = EventRecord{};
    cur.MinuteIndex = app.CursorMinute;
    cur.ZuluDelta = static_cast<float>(Header.ZuluDelta);
    cur.Description = std::string();
    // The cursor minute's status decides the sign the new event starts with: negative in
    // daylight-saving time, positive otherwise.
    const bool dstAtCursor = (Status.valueAt(app.CursorMinute) & Flag::DST) != 0;
    cur.EventType = dstAtCursor ? -EventKind::Critical : EventKind::Critical;
    // On the schedule's track where it has one; a schedule that does not
    // use its location stays at home.
    cur.Lat = Header.Version > 0 ? LatTrack.valueAt(app.CursorMinute, Header.Lat) : Header.Lat;
    cur.Lon = Header.Version > 0 ? LonTrack.valueAt(app.CursorMinute, Header.Lon) : Header.Lon;

    // The copied list gets one blank slot at its end for the event being defined; Header and
    // Events themselves still have the old count.
    CopyArrays();
    app.ActiveHeader.EventCount = static_cast<std::int16_t>(app.ActiveHeader.EventCount + 1);
    app.ActiveEvents.redimPreserve(app.ActiveHeader.EventCount);
    app.ActiveEvents[app.ActiveHeader.EventCount] = EventRecord{};

    // Without an editors host no dialog can be answered, which counts as canceled.
    const bool canceled = app.Editors ? app.Editors->ShowEventForm("Define an event") : true;
    if (canceled)
        return; // the schedule, its daylight-saving marks included, stays as it was

    Status = app.ActiveStatus;

    // An emptied list has bounds 0..0 (see DeleteEvent); it is given lower bound 1 before it
    // grows, since events are numbered from 1.
    if (Header.EventCount <= 0)
        Events.redim(1, 1);
    Header.EventCount = static_cast<std::int16_t>(Header.EventCount + 1);
    Events.redimPreserve(Header.EventCount);
    Events[Header.EventCount] = cur;
    // A copy of its own, because cur refers to the shared CurrentEvent and sorting may move the
    // new event away from the last position.
    const EventRecord added = cur;

    SortEvents();
    WayPoints = countWaypoints(Events, Header.EventCount);

    // With at least one event that is not a waypoint, the locations are set on the Active copy and
    // the list is then taken back. CopyArrays must come first, or the copy would lack the new
    // event.
    if (Header.EventCount - WayPoints > 0) {
        CopyArrays();
        PublicStuff::SetEventLocations(app);
        Events = app.ActiveEvents;
    }
    const bool waypoint = isWaypoint(added);
    if (waypoint && WayPoints > 0 && Header.Version > 0)
        GetDaylight();
    if (waypoint)
        SetDST();
    SchChanged = true;
    DisChanged = true;
    if (waypoint || added.EventType == EventKind::DrugAdministration) {
        ModelIt();
    } else {
        view().FillTable();
        view().DrawSched();
    }
    MoveSharedCursor(added.MinuteIndex);
    view().RefreshGrids();
}

// Edits the event at position n, counted from 1. The dialog changes CurrentEvent while `before`
// keeps the old values, and the differences between the two decide how much is recalculated.
void Schedule::EditEvent(std::int16_t n)
{
    AppState &app = m_app;
    if (n < 1 || n > Header.EventCount || !Events.contains(n))
        return;
    view().HideEventPanel();

    CopyArrays();
    EventRecord before = Events[n];
    // The event takes the zone the location tables give for its own place,
    // looked up now: whatever another window or dialog looked up last is
    // no part of it.
    LocationRecord place;
    LookUpEventPlace(app, before, XTW, place);
    before.ZuluDelta = place.ZuluDelta;
    app.CurrentEvent = before;

    // The flag is up just while the dialog runs, and is cleared before the cancel test so that
    // both ways out leave it down.
    app.EditingEvent = VbTrue;
    const bool canceled = app.Editors ? app.Editors->ShowEventForm("Edit an event") : true;
    app.EditingEvent = VbFalse;
    if (canceled)
        return;
    // An accepted dialog stores the zone looked up above even if nothing else was changed; a
    // canceled one leaves the stored zone alone.
    Events[n].ZuluDelta = before.ZuluDelta;

    EventRecord &cur = app.CurrentEvent;
    bool changed = false;
    bool waypointsChanged = false;
    // Testing both versions also catches an event that became a waypoint or ceased to be one.
    // CompareWaypoints takes its two operands from the shared CompareEventA and CompareEventB, so
    // they are filled first.
    if (isWaypoint(cur) || isWaypoint(before)) {
        app.CompareEventA = cur;
        app.CompareEventB = before;
        if (!CompareWaypoints()) {
            waypointsChanged = true;
            changed = true;
        }
    }
    if (cur.Dose != before.Dose || !(cur.DrugText == before.DrugText))
        changed = true;
    // The signed types are compared, so a switch of daylight-saving time alone counts as a change.
    if (cur.EventType != before.EventType)
        changed = true;
    if (!(cur.Description == before.Description))
        changed = true;
    if (cur.MinuteIndex != before.MinuteIndex)
        changed = true;

    if (changed) {
        SchChanged = true;
        if (isWaypoint(cur))
            cur.LocationIdent = EventPlaceText(app, cur, XTW);
        // The record is written before sorting; afterwards position n may hold another event.
        Events[n] = cur;
        SortEvents();
        // A waypoint takes the cursor along, in every window.
        const bool cursorMoves = isWaypoint(cur);
        if (cursorMoves)
            app.CursorMinute = cur.MinuteIndex;
        // The route changed, also when a waypoint became another kind of
        // event and left it: the track, its daylight and the model follow.
        if (waypointsChanged) {
            SetDST();
            GetDaylight();
            ModelIt();
        } else {
            DisChanged = true;
            view().DrawSched();
        }
        if (cursorMoves)
            ShowSharedCursor();
        if (waypointsChanged)
            return;
    }
    view().RefreshGrids();
}

// Removes the event at position n after a confirmation. The cursor moves to the event before the
// question and stays there if the answer is not Yes.
void Schedule::DeleteEvent(std::int16_t n)
{
    AppState &app = m_app;
    // Only an existing event can be deleted.
    if (n < 1 || n > Header.EventCount || !Events.contains(n))
        return;
    if (Events.upper() < Header.EventCount)
        Events.redimPreserve(Header.EventCount);

    // Copied because the shift below overwrites position n.
    const EventRecord doomed = Events[n];
    const bool waypoint = isWaypoint(doomed);
    // Every window shows the minute of the event asked about.
    MoveSharedCursor(doomed.MinuteIndex);

    if (app.ui.message("Are you sure you want to delete this event?", "QUAV",
                       platform::Buttons::YesNo, platform::Icon::Question) != platform::Answer::Yes)
        return;

    if (waypoint)
        WayPoints = static_cast<std::int16_t>(WayPoints - 1);
    view().HideEventPanel();
    SelectedEvent = 0;
    // The flag is raised here but not lowered otherwise, so a recalculation already pending is
    // also carried out below.
    if (waypoint || doomed.EventType == EventKind::DrugAdministration)
        RecalcNeeded = true;

    // Markers go by position, so they are erased before the positions change and set again
    // afterwards. Deleting event 2 of 4 moves 3 to 2 and 4 to 3, and the shortened array drops the
    // old fourth slot.
    view().EraseEventMarkers();
    for (long i = n; i < Header.EventCount; ++i)
        Events[i] = Events[i + 1];

    Header.EventCount = static_cast<std::int16_t>(Header.EventCount - 1);
    if (Header.EventCount <= 0) {
        Header.EventCount = 0;
        Events.redim(0, 0);
    } else {
        Events.redimPreserve(Header.EventCount);
        for (std::int16_t i = 1; i <= Header.EventCount; ++i)
            view().MarkEvent(i);
    }

    if (waypoint) {
        GetDaylight();
        SetDST();
        CopyArrays();
        if (Header.EventCount > 0) {
            PublicStuff::SetEventLocations(app);
            Events = app.ActiveEvents;
        }
    }

    SchChanged = true;
    if (RecalcNeeded) {
        DisChanged = true;
        Recalc();
    }
    view().FillTable();
    view().RefreshGrids();
    view().ShowPEp();
}

// A bubble sort by minute: each pass carries the latest remaining event to the end, so 300, 100,
// 200 becomes 100, 200, 300 in the first. The strict comparison keeps events of the same minute in
// their present order, and a list of fewer than two is left untouched.
void Schedule::SortEvents()
{
    const long count = std::min<long>(Header.EventCount, Events.upper());
    for (long last = count - 1; last >= 1; --last)
        for (long i = 1; i <= last; ++i)
            if (Events[i + 1].MinuteIndex < Events[i].MinuteIndex)
                std::swap(Events[i], Events[i + 1]);
}

// True when the two events mean the same for the route: both or neither a waypoint, same minute,
// and exactly equal coordinates. Waypoints must also agree in the sign of their type, so a
// daylight-saving switch makes them differ; for other events the type is not compared.
bool Schedule::CompareWaypoints()
{
    const EventRecord &a = m_app.CompareEventA;
    const EventRecord &b = m_app.CompareEventB;
    if (isWaypoint(a) != isWaypoint(b))
        return false;
    if (isWaypoint(a) && a.EventType != b.EventType)
        return false;
    if (a.MinuteIndex != b.MinuteIndex)
        return false;
    return a.Lat == b.Lat && a.Lon == b.Lon;
}

// The table edits the Active copies, which replace the schedule's data only if it was accepted and
// reports changes.
void Schedule::ShowEventTable()
{
    AppState &app = m_app;
    CopyArrays();
    const bool canceled = app.Editors ? app.Editors->ShowEventTable() : true;

    if (!canceled && app.EventsChanged != VbFalse) {
        const std::int16_t before = countWaypoints(Events, Header.EventCount);
        const std::int16_t after = countWaypoints(app.ActiveEvents, app.ActiveHeader.EventCount);
        // Different counts already prove a changed route. With equal counts the lists are compared
        // position by position, so a waypoint that merely moved to another position can count as
        // changed too.
        bool waypointsChanged = before != after;
        if (!waypointsChanged && before > 0) {
            // Walking the shorter list keeps the index inside both. If all its waypoints match,
            // the equal counts leave no unmatched waypoint in the longer one.
            const bool eventsShorter = Events.upper() <= app.ActiveEvents.upper();
            const VbArray<EventRecord> &shorter = eventsShorter ? Events : app.ActiveEvents;
            for (long l = 1; l <= shorter.upper() && !waypointsChanged; ++l) {
                if (!isWaypoint(shorter[l]))
                    continue;
                app.CompareEventA = Events.valueAt(l);
                app.CompareEventB = app.ActiveEvents.valueAt(l);
                if (!CompareWaypoints())
                    waypointsChanged = true;
            }
        }

        // Taken over only after the comparison, which needs the old Events.
        Header = app.ActiveHeader;
        Events = app.ActiveEvents;
        LatTrack = app.ActiveLatTrack;
        LonTrack = app.ActiveLonTrack;

        if (waypointsChanged) {
            GetDaylight();
            SetDST();
            ModelIt();
        } else {
            DisChanged = true;
            view().DrawSched();
        }
        SchChanged = true;
    }
    view().FocusDisplay();
}

// Latitude and longitude of minute m, or an empty text when the schedule has no start date or
// either track lacks that minute.
std::string Schedule::GetLocString(std::int32_t m)
{
    if (Header.StartDate == 0 || !LatTrack.contains(m) || !LonTrack.contains(m))
        return {};
    return PublicStuff::DegreesMinutesText(LatTrack[m], true) + " " +
           PublicStuff::DegreesMinutesText(LonTrack[m], false);
}

// Like GetLocString, but it depends on the header's version instead of the start date, and the
// text begins with two blanks.
std::string Schedule::GetLatLon(std::int32_t m) const
{
    if (Header.Version < 0 || !LatTrack.contains(m) || !LonTrack.contains(m))
        return {};
    return "  " + PublicStuff::DegreesMinutesText(LatTrack[m], true) + " " +
           PublicStuff::DegreesMinutesText(LonTrack[m], false);
}

std::string Schedule::GetLatString()
{
    return PublicStuff::DegreesMinutesText(Header.Lat, true);
}

std::string Schedule::GetLonString()
{
    return PublicStuff::DegreesMinutesText(Header.Lon, false);
}

// Fills the values for the properties dialog. The daylight-saving box follows the status of the
// schedule's first minute, and the DST member is set to the same 1 or 0.
void Schedule::GetProperties()
{
    AppState &app = m_app;
    app.SchedProperties.DateStart = FormatDateTime(Header.StartDate, "MM/dd/yyyy");
    app.SchedProperties.chkDST = (Status.valueAt(FirstMinute) & Flag::DST) != 0 ? 1 : 0;
    DST = app.SchedProperties.chkDST;
    app.EditHeader = Header;
}

} // namespace quav
