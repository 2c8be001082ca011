#pragma once

// An event record made in one expression, for tests that lay out a
// schedule's events by hand.

#include "core/Records.h"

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

} // namespace quav::test
