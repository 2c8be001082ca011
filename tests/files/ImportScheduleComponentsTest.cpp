// Import Data > Events / Work Intervals: what lands where in the open
// schedule, what is dropped and why, and imports that change nothing.

#include "core/Convert.h"
#include "core/ProgramFolder.h"
#include "core/Schedule.h"
#include "files/BinaryScheduleFile.h"
#include "files/XmlScheduleFormat.h"
#include "files/XmlScheduleReader.h"
#include "support/core/TestPlatform.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace quav;
using quav::platform::Icon;
using quav::platform::ScriptedPlatform;
using quav::test::TempDir;
using quav::test::TestPlatform;
using quav::test::writeFile;

namespace {

// Exercises the import of events or work intervals into an open schedule through the scripted user
// interface. Fixture holds a three-day schedule with one event and one sleep minute; helper
// functions build the file to import, as XML text or binary bytes, and a test writes it to the
// temporary folder. The dialog answer and expected messages are queued on ui before
// ImportScheduleComponents runs, since the import asks and reports during that call. Index 0
// brings in events, index 1 work. Minutes count from 1 and begin with a lead-in of 4320, so 00:00
// of the first day is minute 4321.
struct Fixture
{
    // Members are initialised in the order they are declared: app takes ui and s takes app, so
    // moving either above what it depends on would hand over an object not yet constructed.
    TestPlatform ui;
    AppState app{ui};
    TempDir dir;
    Schedule s{app};
    explicit Fixture(int year = 2004)
    {
        app.programFolder = ProgramFolder();
        // Open schedule: 1 to 3 March 2004, one critical event at 11:19 on
        // 1 March (minute 5000), a sleep minute at 6300.
        s.FileSpec = "/plans/open.qsc";
        // The length is held in several places that have to agree: Header.Days, nDays, MaxE and
        // the upper bound of Status. For three days MaxE is 3 * 1440 + 4320 = 8640, lead-in
        // included.
        s.Header.Days = 3;
        s.Header.StartDate = DateSerial(year, 3, 1);
        s.nDays = 3;
        s.MaxE = MaxEFor(3);
        s.Status.redim(1, s.MaxE);
        // Minute 6300 is 08:59 on 2 March: 4321 + 1440 + 539. WorkOfAnXmlFile puts the last minute
        // of its work there, to show that the import adds a bit and leaves the sleep bit alone.
        s.Status[6300] = Flag::Asleep;
        s.Events.redim(1, 1);
        s.Events[1].EventType = EventKind::Critical;
        s.Events[1].MinuteIndex = 5000;
        s.Events[1].Description = "existing";
        // The count is stored apart from the array, so a test that replaces Events must set this
        // as well.
        s.Header.EventCount = 1;
    }
    // Queues the answer to the open dialog. It has to be called once before each import, as every
    // import asks for a file again.
    void choose(const std::string &path) { ui.expectOpenFile({path}); }
};

// The body goes in last, just before the closing tag, as ready-made elements from work() and
// event(). The start text is inserted without escaping, which the deep nesting test uses to put
// markup inside the start date.
std::string xmlFile(const std::string &start, const std::string &end, const std::string &body)
{
    return "<?xml version=\"1.0\"?>\r\n<ScheduleData>\r\n<ScheduleName "
           "NameOfSchedule=\"other\"/>\r\n"
           "<CreatedBy Software=\"QUAV\"/><LastSavedBy Software=\"QUAV\"/>\r\n"
           "<ScheduleStartDate>" +
           start +
           "</ScheduleStartDate>\r\n"
           "<ScheduleDuration><EndDateTime>" +
           end +
           "</EndDateTime></ScheduleDuration>\r\n"
           "<ScheduleDescription Comment=\"\"/><TimeZoneOffset>0</TimeZoneOffset>\r\n"
           "<Latitude Degrees=\"0\" Minutes=\"0\" Seconds=\"0\" DirectionNS=\"N\"/>\r\n"
           "<Longitude Degrees=\"0\" Minutes=\"0\" Seconds=\"0\" DirectionWE=\"E\"/>\r\n" +
           body + "</ScheduleData>\r\n";
}

// The end time is exclusive: 08:00 to 09:00 gives 60 minutes, the last of them 08:59.
std::string work(const std::string &from, const std::string &to)
{
    return "<Activity><Type><Work/></Type><StartDateTime>" + from +
           "</StartDateTime><EndDateTime>" + to + "</EndDateTime></Activity>\r\n";
}

// Elements in `more` follow the standard ones, so a test can repeat ZDelta, Longitude or
// Description; the tests expect the later one to count. The blanks around the kind in the
// description are expected to be trimmed. The position reads as 10.5 and 20.25 degrees: 30 minutes
// are half a degree, 15 a quarter.
std::string event(const std::string &kind, const std::string &at, const std::string &more = "")
{
    return "<Event><EventType>" + kind + "</EventType><BaseDateTime>" + at +
           "</BaseDateTime>"
           "<Description> " +
           kind +
           " </Description>"
           "<Latitude a=\"10\" b=\"30\" c=\"0\" d=\"N\"/><Longitude a=\"20\" b=\"15\" c=\"0\" "
           "d=\"E\"/>"
           "<ZDelta>2</ZDelta>" +
           more + "</Event>\r\n";
}

// A binary schedule of one day from 2 March 2004: work 01:00-01:59 of its
// day (minutes 4381..4440) and in its lead-in, and a critical event at 4381
// (changed by `change` when given).
std::string binaryFile(bool workOnlyInLeadIn = false, bool withEvent = true,
                       const std::function<void(EventRecord &)> &change = {})
{
    ScheduleHeader h;
    h.Name = "other";
    h.Days = 1;
    h.StartDate = DateSerial(2004, 3, 2);
    h.Version = 6;
    VbArray<std::int16_t> status(1, MaxEFor(1));
    // These minutes lie within the first 4320, before the file's own first day, so an import must
    // not count or copy them.
    for (int m = 100; m <= 200; ++m)
        status[m] = Flag::Work;
    // Crewing is set beside Work so that a test can tell whether the import copies the whole
    // status value or just the work bit.
    if (!workOnlyInLeadIn)
        for (int m = 4381; m <= 4440; ++m)
            status[m] = Flag::Work | Flag::Crewing;
    VbArray<EventRecord> events(1, 1);
    events[1].EventType = EventKind::Critical;
    events[1].MinuteIndex = 4381;
    events[1].Description = "from binary";
    events[1].LocCode = "KDOV";
    events[1].Dose = 2.5f;
    // Runs after the standard fields are filled, so a test can overwrite any of them, for instance
    // with a latitude no event may have.
    if (change)
        change(events[1]);
    // The header alone announces whether there is an event; the array passed to the encoder has
    // one entry either way.
    h.EventCount = withEvent ? 1 : 0;
    return files::EncodeScheduleFile(h, status, events);
}

} // namespace

