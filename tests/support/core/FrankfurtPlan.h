#pragma once

// An XML schedule file of this program: two days from 1 March 2004 at home
// in Frankfurt (50 02' N 8 34' E, zone 1), a night's sleep, and a briefing
// at noon of the first day at Frankfurt, which the file names
// "FRA Frankfurt Main".

namespace quav::test {

inline constexpr const char *FrankfurtBriefingPlan =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<ScheduleData>\r\n"
    "<ScheduleName NameOfSchedule=\"Plan\"/>\r\n"
    "<CreatedBy Software=\"QUAV\" Version=\"1\"/>\r\n"
    "<LastSavedBy Software=\"QUAV\" Version=\"1\"/>\r\n"
    "<ScheduleStartDate>2004-03-01T00:00:00</ScheduleStartDate>\r\n"
    "<ScheduleDuration><EndDateTime>2004-03-03T00:00:00</EndDateTime></ScheduleDuration>\r\n"
    "<ScheduleDescription CommentRTF=\" \" Comment=\"d\"/>\r\n"
    "<ScheduleStartingLocation><TimeZoneOffset>1</TimeZoneOffset><Coordinates>"
    "<Latitude Degrees=\"50\" Minutes=\"2\" Seconds=\"0\" DirectionNS=\"N\"/>"
    "<Longitude Degrees=\"8\" Minutes=\"34\" Seconds=\"0\" DirectionWE=\"E\"/>"
    "</Coordinates></ScheduleStartingLocation>\r\n"
    "<Activity><Type><Sleep/></Type><StartDateTime>2004-03-01T00:00:00</StartDateTime>"
    "<EndDateTime>2004-03-01T07:00:00</EndDateTime></Activity>\r\n"
    "<Event><EventType>Critical</EventType><BaseDateTime>2004-03-01T12:00:00</BaseDateTime>"
    "<EventLocation>FRA Frankfurt Main</EventLocation><Description>briefing</Description>"
    "<Latitude Degrees=\"50\" Minutes=\"2\" Seconds=\"0\" DirectionNS=\"N\"/>"
    "<Longitude Degrees=\"8\" Minutes=\"34\" Seconds=\"0\" DirectionWE=\"E\"/>"
    "<ZDelta>1</ZDelta></Event>\r\n</ScheduleData>\r\n";

} // namespace quav::test
