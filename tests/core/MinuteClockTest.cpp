// The waypoint in force at a minute, looked up in the index made once for
// many conversions, against a plain walk back through the events (the
// rule: of the waypoints at or before the minute, the one listed last), on
// random event lists: sorted and unsorted, with ties, stored -3 waypoints,
// other kinds between them, counts shorter and longer than the array and
// arrays that do not start at 1.

#include "core/MinuteClock.h"
#include "ModelTestSchedule.h"
#include "core/Convert.h"
#include "core/Schedule.h"
#include "support/core/TestPlatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

namespace quav {
namespace {

// The rule written out the slow way, independently of the code.
long WalkedWaypoint(const VbArray<EventRecord> &events, long count, std::int32_t m)
{
    long found = 0;
    for (long i = 1; i <= count; ++i)
        if (events.contains(i) && std::abs(events[i].EventType) == Waypoint &&
            events[i].MinuteIndex <= m)
            found = i; // a later one in the list wins
    return found;
}

struct RandomEvents
{
    VbArray<EventRecord> events;
    long count = 0;
};

RandomEvents MakeEvents(std::mt19937 &rng)
{
    RandomEvents r;
    std::uniform_int_distribution<int> size(0, 60), lower(0, 2), minute(1, 9000), kind(-3, 4),
        zone(-12, 12), extra(-3, 3);
    const int n = size(rng);
    r.events.redim(lower(rng), n);
    for (long i = r.events.lower(); i <= r.events.upper(); ++i) {
        EventRecord &e = r.events[i];
        e.MinuteIndex = minute(rng);
        e.EventType = static_cast<std::int16_t>(kind(rng));
        // Old files store fractional zones as hundredths.
        e.ZuluDelta = static_cast<float>(zone(rng)) * (i % 5 == 0 ? 100.0f : 1.0f);
    }
    // Most lists are in minute order; ties stay in list order.
    if (rng() % 3 != 0)
        std::stable_sort(r.events.data().begin(), r.events.data().end(),
                         [](const EventRecord &a, const EventRecord &b) {
                             return a.MinuteIndex < b.MinuteIndex;
                         });
    // Ties on purpose: a few events share a minute with the one before.
    for (long i = r.events.lower() + 1; i <= r.events.upper(); ++i)
        if (rng() % 7 == 0)
            r.events[i].MinuteIndex = r.events[i - 1].MinuteIndex;
    r.count = std::max(0, n + extra(rng));
    return r;
}

TEST(WaypointZones, AgreeWithAWalkBackOnRandomEventLists)
{
    std::mt19937 rng(37);
    std::uniform_int_distribution<std::int32_t> minute(-5, 9100);
    for (int round = 0; round < 400; ++round) {
        const RandomEvents r = MakeEvents(rng);
        const WaypointZones zones(&r.events, r.count);
        for (int k = 0; k < 60; ++k) {
            const std::int32_t m = minute(rng);
            ASSERT_EQ(zones.inForce(m), WalkedWaypoint(r.events, r.count, m))
                << "round " << round << ", minute " << m;
        }
    }
}

TEST(WaypointZones, ClocksAtGivesTheSameBitsWithAndWithoutTheIndex)
{
    std::mt19937 rng(1037);
    std::uniform_int_distribution<std::int32_t> minute(-5, 9100);
    VbArray<std::int16_t> status(1, 9000);
    for (long m = 1; m <= 9000; ++m)
        status[m] = (m / 1500) % 2 ? Flag::DST : 0;
    for (int round = 0; round < 200; ++round) {
        const RandomEvents r = MakeEvents(rng);
        MinuteClockSource walked;
        walked.startDate = DateSerial(2024, 3, 1);
        walked.zuluHours = -5;
        walked.homeHours = -5;
        walked.status = &status;
        walked.events = &r.events;
        walked.eventCount = r.count;
        const WaypointZones zones(&r.events, r.count);
        MinuteClockSource indexed = walked;
        indexed.zones = &zones;
        for (int k = 0; k < 40; ++k) {
            const std::int32_t m = minute(rng);
            const MinuteClocks a = ClocksAt(walked, m), b = ClocksAt(indexed, m);
            ASSERT_EQ(a.base, b.base);
            ASSERT_EQ(a.zulu, b.zulu);
            ASSERT_EQ(a.local, b.local) << "round " << round << ", minute " << m;
            ASSERT_EQ(a.zoneHours, b.zoneHours);
        }
    }
}

TEST(WaypointZones, AnIndexOfOtherEventsIsNotUsed)
{
    VbArray<EventRecord> events(1, 2);
    events[1].EventType = Waypoint;
    events[1].MinuteIndex = 5000;
    events[1].ZuluDelta = 1;
    const WaypointZones zones(&events, 2);
    EXPECT_TRUE(zones.madeFrom(&events, 2));
    EXPECT_FALSE(zones.madeFrom(&events, 1)) << "another count";
    VbArray<EventRecord> other = events;
    EXPECT_FALSE(zones.madeFrom(&other, 2)) << "another array";

    // A conversion whose source counts only the second event walks, and
    // finds no waypoint: home time.
    MinuteClockSource source;
    source.startDate = DateSerial(2024, 3, 1);
    source.zuluHours = -5;
    source.homeHours = -5;
    source.events = &events;
    source.eventCount = 0;
    source.zones = &zones;
    EXPECT_EQ(ClocksAt(source, 6000).zoneHours, -5.0f);
    source.eventCount = 2;
    EXPECT_EQ(ClocksAt(source, 6000).zoneHours, 1.0f);
}

TEST(WaypointZones, KeepTheZonesTheyWereMadeWith)
{
    // A table filled before an edit shows what it was filled with; the
    // index never reads the edited list (where its numbers may now name
    // other events).
    VbArray<EventRecord> events(1, 2);
    events[1].EventType = Critical;
    events[1].MinuteIndex = 4000;
    events[1].ZuluDelta = 7;
    events[2].EventType = -Waypoint;
    events[2].MinuteIndex = 5000;
    events[2].ZuluDelta = 250; // hundredths from an old file: 2.5 hours
    const WaypointZones zones(&events, 2);
    EXPECT_FALSE(zones.zoneInForce(4999).has_value());
    EXPECT_EQ(zones.zoneInForce(5000), 2.5f);
    std::swap(events[1], events[2]); // an edit sorted the events again
    EXPECT_EQ(zones.inForce(6000), 2);
    EXPECT_EQ(zones.zoneInForce(6000), 2.5f);
}

// The schedule's own conversion inside and outside a ZonesKept scope, over
// every minute of a schedule whose waypoints change zones.
TEST(WaypointZones, EpochToDateIsTheSameWhileTheZonesAreKept)
{
    test::TestPlatform ui;
    AppState app(ui);
    Schedule s(app);
    test::LayOutDays(s, 3, DateSerial(2024, 3, 1));
    s.Header.ZuluDelta = -5;
    s.ZDelta = -5;
    s.Events.redim(1, 6);
    const std::int32_t minutes[] = {3000, 5000, 5000, 6500, 8000, 8600};
    const std::int16_t types[] = {Waypoint, Critical,           -Waypoint,
                                  Waypoint, DrugAdministration, Waypoint};
    const float zones[] = {-5, 0, 1, 9, 0, -8};
    for (int i = 0; i < 6; ++i) {
        s.Events[i + 1].MinuteIndex = minutes[i];
        s.Events[i + 1].EventType = types[i];
        s.Events[i + 1].ZuluDelta = zones[i];
    }
    s.Header.EventCount = 6;
    for (std::int16_t base = 0; base <= 3; ++base) {
        app.TimeBase = base;
        std::vector<DateTime> walked;
        for (std::int32_t m = 1; m <= s.MaxE + 1; ++m) {
            std::int32_t at = m;
            walked.push_back(s.EpochToDate(at));
        }
        const Schedule::ZonesKept kept(s);
        for (std::int32_t m = 1; m <= s.MaxE + 1; ++m) {
            std::int32_t at = m;
            ASSERT_EQ(s.EpochToDate(at), walked[static_cast<std::size_t>(m - 1)])
                << "time base " << base << ", minute " << m;
        }
    }
    // 06:00 base on 3 March (minute 7561): the waypoints at 3000, 5000 and
    // 6500 are passed, the one at 8600 is not; the last passed lies at
    // Zulu + 9, so local time is 14 hours ahead of base, and Zulu is 11:00.
    app.TimeBase = 1;
    std::int32_t m = FirstMinute + 2 * 1440 + 6 * 60;
    const Schedule::ZonesKept kept(s);
    EXPECT_EQ(FormatDateTime(s.EpochToDate(m), "hh:mm"), "20:00");
    EXPECT_EQ(FormatDateTime(app.ZuluDateTime, "hh:mm"), "11:00");
    EXPECT_EQ(app.DateZuluDelta, 9.0f);
}

} // namespace
} // namespace quav
