// The event records of a schedule file are checked as its header is: a
// record whose minute lies off the calendar on some clock, or whose position
// or zone no place on earth has, refuses the whole file, in each form a file
// can hold events in (.qsc of today, .qsc of old, .qxm), with a message that
// names the event and the value. Events outside the schedule still open.
//
// The schedule of every file: 10 days from Monday 4 March 2024, home zone
// -5.5 hours; minute 4321 is 03/04/2024 00:00 base, MaxE is 18720.

#include "core/Convert.h"
#include "core/ProgramFolder.h"
#include "core/Schedule.h"
#include "files/QscFixture.h"
#include "support/core/TestPlatform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace quav;
using quav::test::headerImage;
using quav::test::Image;
using quav::test::TempDir;
using quav::test::TestPlatform;
using quav::test::writeFile;

namespace {

// The binary files derive their length from this value, but the XML text has its end date, 14
// March, written out, as have the date columns of the case tables. A change here must be carried
// into those strings, or the forms no longer describe one schedule. Ten days and the three lead-in
// days give 13 * 1440 = 18720 minutes.
constexpr std::int16_t Days = 10;
// Minute 1 lies three days earlier, at 1 March 00:00, so minute 4321 (3 * 1440 + 1) is this
// midnight. The XML text repeats the date by hand and must agree with it.
const DateTime Start = DateSerial(2024, 3, 4);
constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();
const double notANumber = std::nan("");
const double infinite = std::numeric_limits<double>::infinity();

// The forms a file holds its events in.
enum Form : unsigned { Current = 1, Old = 2, Xml = 4 };

// Takes a single form, not a mask: Current | Old is 3, equals neither tested value and would be
// called "XML".
const char *formName(Form form)
{
    return form == Current ? "version 6" : form == Old ? "version 5" : "XML";
}

// One event as a file holds it. Binary files place it by minute index, XML
// files by its base date-time; an old record has no zone.
struct FileEvent
{
    // Not owned, and written into XML without escaping, so it must hold no markup characters. It
    // may be empty, in which case the program names the event itself.
    const char *description;
    // 3 is a waypoint; the XML writer turns any other kind into a critical event.
    std::int16_t kind;
    // Minute 1 is the first lead-in minute; zero and negative indexes lie before it. The XML
    // writer ignores this field.
    std::int32_t minute;
    // The binary writer ignores this field, so rows for binary forms alone may leave it empty. A
    // row used for both kinds of file must keep date and minute on the same moment.
    const char *date;
    double lat, lon;
    // Either hours or hundredths of an hour, as files may hold both: 14 and 1400 mean the same
    // zone, and 550 means 5.5 hours.
    float zone;
};

// A valid first event, so that the one under test is event 2 and a refusal must count records to
// name it. Minute 4921 is 600 minutes past 4321, which is 10:00 on 4 March, the same moment as the
// date string.
const FileEvent Brief{"Brief", 2, 4321 + 600, "2024-03-04T10:00:00", 38.5, -77.25, -5};

// Members are built in the order declared: app takes a reference to ui, so ui has to stay above
// it.
struct Fixture
{
    TestPlatform ui;
    AppState app{ui};
    TempDir dir;
    Fixture()
    {
        app.programFolder = ProgramFolder();
        app.ModelParams.SetupTextBoxes();
    }
};

// Builds the bytes of a whole file: header, two bytes of status for each minute, then the event
// records end to end.
std::string binaryFile(Form form, const std::vector<FileEvent> &events)
{
    // Record length in bytes; the two versions also order their fields differently, so the offsets
    // below belong to one length each.
    const std::size_t record = form == Current ? 221 : 82;
    // 244 header bytes and 2 * 18720 status bytes put the first event at 37684. The second follows
    // at 37905 in version 6 and at 37766 in version 5.
    const std::size_t eventsAt = 244 + 2 * std::size_t(MaxEFor(Days));
    // Negative versions: no daylight run, which would move the events onto
    // the track.
    Image im = headerImage(Days, form == Current ? -6 : -5, std::int16_t(events.size()),
                           eventsAt + record * events.size());
    // The records hold minute indexes and no dates, so they mean the intended days only together
    // with this start date.
    im.f64(102, Start);
    // Ten hours of sleep from the first lead-in minute, the same sleep the XML text gives as an
    // activity. Minutes count from 1 and bytes from 0, hence m - 1.
    for (int m = 1; m <= 600; ++m)
        im.i16(test::statusAt + 2 * (m - 1), Flag::Asleep);
    for (std::size_t i = 0; i < events.size(); ++i) {
        const FileEvent &e = events[i];
        const std::size_t at = eventsAt + record * i;
        if (form == Current) {
            im.i16(at + 8, e.kind);
            im.text(at + 110, e.description, 50);
            im.f32(at + 160, e.zone);
            im.f64(at + 193, e.lat);
            im.f64(at + 201, e.lon);
            im.i32(at + 211, e.minute);
        } else {
            // Nothing is written for the zone here, which is why cases about a bad zone leave Old
            // out of their forms.
            im.i32(at, e.minute);
            im.i16(at + 4, e.kind);
            im.text(at + 6, e.description, 50);
            im.f64(at + 66, e.lat);
            im.f64(at + 74, e.lon);
        }
    }
    return im.b;
}

// Degrees, minutes and seconds attributes, taken by position.
std::string coordinate(const char *element, double value, const char *positive,
                       const char *negative)
{
    // The sign goes into the direction letter and the size into the numbers: -77.25 becomes 77
    // degrees, 15 minutes and "W". Zero takes the positive letter. The value must be finite, since
    // infinity minus its own floor is not a number.
    const double a = std::fabs(value);
    const double degrees = std::floor(a);
    return std::string("<") + element + " a=\"" + GeneralText(degrees) + "\" b=\"" +
           GeneralText((a - degrees) * 60) + "\" c=\"0\" d=\"" + (value < 0 ? negative : positive) +
           "\"/>";
}

// Produces the same schedule as the binary writer, with the events placed by date. The zone is
// written as given, so hundredths stay hundredths in the file.
std::string xmlFile(const std::vector<FileEvent> &events)
{
    std::string body;
    for (const FileEvent &e : events)
        body += std::string("<Event><EventType>") + (e.kind == 3 ? "Waypoint" : "Critical") +
                "</EventType><BaseDateTime>" + e.date + "</BaseDateTime><Description>" +
                e.description + "</Description>" + coordinate("Latitude", e.lat, "N", "S") +
                coordinate("Longitude", e.lon, "E", "W") + "<ZDelta>" + GeneralText(e.zone) +
                "</ZDelta></Event>\r\n";
    // The offset of -550 is the home zone of -5.5 hours in hundredths.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<ScheduleData>\r\n"
           "<ScheduleName NameOfSchedule=\"Plan\"/>\r\n"
           "<CreatedBy Software=\"Other\"/><LastSavedBy Software=\"Other\"/>\r\n"
           "<ScheduleStartDate>2024-03-04T00:00:00</ScheduleStartDate>\r\n"
           "<ScheduleDuration><EndDateTime>2024-03-14T00:00:00</EndDateTime></"
           "ScheduleDuration>\r\n"
           "<ScheduleDescription Comment=\"d\"/>\r\n"
           "<TimeZoneOffset>-550</TimeZoneOffset>"
           "<Latitude Degrees=\"38\" Minutes=\"30\" Seconds=\"0\" DirectionNS=\"N\"/>"
           "<Longitude Degrees=\"77\" Minutes=\"15\" Seconds=\"0\" DirectionWE=\"W\"/>\r\n"
           "<Activity><Type><Sleep/></Type><StartDateTime>2024-03-01T00:00:00</StartDateTime>"
           "<EndDateTime>2024-03-01T10:00:00</EndDateTime></Activity>\r\n" +
           body + "</ScheduleData>\r\n";
}

// The extension follows the form. The file lies in the fixture's directory under a fixed name, so
// a second call on the same fixture for the same extension replaces the first file.
std::string writeSchedule(Fixture &f, Form form, const std::vector<FileEvent> &events)
{
    const std::string path = f.dir.file(form == Xml ? "plan.qxm" : "plan.qsc");
    writeFile(path, form == Xml ? xmlFile(events) : binaryFile(form, events));
    return path;
}

} // namespace

