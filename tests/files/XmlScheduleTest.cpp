// The XML schedule file: the writer's lines against a fixture written by
// hand, the reader's tolerance and its messages, opening a file into a
// schedule, and the round trip .qsc -> .qxm -> open.

#include "core/Convert.h"
#include "core/ModelTestSchedule.h"
#include "core/ProgramFolder.h"
#include "core/Schedule.h"
#include "core/Utf8Text.h"
#include "files/XmlScheduleFormat.h"
#include "files/XmlScheduleReader.h"
#include "support/core/FileSizeLimit.h"
#include "support/core/TestPlatform.h"
#include "support/core/TestTexts.h"

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

using namespace quav;
using quav::test::readFile;
using quav::test::TempDir;
using quav::test::TestPlatform;
using quav::test::writeFile;

namespace {

// Checks that a schedule survives being written as XML and read back, and that unusable files are
// refused with a message and leave the schedule empty. Files are built as text or by SaveXML in
// the Fixture's temporary folder, then read either by XmlScheduleReader alone, which yields dates,
// intervals and events, or by a Schedule, which turns them into minutes. Minutes 1 to 4320 are the
// three lead-in days, so 00:00 of the first schedule day is minute 4321. Expected messages are
// announced to the scripted platform before the call that raises them. Reader, schedules and model
// parameter texts share the Fixture's AppState.
struct Fixture
{
    TestPlatform ui;
    AppState app{ui};
    TempDir dir;
    Fixture()
    {
        // The version text reaches the file in the CreatedBy and LastSavedBy lines, so a change
        // here must be made in WriterFixture as well.
        app.programFolder = ProgramFolder();
        app.VersionText = "9.9";
        app.ModelParams.SetStartupTexts();
    }
};

// Cuts at CR LF and keeps a last piece that has no line end, so "a\r\nb" gives "a" and "b", and so
// does "a\r\nb\r\n". The result therefore can't show whether the last line was closed; a test that
// cares must look at the bytes.
std::vector<std::string> splitCrLf(const std::string &text)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto end = text.find("\r\n", at);
        if (end == std::string::npos) {
            lines.push_back(text.substr(at));
            break;
        }
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// One day from 1 March 2004, home 40.5 N 74.25 W at zone -5: a good sleep
// 00:00-08:00 from XML activity 1, crew work 11:19-19:19, a waypoint at
// 01:19 with a location code and no description.
void makeWriterSchedule(Schedule &s)
{
    s.Header.Name = "Night Shift";
    s.Header.Description = "Two nights";
    // Lays out the day first, because MaxE, used below to size the source index arrays, comes from
    // it.
    test::LayOutDays(s, 1, DateSerial(2004, 3, 1));
    s.Header.ZuluDelta = -5;
    s.Header.Lat = 40.5;
    s.Header.Lon = -74.25;
    s.Header.PhaseShift = 1;
    s.Header.Version = 6;
    s.Header.Model = Schedule::BuiltInModel();
    s.ZDelta = -5;
    s.SleepSourceIndex.redim(1, s.MaxE);
    s.WorkSourceIndex.redim(1, s.MaxE);
    // 4321 to 4800 are 480 minutes, the eight hours from 00:00; the file gives the end as 08:00,
    // the minute after the last one asleep. The 4 beside the sleep flag comes out as the
    // environment Good. The source index counts from 1, so 1 means the first entry of
    // XmlSleepActivities.
    for (int m = 4321; m <= 4800; ++m) {
        s.Status[m] = Flag::Asleep | 4;
        s.SleepSourceIndex[m] = 1;
    }
    // Minute 5000 is 679 minutes after 4321, which is 11:19, and the 480 minutes of work end at
    // 19:19.
    for (int m = 5000; m <= 5479; ++m)
        s.Status[m] = Flag::Work | Flag::Crewing;
    // The attribute text is a list parted by commas, each part a name and a value parted by the
    // first colon. "a:1" gives one attribute line, "b" has no colon and gives none, and "c:x:y"
    // gives name c with value x:y.
    s.XmlSleepActivities.push_back({"nap", "a:1,b,c:x:y", "", "deep"});
    EventRecord wp;
    // The type is stored with a minus sign and still written as Waypoint. The description stays
    // empty on purpose: the writer has to put "none" in its place.
    wp.EventType = -3;
    wp.MinuteIndex = 4400;
    wp.LocCode = "KDOV";
    wp.Lat = 38.5;
    wp.Lon = -77.25;
    wp.ZuluDelta = -5;
    s.Events.redim(1, 1);
    // Events count from 1, and EventCount has to agree with the array.
    s.Events[1] = wp;
    s.Header.EventCount = 1;
}

// The file expected from makeWriterSchedule, one entry per line, compared by position and to the
// last blank: the starting location has "Seconds = " with blanks and an event has "Seconds="
// without. CREATED and CHANGED stand for lines that hold the time of the save. Other tests pick
// lines by index, such as 8 for the start date, 10 for the end and 17 for the home latitude, so a
// line added near the top moves those too.
const char *const WriterFixture[] = {
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>",
    "<!--XML File created by QUAV-->",
    "  <ScheduleData xsi:noNamespaceSchemaLocation=\"StandardScheduleFileFormat_QUAV.xsd\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">",
    "  <ScheduleName NameOfSchedule=\"Night Shift\"/>",
    "CREATED",
    "CHANGED",
    "  <CreatedBy Software=\"QUAV\" Version=\"9.9\"/>",
    "  <LastSavedBy Software=\"QUAV\" Version=\"9.9\"/>",
    "  <ScheduleStartDate>2004-03-01T00:00:00</ScheduleStartDate>",
    "  <ScheduleDuration>",
    "    <EndDateTime>2004-03-02T00:00:00</EndDateTime>",
    "  </ScheduleDuration>",
    "\t<ScheduleDescription CommentRTF=\" \" Comment=\"Two nights\"/>",
    "\t<ScheduleStartingLocation>",
    "\t\t<TimeZoneOffset>-5</TimeZoneOffset>",
    "\t\t<Name></Name>",
    "\t\t<Coordinates>",
    "\t\t\t<Latitude Degrees=\"40\" Minutes=\"30\" Seconds = \"0\" DirectionNS=\"N\"/>",
    "\t\t\t<Longitude Degrees=\"74\" Minutes=\"15\" Seconds = \"0\" DirectionWE=\"W\"/>",
    "\t\t</Coordinates>",
    "\t</ScheduleStartingLocation>",
    "\t<RegionalSettings DecimalSymbol=\".\" DigitGroupingSymbol=\".\" DateSeparator=\"-\" "
    "TimeSeparator=\":\">",
    "\t\t<DateFormat>yyyy-mm-dd</DateFormat>",
    "\t\t<TimeFormat>hh:mm</TimeFormat>",
    "\t\t<BaseDST>false</BaseDST>",
    "\t</RegionalSettings>",
    "\t<Activity>",
    "\t\t<Type>",
    "\t\t\t<Sleep type=\"deep\" />",
    "\t\t</Type>",
    "\t\t<StartDateTime>2004-03-01T00:00:00</StartDateTime>",
    "\t\t<EndDateTime>2004-03-01T08:00:00</EndDateTime>",
    "\t\t<Environment>Good</Environment>",
    "\t\t<label>nap</label>",
    "\t<attribute name=\"a\" value=\"1\" />",
    "\t<attribute name=\"c\" value=\"x:y\" />",
    "\t</Activity>",
    "\t<Activity>",
    "\t\t<Type>",
    "\t\t\t<Work/>",
    "\t\t</Type>",
    "\t\t<StartDateTime>2004-03-01T11:19:00</StartDateTime>",
    "\t\t<EndDateTime>2004-03-01T19:19:00</EndDateTime>",
    "\t\t<crewing>yes</crewing>",
    "\t</Activity>",
    "\t<Event>",
    "\t\t<EventType>Waypoint</EventType>",
    "\t\t<EventLocation>KDOV</EventLocation>",
    "\t\t<BaseDateTime>2004-03-01T01:19:00</BaseDateTime>",
    "\t\t<LocalDateTime>2004-03-01T01:19:00</LocalDateTime>",
    "\t\t<GMTDateTime>2004-03-01T06:19:00</GMTDateTime>",
    "\t\t<EventDST>true</EventDST>",
    "\t\t<Description>none</Description>",
    "\t\t<Latitude Degrees=\"38\" Minutes=\"30\" Seconds=\"0\" DirectionNS = \"N\"/>",
    "\t\t<Longitude Degrees=\"77\" Minutes=\"15\" Seconds=\"0\" DirectionWE = \"W\"/>",
    "\t\t<ZDelta>-5</ZDelta>",
    "\t</Event>",
    "\t<Model>",
    "\t\t<P24>18</P24>",
    "\t\t<P12>3</P12>",
    "\t\t<Beta>.5</Beta>",
    "\t\t<Mesor>0</Mesor>",
    "\t\t<sAmp>.55</sAmp>",
    "\t\t<sMax>3.4</sMax>",
    "\t\t<pAmpA>7</pAmpA>",
    "\t\t<pAmpB>5</pAmpB>",
    "\t\t<Rc>2880</Rc>",
    "\t\t<fAmp>-.00312</fAmp>",
    "\t\t<iTC>.04</iTC>",
    "\t\t<iMax>5</iMax>",
    "\t\t<K>.5</K>",
    "\t\t<RA>3</RA>",
    "\t\t<SR1>.22</SR1>",
    "\t\t<SR2>.5</SR2>",
    "\t\t<SR3>.0015</SR3>",
    "\t\t<Excellent>1</Excellent>",
    "\t\t<Good>.83</Good>",
    "\t\t<Fair>.67</Fair>",
    "\t\t<Poor>.5</Poor>",
    "\t\t<SlowRecovery>1</SlowRecovery>",
    "\t\t<PhaseShift>1</PhaseShift>",
    "\t</Model>",
    "\t<AutoSleep>",
    "\t\t<NormalBedtime>2200</NormalBedtime>",
    "\t\t<CommuteTime>1</CommuteTime>",
    "\t\t<MinSleep>60</MinSleep>",
    "\t\t<MaxWDSleep>8</MaxWDSleep>",
    "\t\t<MaxRDSleep>8</MaxRDSleep>",
    "\t\t<FZStart>1200</FZStart>",
    "\t\t<FZEnd>2000</FZEnd>",
    "\t</AutoSleep>",
    "</ScheduleData>",
};

// A small XML schedule as another program might write it; `body` goes after
// the header.
std::string xmlFile(const std::string &start, const std::string &end, const std::string &body,
                    const std::string &extraHeader = "")
{
    // An empty start or end leaves its element out altogether, which is how the tests get a file
    // without dates. The texts go in as they are, so they may hold markup of their own. Each of
    // the first header elements has a line to itself: tests find ScheduleName at index 2 and
    // CreatedBy at index 3 of the lines a schedule keeps. The home is 38.5 N 77.25 W in zone -5,
    // and there is no Model element unless the caller's body brings one.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
           "<ScheduleData>\r\n"
           "<ScheduleName NameOfSchedule=\"Plan\"/>\r\n"
           "<CreatedBy Software=\"Other\" Version=\"1\"/>\r\n"
           "<LastSavedBy Software=\"Other\" Version=\"1\"/>\r\n" +
           (start.empty() ? std::string()
                          : "<ScheduleStartDate>" + start + "</ScheduleStartDate>\r\n") +
           (end.empty() ? std::string()
                        : "<ScheduleDuration><EndDateTime>" + end +
                              "</EndDateTime></ScheduleDuration>\r\n") +
           "<ScheduleDescription CommentRTF=\" \" Comment=\"d\"/>\r\n"
           "<ScheduleStartingLocation><TimeZoneOffset>-5</TimeZoneOffset><Coordinates>"
           "<Latitude Degrees=\"38\" Minutes=\"30\" Seconds=\"0\" DirectionNS=\"N\"/>"
           "<Longitude Degrees=\"77\" Minutes=\"15\" Seconds=\"0\" DirectionWE=\"W\"/>"
           "</Coordinates></ScheduleStartingLocation>\r\n" +
           extraHeader + body + "</ScheduleData>\r\n";
}

// Extra child elements, such as a label or an environment, go in `more` and land behind the end
// time, still inside the activity.
std::string sleepActivity(const std::string &from, const std::string &to,
                          const std::string &more = "")
{
    return "<Activity><Type><Sleep/></Type><StartDateTime>" + from +
           "</StartDateTime><EndDateTime>" + to + "</EndDateTime>" + more + "</Activity>\r\n";
}

} // namespace

