#pragma once

// A location table row made in one expression, for tests that lay out the
// city and base tables by hand.

#include "core/Records.h"

namespace quav::test {

// The place `name` with its code, position and zulu delta.
inline LocationRecord MakePlace(const char *name, const char *code, double lat, double lon,
                                float zulu = 0)
{
    LocationRecord r;
    r.Name = name;
    r.Code = code;
    r.Lat = lat;
    r.Lon = lon;
    r.ZuluDelta = zulu;
    return r;
}

} // namespace quav::test
