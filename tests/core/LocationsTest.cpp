// Location files, the lookup by code and position, the addition of a place
// and the degree-and-minute texts.

#include "core/Locations.h"

#include "core/Convert.h"
#include "core/Latin1252.h"
#include "core/ProgramFolder.h"
#include "core/Utf8Text.h"
#include "support/core/FileSizeLimit.h"
#include "support/core/TestDevice.h"
#include "support/core/TestPlaces.h"
#include "support/core/TestPlatform.h"
#include "support/core/ZoneWords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include <sys/stat.h>

namespace quav {
namespace {

using test::MakePlace;

// The shared data folder is the program folder (PUBLIC unset), a temp dir.
struct LocationFixture
{
    std::optional<std::string> savedPublic;
    test::TempDir dir;
    test::TestPlatform ui;
    AppState app{ui};

    LocationFixture()
    {
        if (const char *p = std::getenv("PUBLIC"))
            savedPublic = p;
        unsetenv("PUBLIC");
        app.programFolder = dir.str();
    }
    ~LocationFixture()
    {
        if (savedPublic)
            setenv("PUBLIC", savedPublic->c_str(), 1);
        else
            unsetenv("PUBLIC");
    }
    void write(const std::string &name, const std::string &bytes)
    {
        test::writeFile(dir.file(name), bytes);
    }
};

TEST(LocationFile, RowsAsRead)
{
    const struct
    {
        const char *line;
        const char *name;
        const char *code;
        double lat, lon;
        float zulu;
    } cases[] = {
        {"Washington,DCA,3851N,07702W,-5", "WASHINGTON", "DCA", 38.85, -(77 + 2.0 / 60), -5},
        {"south,abc,3854s,07703w,5.5", "SOUTH", "ABC", -38.9, -77.05, 5.5f},
        {"Tabs\tTAB;0101N;;00101E\t1", "TABS", "TAB", 1 + 1.0 / 60, 1 + 1.0 / 60, 1},
        {"Hundredths,HUN,1000N,02000E,550", "HUNDREDTHS", "HUN", 10, 20, 550},
        {"Short,SHR", "SHORT", "SHR", 0, 0, 0},
        {"No numbers,NON,N,E,x", "NO NUMBERS", "NON", 0, 0, 0},
        // An empty code field shifts the later fields one place left.
        {"Shifted,,3854N,07703W", "SHIFTED", "3854", 77.05, 0, 0},
        {"A name that is much longer than the fifty characters of the field,LONGER,0,0,0",
         "A NAME THAT IS MUCH LONGER THAN THE FIFTY CHARACTE", "LONG", 0, 0, 0},
        {"Extra,EXT,0030S,00030W,2,ignored,too", "EXTRA", "EXT", -0.5, -0.5, 2},
    };
    for (const auto &c : cases) {
        LocationFixture f;
        f.write("cities.txt",
                std::string("Name,Code,Lat,Lon,Zulu_offset\r\n* comment, with,commas\r\n"
                            "   \r\n") +
                    c.line + "\r\n");
        ASSERT_EQ(ReadLocFile(f.app, "cities.txt"), 1) << c.line;
        const LocationRecord &r = f.app.CityTable.at(0);
        EXPECT_EQ(r.Name.text(), c.name) << c.line;
        EXPECT_EQ(r.Code.text(), c.code) << c.line;
        EXPECT_NEAR(r.Lat, c.lat, 1e-5) << c.line;
        EXPECT_NEAR(r.Lon, c.lon, 1e-5) << c.line;
        EXPECT_FLOAT_EQ(r.ZuluDelta, c.zulu) << c.line;
    }
}

TEST(LocationFile, RowsOffTheGlobeAreLeftOut)
{
    LocationFixture f;
    f.write("cities.txt",
            "Name,Code,Lat,Lon,Zulu_offset\r\n2,W,5818581\r\nOK,OKK,1000N,02000E,1\r\n"
            "East,EEE,0000N,18100E,0\r\nSouth,SSS,9001S,00000E,0\r\n"
            "Edge,EDG,9000S,18000W,0\r\n");
    ASSERT_EQ(ReadLocFile(f.app, "cities.txt"), 2);
    EXPECT_EQ(f.app.CityTable.at(0).Name.text(), "OK");
    EXPECT_EQ(f.app.CityTable.at(1).Name.text(), "EDGE");
    EXPECT_DOUBLE_EQ(f.app.CityTable.at(1).Lat, -90);
}

TEST(LocationFile, RowsInAZoneNoPlaceHasAreLeftOut)
{
    // Zones as the location dialog takes them: up to 14 hours from Zulu, in
    // hours or (with a fraction) hundredths; 15 to 49 can only be hours.
    LocationFixture f;
    f.write("cities.txt", "Name,Code,Lat,Lon,Zulu_offset\r\n"
                          "East,EEE,0000N,00000E,14\r\nWest,WWW,0000N,00000E,-14\r\n"
                          "Past,PPP,0000N,00000E,14.5\r\nTwenty,TTT,0000N,00000E,20\r\n"
                          "Fortynine,FFF,0000N,00000E,-49\r\nFifty,FIF,0000N,00000E,50\r\n"
                          "Hundredths,HHH,0000N,00000E,-1400\r\nMore,MMM,0000N,00000E,1401\r\n"
                          "Huge,HUG,0000N,00000E,3e38\r\n");
    ASSERT_EQ(ReadLocFile(f.app, "cities.txt"), 4);
    const char *kept[] = {"EAST", "WEST", "FIFTY", "HUNDREDTHS"};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(f.app.CityTable.at(i).Name.text(), kept[i]);
}

TEST(LocationFile, RowsInAZoneNoScheduleCanKeepAreLeftOut)
{
    // A fraction is kept in hundredths: under half an hour from Zulu time it
    // would read back as whole hours (0.3 as 30), so such a row is damaged.
    LocationFixture f;
    f.write("cities.txt", "Name,Code,Lat,Lon,Zulu_offset\r\n"
                          "Zero,ZZZ,0000N,00000E,0.0\r\nTenth,TEN,0000N,00000E,0.3\r\n"
                          "Quarter,QQQ,0000N,00000E,-0.25\r\nHalf,HHH,0000N,00000E,0.5\r\n"
                          "West,WWW,0000N,00000E,-0.5\r\nMumbai,BOM,0000N,00000E,5.5\r\n"
                          "Small,SSS,0000N,00000E,0.49\r\n");
    ASSERT_EQ(ReadLocFile(f.app, "cities.txt"), 4);
    const char *kept[] = {"ZERO", "HALF", "WEST", "MUMBAI"};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(f.app.CityTable.at(i).Name.text(), kept[i]);
}

TEST(ZoneRule, ZonesAPlaceCanBeGivenAndTheProposalForAnUnknownPlace)
{
    const struct
    {
        double hours;
        bool kept;
    } hours[] = {
        {0, true},      {-0.0, true},         {0.5, true},    {-0.5, true},  {0.3, false},
        {-0.25, false}, {0.49, false},        {-0.01, false}, {5.5, true},   {5.75, true},
        {-9.5, true},   {14, true},           {-14, true},    {14.5, false}, {-14.01, false},
        {1, true},      {std::nan(""), false}};
    for (const auto &c : hours)
        EXPECT_EQ(PublicStuff::ZoneHoursKept(c.hours), c.kept) << c.hours;

    // Stored: hours, or hundredths beyond 49.
    const struct
    {
        double stored;
        bool kept;
    } stored[] = {{50, true},  {-50, true}, {550, true},  {1400, true}, {1401, false}, {30, false},
                  {49, false}, {14, true},  {0.3, false}, {0.5, true},  {-575, true},  {5.5, true}};
    for (const auto &c : stored)
        EXPECT_EQ(PublicStuff::ZoneKept(c.stored), c.kept) << c.stored;

    // The proposal is the longitude's hours in tenths, or the nearer of 0
    // and half an hour.
    const struct
    {
        double lon;
        const char *text;
    } proposals[] = {{0, "0.0"},       {1, "0.0"},    {-3, "0.0"},    {4, "0.5"},
                     {4.5, "0.5"},     {-6, "-0.5"},  {7.5, "0.5"},   {10, "0.7"},
                     {-77.05, "-5.1"}, {180, "12.0"}, {-180, "-12.0"}};
    for (const auto &c : proposals)
        EXPECT_EQ(PublicStuff::ProposedZoneText(c.lon), c.text) << c.lon;
}

TEST(ZoneRule, TypedZonesAreKeptAsShownOrRefusedInWords)
{
    const std::string &takes = test::ZoneTakes;
    const std::string &written = test::ZoneWritten;
    const struct
    {
        const char *typed;
        // The zone kept, or the refusal.
        float stored;
        std::string problem;
    } cases[] = {
        {"5", 5, ""},
        {"5.0", 500, ""},
        {"5.5", 550, ""},
        {"5.55", 555, ""},
        {"-5.55", -555, ""},
        {"5.75", 575, ""},
        {" +9.5 ", 950, ""},
        {".5", 50, ""},
        {"-0.5", -50, ""},
        {"5.", 500, ""},
        {"-0", 0, ""},
        {"14.00", 1400, ""},
        {"0.3", 0, "Zulu Delta (hours) \"0.3\" cannot be used: " + takes + "."},
        {"14.5", 0, "Zulu Delta (hours) \"14.5\" cannot be used: " + takes + "."},
        {"-20", 0, "Zulu Delta (hours) \"-20\" cannot be used: " + takes + "."},
        {"", 0, "Zulu Delta (hours) is empty: " + written},
        {"   ", 0, "Zulu Delta (hours) is empty: " + written},
        {"abc", 0, "Zulu Delta (hours) \"abc\" is not a number of hours: " + written},
        {"5,5", 0, "Zulu Delta (hours) \"5,5\" is not a number of hours: " + written},
        {"5 5", 0, "Zulu Delta (hours) \"5 5\" is not a number of hours: " + written},
        {"0.3x", 0, "Zulu Delta (hours) \"0.3x\" is not a number of hours: " + written},
        {"5e1", 0, "Zulu Delta (hours) \"5e1\" is not a number of hours: " + written},
        {"-", 0, "Zulu Delta (hours) \"-\" is not a number of hours: " + written},
        {".", 0, "Zulu Delta (hours) \".\" is not a number of hours: " + written},
        {"5.125", 0, "Zulu Delta (hours) \"5.125\" has more than two decimals: " + written},
        {"5.555", 0, "Zulu Delta (hours) \"5.555\" has more than two decimals: " + written},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        EXPECT_EQ(PublicStuff::ZoneTypedProblem(c.typed), c.problem);
        if (!c.problem.empty())
            continue;
        const float stored = PublicStuff::StoredZoneTyped(c.typed);
        EXPECT_EQ(stored, c.stored);
        if (c.stored == 0) {
            EXPECT_FALSE(std::signbit(stored)) << "a zone of 0 is kept as 0, not -0";
        }
        // What is kept shows again as the hours typed, and is kept alike.
        const std::string shown = PublicStuff::ZoneText(stored);
        EXPECT_DOUBLE_EQ(Val(shown), Val(c.typed));
        EXPECT_EQ(PublicStuff::ZoneTypedProblem(shown), "");
    }

    // A zone kept elsewhere shows to the hundredth, as the box takes it.
    EXPECT_EQ(PublicStuff::ZoneText(512.5f), "5.12");
    EXPECT_EQ(PublicStuff::ZoneText(5.555f), "5.55");
    EXPECT_EQ(PublicStuff::ZoneText(-575), "-5.75");
    EXPECT_EQ(PublicStuff::ZoneText(5.5f), "5.5");
    EXPECT_EQ(PublicStuff::ZoneText(-5), "-5");
}

TEST(LocationFile, HeaderMissingFilesAndTableChoice)
{
    LocationFixture f;
    // A header without "Zulu_offset" is data; LF-only lines read as well.
    f.write("Bases.txt", "name,code,lat,lon,zone\nDover AFB,KDOV,3908N,07528W,-5\n");
    EXPECT_EQ(ReadLocFile(f.app, "Bases.txt"), 2);
    ASSERT_EQ(f.app.BaseTable.size(), 2u);
    EXPECT_EQ(f.app.BaseTable[0].Name.text(), "NAME");
    EXPECT_EQ(f.app.BaseTable[1].Code.text(), "KDOV");

    // Only data rows count; a file without any keeps the table.
    f.write("cities.txt", "Name,Code,Lat,Lon,Zulu_offset\r\n*only a comment\r\n");
    f.app.CityTable = {MakePlace("KEPT", "KPT", 1, 1, 0)};
    EXPECT_EQ(ReadLocFile(f.app, "cities.txt"), 0);
    EXPECT_EQ(f.app.CityTable.size(), 1u);

    // A name of neither kind loads no table.
    f.write("other.txt", "Somewhere,SMW,0100N,00100E,1\r\n");
    EXPECT_EQ(ReadLocFile(f.app, "other.txt"), 1);
    EXPECT_EQ(f.app.CityTable[0].Name.text(), "KEPT");

    f.ui.expectMessage("File missing.txt not found");
    EXPECT_EQ(ReadLocFile(f.app, "missing.txt"), 0);
}

TEST(LocationFile, ShippedTablesReadCompletely)
{
    for (const char *name : {"cities.txt", "bases.txt"}) {
        LocationFixture f;
        // The program folder holds the files shipped with the program.
        f.write(name, test::readFile(ProgramFolder() + "/" + name));
        const std::int16_t rows = ReadLocFile(f.app, name);
        EXPECT_GE(rows, 30) << name;
        const auto &table = name[0] == 'c' ? f.app.CityTable : f.app.BaseTable;
        for (const LocationRecord &r : table) {
            EXPECT_EQ(CharacterCount(Trim(r.Code.text())), name[0] == 'c' ? 3u : 4u)
                << r.Name.text();
            EXPECT_LE(std::fabs(r.Lat), 90) << r.Name.text();
            EXPECT_LE(std::fabs(r.Lon), 180) << r.Name.text();
            EXPECT_LE(std::fabs(r.ZuluDelta), 14) << r.Name.text();
            EXPECT_NE(r.Lat, 0) << r.Name.text();
        }
    }
}

TEST(CheckSharedData, CopiesMissingFilesIntoTheSharedFolder)
{
    LocationFixture f;
    test::TempDir shared;
    setenv("PUBLIC", shared.str().c_str(), 1);
    f.write("cities.txt", "Name,Code,Lat,Lon,Zulu_offset\r\nA,AAA,0100N,00100E,1\r\n");
    f.write("bases.txt", "Name,Code,Lat,Lon,Zulu_offset\r\nB,BBBB,0100N,00100E,1\r\n");
    const std::string target = shared.str() + "/Brenvik/QUAV";
    std::filesystem::create_directories(target);
    test::writeFile(target + "/bases.txt", "kept");
    CheckSharedData(f.app);
    EXPECT_EQ(test::readFile(target + "/cities.txt"), test::readFile(f.dir.file("cities.txt")));
    EXPECT_EQ(test::readFile(target + "/bases.txt"), "kept");

    // A failed copy of the cities is reported and the bases are not tried.
    test::TempDir empty;
    setenv("PUBLIC", empty.str().c_str(), 1);
    std::filesystem::remove(f.dir.file("cities.txt"));
    f.ui.expectMessage("FileCopy of Cities.txt or Bases.txt failed");
    CheckSharedData(f.app);
    EXPECT_FALSE(std::filesystem::exists(empty.str() + "/Brenvik/QUAV/bases.txt"));
}

struct LookupFixture : LocationFixture
{
    LookupFixture()
    {
        app.CityTable = {MakePlace("ALPHA", "AAA", 10, 20, 1),
                         MakePlace("BRAVO", "BBB", 10 + 20.0 / 60, 20, 2),
                         MakePlace("CHARLIE", "CCC", 30, 40, 550)};
        app.BaseTable = {MakePlace("DELTA BASE", "DDDD", 50, 60, -5),
                         MakePlace("ECHO", "EEEE", -10, -20, 3)};
        app.CityCount = 3;
        app.BaseCount = 2;
    }
    std::string lookup(const char *code, double lat, double lon, float zulu = 7)
    {
        app.CurrentLocation = LocationRecord{};
        app.CurrentLocation.Code = code;
        app.CurrentLocation.Lat = lat;
        app.CurrentLocation.Lon = lon;
        app.CurrentLocation.ZuluDelta = zulu;
        return PublicStuff::GetLocationName(app);
    }
};

TEST(GetLocationName, ByPositionAndCode)
{
    const double nine = 9.0 / 60, eleven = 11.0 / 60;
    const struct
    {
        const char *code;
        double lat, lon;
        std::int16_t listChoice;
        const char *text;
        float zulu;
    } cases[] = {
        {"", 10 + nine, 20 - nine, -1, "ALPHA - AAA", 1},
        {"", 10 - eleven, 20, -1, "", 7}, // 11 minutes off: no city, no base
        {"", 10, 20 + eleven, -1, "", 7},
        {"BBB", 10, 20, -1, "ALPHA - AAA", 1},         // BBB lies 20' away: position wins
        {"CCC", 30, 40, -1, "CHARLIE - CCC", 5.5f},    // hundredths come back as hours
        {"DDDD", 10, 20, -1, "DELTA BASE - DDDD", -5}, // four letters: bases only, by code
        {"", -10, -20, -1, "ECHO - EEEE", 3},          // a base by position alone
        {"ZZZ", 50, 60, 0, " - ZZZ", 7},               // Cities chosen: bases not searched
        {"", 50, 60, 0, " - ", 7},
        {"ZZZZ", 0, 0, 1, " - ZZZZ", 7}, // Bases chosen
        {"ZZZZ", 0, 0, -1, "", 7},
    };
    for (const auto &c : cases) {
        LookupFixture f;
        f.app.LocListChoice = c.listChoice;
        EXPECT_EQ(f.lookup(c.code, c.lat, c.lon), c.text) << c.code << " " << c.lat << " " << c.lon;
        EXPECT_FLOAT_EQ(f.app.CurrentLocation.ZuluDelta, c.zulu) << c.text;
        EXPECT_DOUBLE_EQ(f.app.CurrentLocation.Lat, c.lat);
        EXPECT_DOUBLE_EQ(f.app.CurrentLocation.Lon, c.lon);
    }
}

TEST(GetLocationName, OutsideWriterLooksUpByCodeOnly)
{
    LookupFixture f;
    f.app.FromConverter = true;
    f.app.CurrentLocation.Name = "UNTOUCHED";
    f.app.CurrentLocation.Code = "  ";
    EXPECT_EQ(PublicStuff::GetLocationName(f.app), "");
    EXPECT_EQ(f.app.CurrentLocation.Name.text(), "UNTOUCHED");

    EXPECT_EQ(f.lookup(" CCC ", 0, 0), "CHARLIE - CCC");
    EXPECT_FLOAT_EQ(f.app.CurrentLocation.ZuluDelta, 5.5f);
    EXPECT_EQ(f.app.CurrentLocation.Code.text(), "CCC");
}

const char *CitiesFile =
    "Name,Code,Lat,Lon,Zulu_offset\r\nzulu,ZZZ,0100N,00100E,1\r\nALPHA,AAA,1000N,02000E,1\r\n";
const char *BasesFile = "Name,Code,Lat,Lon,Zulu_offset\r\nDELTA BASE,DDDD,5000N,06000E,-5\r\n";

TEST(GetLocationName, UnknownCodeOfTheOutsideWriterIsNamedAndAdded)
{
    const struct
    {
        const char *code;
        std::optional<std::string> answer;
        const char *file;
        const char *text;
        const char *row;
    } cases[] = {
        {"QQQ", "New, Place", "cities.txt", "New  Place - QQQ", "New  Place,QQQ,1230N,04515W,-3"},
        {"QQQ", std::nullopt, "cities.txt", "?QQQ - QQQ", "?QQQ,QQQ,1230N,04515W,-3"},
        {"QQQ", "QQQ", "cities.txt", "?QQQ - QQQ", "?QQQ,QQQ,1230N,04515W,-3"},
        {"QQQQ", "Far\r\nAway;x\ty", "bases.txt", "Far  Away x y - QQQQ",
         "Far  Away x y,QQQQ,1230N,04515W,-3"},
        {"QQ", "Short", "bases.txt", "Short - QQ", "Short,QQ,1230N,04515W,-3"},
    };
    for (const auto &c : cases) {
        LookupFixture f;
        f.write("cities.txt", CitiesFile);
        f.write("bases.txt", BasesFile);
        f.app.FromConverter = true;
        f.ui.expectInput(std::string("Enter a location name for code ") + c.code + " (optional)",
                         c.answer);
        EXPECT_EQ(f.lookup(c.code, 12.5, -45.25, -3), c.text) << c.code;
        const std::string other = std::string(c.file) == "cities.txt" ? "bases.txt" : "cities.txt";
        EXPECT_EQ(test::readFile(f.dir.file(other)),
                  other == "cities.txt" ? CitiesFile : BasesFile);
        const std::string written = test::readFile(f.dir.file(c.file));
        EXPECT_EQ(written.rfind("Name,Code,Lat,Lon,Zulu_offset\r\n", 0), 0u) << written;
        EXPECT_NE(written.find(std::string("\r\n") + c.row + "\r\n"), std::string::npos) << written;
        // The table was read again and now knows the place.
        const auto &table = std::string(c.file) == "cities.txt" ? f.app.CityTable : f.app.BaseTable;
        bool found = false;
        for (const LocationRecord &r : table)
            found = found || Trim(r.Code.text()) == c.code;
        EXPECT_TRUE(found) << c.code;
    }

    // Rows come back sorted without regard to case.
    LookupFixture f;
    f.write("cities.txt", CitiesFile);
    f.write("bases.txt", BasesFile);
    f.app.FromConverter = true;
    f.ui.expectInput("QQQ", std::string("beta"));
    f.lookup("QQQ", 0, 0, 0);
    EXPECT_EQ(
        test::readFile(f.dir.file("cities.txt")),
        "Name,Code,Lat,Lon,Zulu_offset\r\nALPHA,AAA,1000N,02000E,1\r\nbeta,QQQ,0000N,00000E,0\r\n"
        "zulu,ZZZ,0100N,00100E,1\r\n");
}

// A location file is a text file: each line is read as UTF-8 where its
// bytes are well-formed UTF-8 (a row typed in a text editor, or added by an
// earlier build), else as code page 1252, in which the program adds its
// rows. Every letter comes out upper case.
TEST(LocationFile, LinesInUtf8AndInCodePage1252ReadAsTheirBytesSay)
{
    const struct
    {
        const char *what;
        std::string row;
        std::string name; // read, upper-cased
        std::string code;
    } cases[] = {
        {"UTF-8 Z\u00FCrich", "Z\xC3\xBCrich,ZRH,4727N,00833E,1", "Z\xC3\x9CRICH", "ZRH"},
        {"UTF-8 Krak\u00F3w", "Krak\xC3\xB3w,KRK,5005N,01947E,1", "KRAK\xC3\x93W", "KRK"},
        {"UTF-8 S\u00E3o Paulo", "S\xC3\xA3o Paulo,GRU,2326S,04628W,-3", "S\xC3\x83O PAULO", "GRU"},
        {"UTF-8 S\u00C3O in capitals", "S\xC3\x83O,SAO,2326S,04628W,-3", "S\xC3\x83O", "SAO"},
        {"UTF-8 with a byte 1252 leaves unassigned",
         "\xC5\x81\xC3\x93"
         "D\xC5\xB9,LCJ,5143N,01924E,1",
         "\xC5\x81\xC3\x93"
         "D\xC5\xB9",
         "LCJ"},
        {"UTF-8 code",
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA,\xC5\x81"
         "dz,5143N,01924E,1",
         "\xC5\x81\xC3\x93"
         "D\xC5\xB9",
         "\xC5\x81"
         "DZ"},
        {"1252 Z\u00FCrich", "Z\xFCrich Ost,ZQX,4727N,00833E,1", "Z\xC3\x9CRICH OST", "ZQX"},
        {"1252 S\u00E3o Paulo", "S\xE3o Paulo,GRU,2326S,04628W,-3", "S\xC3\x83O PAULO", "GRU"},
        {"1252 code", "\xD6sterby,\xD6SD,6000N,01800E,1", "\xC3\x96STERBY", "\xC3\x96SD"},
        // A well-formed pair (C9 85) and a byte that is no UTF-8 (C3 X):
        // the whole line is 1252.
        {"1252 \u00C9\u2026 and \u00C3", "CAF\xC9\x85 \xC3X,CAF,0000N,00000E,0",
         "CAF\xC3\x89\xE2\x80\xA6 \xC3\x83X", "CAF"},
        // 1252 bytes that are well-formed UTF-8 throughout read as UTF-8: an
        // accented capital before a sign ("\u00C9\u2026" is C9 85, U+0245).
        {"1252 that is well-formed UTF-8", "CAF\xC9\x85,CAF,0000N,00000E,0", "CAF\xC9\x85", "CAF"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LocationFixture f;
        f.write("cities.txt", "Name,Code,Lat,Lon,Zulu_offset\r\n" + c.row + "\r\n");
        ASSERT_EQ(ReadLocFile(f.app, "cities.txt"), 1);
        EXPECT_EQ(f.app.CityTable.at(0).Name.text(), c.name);
        EXPECT_EQ(f.app.CityTable.at(0).Code.text(), c.code);
    }
}

// A code met in a schedule file may hold any letters. It is counted in
// characters (three letters are a city's however many bytes they take) and
// looked up as the location file holds it, with the nearest letters of its
// code page: the row added for it is found from then on, so the name is
// asked for once and one row is added.
TEST(GetLocationName, ACodeOfAnyLettersIsAskedForOnceAndFoundInTheRowAddedForIt)
{
    const struct
    {
        std::string code;
        const char *file;
        std::string row; // as the file holds it
    } cases[] = {
        {"\xC5\x81"
         "DZ",
         "cities.txt", "?LDZ,LDZ,1230N,04515W,-3"},
        {"\xC3\x96SD", "cities.txt", "?\xD6SD,\xD6SD,1230N,04515W,-3"},
        {"\xC5\x81\xC3\x93"
         "D\xC5\xB9",
         "bases.txt",
         "?L\xD3"
         "DZ,L\xD3"
         "DZ,1230N,04515W,-3"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        LookupFixture f;
        f.write("cities.txt", CitiesFile);
        f.write("bases.txt", BasesFile);
        f.app.FromConverter = true;
        f.ui.expectInput("Enter a location name for code " + c.code + " (optional)", std::nullopt);
        EXPECT_EQ(f.lookup(c.code.c_str(), 12.5, -45.25, -3), "?" + c.code + " - " + c.code);
        ASSERT_TRUE(f.ui.allAnswered());
        const std::string written = test::readFile(f.dir.file(c.file));
        EXPECT_NE(written.find("\r\n" + c.row + "\r\n"), std::string::npos) << written;

        // Looked up again, as a click on the event or a refresh of the
        // event table does: found, without a question, the file as it was.
        for (int again = 0; again < 3; ++again) {
            EXPECT_EQ(f.lookup(c.code.c_str(), 12.5, -45.25, -3),
                      NearestLatin1252Text("?" + c.code) + " - " + c.code);
            EXPECT_EQ(f.app.CurrentLocation.Code.text(), c.code) << "the code stays as given";
            EXPECT_FLOAT_EQ(f.app.CurrentLocation.ZuluDelta, -3);
        }
        EXPECT_EQ(test::readFile(f.dir.file(c.file)), written);
        const std::string other = std::string(c.file) == "cities.txt" ? "bases.txt" : "cities.txt";
        EXPECT_EQ(test::readFile(f.dir.file(other)),
                  other == "cities.txt" ? CitiesFile : BasesFile);
    }
}

// Codes compared by place as well: a base's code of any letters counts
// while the position lies at that base, and a city found by code and
// position keeps the code it was looked up by.
TEST(GetLocationName, ACodeOfAnyLettersFindsItsRowByPlaceToo)
{
    LookupFixture f;
    f.app.BaseTable.push_back(MakePlace("LODZ BASE", "LDZB", 40, 40, 1));
    f.app.CityTable.push_back(MakePlace("LODZ", "LDZ", 51.72, 19.4, 1));
    f.app.BaseCount = static_cast<std::int16_t>(f.app.BaseTable.size());
    f.app.CityCount = static_cast<std::int16_t>(f.app.CityTable.size());
    const std::string base = "\xC5\x81"
                             "DZB";
    const std::string city = "\xC5\x81"
                             "DZ";
    EXPECT_EQ(PublicStuff::PlaceCodeAt(f.app, base, 40, 40), base);
    EXPECT_EQ(PublicStuff::PlaceCodeAt(f.app, base, 10, 10), "") << "away from that base";
    EXPECT_EQ(f.lookup(base.c_str(), 0, 0), "LODZ BASE - " + base);
    EXPECT_EQ(f.lookup(city.c_str(), 51.72, 19.4), "LODZ - " + city);
    EXPECT_EQ(f.app.CurrentLocation.Code.text(), city);
}

// Two rows whose codes differ only in a letter code page 1252 lacks ("ŁDZ"
// is "LDZ" in its nearest letters): the row holding the code exactly is
// found, whichever comes first, by the outside writer's lookup by code and
// by the lookups with a position. The two cities lie within ten minutes of
// arc of 51 44' N 19 25' E, so the position alone cannot tell them apart;
// the two bases lie far apart and far from 0 N 0 E.
TEST(GetLocationName, TheRowHoldingTheCodeExactlyIsFoundBeforeItsNearestLetters)
{
    const std::string lodzCity = "\xC5\x81"
                                 "DZ";
    const std::string lodzBase = "\xC5\x81"
                                 "ODZ";
    const std::string cityRows[] = {"Lodz," + lodzCity + ",5143N,01924E,1",
                                    "Landsberg,LDZ,5145N,01927E,2"};
    const std::string baseRows[] = {"Lodz Base," + lodzBase + ",5143N,01924E,1",
                                    "Landsberg Base,LODZ,4803N,01052E,2"};
    const double nearLat = 51 + 44 / 60.0, nearLon = 19 + 25 / 60.0;
    const struct
    {
        const char *what;
        bool fromConverter;
        double lat, lon;
        std::string code;
        std::string text;
        float zulu;
    } cases[] = {
        {"the outside writer's city code", true, 0, 0, "LDZ", "LANDSBERG - LDZ", 2},
        {"the outside writer's city code of any letters", true, 0, 0, lodzCity,
         "LODZ - " + lodzCity, 1},
        {"the outside writer's base code", true, 0, 0, "LODZ", "LANDSBERG BASE - LODZ", 2},
        {"the outside writer's base code of any letters", true, 0, 0, lodzBase,
         "LODZ BASE - " + lodzBase, 1},
        {"a city code at both cities", false, nearLat, nearLon, "LDZ", "LANDSBERG - LDZ", 2},
        {"a city code of any letters at both cities", false, nearLat, nearLon, lodzCity,
         "LODZ - " + lodzCity, 1},
        {"a base code away from both bases", false, 0, 0, "LODZ", "LANDSBERG BASE - LODZ", 2},
        {"a base code of any letters away from both bases", false, 0, 0, lodzBase,
         "LODZ BASE - " + lodzBase, 1},
    };
    for (const bool lodzFirst : {true, false}) {
        SCOPED_TRACE(lodzFirst ? "the row of any letters first"
                               : "the row of the exact code first");
        const auto file = [&](const std::string(&rows)[2]) {
            const std::string &first = rows[lodzFirst ? 0 : 1];
            const std::string &second = rows[lodzFirst ? 1 : 0];
            return "Name,Code,Lat,Lon,Zulu_offset\r\n" + first + "\r\n" + second + "\r\n";
        };
        LookupFixture f;
        f.write("cities.txt", file(cityRows));
        f.write("bases.txt", file(baseRows));
        f.app.CityCount = ReadLocFile(f.app, "cities.txt");
        f.app.BaseCount = ReadLocFile(f.app, "bases.txt");
        ASSERT_EQ(f.app.CityCount, 2);
        ASSERT_EQ(f.app.BaseCount, 2);
        for (const auto &c : cases) {
            SCOPED_TRACE(c.what);
            f.app.FromConverter = c.fromConverter;
            EXPECT_EQ(f.lookup(c.code.c_str(), c.lat, c.lon), c.text);
            EXPECT_EQ(f.app.CurrentLocation.Code.text(), c.code);
            EXPECT_FLOAT_EQ(f.app.CurrentLocation.ZuluDelta, c.zulu);
        }
        // A base's code counts where the base it names lies.
        EXPECT_EQ(PublicStuff::PlaceCodeAt(f.app, "LODZ", 48.05, 10 + 52 / 60.0), "LODZ");
        EXPECT_EQ(PublicStuff::PlaceCodeAt(f.app, "LODZ", 51 + 43 / 60.0, 19.4), "");
        EXPECT_EQ(PublicStuff::PlaceCodeAt(f.app, lodzBase, 51 + 43 / 60.0, 19.4), lodzBase);
    }
}

// When a place is added, the comment lines stay at the top of the file,
// under its header and in their order; the other lines are sorted.
TEST(GetLocationName, TheCommentLinesOfALocationFileStayAtItsTop)
{
    LookupFixture f;
    f.write("cities.txt", "Name,Code,Lat,Lon,Zulu_offset\r\n"
                          "* QUAV city table: name, code, latitude, longitude, zone.\r\n"
                          "* Lines starting with * are comments.\r\n"
                          "zulu,ZZZ,0100N,00100E,1\r\n"
                          "* a note among the rows\r\n"
                          "ALPHA,AAA,1000N,02000E,1\r\n");
    f.write("bases.txt", BasesFile);
    f.app.FromConverter = true;
    f.ui.expectInput("Enter a location name for code QQQ (optional)", std::nullopt);
    EXPECT_EQ(f.lookup("QQQ", 12.5, -45.25, -3), "?QQQ - QQQ");
    f.ui.expectInput("Enter a location name for code XXX (optional)", std::string("!Bang"));
    EXPECT_EQ(f.lookup("XXX", 12.5, -45.25, -3), "!Bang - XXX");
    EXPECT_EQ(test::readFile(f.dir.file("cities.txt")),
              "Name,Code,Lat,Lon,Zulu_offset\r\n"
              "* QUAV city table: name, code, latitude, longitude, zone.\r\n"
              "* Lines starting with * are comments.\r\n"
              "* a note among the rows\r\n"
              "!Bang,XXX,1230N,04515W,-3\r\n"
              "?QQQ,QQQ,1230N,04515W,-3\r\n"
              "ALPHA,AAA,1000N,02000E,1\r\n"
              "zulu,ZZZ,0100N,00100E,1\r\n");
    EXPECT_EQ(f.app.CityCount, 4);
}

// A name given to an unknown code goes into a location file in code page
// 1252: a name the page cannot hold is refused in words and asked for
// again; the rows already in the file keep their bytes.
TEST(GetLocationName, ANamedPlaceIsAddedInCodePage1252)
{
    LookupFixture f;
    const std::string earlier = "\xC5\x81\xC3\x93"
                                "D\xC5\xB9,LCJ,5143N,01924E,1"; // ŁÓDŹ, UTF-8
    f.write("cities.txt", std::string("Name,Code,Lat,Lon,Zulu_offset\r\n") + earlier +
                              "\r\nALPHA,AAA,1000N,02000E,1\r\n");
    f.write("bases.txt", BasesFile);
    f.app.FromConverter = true;
    f.ui.expectInput("Enter a location name for code QQQ (optional)",
                     std::string("Bia\xC5\x82ystok"));
    f.ui.expectMessage("The character \"\xC5\x82\" cannot be kept in a location file: use "
                       "letters of Western European languages only.");
    f.ui.expectInput("Enter a location name for code QQQ (optional)",
                     std::string("Z\xC3\xBCrich \xC3\xA9t\xC3\xA9"));
    EXPECT_EQ(f.lookup("QQQ", 12.5, -45.25, -3), "Z\xC3\xBCrich \xC3\xA9t\xC3\xA9 - QQQ");
    // ŁÓDŹ sorts with the L.
    EXPECT_EQ(test::readFile(f.dir.file("cities.txt")),
              "Name,Code,Lat,Lon,Zulu_offset\r\nALPHA,AAA,1000N,02000E,1\r\n" + earlier +
                  "\r\nZ\xFCrich \xE9t\xE9,QQQ,1230N,04515W,-3\r\n");
    ASSERT_EQ(f.app.CityCount, 3);
    EXPECT_EQ(f.app.CityTable.at(2).Name.text(), "Z\xC3\x9CRICH \xC3\x89T\xC3\x89")
        << "read back as written, upper-cased";
}

// A name whose 1252 bytes are also well-formed UTF-8 ("CAFÉ…" is C9 85)
// would read back as other letters ("CAFɅ"): its row is written in UTF-8,
// and reads back as given.
TEST(GetLocationName, ARowThatWouldReadOtherwiseIn1252IsWrittenInUtf8)
{
    LookupFixture f;
    f.write("cities.txt", CitiesFile);
    f.write("bases.txt", BasesFile);
    f.app.FromConverter = true;
    const std::string cafe = "CAF\xC3\x89\xE2\x80\xA6"; // CAFÉ…
    f.ui.expectInput("Enter a location name for code QQQ (optional)", cafe);
    EXPECT_EQ(f.lookup("QQQ", 12.5, -45.25, -3), cafe + " - QQQ");
    EXPECT_NE(test::readFile(f.dir.file("cities.txt")).find("\r\n" + cafe + ",QQQ,"),
              std::string::npos);
    ASSERT_EQ(f.app.CityCount, 3);
    EXPECT_EQ(f.app.CityTable.at(1).Name.text(), cafe);
}

TEST(GetLocationName, UnknownCodeOffTheGlobeIsNeitherAskedAboutNorAdded)
{
    for (const auto &[lat, lon] : {std::pair{58186.0, 0.0}, std::pair{0.0, -181.0}}) {
        LookupFixture f;
        f.write("cities.txt", CitiesFile);
        f.app.FromConverter = true;
        EXPECT_EQ(f.lookup("QQQ", lat, lon), "");
        EXPECT_EQ(test::readFile(f.dir.file("cities.txt")), CitiesFile);
        EXPECT_TRUE(f.ui.allAnswered());
    }
}

TEST(GetLocationName, UnknownCodeInAZoneNoPlaceHasIsNotAdded)
{
    // The file would leave such a row out when it is read again.
    for (const float zulu : {20.0f, -1401.0f, 0.3f}) {
        LookupFixture f;
        f.write("cities.txt", CitiesFile);
        f.app.FromConverter = true;
        f.ui.expectInput("Enter a location name for code QQQ", std::string("Nowhere"));
        f.lookup("QQQ", 12.5, -45.25, zulu);
        EXPECT_EQ(test::readFile(f.dir.file("cities.txt")), CitiesFile) << zulu;
    }
}

TEST(GetLocationName, FailedRewriteLeavesTheOldFile)
{
    LookupFixture f;
    f.write("cities.txt", CitiesFile);
    f.write("bases.txt", BasesFile);
    f.app.FromConverter = true;
    f.ui.expectInput("QQQ", std::string("Nowhere"));

    // No file may grow beyond a few bytes while the place is added.
    const std::string text = test::WithFileSizeLimit(16, [&] { return f.lookup("QQQ", 0, 0); });

    EXPECT_EQ(text, "");
    EXPECT_EQ(test::readFile(f.dir.file("cities.txt")), CitiesFile);
    for (const auto &entry : std::filesystem::directory_iterator(f.dir.path()))
        EXPECT_TRUE(entry.path().filename() == "cities.txt" ||
                    entry.path().filename() == "bases.txt")
            << entry.path();
}

// A pipe or a device where a location file belongs is neither read nor
// written (a pipe would hold the program up): the table reads as empty, and
// the place is not added (quietly, as any failed addition).
TEST(GetLocationName, APipeOrADeviceForALocationFileIsLeftAlone)
{
    LocationFixture setup;
    const std::string device = test::MakeTestDevice(setup.dir.str());
    for (const bool pipe : {true, false}) {
        SCOPED_TRACE(pipe ? "pipe" : "device");
        LookupFixture f;
        const std::string cities = f.dir.file("cities.txt");
        if (pipe)
            ASSERT_EQ(::mkfifo(cities.c_str(), 0600), 0);
        else
            std::filesystem::create_symlink(device, cities);
        f.write("bases.txt", BasesFile);
        EXPECT_EQ(ReadLocFile(f.app, "cities.txt"), 0);
        f.app.FromConverter = true;
        f.ui.expectInput("QQQ", std::string("Nowhere"));
        EXPECT_EQ(f.lookup("QQQ", 0, 0), "");
        EXPECT_EQ(pipe ? std::filesystem::is_fifo(cities)
                       : std::filesystem::is_character_file(device) &&
                             std::filesystem::is_symlink(cities),
                  true);
    }
}

TEST(LocationFileRow, CoordinatesAndZuluDelta)
{
    const struct
    {
        double lat, lon;
        float zulu;
        const char *row;
    } cases[] = {
        {38.85, -77.05, -5, "P,COD,3851N,07703W,-5"},
        {-33.95, 151.1833, 10, "P,COD,3357S,15111E,10"},
        {12.9999, 0.004, 5.5f, "P,COD,1260N,00000E,5.5"}, // a fraction rounding to 1.00 writes 60
        {0, -0.5, 0, "P,COD,0000N,00030W,0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PublicStuff::LocationFileRow(MakePlace("P", "COD", c.lat, c.lon, c.zulu)), c.row);
}

TEST(DegreesToDM, DegreesMinutesAndHemisphere)
{
    const struct
    {
        double value;
        bool isLatitude;
        const char *d, *m, *h;
    } cases[] = {
        {-(77 + 3.0 / 60), false, "77", "3", "W"},
        {38.87, true, "38", "52", "N"},
        {-77.03, false, "77", "2", "W"},
        // 59.5 minutes and more make a whole degree more, never 60 minutes.
        {38 + 59.6 / 60, true, "39", "0", "N"},
        {38 + 59.4 / 60, true, "38", "59", "N"},
        {11.9999, false, "12", "0", "E"},
        {11 + 59.5 / 60, false, "12", "0", "E"},
        {-(11 + 59.5 / 60), false, "12", "0", "W"},
        {-0.99999, true, "1", "0", "S"},
        {89.9999, true, "90", "0", "N"},
        {179.9999, false, "180", "0", "E"},
        {-0.5, true, "0", "30", "S"},
        {0, true, "0", "0", "N"},
        {0, false, "0", "0", "E"},
        {179.99, false, "179", "59", "E"},
        // Values off the globe (a damaged record) still give a text.
        {58186.5, true, "58186", "30", "N"},
        {-1e300, false, "1000000000000000", "0", "W"},
        {std::nan(""), true, "0", "0", "S"},
    };
    for (const auto &c : cases) {
        std::string d, m, h;
        PublicStuff::DegreesToDM(c.value, c.isLatitude, d, m, h);
        EXPECT_EQ(d + " " + m + " " + h, std::string(c.d) + " " + c.m + " " + c.h) << c.value;
    }
}

} // namespace
} // namespace quav
