#include "core/MinuteClock.h"

#include "core/Convert.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace quav {

namespace {

constexpr double MinutesPerHour = 60.0;

// Event zones are hours; hundredths only from old files.
float WaypointHours(const EventRecord &e)
{
    return std::abs(e.ZuluDelta) > 49 ? static_cast<float>(static_cast<double>(e.ZuluDelta) / 100.0)
                                      : e.ZuluDelta;
}

// The events a conversion counts: numbers first..last of the array.
struct CountedEvents
{
    long first = 1, last = 0;
};

CountedEvents Counted(const VbArray<EventRecord> &events, long eventCount)
{
    if (events.empty())
        return {};
    return {std::max<long>(1, events.lower()), std::min<long>(eventCount, events.upper())};
}

// The zone of the waypoint in force at minute m, found by a walk back from
// the last event counted; nothing when no waypoint is in force.
std::optional<float> WalkedZone(const VbArray<EventRecord> *events, long eventCount, std::int32_t m)
{
    if (!events)
        return std::nullopt;
    // Plain pointer walk: this runs for every time a statistics grid shows.
    const CountedEvents counted = Counted(*events, eventCount);
    const EventRecord *data = events->data().data();
    for (long i = counted.last; i >= counted.first; --i) {
        const EventRecord &e = data[i - events->lower()];
        if (std::abs(e.EventType) == Waypoint && e.MinuteIndex <= m)
            return WaypointHours(e);
    }
    return std::nullopt;
}

} // namespace

WaypointZones::WaypointZones(const VbArray<EventRecord> *events, long eventCount)
    : m_events(events)
    , m_count(eventCount)
{
    if (!events)
        return;
    m_data = events->data().data();
    const CountedEvents counted = Counted(*events, eventCount);
    std::vector<std::pair<std::int32_t, long>> waypoints; // minute, number
    for (long i = counted.first; i <= counted.last; ++i) {
        const EventRecord &e = (*events)[i];
        if (std::abs(e.EventType) == Waypoint)
            waypoints.emplace_back(e.MinuteIndex, i);
    }
    // Usually listed in minute order already.
    if (!std::is_sorted(waypoints.begin(), waypoints.end()))
        std::sort(waypoints.begin(), waypoints.end());
    m_minutes.reserve(waypoints.size());
    m_inForce.reserve(waypoints.size());
    m_zones.reserve(waypoints.size());
    long last = 0;
    for (const auto &[minute, number] : waypoints) {
        last = std::max(last, number);
        m_minutes.push_back(minute);
        m_inForce.push_back(last);
        m_zones.push_back(WaypointHours((*events)[last]));
    }
}

std::size_t WaypointZones::passed(std::int32_t m) const
{
    return static_cast<std::size_t>(std::upper_bound(m_minutes.begin(), m_minutes.end(), m) -
                                    m_minutes.begin());
}

long WaypointZones::inForce(std::int32_t m) const
{
    const std::size_t k = passed(m);
    return k == 0 ? 0 : m_inForce[k - 1];
}

std::optional<float> WaypointZones::zoneInForce(std::int32_t m) const
{
    const std::size_t k = passed(m);
    if (k == 0)
        return std::nullopt;
    return m_zones[k - 1];
}

bool WaypointZones::madeFrom(const VbArray<EventRecord> *events, long eventCount) const
{
    return events && events == m_events && eventCount == m_count && events->data().data() == m_data;
}

bool DstAt(const VbArray<std::int16_t> *status, std::int32_t m)
{
    if (!status || status->empty())
        return false;
    const long i = std::clamp<long>(m, status->lower(), status->upper());
    return ((*status)[i] & Flag::DST) != 0;
}

MinuteClocks ClocksAt(const MinuteClockSource &source, std::int32_t m)
{
    MinuteClocks c;
    const DateTime d = AddMinutes(source.startDate, static_cast<double>(m) - FirstMinute);
    c.base = d;
    if (m < 1)
        m = 1;

    // A schedule that starts in daylight-saving time reads one hour later on
    // the base clock throughout.
    if (source.status && source.status->contains(FirstMinute) && DstAt(source.status, FirstMinute))
        c.base = AddMinutes(d, MinutesPerHour);

    c.zulu = AddMinutes(d, -static_cast<double>(source.zuluHours) * MinutesPerHour);

    // The zone in force: that of the last waypoint passed, else home.
    float offset = 0;
    c.zoneHours = source.homeHours;
    // The zone kept in the index, when there is one for these events: a
    // table filled before an edit of the events shows the zones it was
    // filled with.
    const std::optional<float> wp =
        source.zones && source.zones->madeFrom(source.events, source.eventCount)
            ? source.zones->zoneInForce(m)
            : WalkedZone(source.events, source.eventCount, m);
    if (wp) {
        offset = source.homeHours - *wp;
        c.zoneHours = *wp;
    }
    double local = -static_cast<double>(offset) * MinutesPerHour;
    if (DstAt(source.status, m))
        local += MinutesPerHour;
    c.local = AddMinutes(d, local);
    return c;
}

DateTime ClockOfTimeBase(const MinuteClocks &clocks, std::int16_t timeBase)
{
    switch (timeBase) {
    case 1:
        return clocks.local;
    case 2:
        return clocks.zulu;
    default:
        return clocks.base;
    }
}

} // namespace quav