// Six events go in and each has one outcome: two are imported, two are out of bounds and two are
// duplicates. 10 March would be minute 17281, past MaxE of 8640, and 25 February would be -2879,
// before minute 1. A duplicate is judged by its minute, against the open schedule as well as
// against the file's own events.
TEST(ImportScheduleComponents, EventsOfAnXmlFileAtTheirOwnDateAndTime)
{
    Fixture f;
    const std::string path = f.dir.file("other.qxm");
    writeFile(path,
              xmlFile("2004-03-02T00:00:00", "2004-03-03T00:00:00",
                      event("Critical", "2004-03-02T01:00:00")       // 5821
                          + event("Critical", "2004-03-02T01:00:00") // same minute: duplicate
                          + event("Critical", "2004-03-10T00:00:00") // past the end
                          + event("Waypoint", "2004-03-01T12:00:00", // 5041, daylight saving after
                                  "<EventDST>true</EventDST>") +
                          event("Critical", "2004-03-01T11:19:00")      // on the existing event
                          + event("Critical", "2004-02-25T00:00:00"))); // before the lead-in ends
    f.choose(path);
    f.ui.expectMessage("2 events imported from " + path +
                       "\r\n"
                       "2 events were NOT imported: date out of bounds\r\n"
                       "2 events were NOT imported: duplicate");
    f.s.ImportScheduleComponents(0);

    // The prompts are kept in the order they were shown: the open dialog is first, the closing
    // message last.
    const ScriptedPlatform::Prompt &dialog = f.ui.prompts.front();
    EXPECT_EQ(dialog.request.filter, "Schedule files (*.qsc, *.qxm)|*.qsc; *.qxm");
    EXPECT_EQ(dialog.request.title, "Select file for data import");
    EXPECT_EQ(f.ui.prompts.back().title, "Event import");
    EXPECT_EQ(f.ui.prompts.back().icon, Icon::Information);

    ASSERT_EQ(f.s.Header.EventCount, 3);
    // The events end up in order of time, not of arrival: the waypoint at 5041 stands before the
    // critical event at 5821, although the file lists it later.
    EXPECT_EQ(f.s.Events[1].MinuteIndex, 5000);
    EXPECT_EQ(f.s.Events[2].MinuteIndex, 5041);
    EXPECT_EQ(f.s.Events[2].EventType, -3);
    EXPECT_EQ(f.s.Events[2].Description.text(), "Waypoint");
    EXPECT_DOUBLE_EQ(f.s.Events[2].Lat, 10.5);
    EXPECT_DOUBLE_EQ(f.s.Events[2].Lon, 20.25);
    EXPECT_FLOAT_EQ(f.s.Events[2].ZuluDelta, 2.0f);
    EXPECT_EQ(f.s.Events[3].MinuteIndex, 5821);
    EXPECT_TRUE(f.s.SchChanged);
    EXPECT_TRUE(f.s.DisChanged);
}