// Runs each case through the forms that can carry its bad value, then checks both the message and
// that the schedule object is as empty as before the read.
TEST(EventRecords, ARecordNoScheduleCanHoldRefusesTheFileAndNamesTheEventAndTheValue)
{
    const std::string latitude = "; a latitude lies between 90 degrees south and 90 degrees north.";
    const std::string longitude =
        "; a longitude lies between 180 degrees west and 180 degrees east.";
    const std::string zone = "; a zulu delta lies within 14 hours of Zulu time.";
    const std::string calendar =
        " on the base clock. An event's base, local and Zulu times, in any time zone and with "
        "daylight saving time, must lie within the dates the program can show, 01/01/0100 to "
        "12/31/9999.";
    // Rows about a place or a zone use this valid time, so that the time cannot be the reason for
    // their refusal.
    const char *validDate = Brief.date;
    const std::int32_t validMinute = Brief.minute;
    const struct
    {
        const char *what;
        // A mask of Form bits. Old is left out where the zone is the fault, and Xml where the
        // value is not finite or the row is given as a minute index.
        unsigned forms;
        std::int32_t minute;
        const char *date;
        double lat, lon;
        float zone;
        std::string says; // after "Event 2, "Landing", "
    } cases[] = {
        {"a waypoint far off the globe", Current, validMinute, validDate, 1e300, -1e300, 3e38f,
         "has a latitude of 1E+300 degrees" + latitude},
        {"a latitude past the pole", Current | Old | Xml, validMinute, validDate, 95.5, 10, 1,
         "has a latitude of 95.5 degrees" + latitude},
        {"a latitude that is no number", Current | Old, validMinute, validDate, notANumber, 10, 1,
         "has a latitude that is not a finite number" + latitude},
        {"a longitude past the date line", Current | Old | Xml, validMinute, validDate, 10, -180.5,
         1, "has a longitude of -180.5 degrees" + longitude},
        {"an infinite longitude", Current | Old, validMinute, validDate, 10, infinite, 1,
         "has a longitude that is not a finite number" + longitude},
        {"a zone of 3e38", Current | Xml, validMinute, validDate, 10, 10, 3e38f,
         "has a zulu delta of 3E+38, read as hundredths: 3E+36 hours" + zone},
        {"a zone of -3e38", Current | Xml, validMinute, validDate, 10, 10, -3e38f,
         "has a zulu delta of -3E+38, read as hundredths: -3E+36 hours" + zone},
        {"a zone of 20 hours", Current | Xml, validMinute, validDate, 10, 10, 20,
         "has a zulu delta of 20 hours" + zone},
        {"a zone of 14.5 hours in hundredths", Current | Xml, validMinute, validDate, 10, 10, 1450,
         "has a zulu delta of 1450, read as hundredths: 14.5 hours" + zone},
        {"a zone that is no number", Current, validMinute, validDate, 10, 10, float(notANumber),
         "has a zulu delta that is not a finite number" + zone},
        // 2147483648 + 4321 minutes before 03/04/2024: in the year -2060.
        {"the first 32-bit minute", Current | Old, Int32Min, validDate, 10, 10, 1,
         "is set at minute -2147483648, before 01/01/0100" + calendar},
        // On the calendar on the base clock, but not with every zone.
        {"the calendar's last day", Xml, 0, "9999-12-31T00:00:00", 10, 10, 1,
         "on 12/31/9999 00:00" + calendar},
        {"the calendar's first day", Xml, 0, "0100-01-01T12:00:00", 10, 10, 1,
         "on 01/01/0100 12:00" + calendar},
    };
    // A new fixture for each pair of form and case keeps prompts, files and the current location
    // from carrying over.
    for (Form form : {Current, Old, Xml}) {
        for (const auto &c : cases) {
            if (!(c.forms & form))
                continue;
            SCOPED_TRACE(std::string(formName(form)) + ": " + c.what);
            Fixture f;
            const FileEvent landing{"Landing", 3, c.minute, c.date, c.lat, c.lon, c.zone};
            const std::string path = writeSchedule(f, form, {Brief, landing});
            // A marker value: a read that looked up the home place before checking the events
            // would replace it.
            f.app.CurrentLocation.Name = "kept";
            f.ui.expectMessage("Error reading file " + path + "\r\nEvent 2, \"Landing\", ");

            Schedule s(f.app);
            // Another marker, to show that a refused file leaves the name already there alone.
            s.SchedName = "untouched";
            // Zero means refused; a file that opens returns its last minute, as the later tests
            // expect.
            EXPECT_EQ(s.ReadScheduleFile(path), 0);
            // Has to stop the test here, because back() on an empty vector is undefined.
            ASSERT_FALSE(f.ui.prompts.empty());
            const std::string &text = f.ui.prompts.back().text;
            // Searching backwards from position 0 can match only at the start of the text, so this
            // is a test for a prefix.
            EXPECT_EQ(text.rfind("Error reading file " + path + "\r\nEvent 2, \"Landing\", ", 0),
                      0u)
                << text;
            // The first row has a bad latitude, longitude and zone at once; its expected text
            // fixes that the latitude is the one reported.
            EXPECT_NE(text.find(c.says), std::string::npos) << text;
            EXPECT_EQ(s.SchedName, "untouched");
            // The status, event and line arrays must be empty along with these counts, so no part
            // of the file is left loaded.
            EXPECT_EQ(s.MaxE, 0);
            EXPECT_EQ(s.Header.EventCount, 0);
            EXPECT_TRUE(s.Status.empty());
            EXPECT_TRUE(s.Events.empty());
            EXPECT_TRUE(s.XmlLines.empty());
            EXPECT_EQ(f.app.CurrentLocation.Name.text(), "kept")
                << "no place was looked up for a file that is refused";
        }
    }
}

