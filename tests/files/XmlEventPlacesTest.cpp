// The places an XML schedule file names for its events survive opening the
// file into a schedule (which lays the route and puts each event on it) and
// saving it again as XML, from a file of the outside shift planner as from
// one of this program; the event panel names them too.

#include "core/GraphReadouts.h"
#include "core/ProgramFolder.h"
#include "core/Schedule.h"
#include "support/core/TestPlaces.h"
#include "support/core/TestPlatform.h"

#include <gtest/gtest.h>

#include <string>

using namespace quav;
using quav::test::MakePlace;
using quav::test::readFile;
using quav::test::TempDir;
using quav::test::TestPlatform;
using quav::test::writeFile;

namespace {

std::string Coordinates(int latDegrees, int latMinutes, const char *ns, int lonDegrees,
                        int lonMinutes, const char *ew)
{
    return "<Latitude Degrees=\"" + std::to_string(latDegrees) + "\" Minutes=\"" +
           std::to_string(latMinutes) + "\" Seconds=\"0\" DirectionNS=\"" + ns +
           "\"/><Longitude Degrees=\"" + std::to_string(lonDegrees) + "\" Minutes=\"" +
           std::to_string(lonMinutes) + "\" Seconds=\"0\" DirectionWE=\"" + ew + "\"/>";
}

// Two days from 1 March 2004 written by `software`, home at `home` in zone
// `zone`, a night's sleep and one critical event at noon of the first day
// at `where`, named `location`.
std::string PlanFile(const std::string &software, const std::string &home, int zone,
                     const std::string &where, const std::string &location)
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
           "<EndDateTime>2004-03-01T07:00:00</EndDateTime></Activity>\r\n"
           "<Event><EventType>Critical</EventType><BaseDateTime>2004-03-01T12:00:00</BaseDateTime>"
           "<EventLocation>" +
           location + "</EventLocation><Description>briefing</Description>" + where + "<ZDelta>" +
           z + "</ZDelta></Event>\r\n</ScheduleData>\r\n";
}

TEST(XmlEventPlaces, EveryCodeAndNameOfAFileIsKeptThroughOpeningAndSaving)
{
    const std::string frankfurt = Coordinates(50, 2, "N", 8, 34, "E");
    const std::string dubai = Coordinates(25, 15, "N", 55, 21, "E");
    const std::string dover = Coordinates(39, 8, "N", 75, 28, "W");
    struct Case
    {
        const char *what;
        const char *file;
        std::string text;
        std::string saved; // the event's place in the file saved
        std::string panel; // how the event panel names the place
    };
    const Case cases[] = {
        {"the planner's file, at home in Frankfurt", "frankfurt.ras",
         PlanFile("OrvexToQuavWriter", frankfurt, 1, frankfurt, "FRA"), "FRA", "FRA"},
        {"this program's file, at home in Dubai", "dubai.qxm",
         PlanFile("QUAV", dubai, 4, dubai, "DXB"), "DXB", "DUBAI - DXB"},
        {"this program's file, at a base with its name", "dover.qxm",
         PlanFile("QUAV", dover, -5, dover, "KDOV Dover Field"), "KDOV Dover Field", "Dover Field"},
        {"a place of its own, away from home", "away.qxm",
         PlanFile("QUAV", dover, -5, frankfurt, "FRA Frankfurt Main"), "FRA  Frankfurt Main",
         "Frankfurt Main"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TestPlatform ui;
        AppState app{ui};
        app.programFolder = ProgramFolder();
        app.VersionText = "9.9";
        app.ModelParams.SetStartupTexts();
        app.CityTable = {MakePlace("FRANKFURT", "FRA", 50 + 2 / 60.0, 8 + 34 / 60.0, 1),
                         MakePlace("DUBAI", "DXB", 25.25, 55.35, 4)};
        app.CityCount = 2;
        app.BaseTable = {MakePlace("DOVER AFB", "KDOV", 39 + 8 / 60.0, -(75 + 28 / 60.0), -5)};
        app.BaseCount = 1;
        TempDir dir;
        const std::string path = dir.file(c.file);
        writeFile(path, c.text);

        Schedule s(app);
        ASSERT_GT(s.ReadScheduleFile(path), 0);
        ASSERT_EQ(s.Header.EventCount, 1);
        bool named = false;
        for (const std::string &line : EventPanelLines(s, 1))
            named = named || line.find(c.panel) != std::string::npos;
        EXPECT_TRUE(named) << "the panel names " << c.panel;

        const std::string saved = dir.file("saved.qxm");
        ASSERT_TRUE(s.SaveXML(saved));
        EXPECT_NE(readFile(saved).find("\t\t<EventLocation>" + c.saved + "</EventLocation>\r\n"),
                  std::string::npos)
            << readFile(saved);
    }
}

} // namespace