// Compares the whole file with WriterFixture. The number of lines is asserted before the loop,
// because the loop uses the same index for both lists and would run past the shorter one.
TEST(SaveXML, WritesTheFileLineByLineAsLaidOut)
{
    Fixture f;
    Schedule s(f.app);
    makeWriterSchedule(s);
    const std::string path = f.dir.file("night.qxm");
    ASSERT_TRUE(s.SaveXML(path));

    const std::string bytes = readFile(path);
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << "every line ends with CR LF";
    const std::vector<std::string> lines = splitCrLf(bytes);
    const std::size_t expected = std::size(WriterFixture);
    ASSERT_EQ(lines.size(), expected);
    // The time of the save can't be known beforehand, so the two stamp lines are checked by shape:
    // two blanks, a date, a time and seconds of 00.
    const std::regex stamp(
        "  <(Created|Changed)>\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:00</(Created|Changed)>");
    for (std::size_t i = 0; i < expected; ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        const std::string want = WriterFixture[i];
        if (want == "CREATED" || want == "CHANGED")
            EXPECT_TRUE(std::regex_match(lines[i], stamp)) << lines[i];
        else
            EXPECT_EQ(lines[i], want);
    }
    // Saving changes the schedule in memory too, not just the text in the file.
    EXPECT_EQ(s.Events[1].Description.text(), "none")
        << "the empty description is filled in the schedule";
}

// A schedule that came from a file carries that file's lines in XmlLines, and the writer takes the
// creation lines from there instead of making new ones. LastSavedBy is written anew, since it
// tells of this save.
TEST(SaveXML, KeepsTheCreatedLinesOfTheFileTheScheduleCameFrom)
{
    Fixture f;
    Schedule s(f.app);
    makeWriterSchedule(s);
    // The search for creation lines ends at the first activity: the stamp of 2099 behind it must
    // not replace the one of 2001. Of the two CreatedBy lines ahead of it the later one is kept.
    s.XmlLines = {"<?xml version=\"1.0\"?>",
                  "<ScheduleData>",
                  " <Created>2001-01-01T00:00:00</Created>",
                  "<CreatedBy Software=\"OrvexToQuavWriter\" Version=\"2\"/>",
                  "<CreatedBy Software=\"ORVEX-QUAV\" Version=\"3\"/>",
                  "<Activity>",
                  "<Created>2099-01-01T00:00:00</Created>"};
    const std::string path = f.dir.file("kept.ras");
    ASSERT_TRUE(s.SaveXML(path));
    const std::vector<std::string> lines = splitCrLf(readFile(path));
    EXPECT_EQ(lines[4], " <Created>2001-01-01T00:00:00</Created>")
        << "kept as read, its indentation included";
    EXPECT_EQ(lines[6], "<CreatedBy Software=\"ORVEX-QUAV\" Version=\"3\"/>")
        << "the last CreatedBy line before the first activity";
    EXPECT_EQ(lines[7], "  <LastSavedBy Software=\"QUAV\" Version=\"9.9\"/>");
}

// Covers the small formatting helpers directly, then the coordinates through whole files. Model
// numbers drop the zero before the point but keep the sign, so -0.0026564 becomes "-.0026564",
// while a plain zero stays "0".
TEST(SaveXML, ValuesOfTheFile)
{
    using files::XmlModelNumber;
    EXPECT_EQ(XmlModelNumber(0.5f), ".5");
    EXPECT_EQ(XmlModelNumber(-0.0026564f), "-.0026564");
    EXPECT_EQ(XmlModelNumber(18.0f), "18");
    EXPECT_EQ(XmlModelNumber(4.4f), "4.4");
    EXPECT_EQ(XmlModelNumber(0.0f), "0");
    EXPECT_EQ(files::FormatXMLDateTime(MakeDateTime(2004, 3, 1, 6, 30, 0)), "2004-03-01T06:30:00");
    // The last argument is the number of tabs in front of the element.
    EXPECT_EQ(files::XMLLine("label", "x", 2), "\t\t<label>x</label>");
    EXPECT_EQ(files::XMLTag("Model"), "<Model>");
    // Apostrophes stay as they are; the attribute values of this format stand in double quotes, so
    // an apostrophe can't end one.
    EXPECT_EQ(files::XmlEscape("R&D <\"1\"> 'q'"), "R&amp;D &lt;&quot;1&quot;&gt; 'q'");

    // Coordinates: whole degrees, rounded minutes with two digits.
    Fixture f;
    struct Case
    {
        double lat;
        const char *line;
    };
    // The sign goes into the direction letter: -0.25 is 0 degrees 15 minutes S. Rounding the
    // minutes does not carry into the degrees: 40.9999 leaves 59.994 minutes, written as 60 with
    // the degrees still 40. 12.05 gives 3 minutes, padded to "03".
    const Case cases[] = {
        {40.5, "\t\t\t<Latitude Degrees=\"40\" Minutes=\"30\" Seconds = \"0\" DirectionNS=\"N\"/>"},
        {-0.25, "\t\t\t<Latitude Degrees=\"0\" Minutes=\"15\" Seconds = \"0\" DirectionNS=\"S\"/>"},
        {40.9999,
         "\t\t\t<Latitude Degrees=\"40\" Minutes=\"60\" Seconds = \"0\" DirectionNS=\"N\"/>"},
        {12.05,
         "\t\t\t<Latitude Degrees=\"12\" Minutes=\"03\" Seconds = \"0\" DirectionNS=\"N\"/>"},
    };
    for (const Case &k : cases) {
        Schedule s(f.app);
        makeWriterSchedule(s);
        s.Header.Lat = k.lat;
        const std::string path = f.dir.file("c.qxm");
        ASSERT_TRUE(s.SaveXML(path));
        // Index 17 is the latitude line of the starting location, as in WriterFixture.
        EXPECT_EQ(splitCrLf(readFile(path))[17], k.line);
    }
}

// The end of a schedule whose start carries a time of day (a schedule file
// may hold one) two days before 30 December 1899, by the calendar: before
// that day a date-time counts its day backwards and its time of day
// forwards, so whole days added as a plain number would end on the 30th.
TEST(SaveXML, TheEndOfAStartWithATimeOfDayBefore1900)
{
    Fixture f;
    Schedule s(f.app);
    makeWriterSchedule(s);
    // The start is stored as -1.5, day -1 and half a day. Plain addition of two days would give
    // 0.5, noon on 30 December, while the calendar gives noon on the 31st.
    test::LayOutDays(s, 2, MakeDateTime(1899, 12, 29, 12));
    // Two days make more minutes than the one day makeWriterSchedule sized these arrays for, so
    // they are sized again for the new MaxE.
    s.SleepSourceIndex.redim(1, s.MaxE);
    s.WorkSourceIndex.redim(1, s.MaxE);
    const std::string path = f.dir.file("e.qxm");
    ASSERT_TRUE(s.SaveXML(path));
    const auto lines = splitCrLf(readFile(path));
    ASSERT_GT(lines.size(), 10u);
    EXPECT_EQ(lines[8], "  <ScheduleStartDate>1899-12-29T12:00:00</ScheduleStartDate>");
    EXPECT_EQ(lines[10], "    <EndDateTime>1899-12-31T12:00:00</EndDateTime>");
}

// Shows that a save replaces the old file only once the new text is complete. The old file of 5000
// bytes is larger than the limit of 1000, so a writer working straight on it would leave it
// damaged or cut short.
TEST(SaveXML, AFailedWriteIsReportedAndLeavesTheOldFile)
{
    Fixture f;
    const std::string path = f.dir.file("plan.qxm");
    const std::string old(5000, 'o');
    writeFile(path, old);
    Schedule s(f.app);
    makeWriterSchedule(s);
    s.SchChanged = true;
    // The expected text stops after the colon, so the system's own reason for the failure is not
    // pinned down.
    f.ui.expectMessage("SaveXML error: ");

    // The disk fills up half-way through the write.
    const bool saved = test::WithFileSizeLimit(1000, [&] { return s.SaveIt(path); });

    EXPECT_FALSE(saved);
    EXPECT_EQ(readFile(path), old);
    EXPECT_TRUE(s.SchChanged) << "a schedule that was not saved is still changed";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.dir.path()), {}), 1)
        << "no temporary file stays behind";
}

TEST(SaveXML, WhatTheReaderWouldRefuseIsNotWritten)
{
    // The reader takes 1 to 999 days; the writer refuses the rest before it
    // writes anything, so no saved file fails to open again.
    Fixture f;
    // 1000 is the first length past the limit, and 32767 is the most the 16-bit day count can
    // hold.
    for (std::int16_t days : {1000, 1200, 32767}) {
        SCOPED_TRACE(days);
        Schedule s(f.app);
        makeWriterSchedule(s);
        test::LayOutDays(s, days, s.Header.StartDate);
        s.SchChanged = true;
        const std::string path = f.dir.file("long.qxm");
        // An existing file makes the refusal visible on disk: it must keep its text, and the
        // folder must still hold just this one file.
        writeFile(path, "the old file");
        f.ui.expectMessage("SaveXML error: The schedule has " + std::to_string(days) +
                           " days; an XML schedule file holds 1 to 999 days.");
        EXPECT_FALSE(s.SaveIt(path));
        EXPECT_EQ(readFile(path), "the old file");
        EXPECT_TRUE(s.SchChanged);
        EXPECT_EQ(f.ui.eventPumps, 0) << "refused before anything else happens";
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.dir.path()), {}), 1);
    }

    // 999 days are written and open again.
    Schedule s(f.app);
    makeWriterSchedule(s);
    test::LayOutDays(s, 999, s.Header.StartDate);
    // Marks the very last minute, whose sleep ends at the midnight that closes the schedule. It
    // would be lost if the end were cut a minute short on writing or reading.
    s.Status[s.MaxE] = Flag::Asleep;
    const std::string path = f.dir.file("longest.qxm");
    ASSERT_TRUE(s.SaveXML(path));
    Schedule back(f.app);
    ASSERT_TRUE(back.ReadXMLfile(path));
    EXPECT_EQ(back.Header.Days, 999);
    EXPECT_EQ(back.Status[back.MaxE] & Flag::Asleep, Flag::Asleep);
}

