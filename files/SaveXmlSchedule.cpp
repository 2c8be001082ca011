// Writing a schedule as an XML schedule file (.qxm, and the .ras files of the
// outside shift planner; the layout is the same). One element or tag per
// line, CR LF line ends; the per-minute status words are not stored, a
// reader rebuilds them from the activities.

#include "core/Convert.h"
#include "core/EventPlace.h"
#include "core/Locations.h"
#include "core/PublicStuff.h"
#include "core/Schedule.h"
#include "files/AtomicFile.h"
#include "files/XmlCoordinates.h"
#include "files/XmlScheduleFormat.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <string>

namespace quav {

namespace {

using files::DegreesAndMinutes;
using files::FormatXMLDateTime;
using files::XmlEscape;
using files::XMLLine;
using files::XmlModelNumber;

// The local clock with its seconds set to 0. tm_year counts from 1900 and tm_mon from 0, hence the
// two additions: 124 and 0 become January 2024.
DateTime nowToTheMinute()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return MakeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                        local.tm_min, 0);
}

// The leading blank lets calls be chained straight after a tag name. The value goes in as given,
// so callers pass free text through XmlEscape first; a bare quote would end the attribute early.
std::string attr(const char *name, const std::string &value)
{
    return std::string(" ") + name + "=\"" + value + "\"";
}

// The masked bits are compared in place, not shifted down, so the steps are 4, 8 and 12. A masked
// value of 0, or one without a case, is written as Excellent.
std::string environmentName(int envCode)
{
    switch (envCode & Flag::EnvMask) {
    case 4:
        return "Good";
    case 8:
        return "Fair";
    case 12:
        return "Poor";
    default:
        return "Excellent";
    }
}

// The sign is dropped first, since a negative type is the same kind of event; for a waypoint
// SaveXML writes the sign as EventDST. A type without a case is written as a time zone change.
std::string eventKindName(int type)
{
    switch (std::abs(type)) {
    case EventKind::DrugAdministration:
        return "Drug Administration";
    case EventKind::Critical:
        return "Critical";
    case EventKind::Waypoint:
        return "Waypoint";
    default:
        return "Time Zone Change";
    }
}

// Gathers the whole file in memory. SaveXML hands the text over in one piece at the end, so an
// exception while it is being built comes before any writing.
class Lines
{
public:
    void add(std::string_view text)
    {
        m_text += text;
        m_text += "\r\n";
    }
    // Free text must already be escaped when it gets here; the callers below do that with
    // XmlEscape.
    void element(std::string_view tag, std::string_view value) { add(XMLLine(tag, value, 2)); }
    const std::string &text() const { return m_text; }

private:
    std::string m_text;
};

// One attribute line per "name:value" field of an interval's attribute text.
void attributeLines(Lines &out, const std::string &attributes)
{
    VbArray<std::string> fields(1, 10);
    const std::int16_t n = PublicStuff::SplitFields(attributes, fields);
    for (std::int16_t i = 1; i <= n; ++i) {
        const std::string &field = fields[i];
        // Only the first colon divides name from value, so "start:06:30" gives the name "start"
        // and the value "06:30". A field without a colon has no name to write and is skipped.
        const auto colon = field.find(':');
        if (colon == std::string::npos)
            continue;
        out.add("\t<attribute" + attr("name", XmlEscape(field.substr(0, colon))) +
                attr("value", XmlEscape(field.substr(colon + 1))) + " />");
    }
}

// Both ends must be 1 or more, so a record with just one of them set is left out as well. The
// sleep and work loops both rely on this test.
bool isRecord(const IntervalRecord &r)
{
    // The all-zero record that stands for an empty list is no interval.
    return r.StartMinute >= 1 && r.EndMinute >= 1;
}

} // namespace

