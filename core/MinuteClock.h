#pragma once

// The date-time of a minute index on the base, Zulu and local clocks. The
// schedule's own conversion and the statistics window's display times both
// go through this one function, so the two can never disagree.

#include "core/Records.h"
#include "core/VbArray.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace quav {

class WaypointZones;

// What a conversion reads: the schedule's start, its zones and the status
// words (for the daylight-saving marks) and waypoints it uses.
struct MinuteClockSource
{
    DateTime startDate = 0; // 00:00 base time of minute 4321
    float zuluHours = 0;    // base standard time to Zulu, for the Zulu clock
    float homeHours = 0;    // home zone, from which a waypoint's zone shifts local time
    const VbArray<std::int16_t> *status = nullptr;
    const VbArray<EventRecord> *events = nullptr;
    long eventCount = 0; // events 1..eventCount count; the rest of the array is stale
    // When set and made from these events and this count, the waypoint in
    // force is looked up there instead of walking back through the events.
    const WaypointZones *zones = nullptr;
};

// The waypoints of an event list ordered by minute, for many look-ups of the
// waypoint in force: the same answer as a walk back from the last event, in
// a time that does not grow with the events. Made once for a run of
// conversions during which the events do not change.
class WaypointZones
{
public:
    WaypointZones() = default;
    // Events 1..eventCount of `events`, as a MinuteClockSource counts them.
    WaypointZones(const VbArray<EventRecord> *events, long eventCount);

    // The number of the waypoint in force at minute m: of the waypoints at
    // or before m, the one listed last; 0 when there is none.
    long inForce(std::int32_t m) const;
    // Its zone in hours as it was when the index was made (hundredths from
    // old files read as hours); nothing when no waypoint is in force.
    std::optional<float> zoneInForce(std::int32_t m) const;

    // Whether it was made from this array with this count (and the array
    // has not been reallocated since).
    bool madeFrom(const VbArray<EventRecord> *events, long eventCount) const;

private:
    // How many of the waypoints lie at or before minute m.
    std::size_t passed(std::int32_t m) const;

    const VbArray<EventRecord> *m_events = nullptr;
    const EventRecord *m_data = nullptr;
    long m_count = 0;
    std::vector<std::int32_t> m_minutes; // the waypoints' minutes, ascending
    std::vector<long> m_inForce;         // [k]: the last listed of the first k + 1 by minute
    std::vector<float> m_zones;          // [k]: the zone of m_inForce[k]
};

struct MinuteClocks
{
    DateTime base = 0;
    DateTime zulu = 0;
    DateTime local = 0;
    float zoneHours = 0; // zulu delta in force at the minute (home or last waypoint)
};

// The daylight-saving mark of minute m. Points outside the status words
// (MaxE + 1, the end of the last minute, or an index below 1) take the mark of
// the nearest minute that has one; no status words: no mark.
bool DstAt(const VbArray<std::int16_t> *status, std::int32_t m);

// The three clocks of minute m. The date is startDate + (m - 4321) minutes;
// an index below 1 looks its marks and waypoints up at minute 1.
MinuteClocks ClocksAt(const MinuteClockSource &source, std::int32_t m);

// The clock a time base shows: 1 local, 2 Zulu, any other base.
DateTime ClockOfTimeBase(const MinuteClocks &clocks, std::int16_t timeBase);

} // namespace quav
