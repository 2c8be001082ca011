// The places an XML schedule file names for its events survive opening the
// file into a schedule (which lays the route and puts each event on it) and
// saving it again as XML, from a file of the outside shift planner as from
// one of this program, while the event lies where the file put it; the
// event panel and the event table name them too. An event the route takes
// elsewhere leaves them behind and is named as its new place is.

#include "core/Convert.h"
#include "core/EventTableRows.h"
#include "core/GraphReadouts.h"
#include "core/ProgramFolder.h"
#include "core/Schedule.h"
#include "support/core/FrankfurtPlan.h"
#include "support/core/TestPlaces.h"
#include "support/core/TestPlatform.h"

#include <gtest/gtest.h>

#include <string>

using namespace quav;
using quav::test::Coordinates;
using quav::test::CriticalEvent;
using quav::test::MakePlace;
using quav::test::PlanFile;
using quav::test::readFile;
using quav::test::TempDir;
using quav::test::TestPlatform;
using quav::test::WaypointAt;
using quav::test::writeFile;

namespace {

// The program with the places these files name (the cities Frankfurt,
// Dubai and London, the base Dover AFB), and a folder for the files.
struct PlacesKnown
{
    TestPlatform ui;
    AppState app{ui};
    TempDir dir;
    PlacesKnown()
    {
        app.programFolder = ProgramFolder();
        app.VersionText = "9.9";
        app.ModelParams.SetStartupTexts();
        app.CityTable = {MakePlace("FRANKFURT", "FRA", 50 + 2 / 60.0, 8 + 34 / 60.0, 1),
                         MakePlace("DUBAI", "DXB", 25.25, 55.35, 4),
                         MakePlace("LONDON", "LHR", 51 + 28 / 60.0, -(27 / 60.0), 0)};
        app.CityCount = 3;
        app.BaseTable = {MakePlace("DOVER AFB", "KDOV", 39 + 8 / 60.0, -(75 + 28 / 60.0), -5)};
        app.BaseCount = 1;
    }
    // `text` written as `file` and read into `s`.
    std::int32_t open(Schedule &s, const char *file, const std::string &text)
    {
        const std::string path = dir.file(file);
        writeFile(path, text);
        return s.ReadScheduleFile(path);
    }
};

TEST(XmlEventPlaces, ACodeAndNameOfAFileAreKeptThroughOpeningAndSavingWhileTheEventLiesThere)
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
        {"a place of its own, away from home, where the route takes the event", "away.qxm",
         PlanFile("QUAV", dover, -5, frankfurt, "FRA Frankfurt Main", WaypointAt(frankfurt, "FRA")),
         "FRA  Frankfurt Main", "Frankfurt Main"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PlacesKnown known;
        Schedule s(known.app);
        ASSERT_GT(known.open(s, c.file, c.text), 0);
        const std::int16_t n = s.Header.EventCount;
        ASSERT_EQ(std::abs(s.Events[n].EventType), EventKind::Critical);
        bool named = false;
        for (const std::string &line : EventPanelLines(s, n))
            named = named || line.find(c.panel) != std::string::npos;
        EXPECT_TRUE(named) << "the panel names " << c.panel;

        const std::string saved = known.dir.file("saved.qxm");
        ASSERT_TRUE(s.SaveXML(saved));
        EXPECT_NE(readFile(saved).find("\t\t<EventLocation>" + c.saved + "</EventLocation>\r\n"),
                  std::string::npos)
            << readFile(saved);
    }
}

// Where the route puts the event at another place than the file does, the
// file's code and place name go: the event is named as its new place is,
// by the panel, the event table and the file saved. London (51 28' N
// 0 27' W) is LHR; a file of the outside planner knows places by their
// codes alone, so there the event is named nothing.
TEST(XmlEventPlaces, AnEventTheRouteTakesElsewhereLeavesTheFilesCodeAndNameBehind)
{
    const std::string frankfurt = Coordinates(50, 2, "N", 8, 34, "E");
    const std::string london = Coordinates(51, 28, "N", 0, 27, "W");
    const std::string dover = Coordinates(39, 8, "N", 75, 28, "W");
    struct Case
    {
        const char *what;
        const char *file;
        std::string text;
        std::string panel; // the panel's place line
        std::string table; // the event table's place cell, trimmed
        std::string saved; // the event's place in the file saved
        std::string lies;  // the saved latitude: where the event lies
    };
    const Case cases[] = {
        {"this program's file, a waypoint at London before the event", "london.qxm",
         PlanFile("QUAV", frankfurt, 1, frankfurt, "FRA", WaypointAt(london, "LHR")),
         " Location: LONDON - LHR", "LONDON - LHR", "LHR", "Degrees=\"51\" Minutes=\"28\""},
        {"the planner's file, a waypoint at London before the event", "london.ras",
         PlanFile("OrvexToQuavWriter", frankfurt, 1, frankfurt, "FRA", WaypointAt(london, "LHR")),
         " Location: ", "", "", "Degrees=\"51\" Minutes=\"28\""},
        {"a place of its own, away from home, with no waypoint there", "away.qxm",
         PlanFile("QUAV", dover, -5, frankfurt, "FRA Frankfurt Main"),
         " Location: DOVER AFB - KDOV", "DOVER AFB - KDOV", "KDOV",
         "Degrees=\"39\" Minutes=\"08\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PlacesKnown known;
        AppState &app = known.app;
        Schedule s(app);
        ASSERT_GT(known.open(s, c.file, c.text), 0);
        const std::int16_t n = s.Header.EventCount;
        const EventRecord &e = s.Events[n];
        ASSERT_EQ(std::abs(e.EventType), EventKind::Critical);
        EXPECT_EQ(Trim(e.LocCode.text()), "");
        EXPECT_EQ(Trim(e.LocationName.text()), "");
        EXPECT_EQ(EventPanelLines(s, n).back(), c.panel);

        // The event table, as the schedule's window opens it.
        app.FromConverter = s.XTW;
        s.CopyArrays();
        const std::vector<EventTableRows::Row> rows = EventTableRows::Rows(app, 0);
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(n));
        EXPECT_EQ(Trim(rows.back()[5]), c.table);

        const std::string saved = known.dir.file("saved.qxm");
        ASSERT_TRUE(s.SaveXML(saved));
        const std::string event = CriticalEvent(readFile(saved));
        EXPECT_NE(event.find("\t\t<EventLocation>" + c.saved + "</EventLocation>\r\n"),
                  std::string::npos)
            << event;
        EXPECT_NE(event.find(c.lies), std::string::npos) << event;
    }
}

} // namespace
