/*
 * Decides whether a typed event may be stored and settles the zone and position of an event.
 * CheckOk runs its checks in a fixed order and returns at the first that fails, so later checks
 * can rely on the earlier ones; only the time zone change gathers several refusals. BlankEntry
 * borrows its wording by calling CheckOk with nothing but the two texts filled in. The functions
 * keep no state of their own and work on the records they are given.
 */
#include "core/EventRules.h"

#include "core/Convert.h"
#include "core/Latin1252.h"

#include <cmath>
#include <utility>

namespace quav::EventRules {

namespace {

using platform::Icon;

const char *const AppTitle = "QUAV";

} // namespace

std::vector<Refusal> CheckOk(const OkInput &in, const VbArray<EventRecord> &events,
                             std::int16_t eventCount)
{
    // A box of blanks is as empty as one with nothing in it.
    if (Trim(in.dateText).empty())
        return {{"The event must have a Date", "No Date", Icon::Exclamation, "EventDate"}};
    if (Trim(in.timeText).empty())
        return {{"The event must have a Time", "No Time", Icon::Exclamation, "EventTime"}};
    if (in.description.empty() || in.description == in.prompt)
        return {{"The event must have a description", "No Description", Icon::Exclamation,
                 "Description"}};
    // The schedule file keeps the description in its code page: a typed
    // character it has no byte for is refused.
    if (std::string problem = Latin1252TypedProblem(in.description, in.shownDescription);
        !problem.empty())
        return {{std::move(problem), AppTitle, Icon::Exclamation, "Description", true}};
    if (in.kind < 0)
        return {{"No event type was selected", AppTitle, Icon::None, "eType_0"}};

    // An event being edited is still in the list and would be refused as a duplicate of itself, so
    // only new events are compared.
    if (!in.editing && eventCount >= 1) {
        const std::string typed = Trim(in.description);
        for (long j = 1; j <= eventCount; ++j) {
            if (!events.contains(j))
                break;
            const EventRecord &e = events[j];
            // Descriptions differing only in letter case are different events.
            if (Trim(e.Description.text()) == typed)
                return {{"An event with this description already exists", AppTitle,
                         Icon::Exclamation, "Description"}};
            if (e.MinuteIndex == in.minute)
                return {{"An event is already defined at this time", AppTitle, Icon::Exclamation,
                         "EventTime"}};
        }
    }

    if (in.kind == DrugAdministration) {
        if (in.drug < 0)
            return {{"No drug was selected", AppTitle, Icon::None, "Drug_0"}};
        if (!(Val(in.doseText) > 0))
            return {{"Parameter error", AppTitle, Icon::Exclamation, "DrugDose"}};
    }
    if (in.kind == TimeZoneChange) {
        const double v = Val(in.changeText);
        const Refusal refusal{"Parameter error", AppTitle, Icon::Exclamation, "PDelta"};
        // The three tests are independent: 12.5 is out of range and not whole and gives two
        // refusals, 0 gives one, -11 gives none.
        std::vector<Refusal> out;
        if (v == 0)
            out.push_back(refusal);
        if (v > 11 || v < -11)
            out.push_back(refusal);
        if (v != std::floor(v))
            out.push_back(refusal);
        return out;
    }
    return {};
}

std::optional<Refusal> BlankEntry(const std::string &dateText, const std::string &timeText)
{
    OkInput in;
    in.dateText = Trim(dateText);
    in.timeText = Trim(timeText);
    if (!in.dateText.empty() && !in.timeText.empty())
        return std::nullopt;
    // At least one text is blank here, so CheckOk returns at its date or time check, before it
    // looks at the empty event list, and front() has an element.
    return CheckOk(in, {}, 0).front();
}

bool SettleZuluDelta(EventRecord &event, const ScheduleHeader &header,
                     const VbArray<EventRecord> &events, bool placeUnknown)
{
    bool estimated = placeUnknown;
    if (placeUnknown && header.EventCount > 0 && events.contains(1)) {
        // Event 1 is taken as the earliest, so the events must be in minute order. Before it only
        // the home position can supply a zone.
        if (event.MinuteIndex < events[1].MinuteIndex) {
            if (event.Lat == header.Lat && event.Lon == header.Lon) {
                event.ZuluDelta = static_cast<float>(header.ZuluDelta);
                estimated = false;
            }
        } else {
            for (long j = 1; j <= header.EventCount && events.contains(j); ++j) {
                const EventRecord &e = events[j];
                // The scan stops at the first match, so the lowest-numbered event at this place
                // supplies the zone. The minute must be strictly earlier, which keeps an event
                // from matching itself.
                if (e.MinuteIndex < event.MinuteIndex && e.Lat == event.Lat && e.Lon == event.Lon) {
                    event.ZuluDelta = e.ZuluDelta;
                    estimated = false;
                    break;
                }
            }
        }
    }
    // Runs for known places too: a figure beyond 49 either way is read as hundredths of an hour,
    // so 550 becomes 5.5 and -800 becomes -8.
    if (std::fabs(event.ZuluDelta) > 49)
        event.ZuluDelta /= 100;
    return estimated;
}

void TrackPosition(const AppState &app, std::int32_t m, double &lat, double &lon)
{
    lat = app.ActiveLatTrack.contains(m) ? app.ActiveLatTrack[m] : app.ActiveHeader.Lat;
    lon = app.ActiveLonTrack.contains(m) ? app.ActiveLonTrack[m] : app.ActiveHeader.Lon;
}

} // namespace quav::EventRules