TEST(ImportScheduleComponents, EventsAndWorkOfABinaryFileMoveByTheDateOffset)
{
    Fixture f;
    const std::string path = f.dir.file("other.qsc");
    writeFile(path, binaryFile());

    // The file starts on 2 March: its minute 4381 (01:00) is 5821 here.
    f.choose(path);
    f.ui.expectMessage("1 events imported from " + path);
    f.s.ImportScheduleComponents(0);
    ASSERT_EQ(f.s.Header.EventCount, 2);
    // The existing event at minute 5000 is earlier, so the imported one takes the second place.
    const EventRecord &e = f.s.Events[2];
    EXPECT_EQ(e.MinuteIndex, 5821);
    EXPECT_EQ(e.Description.text(), "from binary");
    EXPECT_EQ(e.LocCode.text(), "KDOV") << "a binary file's events keep every field";
    EXPECT_FLOAT_EQ(e.Dose, 2.5f);

    // Its work minutes, lead-in left out; twice gives the same count.
    for (int round = 0; round < 2; ++round) {
        f.choose(path);
        f.ui.expectMessage("60 work minutes imported");
        f.s.ImportScheduleComponents(1);
    }
    EXPECT_EQ(f.ui.prompts.back().title, "Work Import");
    // The 60 work minutes 4381 to 4440 move by one day, 1440, to 5821 to 5880. The minutes on both
    // sides are checked so that a shift by one would show.
    EXPECT_EQ(f.s.Status[5820] & Flag::Work, 0);
    EXPECT_EQ(f.s.Status[5821], Flag::Work) << "only the work bit is set";
    EXPECT_EQ(f.s.Status[5880], Flag::Work);
    EXPECT_EQ(f.s.Status[5881] & Flag::Work, 0);
    // Minute 100 of the file's lead-in would land here if it were moved like the rest.
    EXPECT_EQ(f.s.Status[100 + 1440] & Flag::Work, 0);
}

