#pragma once

// An event record made in one expression, and added to a schedule, for
// tests that lay out a schedule's events by hand.

#include "core/Records.h"
#include "core/Schedule.h"

#include <cstdint>

namespace quav::test {

// An event of `type` at `minute`, at a place with its zulu delta.
inline EventRecord MakeEvent(std::int16_t type, std::int32_t minute, const char *description,
                             double lat, double lon, float zulu)
{
    EventRecord e;
    e.EventType = type;
    e.MinuteIndex = minute;
    e.Description = description;
    e.Lat = lat;
    e.Lon = lon;
    e.ZuluDelta = zulu;
    return e;
}

// A new last event of the schedule, of `type` at `minute` and at a place;
// its other fields as a new record has them. The record as the schedule
// holds it.
inline EventRecord &AppendEvent(Schedule &s, std::int16_t type, std::int32_t minute, double lat,
                                double lon)
{
    const std::int16_t n = static_cast<std::int16_t>(s.Header.EventCount + 1);
    s.Header.EventCount = n;
    if (s.Events.empty())
        s.Events.redim(1, 1);
    s.Events.redimPreserve(n);
    EventRecord &e = s.Events[n];
    e.EventType = type;
    e.MinuteIndex = minute;
    e.Lat = lat;
    e.Lon = lon;
    return e;
}

} // namespace quav::test
