// Opening an XML schedule file (.qxm, and the .ras files of the outside shift
// planner) into a new schedule: the header, the events and the model
// parameters from the file, the status words rebuilt from its sleep and work
// activities, and every line of the file kept for a later save.

#include "core/Convert.h"
#include "core/Latin1252.h"
#include "core/Locations.h"
#include "core/PublicStuff.h"
#include "core/Schedule.h"
#include "core/ScheduleDates.h"
#include "files/CheckScheduleFile.h"
#include "files/EventRecordCheck.h"
#include "files/XmlScheduleReader.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <string>
#include <vector>

namespace quav {

namespace {

// Minute index of a date-time in a schedule starting at start, as
// PublicStuff::DateToEpoch counts it, in 64 bits: activities far outside the
// schedule are cut to it instead of overflowing.
std::int64_t minuteIndex64(DateTime start, DateTime date)
{
    auto wholeMinute = [](DateTime value) {
        const DateParts p = SplitDateTime(value);
        return DateTimeToMinutes(MakeDateTime(p.year, p.month, p.day, p.hour, p.minute, 0));
    };
    return wholeMinute(date) - wholeMinute(start) + FirstMinute;
}

std::int32_t clampMinute(std::int64_t m, std::int32_t lowest, std::int32_t highest)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(m, lowest, highest));
}

} // namespace

