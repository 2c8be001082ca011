#include "core/MinuteClock.h"

#include "core/Convert.h"

#include <algorithm>
#include <cstdlib>

namespace quav {

namespace {
constexpr double MinutesPerHour = 60.0;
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
    if (source.events && !source.events->empty()) {
        // Plain pointer walk: this runs for every time a statistics grid shows.
        const VbArray<EventRecord> &events = *source.events;
        const long last = std::min<long>(source.eventCount, events.upper());
        const long first = std::max<long>(1, events.lower());
        const EventRecord *data = events.data().data();
        for (long i = last; i >= first; --i) {
            const EventRecord &e = data[i - events.lower()];
            if (std::abs(e.EventType) == Waypoint && e.MinuteIndex <= m) {
                // Event zones are hours; hundredths only from old files.
                const float wp = std::abs(e.ZuluDelta) > 49
                                     ? static_cast<float>(static_cast<double>(e.ZuluDelta) / 100.0)
                                     : e.ZuluDelta;
                offset = source.homeHours - wp;
                c.zoneHours = wp;
                break;
            }
        }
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
