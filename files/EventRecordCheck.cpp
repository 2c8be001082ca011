/*
 * Tests event records against the calendar and the globe and words the first problem found as a
 * sentence for the user. The list check walks the records in order and hands each to the
 * single-event check, which a reader can also call directly with a minute of its own. An empty
 * string means no problem at both levels, and small helpers phrase the event's name and the
 * offending value.
 */
#include "files/EventRecordCheck.h"

#include "core/Convert.h"
#include "core/Locations.h"
#include "core/ScheduleDates.h"

#include <cmath>

namespace quav::files {

namespace {

// "Event 3, "Landing"," or "Event 3, which has no description,".
std::string eventNamed(std::size_t number, const EventRecord &event)
{
    // Trimming first makes a description of blanks alone count as none, so the message does not
    // quote an empty name.
    const std::string name = Trim(event.Description.text());
    return "Event " + std::to_string(number) +
           (name.empty() ? ", which has no description," : ", \"" + name + "\",");
}

// A coordinate as the message shows it.
std::string degreesText(double value)
{
    return std::isfinite(value) ? "of " + GeneralText(value) + " degrees"
                                : "that is not a finite number";
}

std::string zoneText(float stored)
{
    if (!std::isfinite(stored))
        return "that is not a finite number";
    // A zone is a single; so are its hours.
    const float hours = static_cast<float>(PublicStuff::StoredZuluHours(stored));
    // Equal values mean the zone was stored as plain hours. Otherwise both forms are shown: a
    // stored 1500 reads as 15 hours, and the user can see how the refused figure came about.
    if (hours == stored)
        return "of " + GeneralText(stored) + " hours";
    return "of " + GeneralText(stored) + ", read as hundredths: " + GeneralText(hours) + " hours";
}

} // namespace

std::string EventRecordProblem(std::size_t number, const EventRecord &event, std::int64_t minute,
                               DateTime startDate, std::int64_t days, double homeHours)
{
    const std::string who = eventNamed(number, event);
    // The tests run in a fixed order, minute, latitude, longitude, zone, and the first failure
    // returns, so an event with several bad values is reported for one of them.
    if (!MinuteDatesShown(startDate, days, minute, homeHours))
        return who + " is set at minute " + std::to_string(minute) + ", " +
               MinuteDateText(startDate, minute) +
               " on the base clock. An event's base, local and Zulu times, in any time zone and "
               "with daylight saving time, must lie within the dates the program can show, " +
               FormatDateTime(FirstCalendarDay, "MM/dd/yyyy") + " to " +
               FormatDateTime(LastCalendarDay, "MM/dd/yyyy") + ".";
    if (!PublicStuff::LatitudeOnTheGlobe(event.Lat))
        return who + " has a latitude " + degreesText(event.Lat) +
               "; a latitude lies between 90 degrees south and 90 degrees north.";
    if (!PublicStuff::LongitudeOnTheGlobe(event.Lon))
        return who + " has a longitude " + degreesText(event.Lon) +
               "; a longitude lies between 180 degrees west and 180 degrees east.";
    if (!PublicStuff::ZoneOnTheGlobe(event.ZuluDelta))
        return who + " has a zulu delta " + zoneText(event.ZuluDelta) +
               "; a zulu delta lies within " + GeneralText(PublicStuff::MostZuluHours) +
               " hours of Zulu time.";
    return {};
}

std::string EventRecordsProblem(const std::vector<EventRecord> &events,
                                const ScheduleHeader &header)
{
    for (std::size_t i = 0; i < events.size(); ++i) {
        const EventRecord &e = events[i];
        // The index counts from 0 but the user's numbering from 1. The header's zone is converted
        // to real hours here, because the check takes hours and not the stored form.
        std::string problem =
            EventRecordProblem(i + 1, e, e.MinuteIndex, header.StartDate, header.Days,
                               PublicStuff::StoredZuluHours(header.ZuluDelta));
        if (!problem.empty())
            return problem;
    }
    return {};
}

} // namespace quav::files