// Builds the text from the header, intervals, events and application settings, then writes it
// once. On failure it shows the message itself and returns false, so SaveIt adds none and SaveAs
// puts the old name back. The save also touches the schedule in memory: the intervals are derived
// afresh and empty event descriptions are filled in.
bool Schedule::SaveXML(const std::string &path)
{
    AppState &app = m_app;
    // What the reader would refuse is not written: the file could not be
    // opened again.
    if (Header.Days < 1 || Header.Days > MaxScheduleDays) {
        app.ui.message("SaveXML error: The schedule has " + std::to_string(Header.Days) +
                       " days; an XML schedule file holds 1 to " + std::to_string(MaxScheduleDays) +
                       " days. Save it as a QUAV schedule file (*.qsc) instead.");
        return false;
    }
    app.ui.processEvents();
    try {
        // The file follows the minutes as they are now, also when no drawing
        // has derived the intervals since the last edit.
        GetIntervals();

        // A schedule read from an XML file keeps that file's Created and
        // CreatedBy lines, so a plan of the outside writer stays marked as one.
        std::string keptCreated, keptCreatedBy;
        // Stopping at the first activity keeps texts further down from being mistaken for these
        // header lines. With no lines held, both strings stay empty and new lines are written
        // below. If a line occurs twice, the later one is kept.
        for (const std::string &line : XmlLines) {
            if (line.find("<Activity>") != std::string::npos)
                break;
            // The lines were read as text already.
            if (line.find("CreatedBy Software") != std::string::npos)
                keptCreatedBy = line;
            else if (line.find("<Created>") != std::string::npos)
                keptCreated = line;
        }

        // The clock is read once, so a schedule without a kept Created line gets the same time in
        // Created and Changed.
        const std::string now = FormatXMLDateTime(nowToTheMinute());
        const std::string version = XmlEscape(app.VersionText);
        Lines out;
        out.add("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>");
        out.add("<!--XML File created by QUAV-->");
        out.add(
            "  <ScheduleData xsi:noNamespaceSchemaLocation=\"StandardScheduleFileFormat_QUAV.xsd\""
            " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">");
        out.add("  <ScheduleName" + attr("NameOfSchedule", XmlEscape(Trim(Header.Name.text()))) +
                "/>");
        // A kept line goes back exactly as it was read, with its own indentation and without
        // another XmlEscape, which would escape its markup. Changed and LastSavedBy are written
        // new on each save.
        out.add(!keptCreated.empty() ? keptCreated : "  <Created>" + now + "</Created>");
        out.add("  <Changed>" + now + "</Changed>");
        out.add(!keptCreatedBy.empty()
                    ? keptCreatedBy
                    : "  <CreatedBy" + attr("Software", "QUAV") + attr("Version", version) + "/>");
        out.add("  <LastSavedBy" + attr("Software", "QUAV") + attr("Version", version) + "/>");
        out.add("  <ScheduleStartDate>" + FormatXMLDateTime(Header.StartDate) +
                "</ScheduleStartDate>");
        out.add("  <ScheduleDuration>");
        // The end is the first moment after the last day: 3 days are 3 * 1440 = 4320 minutes, so a
        // start on 1 March at 00:00 gives 4 March at 00:00.
        out.add("    <EndDateTime>" +
                FormatXMLDateTime(AddMinutes(Header.StartDate, Header.Days * 1440.0)) +
                "</EndDateTime>");
        out.add("  </ScheduleDuration>");
        out.add("\t<ScheduleDescription" + attr("CommentRTF", " ") +
                attr("Comment", XmlEscape(Trim(Header.Description.text()))) + "/>");
        out.add("\t<ScheduleStartingLocation>");
        out.element("TimeZoneOffset", GeneralText(Header.ZuluDelta));
        // Places are named as this schedule knows them (by code when it came
        // from the outside schedule writer), whichever window is in front.
        LocationRecord home;
        home.Lat = Header.Lat;
        home.Lon = Header.Lon;
        out.element("Name", XmlEscape(PublicStuff::LookUpPlace(app, home, XTW)));
        out.add("\t\t<Coordinates>");
        std::string degrees, minutes;
        // The two strings are used again for the longitude, so the latitude line has to be added
        // before the next call. The direction letter comes from the sign of the header's value; 0
        // counts as N, and as E for the longitude.
        DegreesAndMinutes(Header.Lat, degrees, minutes);
        out.add("\t\t\t<Latitude" + attr("Degrees", degrees) + attr("Minutes", minutes) +
                " Seconds = \"0\"" + attr("DirectionNS", Header.Lat >= 0 ? "N" : "S") + "/>");
        DegreesAndMinutes(Header.Lon, degrees, minutes);
        out.add("\t\t\t<Longitude" + attr("Degrees", degrees) + attr("Minutes", minutes) +
                " Seconds = \"0\"" + attr("DirectionWE", Header.Lon >= 0 ? "E" : "W") + "/>");
        out.add("\t\t</Coordinates>");
        out.add("\t</ScheduleStartingLocation>");
        out.add("\t<RegionalSettings" + attr("DecimalSymbol", ".") +
                attr("DigitGroupingSymbol", ".") + attr("DateSeparator", "-") +
                attr("TimeSeparator", ":") + ">");
        out.element("DateFormat", "yyyy-mm-dd");
        out.element("TimeFormat", "hh:mm");
        // The mark is taken from the first minute of the schedule days, not from minute 1, which
        // belongs to the lead-in. ReadScheduleFile sets DST from the same minute.
        out.element("BaseDST", (Status.valueAt(FirstMinute) & Flag::DST) ? "true" : "false");
        out.add("\t</RegionalSettings>");

        // Activities: the file's end is the minute after the last one.
        auto activityTimes = [&](const IntervalRecord &r) {
            out.element("StartDateTime", FormatXMLDateTime(EpochToBaseDate(r.StartMinute)));
            // EndMinute is the last minute that still belongs to the interval. Minutes 601 to 660
            // are written as 601 and 661, so end minus start gives the true length of 60 minutes.
            out.element("EndDateTime", FormatXMLDateTime(EpochToBaseDate(r.EndMinute + 1)));
        };
        // All sleep is written before all work, so the activities in the file are not in order of
        // time across the two kinds.
        for (long i = SchedSleepIntervals.lower(); i <= SchedSleepIntervals.upper(); ++i) {
            const IntervalRecord &r = SchedSleepIntervals[i];
            if (!isRecord(r))
                continue;
            out.add("\t<Activity>");
            out.add("\t\t<Type>");
            const std::string type = Trim(r.IntervalType.text());
            out.add(type.empty() ? std::string("\t\t\t<Sleep/>")
                                 : "\t\t\t<Sleep" + attr("type", XmlEscape(type)) + " />");
            out.add("\t\t</Type>");
            activityTimes(r);
            out.element("Environment", environmentName(r.EnvCode));
            const std::string label = Trim(r.Label.text());
            if (!label.empty())
                out.element("label", XmlEscape(label));
            attributeLines(out, Trim(r.Attributes.text()));
            out.add("\t</Activity>");
        }
        for (long i = SchedWorkIntervals.lower(); i <= SchedWorkIntervals.upper(); ++i) {
            const IntervalRecord &r = SchedWorkIntervals[i];
            if (!isRecord(r))
                continue;
            out.add("\t<Activity>");
            out.add("\t\t<Type>");
            out.add("\t\t\t<Work/>");
            out.add("\t\t</Type>");
            activityTimes(r);
            const std::string label = Trim(r.Label.text());
            if (!label.empty())
                out.element("label", XmlEscape(label));
            // Any crewing value other than 0 becomes "yes"; the number itself is not kept in the
            // file.
            out.element("crewing", r.Crewing != 0 ? "yes" : "no");
            attributeLines(out, Trim(r.Attributes.text()));
            out.add("\t</Activity>");
        }

        // Events. Their base date-time is the plain schedule clock, as for
        // the activities, so a schedule that starts in daylight-saving time
        // reads its events back at the same minutes.
        const ZonesKept zones(*this);
        // Events count from 1. The contains test ends the loop if EventCount runs past the array;
        // an empty schedule, whose array ReadScheduleFile sizes 0 to 0, writes no events.
        for (long i = 1; i <= Header.EventCount && Events.contains(i); ++i) {
            EventRecord &e = Events[i];
            out.add("\t<Event>");
            out.element("EventType", eventKindName(e.EventType));
            std::string where = Trim(EventPlaceCode(app, e, XTW));
            if (where.empty()) {
                LocationRecord place;
                place.Lat = e.Lat;
                place.Lon = e.Lon;
                // Without a place code the event's position is looked up. The record starts with
                // only Lat and Lon, so its Code can be read only after this call; the returned
                // name serves when the code is still empty.
                const std::string found = PublicStuff::LookUpPlace(app, place, XTW);
                where = Trim(place.Code.text());
                if (where.empty())
                    where = found;
            } else {
                // The place name a file gave the event goes back with its code.
                const std::string place = Trim(e.LocationName.text());
                if (!place.empty())
                    where = e.LocCode.raw() + " " + place;
            }
            out.element("EventLocation", XmlEscape(where));
            std::int32_t m = e.MinuteIndex;
            // Called for the local and Zulu times read from app just below; the returned date is
            // not used. It gets the copy m, so the event's own MinuteIndex stays as it is.
            EpochToDate(m);
            out.element("BaseDateTime", FormatXMLDateTime(EpochToBaseDate(e.MinuteIndex)));
            out.element("LocalDateTime", FormatXMLDateTime(app.LocalDateTime));
            out.element("GMTDateTime", FormatXMLDateTime(app.ZuluDateTime));
            // eventKindName has dropped the sign, so this line is what keeps a waypoint's
            // daylight-saving mark: a negative type gives "true".
            if (std::abs(e.EventType) == EventKind::Waypoint)
                out.element("EventDST", e.EventType < 0 ? "true" : "false");
            // The word goes into the event itself and not just into the file, so the schedule in
            // memory carries it after the save too.
            if (Trim(e.Description.text()).empty())
                e.Description = "none";
            out.element("Description", XmlEscape(Trim(e.Description.text())));
            DegreesAndMinutes(e.Lat, degrees, minutes);
            out.add("\t\t<Latitude" + attr("Degrees", degrees) + attr("Minutes", minutes) +
                    attr("Seconds", "0") + " DirectionNS = \"" + (e.Lat >= 0 ? "N" : "S") + "\"/>");
            DegreesAndMinutes(e.Lon, degrees, minutes);
            out.add("\t\t<Longitude" + attr("Degrees", degrees) + attr("Minutes", minutes) +
                    attr("Seconds", "0") + " DirectionWE = \"" + (e.Lon >= 0 ? "E" : "W") + "\"/>");
            out.element("ZDelta", GeneralText(e.ZuluDelta));
            out.add("\t</Event>");
        }

        // The curve parameters and the phase shift come from this schedule's header, but the SR
        // texts and the sleep environment factors come from the application's store.
        const ModelParameterSet &p = Header.Model;
        const ModelParamStore &store = app.ModelParams;
        out.add("\t<Model>");
        out.element("P24", XmlModelNumber(p.P24));
        out.element("P12", XmlModelNumber(p.P12));
        out.element("Beta", XmlModelNumber(p.Beta));
        out.element("Mesor", XmlModelNumber(p.Mesor));
        out.element("sAmp", XmlModelNumber(p.sAmp));
        out.element("sMax", XmlModelNumber(p.sMax));
        out.element("pAmpA", XmlModelNumber(p.pAmpA));
        out.element("pAmpB", XmlModelNumber(p.pAmpB));
        out.element("Rc", GeneralText(p.Rc));
        out.element("fAmp", XmlModelNumber(p.fAmp));
        out.element("iTC", XmlModelNumber(p.iTC));
        out.element("iMax", XmlModelNumber(p.iMax));
        out.element("K", XmlModelNumber(p.K));
        out.element("RA", GeneralText(p.RA));
        out.element("SR1", XmlEscape(Trim(store.Text[ModelParamStore::ItemK1])));
        out.element("SR2", XmlEscape(Trim(store.Text[ModelParamStore::ItemK2])));
        out.element("SR3", XmlEscape(Trim(store.Text[ModelParamStore::ItemK3])));
        out.element("Excellent", "1");
        // Factors 1 to 3 follow the order of environmentName: Good, Fair, Poor. Excellent has no
        // lookup here and is written as a fixed 1.
        out.element("Good", XmlModelNumber(store.SleepEnvFactor[1]));
        out.element("Fair", XmlModelNumber(store.SleepEnvFactor[2]));
        out.element("Poor", XmlModelNumber(store.SleepEnvFactor[3]));
        out.element("SlowRecovery", "1");
        out.element("PhaseShift", GeneralText(Header.PhaseShift));
        out.add("\t</Model>");

        // These options belong to the application, not to the schedule, so the file records the
        // settings in force at the time of saving.
        const AutoSleepOptions &opt = app.AutoSlp;
        out.add("\t<AutoSleep>");
        out.element("NormalBedtime", XmlEscape(opt.BedTime));
        out.element("CommuteTime", XmlEscape(opt.CommuteTime));
        out.element("MinSleep", XmlEscape(opt.MinSleep));
        out.element("MaxWDSleep", XmlEscape(opt.MaxWDSleep));
        out.element("MaxRDSleep", XmlEscape(opt.MaxRDSleep));
        out.element("FZStart", XmlEscape(opt.FZ[0]));
        out.element("FZEnd", XmlEscape(opt.FZ[1]));
        out.add("\t</AutoSleep>");
        out.add("</ScheduleData>");

        // The old file stays until the new one is complete.
        files::WriteFileAtomically(path, out.text());
    } catch (const std::exception &e) {
        // Exceptions from building the text and from writing it both end here. SaveIt leaves
        // SchChanged alone when it gets false, so a plain Save that fails does not mark the
        // schedule as saved.
        app.ui.message(std::string("SaveXML error: ") + e.what());
        return false;
    }
    app.ui.processEvents();
    return true;
}

} // namespace quav