// A schedule whose waypoints were stored without descriptions, and the XML
// file saved from its window: both give the events as that window shows
// them, the unnamed waypoints named "Waypoint 1" to "Waypoint 7".
TEST(ImportScheduleComponents, EventsOfBothFileKindsKeepTheirDescriptions)
{
    Fixture made;
    made.app.ModelParams.SetupTextBoxes();
    ScheduleHeader h;
    h.Name = "trip";
    h.Days = 1;
    h.StartDate = DateSerial(2004, 3, 2);
    h.Version = -6;
    VbArray<std::int16_t> status(1, MaxEFor(1));
    VbArray<EventRecord> events(1, 9);
    // Event i lies at i o'clock on 2 March. The first and last become named critical events below,
    // which leaves events 2 to 8 as the unnamed waypoints, so event i is expected as "Waypoint"
    // and the number i - 1.
    for (int i = 1; i <= 9; ++i) {
        events[i].EventType = EventKind::Waypoint;
        events[i].MinuteIndex = 4321 + 60 * i;
        events[i].Lat = 10 + i;
        events[i].Lon = 20;
    }
    events[1].EventType = EventKind::Critical;
    events[1].Description = "Take-off";
    events[9].EventType = EventKind::Critical;
    events[9].Description = "Landing";
    h.EventCount = 9;
    const std::string qsc = made.dir.file("trip.qsc");
    writeFile(qsc, files::EncodeScheduleFile(h, status, events));
    // The XML file is saved from a schedule that has read the binary file, so both files describe
    // the same trip and can share one list of expected names.
    Schedule opened(made.app);
    ASSERT_EQ(opened.ReadScheduleFile(qsc), MaxEFor(1));
    const std::string qxm = made.dir.file("trip.qxm");
    ASSERT_TRUE(opened.SaveXML(qxm));

    const std::vector<std::string> expected = {"Take-off",   "Waypoint 1", "Waypoint 2",
                                               "Waypoint 3", "Waypoint 4", "Waypoint 5",
                                               "Waypoint 6", "Waypoint 7", "Landing"};
    for (const std::string &path : {qsc, qxm}) {
        SCOPED_TRACE(path);
        Fixture f;
        f.app.ModelParams.SetupTextBoxes();
        // Removes the fixture's own event, array and count together, so that the imported events
        // hold places 1 to 9 and can be compared by index.
        f.s.Events.redim(0, 0);
        f.s.Header.EventCount = 0;
        f.choose(path);
        f.ui.expectMessage("9 events imported from " + path);
        f.s.ImportScheduleComponents(0);
        ASSERT_EQ(f.s.Header.EventCount, 9);
        for (int i = 1; i <= 9; ++i) {
            // 2 March 01:00 is minute 5821 of the open schedule.
            EXPECT_EQ(f.s.Events[i].MinuteIndex, 5761 + 60 * i);
            EXPECT_EQ(f.s.Events[i].Description.text(), expected[static_cast<std::size_t>(i - 1)]);
        }
    }
}

TEST(ImportScheduleComponents, WorkOfAnXmlFile)
{
    Fixture f;
    const std::string path = f.dir.file("other.qxm");
    writeFile(path, xmlFile("2004-03-02T00:00:00", "2004-03-03T00:00:00",
                            work("2004-03-02T08:00:00", "2004-03-02T09:00:00") +
                                work("2004-03-05T08:00:00", "2004-03-05T09:00:00")));
    f.choose(path);
    f.ui.expectMessage("60 work minutes imported");
    f.s.ImportScheduleComponents(1);
    // 08:00-08:59 on 2 March: minutes 6241..6300; the sleep minute 6300
    // keeps its bit; the work on 5 March lies past the end.
    EXPECT_EQ(f.s.Status[6240] & Flag::Work, 0);
    EXPECT_EQ(f.s.Status[6241] & Flag::Work, Flag::Work);
    EXPECT_EQ(f.s.Status[6300], Flag::Asleep | Flag::Work);
    EXPECT_EQ(f.s.Status[6301] & Flag::Work, 0);
    EXPECT_TRUE(f.s.SchChanged);
}

