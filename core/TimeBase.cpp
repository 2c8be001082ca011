// Minute indices on the four clocks (base, local, Zulu, mission), the
// daylight-saving marks of the status words, and the automatic-sleep day
// clock.

#include "core/Convert.h"
#include "core/MinuteClock.h"
#include "core/Schedule.h"

#include <cmath>
#include <cstdlib>

namespace quav {

namespace {

constexpr double MinutesPerHour = 60.0;

} // namespace

float Schedule::ZuluHours(double stored)
{
    // Fractional zones are stored as hundredths of an hour; no zone lies
    // more than 49 hours from UTC, so larger magnitudes can only be hundredths.
    if (std::fabs(stored) > 49)
        return static_cast<float>(stored / 100.0);
    return static_cast<float>(stored);
}

static bool DstAt(const VbArray<std::int16_t> &status, std::int32_t m)
{
    return quav::DstAt(&status, m);
}

DateTime Schedule::EpochToBaseDate(std::int32_t m) const
{
    return AddMinutes(Header.StartDate, static_cast<double>(m) - FirstMinute);
}

DateTime Schedule::EpochToDate(std::int32_t &m)
{
    if (m > MaxE)
        m = MaxE + 1;
    MinuteClockSource source;
    source.startDate = Header.StartDate;
    source.zuluHours = ZDelta;
    source.homeHours = ZuluHours(Header.ZuluDelta);
    source.status = &Status;
    source.events = &Events;
    source.eventCount = Header.EventCount;
    source.zones = m_zones;
    const MinuteClocks c = ClocksAt(source, m);
    // The date-time of an index below 1 is still computed from that index;
    // only the lookups of the marks use minute 1.
    if (m < 1)
        m = 1;
    m_app.BaseDateTime = c.base;
    m_app.ZuluDateTime = c.zulu;
    m_app.LocalDateTime = c.local;
    m_app.DateZuluDelta = c.zoneHours;
    return ClockOfTimeBase(c, m_app.TimeBase);
}

Schedule::ZonesKept::ZonesKept(Schedule &s)
    : m_s(s)
    , m_before(s.m_zones)
    , m_zones(&s.Events, s.Header.EventCount)
{
    s.m_zones = &m_zones;
}

Schedule::ZonesKept::~ZonesKept()
{
    m_s.m_zones = m_before;
}

std::string Schedule::EpochToTime(std::int32_t &m)
{
    const DateTime t = EpochToDate(m);
    const std::string clock = FormatDateTime(t, "hh:mm");
    switch (m_app.TimeBase) {
    case 0:
        return clock + (DstAt(Status, m) ? "+" : "b");
    case 1:
        return clock + "L";
    case 2:
        return clock + "z";
    case 3:
        return FormatNumber((static_cast<double>(m) - FirstMinute) / 60.0, "0.00") + "e";
    default:
        return {};
    }
}

std::string Schedule::GetDST(std::int32_t m) const
{
    return DstAt(Status, m) ? "+" : "";
}

void Schedule::SetDSTEp(std::int32_t StartEp, std::int32_t EndEp, std::int16_t DSTon)
{
    if (Status.empty())
        return;
    // Spans are clipped to the status words: a waypoint may lie at MaxE + 1,
    // and a span computed before a shortening may reach past the new end.
    const long first = std::max<long>(StartEp, Status.lower());
    const long last = std::min<long>(EndEp, Status.upper());
    for (long i = first; i <= last; ++i) {
        if (DSTon != 0)
            Status[i] = static_cast<std::int16_t>(Status[i] | Flag::DST);
        else
            Status[i] = static_cast<std::int16_t>(Status[i] & ~Flag::DST);
    }
}

void Schedule::SetDST()
{
    if (Header.EventCount <= 0) {
        SetDSTEp(1, MaxE, DST != 0 ? 1 : 0);
        return;
    }
    const long count = std::min<long>(Header.EventCount, Events.upper());
    if (count < 1 || !Events.contains(1))
        return;
    // Before each waypoint's span, the lead-in before the first event takes
    // the mark of the schedule's start as the waypoints before have left it.
    // That fill is the same stretch every time: it is made only when a span
    // about to be marked reaches into it, and once at the end, with the mark
    // it would have had last (a fill never changes the start's own mark).
    const std::int32_t leadInEnd = MinuteBefore(Events[1].MinuteIndex);
    // Without a status word at the start its mark is read from the nearest
    // one, which a fill may change: then every fill is made at once.
    const bool eager = !Status.contains(FirstMinute);
    bool fillPending = false;
    std::int16_t fillMark = 0;
    const auto fill = [&] {
        if (fillPending)
            SetDSTEp(1, leadInEnd, fillMark);
        fillPending = false;
    };
    for (long i = 1; i <= count; ++i) {
        const EventRecord &wp = Events[i];
        if (std::abs(wp.EventType) != Waypoint)
            continue;
        fillMark = DstAt(Status, FirstMinute) ? 1 : 0;
        fillPending = true;
        std::int32_t end = MaxE;
        for (long j = i + 1; j <= count; ++j) {
            if (std::abs(Events[j].EventType) == Waypoint) {
                end = MinuteBefore(Events[j].MinuteIndex);
                break;
            }
        }
        if (eager || (wp.MinuteIndex <= end && wp.MinuteIndex <= leadInEnd && end >= 1))
            fill();
        SetDSTEp(wp.MinuteIndex, end, wp.EventType < 1 ? 1 : 0);
    }
    fill();
}

std::int16_t Schedule::DayMinute(std::int32_t &m)
{
    try {
        EpochToDate(m);
        const DateTime t = m_app.AutoSlp.TZ[0] ? m_app.BaseDateTime : m_app.LocalDateTime;
        const DateParts p = SplitDateTime(t);
        return static_cast<std::int16_t>(p.hour * 60 + p.minute);
    } catch (const std::exception &) {
        return 0;
    }
}

std::int16_t Schedule::LocalDayMinute(std::int32_t m) const
{
    const long count = LocalMidnightCount;
    for (long i = 0; i <= count && i < static_cast<long>(LocalMidnights.size()); ++i) {
        if (m < LocalMidnights[static_cast<std::size_t>(i)])
            return static_cast<std::int16_t>(m - LocalMidnights[static_cast<std::size_t>(i)] +
                                             1440);
    }
    return 0;
}

std::int16_t Schedule::EpochToDay(std::int32_t m) const
{
    const long count = LocalMidnightCount;
    for (long i = 0; i < count && i < static_cast<long>(LocalMidnights.size()); ++i) {
        if (m < LocalMidnights[static_cast<std::size_t>(i)])
            return static_cast<std::int16_t>(i);
    }
    return static_cast<std::int16_t>(count);
}

} // namespace quav