// A date-time is a count of days with 30 December 1899 as 0. 29 December 06:00 is therefore -1.25,
// day -1 plus a quarter day that counts forward. Hours beyond 23 carry over: 30:00 on the 29th is
// 06:00 on the 30th, or 0.25. A trailing Z is accepted without shifting the time, but one-digit
// months, a blank instead of the T, and missing seconds are refused.
TEST(ParseXMLDateTime, FieldsByPositionAndCalendarChecks)
{
    struct Case
    {
        const char *text;
        bool ok;
        DateTime value;
    };
    const Case cases[] = {
        {"2004-03-01T06:30:00", true, MakeDateTime(2004, 3, 1, 6, 30, 0)},
        {"2004-03-01T24:00:00", true, MakeDateTime(2004, 3, 2, 0, 0, 0)},
        {"2004-03-01T08:00:00Z", true, MakeDateTime(2004, 3, 1, 8, 0, 0)},
        {"2004-02-29T00:00:00", true, MakeDateTime(2004, 2, 29, 0, 0, 0)},
        // Before 30 December 1899 the time of day still counts forward.
        {"1899-12-29T06:00:00", true, -1.25},
        {"1899-12-29T30:00:00", true, 0.25},
        {"0100-01-01T12:00:00", true, FirstCalendarDay - 0.5},
        {"2004-03-01T08:00", false, 0},
        {"2004-02-30T00:00:00", false, 0},
        {"2003-02-29T00:00:00", false, 0},
        // Century years leap only every 400 years: 29 February 2000 is day
        // 36526 (1 January 2000) + 31 + 28.
        {"2000-02-29T00:00:00", true, 36585},
        {"1900-02-29T00:00:00", false, 0},
        {"2100-02-29T00:00:00", false, 0},
        {"2004-13-01T00:00:00", false, 0},
        {"2004-03-01 08:00:00", false, 0},
        {"", false, 0},
        {"2004-3-1T08:00:00", false, 0},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.text);
        if (k.ok)
            EXPECT_NEAR(files::ParseXMLDateTime(k.text), k.value, 1e-9);
        else
            EXPECT_THROW(files::ParseXMLDateTime(k.text), files::XmlDateError);
    }
    // A number without a colon is whole hours, and behind a colon come minutes: 7:30 is 7 + 30 /
    // 60 = 7.5.
    EXPECT_FLOAT_EQ(files::ParseHoursMinutes("7:30"), 7.5f);
    EXPECT_FLOAT_EQ(files::ParseHoursMinutes("5"), 5.0f);
    EXPECT_FLOAT_EQ(files::ParseHoursMinutes("-4"), -4.0f);
    EXPECT_EQ(files::JoinLines("a:1,b:2"), "a:1\r\nb:2");
    EXPECT_EQ(files::JoinLines(""), "");
    // At most ten parts are kept; the eleventh and twelfth are dropped without a message.
    EXPECT_EQ(files::JoinLines("1,2,3,4,5,6,7,8,9,10,11,12"),
              "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10");
}

// Uses the reader without a schedule, so the intervals are seen as read, before they become
// minutes. Element names match in any letter case, while the environment names count only in their
// exact spelling.
TEST(XmlScheduleReader, ActivitiesInAnyLetterCaseAndTheirTexts)
{
    Fixture f;
    const std::string body =
        // Work: children in other letter cases, an attribute on the Work
        // element and two attribute elements.
        "<Activity><type><WORK "
        "shift=\"early\"/></type><STARTDATETIME>2004-03-01T08:00:00</STARTDATETIME>"
        "<enddatetime>2004-03-01T16:00:00</enddatetime><LABEL>first</LABEL><Label>second</Label>"
        "<Crewing>no</Crewing><ATTRIBUTE name=\"Shift\" value=\"Early\"/><attribute value=\"v\" "
        "name=\"n\"/>"
        "</Activity>\r\n"
        // Sleep: a type, a whitespace-only label, an unknown environment.
        "<Activity><Type><sleep "
        "type=\"nap\"/></Type><StartDateTime>2004-03-01T23:00:00</StartDateTime>"
        "<EndDateTime>2004-03-02T07:00:00</EndDateTime><label>   "
        "</label><Environment>good</Environment>"
        "</Activity>\r\n"
        "<Activity><Type><Sleep/></Type><StartDateTime>2004-03-02T23:00:00</StartDateTime>"
        "<EndDateTime>2004-03-03T07:00:00</EndDateTime><Environment>Poor</Environment></"
        "Activity>\r\n"
        // Skipped: no Type, a Break, no children at all.
        "<Activity><StartDateTime>2004-03-01T01:00:00</StartDateTime></Activity>\r\n"
        "<Activity><Type><Break/></Type></Activity>\r\n"
        "<Activity/>\r\n";
    const std::string path = f.dir.file("a.qxm");
    writeFile(path, xmlFile("2004-03-01T00:00:00", "2004-03-04T00:00:00", body));
    files::XmlScheduleReader reader(f.app);
    ASSERT_TRUE(reader.ReadXMLSchedule(path));
    const files::XmlScheduleData &x = reader.data();
    ASSERT_EQ(x.WorkIntervals.size(), 1u);
    const files::XmlWorkInterval &w = x.WorkIntervals[0];
    EXPECT_NEAR(w.Start, MakeDateTime(2004, 3, 1, 8, 0, 0), 1e-9);
    // A work interval's end is moved back by one minute, from 16:00 to 15:59, whereas a sleep
    // interval keeps the end given in the file. Code that turns the two into minutes has to treat
    // their ends differently.
    EXPECT_NEAR(w.End, MakeDateTime(2004, 3, 1, 15, 59, 0), 1e-9) << "the last work minute";
    // Both LABEL and Label are taken as labels, and the later one replaces the earlier.
    EXPECT_EQ(w.Label, "second");
    // The Work element's own attribute comes first, then the attribute elements, parted by commas.
    // A name adds itself and a colon, a value adds just its text, so the element with its value in
    // front gives "v" and then "n:", that is "vn:".
    EXPECT_EQ(w.Crewing, "no");
    // Name and value are taken in the order they stand.
    EXPECT_EQ(w.Attributes, "shift:early,Shift:Early,vn:");
    ASSERT_EQ(x.SleepIntervals.size(), 2u);
    const files::XmlSleepInterval &s = x.SleepIntervals[0];
    EXPECT_NEAR(s.End, MakeDateTime(2004, 3, 2, 7, 0, 0), 1e-9) << "a sleep end stays as written";
    EXPECT_EQ(s.Type, "nap");
    // A label of blanks alone counts as empty.
    EXPECT_EQ(s.Label, "");
    // The file says "good" in small letters, which is no known name, so the interval gets
    // Excellent instead.
    EXPECT_EQ(s.Environment, "Excellent") << "only the exact names count";
    EXPECT_EQ(x.SleepIntervals[1].Environment, "Poor");
    EXPECT_TRUE(x.ActivitiesComplete);
}

// Header elements may stand directly under the root, without the starting location around them. A
// missing element is counted and reported in one message, and the read still succeeds, so callers
// have to look at flags such as EndDateRead before they use a date.
TEST(XmlScheduleReader, HeaderAttributesByLocalNameAndMissingElementsCounted)
{
    Fixture f;
    const std::string path = f.dir.file("h.qxm");
    // Prefixed attributes are found by their local name; the first Latitude
    // carrying an attribute gives it.
    writeFile(path,
              "<?xml version=\"1.0\"?>\r\n<ScheduleData xmlns:q=\"urn:q\">\r\n"
              "<ScheduleName q:NameOfSchedule=\"Prefixed\"/>\r\n"
              "<CreatedBy Software=\"OrvexToQuavWriter\"/><LastSavedBy Software=\"QUAV\"/>\r\n"
              "<ScheduleStartDate>2004-03-01T06:00:00</ScheduleStartDate>\r\n"
              "<ScheduleDescription Comment=\"c\"/><BaseDST>true</BaseDST>\r\n"
              "<TimeZoneOffset> 5:30 </TimeZoneOffset>\r\n"
              "<Latitude Degrees=\"38\" Minutes=\"30\" Seconds=\"0\" DirectionNS=\"S\"/>\r\n"
              "<Longitude Degrees=\"77\" Minutes=\"15\" Seconds=\"36\" DirectionWE=\"W\"/>\r\n"
              "</ScheduleData>\r\n");
    // The one error is the missing EndDateTime; the other elements are there, if in another
    // arrangement than the writer's.
    f.ui.expectMessage("XML schedule file header has 1 errors.");
    files::XmlScheduleReader reader(f.app);
    ASSERT_TRUE(reader.ReadXMLSchedule(path));
    const files::XmlScheduleData &x = reader.data();
    EXPECT_EQ(x.ScheduleName, "Prefixed");
    // The two flags come from different elements: the Software of CreatedBy names a converter here
    // and that of LastSavedBy does not.
    EXPECT_TRUE(x.FromConverter);
    EXPECT_FALSE(x.SavedByConverter);
    EXPECT_TRUE(x.StartDateRead);
    EXPECT_FALSE(x.EndDateRead) << "no EndDateTime";
    EXPECT_TRUE(x.BaseDST);
    // The blanks round the text are ignored, and 5:30 becomes 5 + 30 / 60 = 5.5 hours.
    EXPECT_FLOAT_EQ(x.TimeZoneOffset, 5.5f);
    EXPECT_FLOAT_EQ(x.Latitude, -38.5f);
    // 15 minutes are 0.25 degrees and 36 seconds are 36 / 3600 = 0.01; the W makes the sum
    // negative.
    EXPECT_FLOAT_EQ(x.Longitude, -(77.0f + 0.25f + 0.01f));

    // An attribute nobody carries is named.
    const std::string bare = f.dir.file("bare.qxm");
    writeFile(bare, xmlFile("2004-03-01T00:00:00", "2004-03-02T00:00:00", ""));
    files::XmlScheduleReader second(f.app);
    ASSERT_TRUE(second.ReadXMLSchedule(bare));
    // Announced after the read, since it is the question for the attribute that raises the
    // message. This file has no Model element, so the answer is an empty text.
    f.ui.expectMessage("Element Model: attribute Version not found");
    EXPECT_EQ(second.GetAttributeText("Model", "Version"), "");
}