// The same files against a schedule of 1 to 3 March 2004 and one of 1 to 3
// March 1850: before 30 December 1899 a date-time counts its day backwards
// and its time of day forwards, and the times still compare as times.
TEST(ImportScheduleComponents, OverlapOfTheTwoSchedules)
{
    struct Case
    {
        const char *name;
        // Day 1 is 1 March, day 0 the last day of February.
        int startDay, startHour;
        int endDay, endHour, endMinute;
        bool overlaps;
    };
    // The rule these cases pin down: the file must start no later than 00:00 of the last day and
    // end no earlier than 00:00 of the first. So a start at 08:00 on 3 March is refused although
    // that day belongs to the schedule, and an end at exactly 00:00 on 1 March is accepted. Day -9
    // is nine days before the end of February: 20 February in 2004, 19 February in 1850.
    const Case cases[] = {
        {"starts on the last day at midnight", 3, 0, 4, 0, 0, true},
        {"starts at 08:00 of the last day", 3, 8, 4, 0, 0, false},
        {"starts before and ends on the first day", -9, 0, 1, 0, 0, true},
        {"starts before and ends at 06:00 of the first day", -9, 0, 1, 6, 0, true},
        {"ends before the first day", -9, 0, 0, 23, 59, false},
    };
    // In 1850 plain number comparison goes wrong. For example, 29 December 1899 at 06:00 is -1.25,
    // below the -1.0 of its own midnight though it is later. Compared that way, the end at 06:00
    // of the first day would seem too early, and the start at 08:00 of the last day would seem
    // early enough.
    for (const int year : {2004, 1850})
        for (const Case &k : cases) {
            SCOPED_TRACE(std::to_string(year) + ": " + k.name);
            Fixture f(year);
            const std::string start =
                files::FormatXMLDateTime(MakeDateTime(year, 3, k.startDay, k.startHour));
            const std::string end =
                files::FormatXMLDateTime(MakeDateTime(year, 3, k.endDay, k.endHour, k.endMinute));
            const std::string path = f.dir.file("other.qxm");
            writeFile(path, xmlFile(start, end, work(start, end)));
            f.choose(path);
            if (k.overlaps) {
                // The expected text may be just a part of the message; the number of minutes is
                // left out because it differs between the cases.
                f.ui.expectMessage("work minutes imported");
            } else {
                f.ui.expectMessage("Import file does not overlap the open schedule file.\r\n\r\n"
                                   "Schedule file: /plans/open.qsc\r\n"
                                   "    Starts on 03/01/" +
                                   std::to_string(year) +
                                   "\r\n"
                                   "    Ends on 03/03/" +
                                   std::to_string(year) +
                                   "\r\n\r\n"
                                   "Import file: " +
                                   path +
                                   "\r\n"
                                   "    Starts on " +
                                   FormatDateTime(files::ParseXMLDateTime(start), "MM/dd/yyyy") +
                                   "\r\n");
            }
            f.s.ImportScheduleComponents(1);
            if (!k.overlaps) {
                EXPECT_EQ(f.ui.prompts.back().title, "Date mismatch");
                EXPECT_FALSE(f.s.SchChanged);
            }
        }
}