// Compares against the full text, for an event without a description. The two events before it are
// of kind 2, so it is event 3 of the file but waypoint 1.
TEST(EventRecords, TheWholeMessageForTheWaypointOfAHandWrittenFile)
{
    Fixture f;
    // The empty date is harmless because the file is binary and places the event by minute 9000.
    const FileEvent waypoint{"", 3, 9000, "", 1e300, -1e300, 3e38f};
    const std::string path = writeSchedule(f, Current, {Brief, Brief, waypoint});
    f.ui.expectMessage("Error reading file " + path +
                       "\r\nEvent 3, \"Waypoint 1\", has a latitude of 1E+300 degrees; a latitude "
                       "lies between 90 degrees south and 90 degrees north.");
    Schedule s(f.app);
    EXPECT_EQ(s.ReadScheduleFile(path), 0);
    EXPECT_EQ(f.ui.prompts.size(), 1u);
    // Naming the event "Waypoint 1" in the message must not leave the schedule's own waypoint
    // count raised.
    EXPECT_EQ(s.WayPoints, 0) << "the file's names are not kept either";
}

// The counterpart to the refusals: the limits themselves (90 and 180 degrees, 14 hours, either
// sign) are accepted, and so are times far from the schedule.
TEST(EventRecords, EventsOutsideTheScheduleAndEveryPlaceOnEarthOpen)
{
    const struct
    {
        const char *what;
        unsigned forms;
        // A year before is 366 days because 29 February 2024 lies between, giving -522719; a year
        // after is 365 days. Rows for Xml alone put 0 here as a filler.
        std::int32_t minute;
        const char *date;
        double lat, lon;
        float zone;
    } cases[] = {
        {"in the lead-in", Current | Old | Xml, 1, "2024-03-01T00:00:00", 90, 180, 14},
        {"before the lead-in", Current | Old | Xml, 0, "2024-02-29T23:59:00", -90, -180, -14},
        {"a year before", Current | Old | Xml, 4321 - 366 * 1440, "2023-03-04T00:00:00", 0, 0,
         1400},
        {"just after the end", Current | Old | Xml, MaxEFor(Days) + 1, "2024-03-14T00:00:00", 51.5,
         -0.12, -1400},
        {"a year after", Current | Old | Xml, 4321 + 365 * 1440, "2025-03-04T00:00:00", 35.55,
         139.78, 9},
        {"half-hour zone in hundredths", Current | Xml, 5000, "2024-03-04T11:19:00", 28.6, 77.2,
         550},
        // The last minute index there is: 03/25/6107 02:06 on the base clock.
        {"the last 32-bit minute", Current | Old, Int32Max, "", 10, 10, 1},
        {"in the year 6107", Xml, 0, "6107-03-25T02:06:00", 10, 10, 1},
        // 28 hours after the calendar's first minute.
        {"early in the year 100", Xml, 0, "0100-01-02T04:00:00", 10, 10, 1},
    };
    for (Form form : {Current, Old, Xml}) {
        for (const auto &c : cases) {
            if (!(c.forms & form))
                continue;
            SCOPED_TRACE(std::string(formName(form)) + ": " + c.what);
            Fixture f;
            // A waypoint: an XML file's critical events are moved onto the
            // track when daylight is computed.
            const FileEvent kept{"Kept", 3, c.minute, c.date, c.lat, c.lon, c.zone};
            const std::string path = writeSchedule(f, form, {Brief, kept});
            Schedule s(f.app);
            // The length stays 18720 although an event may lie years outside it: events do not
            // stretch the schedule.
            ASSERT_EQ(s.ReadScheduleFile(path), MaxEFor(Days));
            // Both records must be there before the loop indexes them.
            ASSERT_EQ(s.Header.EventCount, 2);
            bool found = false;
            // Events are numbered from 1. The event is sought by name, because the cases lie on
            // both sides of Brief in time and its position is not what is tested.
            for (long i = 1; i <= 2; ++i) {
                const EventRecord &e = s.Events[i];
                if (e.Description.text() != "Kept")
                    continue;
                found = true;
                // XML rows may hold the filler 0 as their minute, so the index is compared for
                // binary files alone.
                if (form != Xml) {
                    EXPECT_EQ(e.MinuteIndex, c.minute);
                }
                // The tolerance allows for the XML route through degrees and minutes: 139.78 is
                // written as 139 degrees and about 46.8 minutes.
                EXPECT_NEAR(e.Lat, c.lat, 0.01);
                EXPECT_NEAR(e.Lon, c.lon, 0.01);
                if (form != Old) {
                    // The zone is kept as the file wrote it: 1400 stays 1400 and is not turned
                    // into 14.
                    EXPECT_EQ(e.ZuluDelta, c.zone);
                }
            }
            // Without this, a lost or renamed event would skip the checks in the loop and the case
            // would pass.
            EXPECT_TRUE(found);
        }
    }
}