// A broken event ends the reading of events but not of the file: ReadXMLSchedule still returns
// true, and EventsComplete is what tells that some are missing. The third event has a latitude
// with two attributes, so it and the sound fourth one are dropped.
TEST(XmlScheduleReader, EventsAndTheirFailures)
{
    Fixture f;
    const std::string body =
        "<Event><EventType> CRITICAL </EventType><BaseDateTime>2004-03-01T10:00:00</BaseDateTime>"
        "<EventLocation>ABCD Somewhere Field</EventLocation><Description>check</Description>"
        "<Latitude Degrees=\"38\" Minutes=\"30\" Seconds=\"0\" DirectionNS=\"S\"/>"
        "<Longitude a=\"77\" b=\"15\" c=\"0\" d=\"W\"/><ZDelta>-5</ZDelta></Event>\r\n"
        "<Event><EventType>Arrival</EventType><EventType>waypoint</EventType>"
        "<BaseDateTime>2004-03-01T11:00:00</BaseDateTime><EventLocation>AB C</EventLocation>"
        "<EventDST>true</EventDST></Event>\r\n"
        "<Event><EventType>Arrival</EventType><BaseDateTime>2004-03-01T12:00:00</BaseDateTime>"
        "<Latitude Degrees=\"1\" Minutes=\"2\"/></Event>\r\n"
        "<Event><EventType>Critical</EventType><BaseDateTime>2004-03-01T13:00:00</BaseDateTime></"
        "Event>\r\n";
    const std::string path = f.dir.file("e.qxm");
    writeFile(path, xmlFile("2004-03-01T00:00:00", "2004-03-02T00:00:00", body));
    f.ui.expectMessage("GetXMLEvents error: Latitude has fewer than four attributes");
    files::XmlScheduleReader reader(f.app);
    ASSERT_TRUE(reader.ReadXMLSchedule(path));
    const files::XmlScheduleData &x = reader.data();
    EXPECT_FALSE(x.EventsComplete);
    ASSERT_EQ(x.Events.size(), 2u) << "the failing event and those after it are not kept";
    const EventRecord &a = x.Events[0];
    // The type is read without regard to letter case or the blanks round it.
    EXPECT_EQ(a.EventType, 2);
    EXPECT_NEAR(a.EventDate, MakeDateTime(2004, 3, 1, 10, 0, 0), 1e-9);
    EXPECT_EQ(a.LocationIdent.text(), "ABCD");
    EXPECT_EQ(a.LocationName.text(), "Somewhere Field");
    // Position attributes of an event are taken by their order, not their names: the longitude
    // calls them a to d and still reads as 77 degrees 15 minutes W.
    EXPECT_DOUBLE_EQ(a.Lat, -38.5);
    EXPECT_DOUBLE_EQ(a.Lon, -77.25);
    EXPECT_FLOAT_EQ(a.ZuluDelta, -5.0f);
    const EventRecord &b = x.Events[1];
    EXPECT_EQ(b.EventType, 3) << "the later EventType child wins";
    // A blank inside a short text does not end the code: "AB C" is taken whole, and no place name
    // is left over.
    EXPECT_EQ(b.LocationIdent.text(), "AB C");
    EXPECT_EQ(b.LocationName.text(), "");
    EXPECT_EQ(b.EventDST, VbTrue);
}

// Each case puts the same number into SR1, SR2 and SR3 and looks at all three texts. Trailing
// digits and whole numbers are left alone; just the zero before the point goes, and "0" itself
// stays.
TEST(XmlScheduleReader, SlowRecoveryConstantsTakeTheModelElementsForm)
{
    // However a file writes them, the boxes hold the constants as the Model
    // element is written: no zero before the point.
    const struct
    {
        const char *inFile, *inBox;
    } cases[] = {
        {"0.22", ".22"}, {".22", ".22"},   {"0.5", ".5"}, {"0.0015", ".0015"},
        {"1", "1"},      {"1.25", "1.25"}, {"0", "0"},
    };
    for (const auto &c : cases) {
        // A new program state for each case, because the parameter texts live in AppState and
        // would otherwise carry over from the case before.
        Fixture f;
        const std::string model = std::string("<Model><SR1>") + c.inFile + "</SR1><SR2>" +
                                  c.inFile + "</SR2><SR3>" + c.inFile + "</SR3></Model>\r\n";
        const std::string path = f.dir.file("sr.qxm");
        writeFile(path, xmlFile("2004-03-01T00:00:00", "2004-03-02T00:00:00", model));
        files::XmlScheduleReader reader(f.app);
        ASSERT_TRUE(reader.ReadXMLSchedule(path));
        // Called for its side effect: reading the model element also stores the constants as texts
        // in the program's ModelParams.
        reader.GetXMLModel();
        for (int item : {ModelParamStore::ItemK1, ModelParamStore::ItemK2, ModelParamStore::ItemK3})
            EXPECT_EQ(f.app.ModelParams.Text[static_cast<std::size_t>(item)], c.inBox)
                << c.inFile << " item " << item;
    }
}

// GetXMLModel answers in two ways: it returns the parameter set, and it puts some values as texts
// into the shared ModelParams. Three readers show a usable model, one with a value that can't be
// read, and a file without any.
TEST(XmlScheduleReader, ModelParametersAndTheirStore)
{
    Fixture f;
    const std::string model =
        "<Model><P24>20</P24><Rc>2880.5</Rc><fAmp>0.003</fAmp><SlowRecovery>1</SlowRecovery>"
        "<SR1>0.3</SR1><Good>.9</Good><PhaseShift>0</PhaseShift></Model>"
        "<Model><P24>99</P24></Model>\r\n";
    const std::string path = f.dir.file("m.qxm");
    writeFile(path, xmlFile("2004-03-01T00:00:00", "2004-03-02T00:00:00", model));
    files::XmlScheduleReader reader(f.app);
    ASSERT_TRUE(reader.ReadXMLSchedule(path));
    const files::XmlModel m = reader.GetXMLModel();
    EXPECT_TRUE(m.Present);
    EXPECT_FLOAT_EQ(m.Parameters.P24, 20.0f) << "only the first Model counts";
    // 2880.5 lies halfway between two whole numbers and goes to the even one, 2880.
    EXPECT_EQ(m.Parameters.Rc, 2880) << "halves to the even neighbour";
    // The file gives 0.003 and the set holds it as a negative number.
    EXPECT_FLOAT_EQ(m.Parameters.fAmp, -0.003f);
    EXPECT_EQ(m.PhaseShift, 0);
    EXPECT_EQ(f.app.ModelParams.Text[ModelParamStore::ItemK1], ".3")
        << "in the form the Model element is written in";
    // This text takes a zero before the point, .9 becoming "0.9", unlike the slow-recovery
    // constant above, where 0.3 becomes ".3".
    EXPECT_EQ(f.app.ModelParams.Text[ModelParamStore::ItemGood], "0.9");

    const std::string broken = f.dir.file("m2.qxm");
    // "yes" is no number, so the step fails after P24 has already been read as 20. The set
    // returned is all zeros and not a half-filled one.
    writeFile(broken, xmlFile("2004-03-01T00:00:00", "2004-03-02T00:00:00",
                              "<Model><P24>20</P24><SlowRecovery>yes</SlowRecovery></Model>"));
    files::XmlScheduleReader second(f.app);
    ASSERT_TRUE(second.ReadXMLSchedule(broken));
    f.ui.expectMessage("GetXMLModel error: ");
    const files::XmlModel zero = second.GetXMLModel();
    EXPECT_EQ(zero.Parameters, ModelParameterSet()) << "a failed model step gives zeros";

    const std::string none = f.dir.file("m3.qxm");
    writeFile(none, xmlFile("2004-03-01T00:00:00", "2004-03-02T00:00:00", ""));
    files::XmlScheduleReader third(f.app);
    ASSERT_TRUE(third.ReadXMLSchedule(none));
    // Without a Model element there is no message, just Present as false; this lets a schedule
    // tell a missing model from one whose values are zero.
    EXPECT_FALSE(third.GetXMLModel().Present);
}

// The Name element is never closed, so the document can't be parsed. The reader reports the path
// and returns false, unlike the header and event errors, which leave it returning true.
TEST(XmlScheduleReader, AFileThatIsNotXmlIsRefused)
{
    Fixture f;
    const std::string path = f.dir.file("bad.qxm");
    writeFile(path, "<ScheduleData><Name>open</ScheduleData>");
    f.ui.expectMessage("LoadDocument XML error: " + path);
    files::XmlScheduleReader reader(f.app);
    EXPECT_FALSE(reader.ReadXMLSchedule(path));
}

// The start date wrapped in `levels` nested elements.
std::string nested(int levels, const std::string &text)
{
    // nested(2, "x") gives "<a><a>x</a></a>", and with 0 levels the text comes back bare.
    std::string out;
    for (int i = 0; i < levels; ++i)
        out += "<a>";
    out += text;
    for (int i = 0; i < levels; ++i)
        out += "</a>";
    return out;
}

// An element's text is put together from its own text and that of the elements inside, in document
// order: "2004-", "03-01", "T00:00" and ":00" make 2004-03-01T00:00:00. The end date sits 200
// levels deep, so moderate nesting must still be read.
TEST(XmlScheduleReader, ElementTextIsGatheredFromNestedElements)
{
    Fixture f;
    const std::string path = f.dir.file("nested.qxm");
    writeFile(path, xmlFile("<a>2004-</a><b><c>03-01</c>T00:00</b>:00",
                            nested(200, "2004-03-03") + "T00:00:00", ""));
    files::XmlScheduleReader reader(f.app);
    ASSERT_TRUE(reader.ReadXMLSchedule(path));
    EXPECT_TRUE(reader.data().StartDateRead);
    EXPECT_EQ(reader.data().StartDate, DateSerial(2004, 3, 1));
    EXPECT_EQ(reader.data().EndDate, DateSerial(2004, 3, 3));
}