TEST(ImportScheduleComponents, ImportsThatChangeNothingSayWhy)
{
    struct Case
    {
        const char *name;
        std::string file; // name in the temporary folder
        std::string contents;
        std::int16_t index;
        std::string message; // "" for none
        std::string title;
    };
    const std::string noEvents = xmlFile("2004-03-01T00:00:00", "2004-03-02T00:00:00", "");
    // The first event is sound and inside the open schedule, the second has an hour of 99. One
    // unreadable event stops the whole import, so the sound one must not appear either.
    const std::string brokenEvent =
        xmlFile("2004-03-01T00:00:00", "2004-03-02T00:00:00",
                event("Critical", "2004-03-01T01:00:00") + event("Critical", "2004-03-01T99:00"));
    // The short file is cut behind its statuses, 5760 minutes of two bytes each, and before its
    // single event record is complete, hence 0 of 1 in the message.
    const Case cases[] = {
        {"no events", "e.qxm", noEvents, 0, " has no events", "No events!"},
        {"no work", "w.qxm", noEvents, 1, " does not contain any work intervals.",
         "No work intervals"},
        {"work only in the lead-in", "lead.qsc", binaryFile(true, false), 1,
         "0 work minutes imported", "Work Import"},
        {"an event that cannot be read", "b.qxm", brokenEvent, 0, "GetXMLEvents error: ", "QUAV"},
        {"a file cut short", "short.qsc", binaryFile().substr(0, 244 + 2 * 5760 + 100), 0,
         "The file ends after 0 of its 1 event records.", "Import"},
        {"not a schedule file", "notes.txt", "hello", 0, "Only schedule files (*.qsc, *.qxm)",
         "Import"},
        {"not XML", "bad.qxm", "<ScheduleData>", 1, "LoadDocument XML error: ", "QUAV"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        Fixture f;
        const std::string path = f.dir.file(k.file);
        writeFile(path, k.contents);
        f.choose(path);
        f.ui.expectMessage(k.message);
        // This case shows two messages, the reader's error and then the import's own, and they
        // must be queued in that order. The title checked below belongs to the last one, so it is
        // "Import" and not the title in the table.
        if (std::string(k.name) == "an event that cannot be read")
            f.ui.expectMessage("Nothing was imported from " + path);
        // Keeps the statuses from before the import, so that a change to any minute is noticed and
        // not just one at a chosen place.
        const VbArray<std::int16_t> before = f.s.Status;
        f.s.ImportScheduleComponents(k.index);
        EXPECT_EQ(f.ui.prompts.back().title,
                  std::string(k.name) == "an event that cannot be read" ? "Import" : k.title);
        EXPECT_EQ(f.s.Header.EventCount, 1);
        EXPECT_TRUE(f.s.Status == before);
        EXPECT_FALSE(f.s.SchChanged);
    }

    // A cancelled dialog says nothing.
    Fixture f;
    f.ui.expectFileCancel(ScriptedPlatform::Kind::OpenFile);
    f.s.ImportScheduleComponents(0);
    // The one prompt is the open dialog itself; no message follows it.
    EXPECT_EQ(f.ui.prompts.size(), 1u);
}

TEST(ImportScheduleComponents, EventsOfAFileWithARecordNoScheduleCanHoldAreNotImported)
{
    // The file would not open; its events are not taken either, even those
    // that lie inside this schedule, and the message names the event.
    const std::string xmlStart = "2004-03-02T00:00:00", xmlEnd = "2004-03-03T00:00:00";
    // The bad record need not be one that would be imported: in the XML zone case it lies on 10
    // March, past the end of the open schedule, and still the sound first event is refused with
    // it. The records are checked before the date bounds get to drop any.
    const struct
    {
        const char *name;
        std::string file;
        std::string contents;
        std::string says;
    } cases[] = {
        {"a latitude past the pole", "lat.qsc",
         binaryFile(false, true, [](EventRecord &e) { e.Lat = 95; }),
         "Event 1, \"from binary\", has a latitude of 95 degrees"},
        {"a zone of 20 hours", "zone.qsc",
         binaryFile(false, true, [](EventRecord &e) { e.ZuluDelta = 20; }),
         "Event 1, \"from binary\", has a zulu delta of 20 hours"},
        {"a minute off the calendar", "minute.qsc",
         binaryFile(
             false, true,
             [](EventRecord &e) { e.MinuteIndex = std::numeric_limits<std::int32_t>::min(); }),
         "Event 1, \"from binary\", is set at minute -2147483648, before 01/01/0100"},
        {"an XML zone of 3e38", "zone.qxm",
         xmlFile(xmlStart, xmlEnd,
                 event("Critical", "2004-03-02T01:00:00") +
                     event("Waypoint", "2004-03-10T00:00:00", "<ZDelta>3e38</ZDelta>")),
         "Event 2, \"Waypoint\", has a zulu delta of 3E+38, read as hundredths: 3E+36 hours"},
        {"an XML longitude past the date line", "lon.qxm",
         xmlFile(xmlStart, xmlEnd,
                 event("Critical", "2004-03-02T01:00:00",
                       "<Longitude a=\"181\" b=\"0\" c=\"0\" d=\"W\"/>")),
         "Event 1, \"Critical\", has a longitude of -181 degrees"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        Fixture f;
        const std::string path = f.dir.file(k.file);
        writeFile(path, k.contents);
        f.choose(path);
        f.ui.expectMessage("Nothing was imported from " + path + ".\r\n" + k.says);
        f.s.ImportScheduleComponents(0);
        EXPECT_EQ(f.ui.prompts.back().title, "Import");
        // Stops the test here if the count is wrong, so that the next line does not read an event
        // that is not there.
        ASSERT_EQ(f.s.Header.EventCount, 1);
        EXPECT_EQ(f.s.Events[1].Description.text(), "existing");
        EXPECT_FALSE(f.s.SchChanged);
    }

    // Work brings no events: a work import does not look at them.
    Fixture f;
    const std::string path = f.dir.file("work.qsc");
    writeFile(path, binaryFile(false, true, [](EventRecord &e) { e.Lat = 95; }));
    f.choose(path);
    f.ui.expectMessage("60 work minutes imported");
    f.s.ImportScheduleComponents(1);
    EXPECT_TRUE(f.s.SchChanged);
}

// A description with letters a binary schedule file's page lacks is the
// event's text all the same: it is imported whole.
TEST(ImportScheduleComponents, DescriptionsOfAnyLettersAreImportedWhole)
{
    Fixture f;
    const std::string path = f.dir.file("text.qxm");
    // The escaped bytes are the UTF-8 form of one capital letter, an L with a stroke. The hex
    // escape ends at the "o", which is not a hex digit.
    const std::string lodz = "Odprawa w \xC5\x81odzi";
    writeFile(path, xmlFile("2004-03-02T00:00:00", "2004-03-03T00:00:00",
                            event("Critical", "2004-03-02T01:00:00",
                                  "<Description>" + lodz + "</Description>")));
    f.choose(path);
    f.ui.expectMessage("1 events imported from " + path);
    f.s.ImportScheduleComponents(0);
    ASSERT_EQ(f.s.Header.EventCount, 2);
    EXPECT_EQ(f.s.Events[2].Description.text(), lodz);
    EXPECT_TRUE(f.s.SchChanged);
}

TEST(ImportScheduleComponents, ADeeplyNestedFileIsRefusedWithTheReadersMessage)
{
    Fixture f;
    // Wraps a valid start date in 58000 nested elements. The other dates, the event and the work
    // are well formed, so the depth alone is the reason for the refusal.
    std::string start;
    for (int i = 0; i < 58000; ++i)
        start += "<a>";
    start += "2004-03-02T00:00:00";
    for (int i = 0; i < 58000; ++i)
        start += "</a>";
    const std::string path = f.dir.file("deep.qxm");
    writeFile(path, xmlFile(start, "2004-03-04T00:00:00",
                            event("Critical", "2004-03-02T01:00:00") +
                                work("2004-03-02T08:00:00", "2004-03-02T16:00:00")));
    // Both kinds of import meet the same refusal. They can share one fixture because a refused
    // import leaves the schedule as it was, which the checks confirm after each round.
    for (std::int16_t index : {0, 1}) {
        f.choose(path);
        f.ui.expectMessage("LoadDocument XML error: " + path);
        f.s.ImportScheduleComponents(index);
        EXPECT_EQ(f.s.Header.EventCount, 1);
        EXPECT_EQ(f.s.Status[6300], Flag::Asleep);
        EXPECT_FALSE(f.s.SchChanged);
    }
}
