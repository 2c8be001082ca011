#pragma once

// XML schedule files of this program and of the outside shift planner: two
// days from 1 March 2004, a night's sleep, and a critical event at noon of
// the first day, with the places they name.

#include <string>

namespace quav::test {

// The coordinates of a place as a file writes them: degrees and minutes,
// no seconds.
inline std::string Coordinates(int latDegrees, int latMinutes, const char *ns, int lonDegrees,
                               int lonMinutes, const char *ew)
{
    return "<Latitude Degrees=\"" + std::to_string(latDegrees) + "\" Minutes=\"" +
           std::to_string(latMinutes) + "\" Seconds=\"0\" DirectionNS=\"" + ns +
           "\"/><Longitude Degrees=\"" + std::to_string(lonDegrees) + "\" Minutes=\"" +
           std::to_string(lonMinutes) + "\" Seconds=\"0\" DirectionWE=\"" + ew + "\"/>";
}

// A waypoint at 09:00 of the first day at `where`, named `location`.
inline std::string WaypointAt(const std::string &where, const std::string &location)
{
    return "<Event><EventType>Waypoint</EventType><BaseDateTime>2004-03-01T09:00:00"
           "</BaseDateTime><EventLocation>" +
           location + "</EventLocation><EventDST>false</EventDST><Description>" + location +
           " waypoint</Description>" + where + "<ZDelta>0</ZDelta></Event>\r\n";
}

// Two days from 1 March 2004 written by `software`, home at `home` in zone
// `zone`, a night's sleep, the events `before` and one critical event at
// noon of the first day at `where`, named `location`.
inline std::string PlanFile(const std::string &software, const std::string &home, int zone,
                            const std::string &where, const std::string &location,
                            const std::string &before = "")
{
    const std::string z = std::to_string(zone);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<ScheduleData>\r\n"
           "<ScheduleName NameOfSchedule=\"Plan\"/>\r\n"
           "<CreatedBy Software=\"" +
           software + "\" Version=\"1\"/>\r\n<LastSavedBy Software=\"" + software +
           "\" Version=\"1\"/>\r\n"
           "<ScheduleStartDate>2004-03-01T00:00:00</ScheduleStartDate>\r\n"
           "<ScheduleDuration><EndDateTime>2004-03-03T00:00:00</EndDateTime></ScheduleDuration>\r\n"
           "<ScheduleDescription CommentRTF=\" \" Comment=\"d\"/>\r\n"
           "<ScheduleStartingLocation><TimeZoneOffset>" +
           z + "</TimeZoneOffset><Coordinates>" + home +
           "</Coordinates></ScheduleStartingLocation>\r\n"
           "<Activity><Type><Sleep/></Type><StartDateTime>2004-03-01T00:00:00</StartDateTime>"
           "<EndDateTime>2004-03-01T07:00:00</EndDateTime></Activity>\r\n" +
           before +
           "<Event><EventType>Critical</EventType><BaseDateTime>2004-03-01T12:00:00</BaseDateTime>"
           "<EventLocation>" +
           location + "</EventLocation><Description>briefing</Description>" + where + "<ZDelta>" +
           z + "</ZDelta></Event>\r\n</ScheduleData>\r\n";
}

// The critical event's element of a saved file.
inline std::string CriticalEvent(const std::string &saved)
{
    const std::size_t at = saved.find("<EventType>Critical</EventType>");
    if (at == std::string::npos)
        return {};
    return saved.substr(at, saved.find("</Event>", at) - at);
}

// At home in Frankfurt (50 02' N 8 34' E, zone 1), a briefing at Frankfurt,
// which the file names "FRA Frankfurt Main".
inline const std::string FrankfurtBriefingPlan =
    PlanFile("QUAV", Coordinates(50, 2, "N", 8, 34, "E"), 1, Coordinates(50, 2, "N", 8, 34, "E"),
             "FRA Frankfurt Main");

} // namespace quav::test