// Two things are checked: the depth ends in an ordinary message instead of exhausting the stack,
// and a refused open leaves other schedules of the same program alone.
TEST(XmlScheduleReader, DeeplyNestedElementsAreRefusedWithTheReadersMessage)
{
    // 58,000 levels inside ScheduleStartDate: far past any schedule file.
    Fixture f;
    const std::string path = f.dir.file("deep.qxm");
    writeFile(path, xmlFile(nested(58000, "2004-03-01T00:00:00"), "2004-03-03T00:00:00", ""));

    f.ui.expectMessage("LoadDocument XML error: " + path);
    files::XmlScheduleReader reader(f.app);
    EXPECT_FALSE(reader.ReadXMLSchedule(path));
    EXPECT_EQ(f.ui.prompts.back().text, "LoadDocument XML error: " + path);

    // Opened as a schedule: refused, and a schedule opened before keeps all.
    Schedule other(f.app);
    // This schedule is opened between the two attempts on the deep file, so there is something
    // whose minutes a failed open could disturb.
    const std::string good = f.dir.file("good.qxm");
    writeFile(good, xmlFile("2004-03-01T00:00:00", "2004-03-03T00:00:00",
                            sleepActivity("2004-03-01T00:00:00", "2004-03-01T08:00:00")));
    ASSERT_TRUE(other.ReadXMLfile(good));
    const VbArray<std::int16_t> before = other.Status;
    f.ui.expectMessage("LoadDocument XML error: " + path);
    Schedule s(f.app);
    // ReadScheduleFile answers with the number of minutes, so a refusal is 0, where ReadXMLfile
    // would give false.
    EXPECT_EQ(s.ReadScheduleFile(path), 0);
    EXPECT_EQ(s.MaxE, 0);
    EXPECT_EQ(other.Status.data(), before.data());
    // Three lead-in days and two schedule days make 5 * 1440 = 7200 minutes.
    EXPECT_EQ(other.MaxE, MaxEFor(2));
}

// Follows one file through the whole opening: dates, minute flags, events, interval texts and a
// save afterwards. The activities and events are chosen to hit the edges: a sleep before the
// start, work with and without a crewing text, and two events in reverse order of time.
TEST(ReadXMLfile, FillsTheScheduleFromTheFile)
{
    Fixture f;
    const std::string body =
        sleepActivity("2004-02-27T22:00:00", "2004-02-28T06:00:00",
                      "<Environment>Poor</Environment>") +
        sleepActivity("2004-03-01T23:00:00", "2004-03-02T07:00:00",
                      "<Environment>Fair</Environment><label>night</label>") +
        "<Activity><Type><Work/></Type><StartDateTime>2004-03-01T08:00:00</StartDateTime>"
        "<EndDateTime>2004-03-01T16:00:00</EndDateTime><crewing>no</crewing><label>day</label></"
        "Activity>\r\n"
        "<Activity><Type><Work/></Type><StartDateTime>2004-03-02T08:00:00</StartDateTime>"
        "<EndDateTime>2004-03-02T09:00:00</EndDateTime></Activity>\r\n"
        "<Event><EventType>Critical</EventType><BaseDateTime>2004-03-02T12:00:00</BaseDateTime>"
        "<EventLocation>KDOV Dover Field</EventLocation><Description>late</Description>"
        "<Latitude a=\"39\" b=\"0\" c=\"0\" d=\"N\"/><Longitude a=\"75\" b=\"0\" c=\"0\" d=\"W\"/>"
        "<ZDelta>-5</ZDelta></Event>\r\n"
        "<Event><EventType>Critical</EventType><BaseDateTime>2004-03-01T12:00:00</BaseDateTime>"
        "<Description>early</Description>"
        "<Latitude a=\"39\" b=\"0\" c=\"0\" d=\"N\"/><Longitude a=\"75\" b=\"0\" c=\"0\" d=\"W\"/>"
        "<ZDelta>-5</ZDelta></Event>\r\n";
    // Start 13:00 rounds to the next day: 2 March; the end with a time of
    // day counts its day.
    const std::string path = f.dir.file("plan.qxm");
    writeFile(path, xmlFile("2004-02-29T13:00:00", "2004-03-03T18:00:00", body));
    Schedule s(f.app);
    ASSERT_TRUE(s.ReadXMLfile(path));

    // 13:00 on 29 February is past noon, so the start becomes 1 March 00:00. The end at 18:00 on 3
    // March takes that whole day in, which gives three days and, with the lead-in, 6 * 1440
    // minutes.
    EXPECT_DOUBLE_EQ(s.Header.StartDate, DateSerial(2004, 3, 1));
    EXPECT_EQ(s.Header.Days, 3);
    EXPECT_EQ(s.MaxE, 6 * 1440);
    EXPECT_EQ(s.Header.Name.text(), "Plan");
    EXPECT_EQ(s.Header.ZuluDelta, -5);
    EXPECT_EQ(s.Header.Version, 6);
    EXPECT_EQ(s.Header.Model, Schedule::BuiltInModel()) << "no Model element: the built-in set";
    EXPECT_FALSE(s.XmlLines.empty());
    EXPECT_EQ(s.XmlLines[2], "<ScheduleName NameOfSchedule=\"Plan\"/>");

    // Work 08:00-16:00 on 1 March: minutes 4801..5280, no crew mark.
    EXPECT_EQ(s.Status[4800] & Flag::Work, 0);
    // 08:00 is 480 minutes after midnight, so work begins at 4321 + 480 = 4801. Its 480 minutes
    // end with 5280, and the minutes on either side must be free.
    EXPECT_EQ(s.Status[4801] & (Flag::Work | Flag::Crewing), Flag::Work);
    EXPECT_EQ(s.Status[5280] & Flag::Work, Flag::Work);
    EXPECT_EQ(s.Status[5281] & Flag::Work, 0);
    // 08:00 on the second day is 4321 + 1440 + 480 = 6241.
    EXPECT_EQ(s.Status[6241] & (Flag::Work | Flag::Crewing), Flag::Work | Flag::Crewing)
        << "no crewing text counts as crew work";
    EXPECT_TRUE(s.NonCrewWork);
    // Sleep in the lead-in keeps no environment; 23:00-07:00 is fair.
    EXPECT_EQ(s.Status[4320 - 2 * 1440 - 120 + 1] & 15, Flag::Asleep);
    // 23:00 is minute 5701. The sleep runs over midnight to 07:00, 31 hours after the start of the
    // day, so 6180 is its last minute and 6181 is awake. The 8 beside the sleep flag is how Fair
    // is held.
    EXPECT_EQ(s.Status[4321 + 23 * 60] & 15, Flag::Asleep | 8);
    EXPECT_EQ(s.Status[4321 + 31 * 60 - 1] & 15, Flag::Asleep | 8);
    EXPECT_EQ(s.Status[4321 + 31 * 60] & Flag::Asleep, 0);

    // Events in minute order, with their place names.
    ASSERT_EQ(s.Header.EventCount, 2);
    // The file lists the event of 2 March first; in the schedule the one of 1 March comes first.
    // Code working with Events can count on minute order after an open, not on the order in the
    // file.
    EXPECT_EQ(s.Events[1].MinuteIndex, 4321 + 12 * 60);
    EXPECT_EQ(s.Events[1].Description.text(), "early");
    EXPECT_EQ(s.Events[2].MinuteIndex, 4321 + 36 * 60);
    EXPECT_EQ(s.Events[2].LocCode.text(), "KDOV");
    EXPECT_EQ(s.Events[2].LocationName.text(), "Dover Field");

    // The intervals carry the texts of this file's activities.
    ASSERT_EQ(s.SchedWorkIntervals.upper(), 2);
    EXPECT_EQ(s.SchedWorkIntervals[1].Label.text(), "day");
    EXPECT_EQ(s.SchedWorkIntervals[1].Crewing, VbFalse);
    EXPECT_EQ(s.SchedWorkIntervals[2].Crewing, VbTrue)
        << "work without a crewing text is crew work, as marked";
    // The first sleep interval is the one in the lead-in days, so the labelled night is the
    // second.
    EXPECT_EQ(s.SchedSleepIntervals[2].Label.text(), "night");

    // A save gives the place name back with the code.
    const std::string saved = f.dir.file("saved.qxm");
    ASSERT_TRUE(s.SaveXML(saved));
    EXPECT_NE(readFile(saved).find("\t\t<EventLocation>KDOV Dover Field</EventLocation>\r\n"),
              std::string::npos);
}

// Two schedules of one program are open at once, with activities at the same times and different
// labels. The intervals of the first are built again after the second was read: if the texts were
// kept in the shared program state, the label "from b" would turn up here.
TEST(ReadXMLfile, TheTextsOfEachFileStayWithItsSchedule)
{
    Fixture f;
    auto file = [&](const std::string &name, const std::string &label) {
        const std::string path = f.dir.file(name);
        writeFile(path, xmlFile("2004-03-01T00:00:00", "2004-03-02T00:00:00",
                                sleepActivity("2004-03-01T00:00:00", "2004-03-01T06:00:00",
                                              "<label>" + label + "</label>")));
        return path;
    };
    Schedule a(f.app), b(f.app);
    ASSERT_TRUE(a.ReadXMLfile(file("a.qxm", "from a")));
    ASSERT_TRUE(b.ReadXMLfile(file("b.qxm", "from b")));
    a.GetIntervals();
    EXPECT_EQ(a.SchedSleepIntervals[1].Label.text(), "from a");
}