// Guards the lower end of the index range: subtracting even one minute from this event's index
// would overflow a signed 32-bit integer.
TEST(EventRecords, AnXmlWaypointAtTheFirstIndexThereIsOpens)
{
    // From 1 January 9000, 5 December 4916 21:51 is minute -2147483648: on
    // the calendar, and nothing lies before it.
    Fixture f;
    const std::string path = f.dir.file("far.qxm");
    // Written out in full because the shared XML text is fixed to March 2024, and no index from
    // there reaches this limit on the calendar. BaseDST is true here so that the home setting and
    // the waypoint's differ.
    writeFile(path,
              "<?xml version=\"1.0\"?>\r\n<ScheduleData>\r\n"
              "<ScheduleName NameOfSchedule=\"Far\"/>\r\n"
              "<CreatedBy Software=\"Other\"/><LastSavedBy Software=\"Other\"/>\r\n"
              "<ScheduleStartDate>9000-01-01T00:00:00</ScheduleStartDate>\r\n"
              "<ScheduleDuration><EndDateTime>9000-01-02T00:00:00</EndDateTime></"
              "ScheduleDuration>\r\n"
              "<ScheduleDescription Comment=\"d\"/><BaseDST>true</BaseDST>\r\n"
              "<TimeZoneOffset>0</TimeZoneOffset>"
              "<Latitude Degrees=\"51\" Minutes=\"30\" Seconds=\"0\" DirectionNS=\"N\"/>"
              "<Longitude Degrees=\"0\" Minutes=\"7\" Seconds=\"0\" DirectionWE=\"W\"/>\r\n"
              "<Activity><Type><Sleep/></Type><StartDateTime>9000-01-01T00:00:00</StartDateTime>"
              "<EndDateTime>9000-01-01T06:00:00</EndDateTime></Activity>\r\n"
              "<Event><EventType>Waypoint</EventType><BaseDateTime>4916-12-05T21:51:00</"
              "BaseDateTime><Description>Long ago</Description>"
              "<Latitude a=\"51\" b=\"30\" c=\"0\" d=\"N\"/><Longitude a=\"0\" b=\"7\" c=\"0\" "
              "d=\"W\"/><ZDelta>0</ZDelta></Event>\r\n"
              "</ScheduleData>\r\n");
    Schedule s(f.app);
    // One day and three lead-in days: 4 * 1440 = 5760 minutes.
    ASSERT_EQ(s.ReadScheduleFile(path), MaxEFor(1));
    ASSERT_EQ(s.Header.EventCount, 1);
    EXPECT_EQ(s.Events[1].MinuteIndex, Int32Min);
    // The home base has daylight saving time on, so a clear flag at the first minute shows that
    // the waypoint's setting has taken over by then.
    EXPECT_EQ(s.Status[FirstMinute] & Flag::DST, 0)
        << "the waypoint, without daylight saving time, is in force from before the start";
}