bool Schedule::ReadXMLfile(const std::string &path)
{
    AppState &app = m_app;
    files::XmlScheduleReader reader(app);
    if (!reader.ReadXMLSchedule(path))
        return false;
    const files::XmlScheduleData &x = reader.data();

    // Everything is worked out and checked before the schedule takes any of
    // it: a file that cannot be used leaves nothing half-read behind.
    if (!x.StartDateRead || !x.EndDateRead) {
        PublicStuff::ReportReadError(
            app, path, "The schedule's start or end date is missing or is not a valid date-time.");
        return false;
    }
    // The nearest whole day by the calendar: before 30 December 1899 the
    // date-time counts its day backwards and its time of day forwards.
    const DateTime startDate = NearestDay(x.StartDate);
    const DateParts end = SplitDateTime(x.EndDate);
    const double endDay = DateSerial(end.year, end.month, end.day);
    double days = endDay - startDate;
    if (end.hour != 0 || end.minute != 0 || end.second != 0)
        days += 1;
    if (days < 1 || days > MaxScheduleDays) {
        PublicStuff::ReportReadError(
            app, path,
            "The schedule runs from " + FormatDateTime(x.StartDate, "yyyy-MM-dd HH:mm") + " to " +
                FormatDateTime(x.EndDate, "yyyy-MM-dd HH:mm") + ", which is " +
                GeneralText(static_cast<long long>(days)) + " days; a schedule has 1 to " +
                std::to_string(MaxScheduleDays) + " days.");
        return false;
    }
    const std::int16_t nDaysRead = static_cast<std::int16_t>(days);
    const std::int32_t maxE = MaxEFor(nDaysRead);
    // The home zone moves the Zulu and local times the dates are checked for.
    std::int16_t zuluDelta = 0;
    try {
        zuluDelta = CInt(x.TimeZoneOffset);
    } catch (const std::exception &) {
        PublicStuff::ReportReadError(
            app, path, "The time zone offset " + GeneralText(x.TimeZoneOffset) + " is not usable.");
        return false;
    }
    const double homeHours = PublicStuff::StoredZuluHours(zuluDelta);
    if (const std::string problem = ScheduleDatesProblem(startDate, nDaysRead, homeHours);
        !problem.empty()) {
        PublicStuff::ReportReadError(app, path, problem);
        return false;
    }

    // The home position places every minute's daylight, as in a binary file.
    if (!PublicStuff::OnTheGlobe(x.Latitude, x.Longitude)) {
        PublicStuff::ReportReadError(
            app, path,
            "The schedule's starting location lies at latitude " + GeneralText(x.Latitude) +
                ", longitude " + GeneralText(x.Longitude) +
                "; a home position lies within 90 degrees of latitude and 180 degrees of "
                "longitude.");
        return false;
    }

    // Events: every record is checked, as the header is, before any of them
    // is looked up, since a lookup may add a place to a location file.
    std::vector<std::int64_t> minutes;
    for (std::size_t i = 0; i < x.Events.size(); ++i) {
        const EventRecord &read = x.Events[i];
        const std::int64_t minute = minuteIndex64(startDate, read.EventDate);
        if (const std::string problem =
                files::EventRecordProblem(i + 1, read, minute, startDate, nDaysRead, homeHours);
            !problem.empty()) {
            PublicStuff::ReportReadError(app, path, problem);
            return false;
        }
        if (minute < std::numeric_limits<std::int32_t>::min() ||
            minute > std::numeric_limits<std::int32_t>::max()) {
            PublicStuff::ReportReadError(app, path,
                                         "An event lies on " +
                                             FormatDateTime(read.EventDate, "yyyy-MM-dd") +
                                             ", too far from the schedule's start.");
            return false;
        }
        minutes.push_back(minute);
    }
    std::vector<EventRecord> events;
    for (std::size_t i = 0; i < x.Events.size(); ++i) {
        const EventRecord &read = x.Events[i];
        const std::int64_t minute = minutes[i];
        EventRecord e;
        e.EventType =
            read.EventDST != 0 ? static_cast<std::int16_t>(-read.EventType) : read.EventType;
        e.MinuteIndex = static_cast<std::int32_t>(minute);
        e.Description = Trim(read.Description.text());
        e.Lat = read.Lat;
        e.Lon = read.Lon;
        e.ZuluDelta = read.ZuluDelta;
        e.LocCode = read.LocationIdent.text(); // its first four characters
        // The place name the file gives stays with the event.
        e.LocationName = read.LocationName;
        if (Trim(e.Description.text()).empty()) {
            LocationRecord place;
            place.Code = e.LocCode.text();
            place.Lat = e.Lat;
            place.Lon = e.Lon;
            place.ZuluDelta = e.ZuluDelta;
            e.Description = PublicStuff::LookUpPlace(app, place, x.FromConverter);
        }
        events.push_back(e);
    }
    // Other parts rely on events in minute order; a file need not hold them so.
    std::stable_sort(events.begin(), events.end(), [](const EventRecord &a, const EventRecord &b) {
        return a.MinuteIndex < b.MinuteIndex;
    });

    // The schedule takes the file, and keeps its lines as the document was
    // read from them.
    XmlLines = reader.FileLines();
    const files::XmlModel model = reader.GetXMLModel();
    Header.Model = model.Parameters;
    if (Header.Model.P24 == 0)
        SetDefaultModel();
    Header.Name = Trim(x.ScheduleName);
    SchedName = Trim(Header.Name.text());
    Header.Description = x.Description;
    Header.StartDate = startDate;
    Header.Days = nDaysRead;
    Header.Lat = x.Latitude;
    Header.Lon = x.Longitude;
    Header.ZuluDelta = zuluDelta;
    Header.EventCount = static_cast<std::int16_t>(events.size());
    Header.PhaseShift = model.Present ? model.PhaseShift : 0;
    Header.Version = 6;
    MaxE = maxE;
    nDays = Header.Days;
    Date0 = Header.StartDate;
    ZDelta = ZuluHours(Header.ZuluDelta);
    XTW = x.FromConverter;

    if (events.empty()) {
        Events.redim(0, 0);
    } else {
        Events.redim(1, Header.EventCount);
        std::copy(events.begin(), events.end(), Events.data().begin());
    }

    // The texts of the activities stay with this schedule (CopyIntervalValues).
    // Work counts as crew work unless its crewing text says "no" (the minutes
    // are marked so below); the interval list is given the same reading, so
    // a save writes what the minutes say ("yes" for an empty or "Yes" text).
    XmlWorkActivities.clear();
    for (const files::XmlWorkInterval &w : x.WorkIntervals) {
        const bool crew = ToLower(Trim(w.Crewing)) != "no";
        XmlWorkActivities.push_back({w.Label, w.Attributes, crew ? "yes" : "no", ""});
    }
    XmlSleepActivities.clear();
    for (const files::XmlSleepInterval &s : x.SleepIntervals)
        XmlSleepActivities.push_back({s.Label, s.Attributes, "", s.Type});

    Status.redim(1, MaxE);
    SleepSourceIndex.redim(1, MaxE);
    WorkSourceIndex.redim(1, MaxE);

    // Daylight-saving time at the start holds until the first waypoint.
    DST = x.BaseDST ? 1 : 0;
    if (x.BaseDST) {
        std::int32_t until = MaxE;
        for (const EventRecord &e : events)
            if (std::abs(e.EventType) == EventKind::Waypoint) {
                until = MinuteBefore(e.MinuteIndex);
                break;
            }
        SetDSTEp(1, until, 1);
    }

    NonCrewWork = false;
    for (std::size_t i = 0; i < x.WorkIntervals.size(); ++i) {
        const files::XmlWorkInterval &w = x.WorkIntervals[i];
        const std::int32_t a = clampMinute(minuteIndex64(Header.StartDate, w.Start), 1, MaxE + 1);
        const std::int32_t b = clampMinute(minuteIndex64(Header.StartDate, w.End), 0, MaxE);
        const std::string crewing = ToLower(Trim(w.Crewing));
        if (crewing == "no")
            NonCrewWork = true;
        std::int16_t mark = Flag::Work;
        if (crewing != "no")
            mark = static_cast<std::int16_t>(mark | Flag::Crewing);
        for (std::int32_t m = a; m <= b; ++m) {
            Status[m] = static_cast<std::int16_t>(Status[m] | mark);
            WorkSourceIndex[m] = static_cast<std::int16_t>(i + 1);
        }
    }

    if (x.SleepIntervals.empty()) {
        app.NewSchedule = true;
        AutoSleep();
        app.NewSchedule = false;
    } else {
        for (std::size_t i = 0; i < x.SleepIntervals.size(); ++i) {
            const files::XmlSleepInterval &s = x.SleepIntervals[i];
            const std::int64_t a64 = minuteIndex64(Header.StartDate, s.Start);
            const std::int32_t a = clampMinute(a64, 1, MaxE + 1);
            const std::int32_t b = clampMinute(minuteIndex64(Header.StartDate, s.End) - 1, 0, MaxE);
            // Sleep in the lead-in is always excellent.
            std::int16_t env = 0;
            if (a64 > LeadIn) {
                const std::string e = ToUpper(Trim(s.Environment));
                if (e == "GOOD")
                    env = 4;
                else if (e == "FAIR")
                    env = 8;
                else if (e == "POOR")
                    env = 12;
            }
            const std::int16_t mark = static_cast<std::int16_t>(Flag::Asleep | env);
            for (std::int32_t m = a; m <= b; ++m) {
                Status[m] = static_cast<std::int16_t>(Status[m] | mark);
                SleepSourceIndex[m] = static_cast<std::int16_t>(i + 1);
            }
        }
    }

    app.WorkColour = app.ColourLightGrey;
    app.SecondWorkColour = app.ColourLightGrey;
    SetDST();
    GetIntervals();
    return true;
}

} // namespace quav