// A refused file leaves the schedule as it was made: no minutes, no flags and no kept lines. The
// cases give the messages in the order they are expected; a missing or impossible date brings two,
// the reader's count of header errors and then the refusal by the schedule.
TEST(ReadXMLfile, AScheduleWithoutUsableDatesIsRefused)
{
    Fixture f;
    struct Case
    {
        const char *name;
        std::string start, end;
        std::vector<std::string> messages;
    };
    // An end at midnight does not take in the day it opens, so equal start and end dates make 0
    // days. An impossible date such as 30 February counts as a header error, just as a missing one
    // does.
    const Case cases[] = {
        {"missing dates", "", "", {"XML schedule file header has 2 errors.", "start or end date"}},
        {"impossible date",
         "2004-02-30T00:00:00",
         "2004-03-03T00:00:00",
         {"XML schedule file header has 1 errors.", "start or end date"}},
        {"ends before it starts",
         "2004-03-05T00:00:00",
         "2004-03-03T00:00:00",
         {"a schedule has 1 to 999 days"}},
        {"no days", "2004-03-03T00:00:00", "2004-03-03T00:00:00", {"which is 0 days"}},
        {"far too long",
         "2004-03-03T00:00:00",
         "9999-03-03T00:00:00",
         {"a schedule has 1 to 999 days"}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        const std::string path = f.dir.file("r.qxm");
        // Without activities: an activity's EndDateTime would stand in for a
        // missing schedule end.
        writeFile(path, xmlFile(k.start, k.end, ""));
        for (const std::string &m : k.messages)
            f.ui.expectMessage(m);
        Schedule s(f.app);
        EXPECT_FALSE(s.ReadXMLfile(path));
        EXPECT_EQ(s.MaxE, 0);
        EXPECT_TRUE(s.Status.empty());
        EXPECT_TRUE(s.XmlLines.empty());
    }
}

// A schedule file from `start` to `end` with one sleep from the start to
// `sleepUntil` on its first day.
std::string writeSpan(Fixture &f, const std::string &start, const std::string &end,
                      const std::string &sleepUntil)
{
    // The first eleven characters of the start are its date and the T, so the sleep's end falls on
    // the start's own day. This needs the full yyyy-mm-dd form, and sleepUntil must be later than
    // the start's time of day.
    const std::string path = f.dir.file("r.qxm");
    writeFile(path, xmlFile(start, end, sleepActivity(start, start.substr(0, 11) + sleepUntil)));
    return path;
}

// Starting on 6 January 100 the lead-in begins on the 3rd, 48 hours into the calendar, and the
// file opens; starting on the 5th it begins just 24 hours in, short of the 28 needed. At the other
// end, a schedule whose last day is 29 December 9999 ends early enough, while one lasting to the
// 31st does not.
TEST(ReadXMLfile, AScheduleOutsideTheStartDatesIsRefused)
{
    // The three lead-in days before the start must begin 28 hours after
    // 1 January 100 00:00 or later (a start of 0, 30 December 1899, is a
    // schedule without dates), and the last day end 29 hours before
    // 31 December 9999 23:59 or earlier.
    struct Case
    {
        const char *start, *end;
        std::int16_t days; // 0: refused
    };
    const Case cases[] = {
        {"0100-01-02T00:00:00", "0100-01-05T00:00:00", 0},
        {"0100-01-03T00:00:00", "0100-01-04T00:00:00", 0},
        {"0100-01-04T00:00:00", "0100-01-05T00:00:00", 0},
        {"0100-01-05T00:00:00", "0100-01-06T00:00:00", 0},
        {"0100-01-06T00:00:00", "0100-01-07T00:00:00", 1},
        {"1899-12-30T00:00:00", "1899-12-31T00:00:00", 1},
        {"9999-12-23T00:00:00", "9999-12-29T23:59:59", 7},
        {"9999-12-26T00:00:00", "9999-12-31T23:59:59", 0},
        // Hours beyond 23 carry into the next days (to 24 December 03:00),
        {"9999-12-20T00:00:00", "9999-12-20T99:00:00", 5},
        // but not past the calendar: this end is held to 31 December.
        {"9999-12-30T00:00:00", "9999-12-31T99:00:00", 0},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.start);
        Fixture f;
        const std::string path = writeSpan(f, k.start, k.end, "06:00:00");
        Schedule s(f.app);
        if (k.days == 0) {
            // The expected text covers the beginning of the message; its end, with the range of
            // dates, is looked up in the recorded prompt below.
            f.ui.expectMessage("Error reading file " + path + "\r\nA schedule of ");
            EXPECT_FALSE(s.ReadXMLfile(path));
            ASSERT_FALSE(f.ui.prompts.empty());
            EXPECT_NE(f.ui.prompts.back().text.find(
                          "in any time zone and with daylight saving time, within the dates "
                          "the program can show, 01/01/0100 to 12/31/9999."),
                      std::string::npos)
                << f.ui.prompts.back().text;
            EXPECT_EQ(s.MaxE, 0);
            EXPECT_TRUE(s.Status.empty());
            EXPECT_TRUE(s.XmlLines.empty());
        } else {
            EXPECT_TRUE(s.ReadXMLfile(path));
            // 99 hours from 20 December are 4 days and 3 hours, so the end falls on the 24th and
            // the days from the 20th to the 24th make 5.
            EXPECT_EQ(s.Header.Days, k.days);
        }
    }
}

// The start is rounded to the nearest day by the calendar: before 30
// December 1899 a date-time counts its day backwards and its time of day
// forwards, so rounding the number itself would give another day.
TEST(ReadXMLfile, AStartBefore1900IsTheNearestDayByTheCalendar)
{
    // 29 December 1899 18:00 is held as -1.75. Rounding that number would give -2, the 28th, but
    // the nearest midnight is the 30th, day 0. From there to 2 January are three days.
    struct Case
    {
        const char *start, *end;
        DateTime day;
        std::int16_t days;
    };
    const Case cases[] = {
        {"1850-06-15T06:00:00", "1850-06-18T00:00:00", DateSerial(1850, 6, 15), 3},
        {"1850-06-15T18:00:00", "1850-06-18T00:00:00", DateSerial(1850, 6, 16), 2},
        // An exact noon goes to the even day number, as after 1899.
        {"1850-06-15T12:00:00", "1850-06-18T00:00:00", DateSerial(1850, 6, 16), 2},
        {"1899-12-29T18:00:00", "1900-01-02T00:00:00", DateSerial(1899, 12, 30), 3},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.start);
        Fixture f;
        // The sleep lasts until 23:00 because it begins with the schedule's start, which is as
        // late as 18:00 in some cases; an end in the morning would lie before it.
        const std::string path = writeSpan(f, k.start, k.end, "23:00:00");
        Schedule s(f.app);
        ASSERT_TRUE(s.ReadXMLfile(path));
        // Compared as texts with the time of day, so a failure shows two readable dates, and a
        // start left a few hours off midnight does not pass.
        EXPECT_EQ(FormatDateTime(s.Header.StartDate, "MM/dd/yyyy HH:mm"),
                  FormatDateTime(k.day, "MM/dd/yyyy HH:mm"));
        EXPECT_EQ(s.Header.Days, k.days);
    }
}

// The limits themselves are allowed: 90 degrees S and 180 degrees E open. Minutes count towards
// the limit, so 90 degrees 30 minutes is refused as 90.5. The huge degrees of the last case don't
// fit single precision and are named as Infinity in the refusal.
TEST(ReadXMLfile, AHomePositionOffTheGlobeIsRefused)
{
    // As a binary file's header: the home position places the daylight of
    // every minute.
    struct Case
    {
        const char *latitude, *longitude; // degrees, with the direction attributes
        const char *refusal;              // empty: the file opens
    };
    const Case cases[] = {
        {"Degrees=\"90\" Minutes=\"0\" Seconds=\"0\" DirectionNS=\"S\"",
         "Degrees=\"180\" Minutes=\"0\" Seconds=\"0\" DirectionWE=\"E\"", ""},
        {"Degrees=\"90\" Minutes=\"30\" Seconds=\"0\" DirectionNS=\"N\"",
         "Degrees=\"77\" Minutes=\"15\" Seconds=\"0\" DirectionWE=\"W\"",
         "latitude 90.5, longitude -77.25;"},
        {"Degrees=\"38\" Minutes=\"30\" Seconds=\"0\" DirectionNS=\"N\"",
         "Degrees=\"181\" Minutes=\"0\" Seconds=\"0\" DirectionWE=\"W\"",
         "latitude 38.5, longitude -181;"},
        {"Degrees=\"1e300\" Minutes=\"0\" Seconds=\"0\" DirectionNS=\"N\"",
         "Degrees=\"-1e300\" Minutes=\"0\" Seconds=\"0\" DirectionWE=\"E\"",
         "latitude Infinity, longitude -Infinity;"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.latitude);
        Fixture f;
        const std::string path = f.dir.file("r.qxm");
        std::string text = xmlFile("2004-03-03T00:00:00", "2004-03-05T00:00:00", "");
        // The check in here guards the replacement, since replacing at npos would throw. A failed
        // ASSERT leaves just this lambda, not the test, but it still marks the test as failed.
        const auto put = [&text](const std::string &from, const std::string &to) {
            const std::size_t at = text.find(from);
            ASSERT_NE(at, std::string::npos);
            text.replace(at, from.size(), to);
        };
        put("Degrees=\"38\" Minutes=\"30\" Seconds=\"0\" DirectionNS=\"N\"", k.latitude);
        put("Degrees=\"77\" Minutes=\"15\" Seconds=\"0\" DirectionWE=\"W\"", k.longitude);
        writeFile(path, text);
        Schedule s(f.app);
        // An empty refusal marks the case that opens; the rest of the loop body is for refused
        // files.
        if (!*k.refusal) {
            EXPECT_TRUE(s.ReadXMLfile(path));
            EXPECT_DOUBLE_EQ(s.Header.Lat, -90);
            EXPECT_DOUBLE_EQ(s.Header.Lon, 180);
            continue;
        }
        f.ui.expectMessage("Error reading file " + path +
                           "\r\nThe schedule's starting location lies at " +
                           std::string(k.refusal));
        EXPECT_FALSE(s.ReadXMLfile(path));
        EXPECT_EQ(s.MaxE, 0);
        EXPECT_TRUE(s.Status.empty());
        EXPECT_TRUE(s.XmlLines.empty());
    }
}

// A file with work and no sleep must not give a schedule awake all the time. The test counts
// minutes asleep in the schedule days and asks for more than none, without fixing when the
// estimate puts them.
TEST(ReadXMLfile, AFileWithoutSleepGetsTheAutomaticEstimate)
{
    Fixture f;
    const std::string path = f.dir.file("work.qxm");
    writeFile(
        path,
        xmlFile("2004-03-01T00:00:00", "2004-03-03T00:00:00",
                "<Activity><Type><Work/></Type><StartDateTime>2004-03-01T08:00:00</StartDateTime>"
                "<EndDateTime>2004-03-01T16:00:00</EndDateTime></Activity>\r\n"));
    Schedule s(f.app);
    ASSERT_TRUE(s.ReadXMLfile(path));
    int asleep = 0;
    for (int m = 4321; m <= s.MaxE; ++m)
        asleep += (s.Status[m] & Flag::Asleep) ? 1 : 0;
    EXPECT_GT(asleep, 0);
    EXPECT_FALSE(f.app.NewSchedule);
}

