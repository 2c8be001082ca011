#pragma once

// The fixed-size records of a schedule: header, model parameters, events,
// intervals and locations. They are plain values, copied whole.

#include "core/FixedText.h"

#include <cstdint>
#include <limits>

namespace quav {

// A date-time: days since 30 December 1899 00:00, time of day as the fraction.
using DateTime = double;

// Minute index: 4321 is 00:00 of the schedule's first day, 1..4320 the three
// lead-in days, the last one Days x 1440 + 4320.
using MinuteIndex = std::int32_t;
constexpr MinuteIndex FirstMinute = 4321;
constexpr MinuteIndex LeadIn = 4320;
constexpr MinuteIndex MaxEFor(int days)
{
    return static_cast<MinuteIndex>(days) * 1440 + LeadIn;
}

// The minute before and the minute after m. A file may place an event at the
// first or the last index there is; it has no neighbour beyond, and the
// index itself stands for it.
constexpr MinuteIndex MinuteBefore(MinuteIndex m)
{
    return m > std::numeric_limits<MinuteIndex>::min() ? m - 1 : m;
}
constexpr MinuteIndex MinuteAfter(MinuteIndex m)
{
    return m < std::numeric_limits<MinuteIndex>::max() ? m + 1 : m;
}

// The longest schedule that is made, read from an XML schedule file, written
// to one or imported from an epoch text: a longer one would need more memory
// for its minute arrays than a desktop can be expected to have. (The binary
// file can count up to 32767 days; old files of that length still open.)
constexpr int MaxScheduleDays = 999;

// Status word of one minute.
namespace Flag {
constexpr std::int16_t Asleep = 1;
constexpr std::int16_t Work = 2;
constexpr std::int16_t EnvMask = 12; // sleep environment 0, 4, 8, 12
constexpr std::int16_t Light = 256;
constexpr std::int16_t Daylight = 512;
constexpr std::int16_t DST = 1024;
constexpr std::int16_t Crewing = 4096;
} // namespace Flag
using MinuteFlags = std::int16_t;

// Booleans as stored: -1 true, 0 false.
constexpr std::int16_t VbTrue = -1;
constexpr std::int16_t VbFalse = 0;
constexpr std::int16_t vbBool(bool b)
{
    return b ? VbTrue : VbFalse;
}

struct ModelParameterSet
{
    float P24 = 0;
    float P12 = 0;
    float Beta = 0;
    float Mesor = 0;
    float sAmp = 0;
    float sMax = 0;
    float pAmpA = 0;
    float pAmpB = 0;
    std::int16_t Rc = 0;
    float fAmp = 0; // stored negative, used as its absolute value
    float iTC = 0;
    float iMax = 0;
    float K = 0;
    std::int16_t RA = 0;

    bool operator==(const ModelParameterSet &) const = default;
};

struct ScheduleHeader
{
    FixedText<50> Name;
    FixedText<50> Description;
    std::int16_t Days = 0;
    DateTime StartDate = 0;
    std::int16_t ZuluDelta = 0; // hours, or hundredths when |value| > 49
    double Lat = 0;
    double Lon = 0;
    std::int16_t Version = 0; // > 0: daylight is computed from the location
    std::int16_t EventCount = 0;
    std::int16_t PhaseShift = 0;
    DateTime ImportDate = 0;
    FixedText<50> ImportName;
    ModelParameterSet Model;
};

enum EventKind : std::int16_t {
    TimeZoneChange = 0,
    DrugAdministration = 1,
    Critical = 2,
    Waypoint = 3,
};

struct EventRecord
{
    DateTime EventDate = 0;
    std::int16_t EventType = 0; // -3: waypoint after which daylight saving is in force
    FixedText<50> LocationIdent;
    FixedText<50> LocationName;
    FixedText<50> Description;
    float ZuluDelta = 0;
    FixedText<25> DrugText;
    float Dose = 0;
    double Lat = 0;
    double Lon = 0;
    std::int16_t EventDST = 0;
    std::int32_t MinuteIndex = 0; // the sort key
    std::int16_t Reserved = 0;
    FixedText<4> LocCode;
};

struct IntervalRecord
{
    std::int32_t StartMinute = 0;
    std::int32_t EndMinute = 0; // inclusive
    float MeanEffectiveness = 0;
    float MeanReservoir = 0;
    std::int32_t BelowCriterion = 0;
    std::uint8_t EnvCode = 0;
    std::int16_t Crewing = 0;
    std::uint8_t SourceIndex = 0;
    FixedText<50> Label;
    FixedText<100> Attributes;
    FixedText<20> IntervalType;
};

struct LocationRecord
{
    FixedText<50> Name;
    FixedText<4> Code;
    double Lat = 0;
    double Lon = 0;
    float ZuluDelta = 0; // hours, or hundredths when |value| > 49
};

} // namespace quav