// The schedule goes from memory to a binary file, to XML and back. The comparison is between s1
// and s2, the states before and after the XML step, so whatever the binary file alone changes
// plays no part in it.
TEST(XmlRoundTrip, QscToQxmAndBackKeepsMinutesEventsAndCrewBits)
{
    Fixture f;
    // Two days from 1 March 2004 that start in daylight-saving time; a
    // waypoint at 6000 ends it.
    Schedule s0(f.app);
    s0.Header.Name = "trip";
    s0.Header.Description = "R&D <night> \"shift\"";
    s0.Header.Days = 2;
    s0.Header.StartDate = DateSerial(2004, 3, 1);
    s0.Header.ZuluDelta = -5;
    s0.Header.Lat = 38.5;
    s0.Header.Lon = -77.25;
    s0.Header.Version = 6;
    s0.Header.Model = Schedule::BuiltInModel();
    // The layout is set by hand here instead of by LayOutDays, so the day count, MaxE, the start
    // date and the size of Status must be kept in agreement with the header.
    s0.nDays = 2;
    s0.MaxE = MaxEFor(2);
    s0.Date0 = s0.Header.StartDate;
    s0.ZDelta = -5;
    s0.Status.redim(1, s0.MaxE);
    for (int m = 1; m <= 600; ++m)
        s0.Status[m] |= Flag::Asleep;
    for (int m = 4800; m <= 5200; ++m)
        s0.Status[m] |= Flag::Work | Flag::Crewing;
    // The 12 beside the sleep flag is an environment; it lies within EnvMask and so is among the
    // bits compared after the round trip.
    for (int m = 5300; m <= 5700; ++m)
        s0.Status[m] |= Flag::Asleep | 12;
    for (int m = 1; m <= 5999; ++m)
        s0.Status[m] |= Flag::DST;
    s0.Events.redim(1, 2);
    s0.Events[1].EventType = EventKind::Critical;
    s0.Events[1].MinuteIndex = 5000;
    s0.Events[1].Description = "check & <go>";
    s0.Events[1].Lat = 38.5;
    s0.Events[1].Lon = -77.25;
    s0.Events[1].ZuluDelta = -5;
    s0.Events[2].EventType = EventKind::Waypoint;
    s0.Events[2].MinuteIndex = 6000;
    s0.Events[2].Description = "arrive";
    s0.Events[2].Lat = 51.5;
    s0.Events[2].Lon = -0.25;
    s0.Events[2].ZuluDelta = 0;
    s0.Header.EventCount = 2;
    const std::string qsc = f.dir.file("trip.qsc");
    // SaveIt chooses the format by the file name: .qsc gives the binary file, .qxm the XML one.
    ASSERT_TRUE(s0.SaveIt(qsc));

    Schedule s1(f.app);
    ASSERT_EQ(s1.ReadScheduleFile(qsc), s0.MaxE);
    const std::string qxm = f.dir.file("trip.qxm");
    ASSERT_TRUE(s1.SaveIt(qxm));
    Schedule s2(f.app);
    ASSERT_EQ(s2.ReadScheduleFile(qxm), s0.MaxE);

    EXPECT_DOUBLE_EQ(s2.Header.StartDate, s1.Header.StartDate);
    EXPECT_EQ(s2.Header.Days, 2);
    EXPECT_EQ(s2.Header.Description.text(), "R&D <night> \"shift\"");
    // The bits compared are the ones expected to survive the XML step; differences in other flags
    // are left out.
    const std::int16_t kept = Flag::Asleep | Flag::Work | Flag::EnvMask | Flag::DST | Flag::Crewing;
    int differences = 0;
    for (int m = 1; m <= s0.MaxE; ++m) {
        // The count goes up for each minute that differs, because && evaluates its right side just
        // for those. The first five are printed, so a shift of the whole track doesn't flood the
        // log, and the total is still checked below.
        if ((s1.Status[m] & kept) != (s2.Status[m] & kept) && ++differences <= 5) {
            ADD_FAILURE() << "minute " << m << ": " << (s1.Status[m] & kept) << " became "
                          << (s2.Status[m] & kept);
        }
    }
    EXPECT_EQ(differences, 0);
    // Minutes 5000 and 6000 lie on either side of the change: the last one marked for
    // daylight-saving time is 5999.
    EXPECT_EQ(s2.Status[5000] & Flag::DST, Flag::DST);
    EXPECT_EQ(s2.Status[6000] & Flag::DST, 0);
    ASSERT_EQ(s2.Header.EventCount, 2);
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        // Event times are written as clock times, so an hour of daylight-saving time counted twice
        // or dropped would show up as a shift of 60 minutes.
        EXPECT_EQ(s2.Events[i].MinuteIndex, s1.Events[i].MinuteIndex)
            << "no hour gained in daylight-saving time";
        EXPECT_EQ(s2.Events[i].EventType, s1.Events[i].EventType);
        EXPECT_EQ(s2.Events[i].Description.text(), s1.Events[i].Description.text());
        EXPECT_DOUBLE_EQ(s2.Events[i].Lat, s1.Events[i].Lat);
        EXPECT_DOUBLE_EQ(s2.Events[i].Lon, s1.Events[i].Lon);
    }

    // Saved and opened once more: the same file apart from the change time;
    // the slow-recovery constants keep their form (".22", never "0.22").
    const std::string again = f.dir.file("again.qxm");
    ASSERT_TRUE(s2.SaveIt(again));
    // Lines are compared one by one, and just those with the change time are passed over. The
    // Created line is not: the second save has to keep it from the file it was opened from.
    std::vector<std::string> a = splitCrLf(readFile(qxm)), b = splitCrLf(readFile(again));
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].find("<Changed>") == std::string::npos) {
            EXPECT_EQ(a[i], b[i]) << "line " << i + 1;
        }
    }
}

// An XML file holds any character, and the schedule takes its texts as
// they are, whatever a binary schedule file's code page could keep.
TEST(ReadXMLfile, TextsOfAnyLettersOpenWhole)
{
    // The literal is split before the d because a hex escape takes in as many hex digits as
    // follow, and d is one. The same is done with other texts in these tests.
    const std::string lodz = "\xC5\x81\xC3\xB3"
                             "d\xC5\xBA"; // Łódź
    const std::string nichitei = "\xE6\x97\xA5\xE7\xA8\x8B";
    const std::string event = "<Event><EventType>Critical</EventType><BaseDateTime>"
                              "2004-03-03T12:00:00</BaseDateTime>";
    // Closes the Event element that `event` opened, so a case puts its description or place
    // between the two.
    const std::string place = "<Latitude a=\"39\" b=\"0\" c=\"0\" d=\"N\"/><Longitude a=\"75\" "
                              "b=\"0\" c=\"0\" d=\"W\"/><ZDelta>-5</ZDelta></Event>\r\n";
    struct Case
    {
        const char *what;
        // Both are empty when the special text is in the body; otherwise the first match in the
        // finished file is replaced.
        std::string from, to; // a replacement in the file's header
        std::string body;
        std::string name, description, eventDescription, placeName;
    };
    // Each case puts letters beyond the 8-bit page into one text and plain ones into the rest, so
    // a failure points to the field at fault. In the last case an e followed by a combining accent
    // comes back as the single letter é, so a text may differ in bytes from the file while reading
    // the same.
    const Case cases[] = {
        {"event description", "", "", event + "<Description>" + lodz + "</Description>" + place,
         "Plan", "d", lodz, ""},
        {"place name", "", "",
         event + "<EventLocation>EPLL " + lodz + "</EventLocation><Description>x</Description>" +
             place,
         "Plan", "d", "x", lodz},
        {"schedule name", "NameOfSchedule=\"Plan\"", "NameOfSchedule=\"" + nichitei + "\"",
         event + "<Description>x</Description>" + place, nichitei, "d", "x", ""},
        {"schedule description", "Comment=\"d\"", "Comment=\"" + lodz + "\"",
         event + "<Description>x</Description>" + place, "Plan", lodz, "x", ""},
        {"a decomposed letter", "Comment=\"d\"", "Comment=\"Cafe\xCC\x81\"",
         event + "<Description>Z\xC3\xBCrich \xE2\x82\xAC</Description>" + place, "Plan",
         "Caf\xC3\xA9", "Z\xC3\xBCrich \xE2\x82\xAC", ""},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        Fixture f;
        std::string text = xmlFile("2004-03-03T00:00:00", "2004-03-05T00:00:00", k.body);
        if (!k.from.empty())
            text.replace(text.find(k.from), k.from.size(), k.to);
        const std::string path = f.dir.file("r.qxm");
        writeFile(path, text);
        Schedule s(f.app);
        ASSERT_TRUE(s.ReadXMLfile(path));
        EXPECT_EQ(s.Header.Name.text(), k.name);
        EXPECT_EQ(s.SchedName, k.name);
        EXPECT_EQ(s.Header.Description.text(), k.description);
        ASSERT_EQ(s.Header.EventCount, 1);
        EXPECT_EQ(s.Events[1].Description.text(), k.eventDescription);
        EXPECT_EQ(s.Events[1].LocationName.text(), k.placeName);
    }
}

// Saved as XML the text stays whole; saved as a binary schedule file, whose
// page lacks "Ł", it is written with the nearest letter, and the save the
// user asked for says so once, naming the text.
TEST(ReadXMLfile, ATextOfAnyLettersSavesWholeAsXmlAndWithNearestLettersAsQsc)
{
    const std::string odprawa = "Odprawa w \xC5\x81odzi";
    Fixture f;
    const std::string path = f.dir.file("r.qxm");
    writeFile(path, xmlFile("2004-03-03T00:00:00", "2004-03-05T00:00:00",
                            "<Event><EventType>Critical</EventType><BaseDateTime>"
                            "2004-03-03T12:00:00</BaseDateTime><Description>" +
                                odprawa +
                                "</Description><Latitude a=\"39\" b=\"0\" c=\"0\" d=\"N\"/>"
                                "<Longitude a=\"75\" b=\"0\" c=\"0\" d=\"W\"/><ZDelta>-5</ZDelta>"
                                "</Event>\r\n"));
    Schedule s(f.app);
    ASSERT_TRUE(s.ReadXMLfile(path));
    ASSERT_EQ(s.Header.EventCount, 1);
    EXPECT_EQ(s.Events[1].Description.text(), odprawa);

    const std::string xml = f.dir.file("again.qxm");
    ASSERT_TRUE(s.SaveIt(xml));
    EXPECT_NE(readFile(xml).find("<Description>" + odprawa + "</Description>"), std::string::npos);

    const std::string qsc = f.dir.file("again.qsc");
    // The open and the XML save must not count, so the prompts so far are noted and exactly one
    // more is expected.
    const std::size_t prompts = f.ui.prompts.size();
    f.ui.expectMessage("The file again.qsc holds Western European letters only; an XML "
                       "schedule file (.qxm) keeps every character. These texts were written "
                       "there with the nearest letters it holds:\r\n\r\nEvent 1, the "
                       "description \"" +
                       odprawa + "\" as \"Odprawa w Lodzi\"");
    ASSERT_TRUE(s.SaveIt(qsc));
    EXPECT_EQ(f.ui.prompts.size(), prompts + 1) << "one message for the save";
    const std::string bytes = readFile(qsc);
    // The event follows the minute flags, which take two bytes each. With 7200 minutes it begins
    // at 244 + 14400 = 14644, and its 221 bytes end the file.
    const std::size_t events = 244 + 2 * static_cast<std::size_t>(s.MaxE);
    ASSERT_EQ(bytes.size(), events + 221);
    // The description fills 50 bytes from offset 110 of the event, padded with blanks: 15 letters
    // and 35 blanks.
    EXPECT_EQ(bytes.substr(events + 110, 50), "Odprawa w Lodzi" + std::string(35, ' '));
    EXPECT_EQ(s.Events[1].Description.text(), odprawa) << "the schedule keeps its text";
}

// A label is cut to 50 characters. Sixty é are 120 bytes in UTF-8, and what is left is 100 bytes;
// a cut by bytes would keep half as many letters and could split one.
TEST(XmlScheduleReader, ActivityTextsAreCutByCharactersNeverInsideOne)
{
    Fixture f;
    std::string e60;
    for (int i = 0; i < 60; ++i)
        e60 += "\xC3\xA9";
    const std::string path = f.dir.file("a.qxm");
    writeFile(path, xmlFile("2004-03-01T00:00:00", "2004-03-02T00:00:00",
                            sleepActivity("2004-03-01T00:00:00", "2004-03-01T06:00:00",
                                          "<label>" + e60 + "</label>")));
    files::XmlScheduleReader reader(f.app);
    ASSERT_TRUE(reader.ReadXMLSchedule(path));
    ASSERT_EQ(reader.data().SleepIntervals.size(), 1u);
    EXPECT_EQ(reader.data().SleepIntervals[0].Label, e60.substr(0, 100)) << "50 characters";
}

// An XML file an older writer filled with bytes of its 8-bit code page (a
// name, a comment, a created-by line): each such text reads whole as code
// page 1252, and the file saved again is UTF-8 throughout, into a folder
// and a file named in that code page too, and opens with the same texts.
TEST(ReadXMLfile, BytesOfAnEightBitCodePageReadAsTextAndSaveAsUtf8)
{
    // This text is put into the file as it is, while the name, label, event and created-by line
    // get raw 8-bit bytes. The same file thus holds both kinds, and each text must be read by its
    // own form.
    const std::string crew = test::CrewText();
    Fixture f;
    std::string text = xmlFile(
        "2004-03-03T00:00:00", "2004-03-05T00:00:00",
        sleepActivity("2004-03-03T00:00:00", "2004-03-03T06:00:00", "<label>caf\xE9</label>") +
            "<Event><EventType>Critical</EventType><BaseDateTime>2004-03-03T12:00:00"
            "</BaseDateTime><Description>Arriv\xE9"
            "e</Description><Latitude a=\"39\" b=\"0\" c=\"0\" d=\"N\"/><Longitude a=\"75\" "
            "b=\"0\" c=\"0\" d=\"W\"/><ZDelta>-5</ZDelta></Event>\r\n");
    // Works on the first match, so the text to replace must be in the file exactly as xmlFile
    // writes it.
    const auto replace = [&text](const std::string &from, const std::string &to) {
        text.replace(text.find(from), from.size(), to);
    };
    replace("NameOfSchedule=\"Plan\"", "NameOfSchedule=\"R\xE9sum\xE9\"");
    replace("Comment=\"d\"", "Comment=\"" + crew + "\"");
    replace("<CreatedBy Software=\"Other\"", "<CreatedBy Software=\"Planificateur \xE9t\xE9\"");
    const std::string path = f.dir.file("r.qxm");
    writeFile(path, text);

    const struct
    {
        std::string name, description, event, label;
    } expected{"R\xC3\xA9sum\xC3\xA9", crew,
               "Arriv\xC3\xA9"
               "e",
               "caf\xC3\xA9"};
    // Used on the schedule as opened and again on the one from the saved file, so both must hold
    // the same texts. The label is searched for in all the sleep intervals, since its place among
    // them is not what is tested.
    const auto check = [&expected](Schedule &s) {
        EXPECT_EQ(s.Header.Name.text(), expected.name);
        EXPECT_EQ(s.SchedName, expected.name);
        EXPECT_EQ(s.Header.Description.text(), expected.description);
        ASSERT_EQ(s.Header.EventCount, 1);
        EXPECT_EQ(s.Events[1].Description.text(), expected.event);
        ASSERT_GE(s.SchedSleepIntervals.upper(), 1);
        bool labelled = false;
        for (long i = s.SchedSleepIntervals.lower(); i <= s.SchedSleepIntervals.upper(); ++i)
            labelled = labelled || s.SchedSleepIntervals[i].Label.text() == expected.label;
        EXPECT_TRUE(labelled) << "the activity's label";
    };
    Schedule s(f.app);
    ASSERT_TRUE(s.ReadXMLfile(path));
    check(s);

    std::filesystem::create_directory(f.dir.file("caf\xE9"));
    const std::string saved = f.dir.file("caf\xE9/r\xE9sum\xE9.qxm");
    ASSERT_TRUE(s.SaveXML(saved));
    // The whole file is checked, not just the texts in question: one raw byte in a kept line would
    // make it unreadable as UTF-8.
    const std::string bytes = readFile(saved);
    EXPECT_TRUE(WellFormedUtf8(bytes)) << "the file is not UTF-8";
    EXPECT_NE(bytes.find("NameOfSchedule=\"R\xC3\xA9sum\xC3\xA9\""), std::string::npos);
    EXPECT_NE(bytes.find("Software=\"Planificateur \xC3\xA9t\xC3\xA9\""), std::string::npos)
        << "the kept created-by line";

    Schedule again(f.app);
    ASSERT_TRUE(again.ReadXMLfile(saved));
    check(again);
}

// A file that names Latin-1 or ASCII as its encoding holds 8-bit text
// throughout and reads as code page 1252 byte by byte, its document and the
// lines the schedule keeps of it alike: byte 92 is "’" (E2 80 99 in UTF-8),
// not an invisible control character, and the bytes C3 A9 are the two
// letters "Ã©". A file that names UTF-8 or windows-1252, names none, or
// starts with a byte order mark reads UTF-8 as UTF-8 and a text or line
// that is not UTF-8 as 1252, as it always has.
TEST(ReadXMLfile, AFileInLatin1ReadsAsCodePage1252ByteByByte)
{
    // The description is written with the bytes E9 and 92, which are not UTF-8 at all. It reads
    // the same whatever the declaration says, which is why it is one constant and not part of the
    // cases.
    const std::string cafe92 = "Caf\xC3\xA9 \xE2\x80\x99"
                               "92"; // Café ’92, written in 1252 as 43 61 66 E9 20 92 39 32
    const std::string utf8Cafe = "Caf\xC3\xA9";
    const std::string latin1Cafe = "Caf\xC3\x83\xC2\xA9"; // CafÃ©
    // The name holds the bytes C3 A9, which are valid either way: one letter in UTF-8, two in code
    // page 1252. It therefore shows which rule the declaration chose. The encoding name may stand
    // in single quotes, with blanks or a tab round it and in several spellings; a byte order mark
    // outweighs it.
    const struct
    {
        std::string declaration; // the file's first line
        std::string cafe;        // C3 A9 as read
    } cases[] = {
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", latin1Cafe},
        {"<?xml version=\"1.0\" encoding=\"latin1\" standalone=\"no\"?>", latin1Cafe},
        {"<?xml version='1.0' encoding='iso_8859-1'?>", latin1Cafe},
        {"<?xml version=\"1.0\" encoding = \" L1 \"?>", latin1Cafe},
        {"<?xml version=\"1.0\"\tencoding=\"ISO_8859-1:1987\"?>", latin1Cafe},
        {"<?xml version=\"1.0\" encoding=\"us-ascii\"?>", latin1Cafe},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", utf8Cafe},
        {"<?xml version=\"1.0\" encoding=\"windows-1252\"?>", utf8Cafe},
        {"<?xml version=\"1.0\" encoding=\"cp1252\"?>", utf8Cafe},
        {"<?xml version=\"1.0\"?>", utf8Cafe},
        {"\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"latin1\"?>", utf8Cafe},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.declaration);
        Fixture f;
        std::string text = xmlFile("2004-03-03T00:00:00", "2004-03-05T00:00:00",
                                   sleepActivity("2004-03-03T00:00:00", "2004-03-03T06:00:00"));
        const auto replace = [&text](const std::string &from, const std::string &to) {
            text.replace(text.find(from), from.size(), to);
        };
        replace("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", c.declaration);
        replace("NameOfSchedule=\"Plan\"", "NameOfSchedule=\"Caf\xC3\xA9\"");
        replace("Comment=\"d\"", "Comment=\"Caf\xE9 \x92"
                                 "92\"");
        replace("<CreatedBy Software=\"Other\" Version=\"1\"/>",
                "<CreatedBy Software=\"Other\" Version=\"\x92"
                "92\"/>");
        const std::string path = f.dir.file("r.qxm");
        writeFile(path, text);

        Schedule s(f.app);
        ASSERT_TRUE(s.ReadXMLfile(path));
        EXPECT_EQ(s.Header.Name.text(), c.cafe);
        EXPECT_EQ(s.Header.Description.text(), cafe92);
        ASSERT_GE(s.XmlLines.size(), 4u);
        // The kept lines must be decoded by the same rule as the document. If they differed, a
        // later save would write the created-by line with other letters than the schedule shows.
        EXPECT_EQ(s.XmlLines[2], "<ScheduleName NameOfSchedule=\"" + c.cafe + "\"/>");
        EXPECT_EQ(s.XmlLines[3], "<CreatedBy Software=\"Other\" Version=\"\xE2\x80\x99"
                                 "92\"/>");
    }
}

// Opening an XML schedule reads its file once: the document and the lines
// the schedule keeps of it come from the same bytes, read by one rule, so a
// file another program rewrites meanwhile cannot give the schedule the
// lines of a file it did not read. The opens of the file are counted as the
// system reports them.
TEST(ReadXMLfile, ReadsItsFileOnce)
{
    Fixture f;
    const std::string path = f.dir.file("once.qxm");
    writeFile(path, xmlFile("2004-03-03T00:00:00", "2004-03-05T00:00:00",
                            sleepActivity("2004-03-03T00:00:00", "2004-03-03T06:00:00")));
    // Without blocking, a read on an empty queue returns an error instead of waiting; this is what
    // ends the loop below.
    const int watcher = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watcher, 0) << "no file watch on this system";
    // Its closes are watched as well: the system reports two like events in
    // a row as one.
    ASSERT_GE(inotify_add_watch(watcher, path.c_str(), IN_OPEN | IN_CLOSE), 0);

    Schedule s(f.app);
    // The answer is kept and checked after the watch is closed, so a failed read doesn't leave the
    // descriptor open.
    const bool read = s.ReadXMLfile(path);

    int opens = 0;
    // The bytes are read as inotify_event structures, so the buffer needs their alignment.
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = ::read(watcher, buffer, sizeof buffer)) > 0;)
        for (ssize_t at = 0; at < n;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            opens += (event->mask & IN_OPEN) ? 1 : 0;
            // The records vary in length: a fixed part and then len bytes of name. Stepping by the
            // fixed part alone would land inside a name whenever there is one.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    ::close(watcher);
    ASSERT_TRUE(read);
    EXPECT_EQ(opens, 1);
    ASSERT_GE(s.XmlLines.size(), 3u);
    EXPECT_EQ(s.XmlLines[2], "<ScheduleName NameOfSchedule=\"Plan\"/>");
}

// The writer writes UTF-8 only: bytes that are not (which no text in memory
// should hold) are read as the 8-bit code page rather than written raw.
TEST(SaveXML, ATextOfBytesThatAreNoUtf8IsWrittenAsText)
{
    // The byte E9 is no UTF-8 on its own, so the text is taken as code page 1252 and é is written
    // as C3 A9. In the next line those two bytes are there already and must not be converted a
    // second time.
    EXPECT_EQ(files::XmlEscape("Caf\xE9 <&>"), "Caf\xC3\xA9 &lt;&amp;&gt;");
    EXPECT_EQ(files::XmlEscape("Caf\xC3\xA9 \"x\""), "Caf\xC3\xA9 &quot;x&quot;");
}
