/*
 * Checks the user settings file from its exact bytes to the folder it is kept in. The tests write
 * a file, read it into parameters that already hold known values, and compare. ReadUserParameters
 * overwrites only what it can use, so the values present before the call are the fallback for each
 * bad or missing key, and a file it cannot use at all changes nothing. LoadOrCreateUserParameters
 * builds on this by writing the defaults when there is no usable file. Each test works in its own
 * temporary folder, and messages are announced to the TestPlatform before the call that should
 * raise them.
 */
#include "core/UserSettings.h"

#include "support/core/TestPlatform.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>

using namespace quav;
using quav::test::TempDir;
using quav::test::TestPlatform;

namespace {

// The whole default file as the user sees it in an editor, line by line.
std::string defaultFile(const std::string &programFolder)
{
    // The null entry marks the one line that depends on the program folder. The location code is
    // written with its trailing blank, and empty captions are written as self-closing tags.
    const char *lines[] = {
        "<?xml version='1.0'?>",
        "<?xml-stylesheet type='text/xml' href='test.xsl'?>",
        "<!--User parameters for QUAV-->",
        "<UserParameters created=\"using dom\">",
        "\t<DisplayOptions>",
        "\t\t<doDashOn>False</doDashOn>",
        "\t\t<doTimeBase>0</doTimeBase>",
        "\t\t<doRightScale>0</doRightScale>",
        "\t\t<doScaleMinimum>0</doScaleMinimum>",
        "\t\t<doGreenMinimum>90</doGreenMinimum>",
        "\t\t<doYellowMinimum>65</doYellowMinimum>",
        "\t\t<doCriterionLine>77.5</doCriterionLine>",
        "\t\t<doLowPercentile>0</doLowPercentile>",
        "\t\t<InfoPanel>True</InfoPanel>",
        "\t</DisplayOptions>",
        "\t<AutoSleep>",
        "\t\t<CCFAutoSleep>1</CCFAutoSleep>",
        "\t\t<Period0>True</Period0>",
        "\t\t<Period1>False</Period1>",
        "\t\t<TZ0>True</TZ0>",
        "\t\t<TZ1>False</TZ1>",
        "\t\t<sDay>0</sDay>",
        "\t\t<eDay>max</eDay>",
        "\t\t<BedTime>2300</BedTime>",
        "\t\t<CommuteTime>1</CommuteTime>",
        "\t\t<MinSleep>60</MinSleep>",
        "\t\t<MaxWDSleep>8</MaxWDSleep>",
        "\t\t<MaxRDSleep>8</MaxRDSleep>",
        "\t\t<FZ0>1300</FZ0>",
        "\t\t<FZ1>1900</FZ1>",
        "\t</AutoSleep>",
        "\t<Start>",
        "\t\t<DontShow>True</DontShow>",
        "\t</Start>",
        "\t<DefaultLocation>",
        "\t\t<LocName>Chicago IL Ohare</LocName>",
        "\t\t<LocCode>ORD </LocCode>",
        "\t\t<LocLat>41.98</LocLat>",
        "\t\t<LocLon>-87.9</LocLon>",
        "\t\t<ZDelta>-6</ZDelta>",
        "\t</DefaultLocation>",
        "\t<Smooth>",
        "\t\t<interval>15</interval>",
        "\t</Smooth>",
        "\t<TimeLine>",
        "\t\t<TLCol0>0</TLCol0>",
        "\t\t<TLCol1>0</TLCol1>",
        "\t\t<TLCol2>0</TLCol2>",
        "\t\t<TLCol3>0</TLCol3>",
        "\t\t<TLCol4>0</TLCol4>",
        "\t\t<TLCol5>0</TLCol5>",
        "\t\t<TLCol6>0</TLCol6>",
        "\t\t<TLCol7>0</TLCol7>",
        "\t\t<TLCol8>0</TLCol8>",
        "\t\t<TLCol9>0</TLCol9>",
        "\t\t<TLCol10>0</TLCol10>",
        "\t\t<TLRez>30</TLRez>",
        "\t\t<TLWidth>8.5</TLWidth>",
        "\t\t<TLHeight>11</TLHeight>",
        "\t</TimeLine>",
        "\t<Import>",
        "\t\t<chkZulu>0</chkZulu>",
        "\t\t<chkWork>1</chkWork>",
        "\t</Import>",
        "\t<General>",
        nullptr, // DataPath
        "\t\t<prevCaption0/>",
        "\t\t<prevCaption1/>",
        "\t\t<prevCaption2/>",
        "\t\t<prevCaption3/>",
        "\t\t<prevCaption4/>",
        "\t\t<fileType>qsc</fileType>",
        "\t</General>",
        "</UserParameters>",
    };
    std::string out;
    // Each line ends in a carriage return and line feed, the last one included. The folder gets a
    // closing slash, so "/opt/quav" gives "<DataPath>/opt/quav/</DataPath>".
    for (const char *line : lines)
        out +=
            (line ? std::string(line) : "\t\t<DataPath>" + programFolder + "/</DataPath>") + "\r\n";
    return out;
}

// The values must all be acceptable to the reader and, apart from some column flags and captions,
// differ from the defaults. A key that is not written or not read then shows up when the results
// are compared. A new setting needs a line here to be covered.
UserParameters changedValues()
{
    UserParameters p = DefaultUserParameters("/opt/quav");
    p.doDashOn = true;
    p.doTimeBase = 3;
    p.doRightScale = 4;
    p.doScaleMinimum = 50;
    // This and the 70.25 below are exact in binary, so they can be compared with == after passing
    // through text.
    p.doGreenMinimum = 92.5f;
    p.doYellowMinimum = 61;
    p.doCriterionLine = 70.25f;
    p.doLowPercentile = 15;
    p.InfoPanel = false;
    p.CCFAutoSleep = 3;
    p.Period0 = false;
    p.Period1 = true;
    p.TZ0 = false;
    p.TZ1 = true;
    p.sDay = "2";
    p.eDay = "5";
    p.BedTime = "0100";
    p.CommuteTime = "0";
    p.MinSleep = "240";
    p.MaxWDSleep = "14";
    p.MaxRDSleep = "6";
    p.FZ0 = "0000";
    p.FZ1 = "2300";
    p.DontShow = false;
    // The ampersand and angle brackets have to be escaped in XML and restored on reading.
    p.LocName = "Sydney & <Kingsford Smith>";
    // The trailing blank is part of the value and must survive reading, whereas blanks around a
    // number are ignored.
    p.LocCode = "SYD ";
    // This has no exact binary form, so the round trip holds only if enough digits are written to
    // read back the same double.
    p.LocLat = -33.946;
    p.LocLon = 151.177;
    p.ZDelta = 10;
    p.interval = 60;
    p.TLCol = {1, 0, 1, 1, 0, 0, 0, 1, 0, 1, 1};
    p.TLRez = "60";
    // The settings reader keeps this width as it stands; the range of 4 to 8.5 is applied later,
    // by the print check of the timeline.
    p.TLWidth = "11";
    p.TLHeight = "8.5";
    p.chkZulu = 1;
    p.chkWork = 0;
    p.DataPath = "/home/pilot/My Schedules/";
    // Used and empty captions are mixed, so both the escaped text and the self-closing form are
    // read back.
    p.prevCaption = {"&1 /home/pilot/a&b.qsc", "&2 /tmp/Night.QXM", "", "", ""};
    p.fileType = "qxm";
    return p;
}

// The settings file in `dir` with every key changed, then the text of one
// key replaced: its path, empty when the file has no such key.
std::string fileWithKeyText(const TempDir &dir, const char *key, const char *text)
{
    // Starting from the changed values lets a caller tell a key that was read from one that kept
    // its default.
    std::string xml = UserParametersXml(changedValues());
    // The closing bracket is part of the search, so that TLCol1 does not match TLCol10.
    const std::string open = std::string("<") + key + ">";
    const auto b = xml.find(open);
    // A key written as a self-closing tag is not found either. Callers assert on the empty path,
    // so a misspelt key fails the test instead of checking an unmodified file.
    if (b == std::string::npos)
        return {};
    const auto e = xml.find(std::string("</") + key + ">", b);
    // Only the text between the tags is replaced, and it goes in unescaped. An empty text leaves
    // an opening and a closing tag with nothing between them.
    xml.replace(b + open.size(), e - b - open.size(), text);
    const std::string path = UserParametersPath(dir.str());
    test::writeFile(path, xml);
    return path;
}

} // namespace

TEST(UserSettings, DefaultsAreWrittenWithEveryKeyInOrderAndLayout)
{
    // Compares the whole text, so a new, renamed or reordered key also has to be entered in the
    // expected lines.
    EXPECT_EQ(UserParametersXml(DefaultUserParameters("/opt/quav")), defaultFile("/opt/quav"));
}

TEST(UserSettings, FirstStartWritesDefaultsAndSecondStartReadsThemBack)
{
    TempDir dir;
    TestPlatform ui;
    const std::string path = UserParametersPath(dir.str());
    const UserParameters first = LoadOrCreateUserParameters(path, "/opt/quav", ui);
    EXPECT_EQ(first, DefaultUserParameters("/opt/quav"));
    EXPECT_EQ(test::readFile(path), defaultFile("/opt/quav"));

    // The other program folder would give a different DataPath if the defaults were built anew, so
    // equality shows that the values came from the file.
    const UserParameters second = LoadOrCreateUserParameters(path, "/elsewhere", ui);
    EXPECT_EQ(second, first);
}

TEST(UserSettings, ChangedValuesSurviveARoundTripAndRewriteIdentically)
{
    TempDir dir;
    TestPlatform ui;
    const std::string path = UserParametersPath(dir.str());
    const UserParameters p = changedValues();
    ASSERT_TRUE(WriteUserParameters(path, p, ui));
    const std::string bytes = test::readFile(path);
    EXPECT_NE(bytes.find("<LocName>Sydney &amp; &lt;Kingsford Smith&gt;</LocName>"),
              std::string::npos);
    EXPECT_NE(bytes.find("<doCriterionLine>70.25</doCriterionLine>"), std::string::npos);

    // Starts from another folder, so that DataPath too can match only by being read.
    UserParameters back = DefaultUserParameters("/x");
    ASSERT_TRUE(ReadUserParameters(path, back));
    EXPECT_EQ(back, p);

    // Writing what was read must give the same bytes; otherwise numbers or escapes would drift a
    // little with each save.
    ASSERT_TRUE(WriteUserParameters(path, back, ui));
    EXPECT_EQ(test::readFile(path), bytes);
}

// A code of four letters, one taking two bytes, is kept whole: the file
// holds four characters, not four bytes.
TEST(UserSettings, ALocationCodeIsKeptByItsCharacters)
{
    TempDir dir;
    TestPlatform ui;
    const std::string path = UserParametersPath(dir.str());
    UserParameters p = changedValues();
    p.LocCode = "EKS\xC3\x85"; // EKSÅ
    ASSERT_TRUE(WriteUserParameters(path, p, ui));
    UserParameters back = DefaultUserParameters("/x");
    ASSERT_TRUE(ReadUserParameters(path, back));
    // The code is five bytes long. Cutting it after four would leave "EKS" and half of the last
    // character.
    EXPECT_EQ(back.LocCode, "EKS\xC3\x85");
}

TEST(UserSettings, UnusableFilesAreReplacedByDefaultsWithoutAPrompt)
{
    // The cases range from no content to well-formed XML under the wrong root. The file cut short
    // already shows a time base of 2, yet nothing of it may be taken. The binary text is given its
    // length because it begins with a zero byte, which would otherwise end it at once.
    const std::map<std::string, std::string> cases{
        {"empty", ""},
        {"not xml", "this is not xml"},
        {"cut short", "<?xml version='1.0'?>\r\n<UserParameters><DisplayOptions><doTimeBase>2"},
        {"other root",
         "<Settings><DisplayOptions><doTimeBase>2</doTimeBase></DisplayOptions></Settings>"},
        {"binary", std::string("\0\1\2\3\xff\xfe", 6)},
    };
    for (const auto &[name, content] : cases) {
        SCOPED_TRACE(name);
        TempDir dir;
        TestPlatform ui; // no prompt expected
        const std::string path = UserParametersPath(dir.str());
        test::writeFile(path, content);
        // Holds values other than the defaults, so the comparison would catch a partly read file
        // as well as a reset to defaults.
        UserParameters untouched = changedValues();
        EXPECT_FALSE(ReadUserParameters(path, untouched));
        EXPECT_EQ(untouched, changedValues());
        EXPECT_EQ(LoadOrCreateUserParameters(path, "/opt/quav", ui),
                  DefaultUserParameters("/opt/quav"));
        // The bad file is also replaced on disk, so the next start finds a good one.
        EXPECT_EQ(test::readFile(path), defaultFile("/opt/quav"));
    }
}

// The poles and the date line are places like any other: a default location
// at exactly 90 degrees latitude or 180 degrees longitude is read as written.
TEST(UserSettings, LocationAtTheLimitsIsTaken)
{
    struct Case
    {
        const char *key;
        const char *text;
        double expected;
    };
    // Both limits belong to the range. For 90.5 the expected -33.946 is the latitude that was in
    // the parameters before reading.
    const Case cases[] = {
        {"LocLat", "90", 90},     {"LocLat", "-90", -90},      {"LocLon", "180", 180},
        {"LocLon", "-180", -180}, {"LocLat", "90.5", -33.946}, // beyond: kept as before
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.text);
        TempDir dir;
        const std::string path = fileWithKeyText(dir, c.key, c.text);
        ASSERT_FALSE(path.empty()) << "no key " << c.key;
        // Preloaded with the changed values, which makes them the fallback here instead of the
        // defaults.
        UserParameters p = changedValues();
        // A value out of range does not make the read fail; it is just not taken.
        ASSERT_TRUE(ReadUserParameters(path, p));
        EXPECT_EQ(std::string(c.key) == "LocLat" ? p.LocLat : p.LocLon, c.expected);
    }
}

TEST(UserSettings, EachBadOrMissingValueFallsBackAlone)
{
    struct Case
    {
        const char *group;
        const char *key;
        const char *text;
        // Tells whether the field under test still has its default. The functions hold a reference
        // to d, so d must outlive the table.
        std::function<bool(const UserParameters &)> keptDefault;
    };
    const UserParameters d = DefaultUserParameters("/opt/quav");
    // The texts fail in different ways: some are no number at all, some are numbers beyond the
    // range, and some lie within it but are not on offer, such as 15 for doScaleMinimum. Limits
    // are tried closely where it matters: FZ1 takes 2300 but not 2400. Huge numbers such as 1e300
    // must be refused before they are turned into an integer.
    const std::vector<Case> cases{
        {"DisplayOptions", "doTimeBase", "7",
         [&](auto &p) { return p.doTimeBase == d.doTimeBase; }},
        {"DisplayOptions", "doTimeBase", "two",
         [&](auto &p) { return p.doTimeBase == d.doTimeBase; }},
        {"DisplayOptions", "doRightScale", "-1",
         [&](auto &p) { return p.doRightScale == d.doRightScale; }},
        {"DisplayOptions", "doScaleMinimum", "15",
         [&](auto &p) { return p.doScaleMinimum == d.doScaleMinimum; }},
        {"DisplayOptions", "doLowPercentile", "25",
         [&](auto &p) { return p.doLowPercentile == d.doLowPercentile; }},
        {"DisplayOptions", "doGreenMinimum", "abc",
         [&](auto &p) { return p.doGreenMinimum == d.doGreenMinimum; }},
        {"DisplayOptions", "doCriterionLine", "1e9",
         [&](auto &p) { return p.doCriterionLine == d.doCriterionLine; }},
        {"DisplayOptions", "doDashOn", "maybe", [&](auto &p) { return p.doDashOn == d.doDashOn; }},
        {"DisplayOptions", "InfoPanel", "", [&](auto &p) { return p.InfoPanel == d.InfoPanel; }},
        {"DefaultLocation", "LocLat", "123", [&](auto &p) { return p.LocLat == d.LocLat; }},
        {"DefaultLocation", "LocLon", "east", [&](auto &p) { return p.LocLon == d.LocLon; }},
        // Zones no schedule can keep: 30 reads as hours, 0.3 hours would be
        // kept as 30 hundredths.
        {"DefaultLocation", "ZDelta", "30", [&](auto &p) { return p.ZDelta == d.ZDelta; }},
        {"DefaultLocation", "ZDelta", "0.3", [&](auto &p) { return p.ZDelta == d.ZDelta; }},
        {"DefaultLocation", "ZDelta", "-1401", [&](auto &p) { return p.ZDelta == d.ZDelta; }},
        {"Smooth", "interval", "0", [&](auto &p) { return p.interval == d.interval; }},
        {"Smooth", "interval", "99999", [&](auto &p) { return p.interval == d.interval; }},
        {"TimeLine", "TLCol3", "2", [&](auto &p) { return p.TLCol[3] == d.TLCol[3]; }},
        {"Import", "chkWork", "yes", [&](auto &p) { return p.chkWork == d.chkWork; }},
        // Automatic-sleep texts the estimate cannot use: beyond a day, negative,
        // or a commute that is no number.
        {"AutoSleep", "BedTime", "3579139400", [&](auto &p) { return p.BedTime == d.BedTime; }},
        {"AutoSleep", "BedTime", "-1", [&](auto &p) { return p.BedTime == d.BedTime; }},
        {"AutoSleep", "CommuteTime", "1e10",
         [&](auto &p) { return p.CommuteTime == d.CommuteTime; }},
        {"AutoSleep", "CommuteTime", "", [&](auto &p) { return p.CommuteTime == d.CommuteTime; }},
        {"AutoSleep", "MinSleep", "1e300", [&](auto &p) { return p.MinSleep == d.MinSleep; }},
        {"AutoSleep", "MaxWDSleep", "35791394",
         [&](auto &p) { return p.MaxWDSleep == d.MaxWDSleep; }},
        {"AutoSleep", "MaxRDSleep", "40000000",
         [&](auto &p) { return p.MaxRDSleep == d.MaxRDSleep; }},
        {"AutoSleep", "MaxRDSleep", "-8", [&](auto &p) { return p.MaxRDSleep == d.MaxRDSleep; }},
        {"AutoSleep", "FZ0", "1e10", [&](auto &p) { return p.FZ0 == d.FZ0; }},
        {"AutoSleep", "FZ1", "2400", [&](auto &p) { return p.FZ1 == d.FZ1; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.text);
        TempDir dir;
        // Every key changed, then the one under test spoiled.
        const std::string path = fileWithKeyText(dir, c.key, c.text);
        ASSERT_FALSE(path.empty()) << "no key " << c.key;

        // Defaults go in and the file holds changed values, so a field still at its default was
        // refused, and one with a changed value was read.
        UserParameters p = DefaultUserParameters("/opt/quav");
        ASSERT_TRUE(ReadUserParameters(path, p));
        EXPECT_TRUE(c.keptDefault(p));
        // Every other key was still taken.
        EXPECT_EQ(p.TLRez, "60");
        // This key comes last in the file, so reading went on past the spoiled one.
        EXPECT_EQ(p.fileType, "qxm");
        // The time base must have become 3 as well, except in the two cases that spoil it, where
        // it stays at 0.
        EXPECT_EQ(p.doTimeBase == 3 || std::string(c.key) == "doTimeBase", true);
    }

    // A file that lacks whole groups keeps the values for them.
    TempDir dir;
    const std::string path = UserParametersPath(dir.str());
    // Only two keys are present, and the blanks around 30 must not keep it from being read.
    test::writeFile(path, "<UserParameters><Start><DontShow>False</DontShow></Start>"
                          "<Smooth><interval> 30 </interval></Smooth></UserParameters>");
    UserParameters p = DefaultUserParameters("/opt/quav");
    ASSERT_TRUE(ReadUserParameters(path, p));
    UserParameters expected = DefaultUserParameters("/opt/quav");
    expected.DontShow = false;
    expected.interval = 30;
    // Comparing the whole set shows that the groups not in the file were left alone.
    EXPECT_EQ(p, expected);
}

TEST(UserSettings, ValueFormsAreReadAsTheWriterWouldNotWriteThem)
{
    // Booleans in any letter case or as numbers; reals by their leading number;
    // integers rounded to the even neighbour.
    TempDir dir;
    const std::string path = UserParametersPath(dir.str());
    // The two booleans are the opposite of their defaults, so neither can pass by being ignored.
    test::writeFile(path, "<UserParameters><DisplayOptions>"
                          "<doDashOn>TRUE</doDashOn><InfoPanel>0</InfoPanel>"
                          "<doTimeBase>2.5</doTimeBase><doGreenMinimum>88.5 %</doGreenMinimum>"
                          "<doYellowMinimum>.5</doYellowMinimum>"
                          "</DisplayOptions></UserParameters>");
    UserParameters p = DefaultUserParameters("/opt/quav");
    ASSERT_TRUE(ReadUserParameters(path, p));
    EXPECT_TRUE(p.doDashOn);
    EXPECT_FALSE(p.InfoPanel);
    // 2.5 lies halfway and goes to the even 2; rounding halves up would give 3.
    EXPECT_EQ(p.doTimeBase, 2);
    // Reading stops after the leading number, so the blank and percent sign are dropped without
    // the value being refused.
    EXPECT_FLOAT_EQ(p.doGreenMinimum, 88.5f);
    EXPECT_FLOAT_EQ(p.doYellowMinimum, 0.5f);
}

TEST(UserSettings, AFailedWriteIsReportedOnceAndLeavesWhatWasThere)
{
    TempDir dir;
    {
        TestPlatform ui;
        ui.expectMessage("");
        EXPECT_FALSE(WriteUserParameters(dir.file("missing/userParameters.xml"),
                                         DefaultUserParameters("/"), ui));
        // The writer does not create a missing parent folder; that is left to
        // SetUserDataDirectory.
        EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));
    }
    {
        // The target's name is taken by a folder: it must survive untouched.
        std::filesystem::create_directory(dir.file("userParameters.xml"));
        // The file inside shows whether the folder was emptied or replaced on the way to the
        // failure.
        test::writeFile(dir.file("userParameters.xml/keep.txt"), "keep");
        TestPlatform ui;
        ui.expectMessage("");
        EXPECT_FALSE(
            WriteUserParameters(dir.file("userParameters.xml"), DefaultUserParameters("/"), ui));
        EXPECT_EQ(test::readFile(dir.file("userParameters.xml/keep.txt")), "keep");
        // The folder must be the only entry left, so a failed write may not leave a temporary file
        // beside it.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    }
}

// A missing base folder (also several missing levels of it) is created
// without a word, readable by the user only; the next start finds it.
TEST(UserSettings, SettingsFolderFollowsTheEnvironment)
{
    // All cases share this folder, because the last one needs what the case before it created.
    TempDir dir;
    struct Case
    {
        std::map<std::string, std::string> env;
        std::string expected;
        std::string base; // a base folder the start creates; empty: none
    };
    // The first case sets two variables and expects LOCALAPPDATA to win over XDG_CONFIG_HOME. With
    // only HOME set, ".config" is put beneath it. The slash at the end of "deeper/" must not be
    // doubled in the result.
    const std::vector<Case> cases{
        {{{"LOCALAPPDATA", dir.str() + "/local"}, {"XDG_CONFIG_HOME", dir.str() + "/xdg"}},
         dir.str() + "/local/Brenvik/QUAV",
         dir.str() + "/local"},
        {{{"XDG_CONFIG_HOME", dir.str() + "/xdg/deeper/"}},
         dir.str() + "/xdg/deeper/Brenvik/QUAV",
         dir.str() + "/xdg"},
        {{{"HOME", dir.str()}}, dir.str() + "/.config/Brenvik/QUAV", dir.str() + "/.config"},
        // Second time round the folders exist.
        {{{"HOME", dir.str()}}, dir.str() + "/.config/Brenvik/QUAV", ""},
    };
    // With the mask at zero, the mode found below is the one asked for by the code. A mask of 077
    // would turn even a request for 0777 into 0700 and hide a mistake.
    const mode_t oldMask = ::umask(0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        TestPlatform ui;
        auto env = [&](const char *name) {
            const auto it = c.env.find(name);
            // A variable that is not set reads as an empty text.
            return it == c.env.end() ? std::string() : it->second;
        };
        EXPECT_EQ(SetUserDataDirectory(ui, env), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
        // Skipped for the last case, where the start creates no base folder.
        if (!c.base.empty()) {
            struct stat st
            {};
            ASSERT_EQ(::stat(c.base.c_str(), &st), 0);
            // The mask drops the file type and keeps the permission and special bits, so nothing
            // beyond the owner's access may be set. In the case with "deeper" this is the upper of
            // the two missing levels.
            EXPECT_EQ(st.st_mode & 07777, 0700u);
        }
    }
    ::umask(oldMask);

    // A folder that cannot be made is reported and still returned.
    test::writeFile(dir.file("plainfile"), "x");
    TestPlatform ui;
    // A plain file stands where the base folder should be, so nothing can be created beneath it.
    // The first message names the base, the second the full path.
    ui.expectMessage("Please create the directory <" + dir.str() + "/plainfile>");
    ui.expectMessage("Failed to create directory: <" + dir.str() + "/plainfile/Brenvik/QUAV>");
    EXPECT_EQ(SetUserDataDirectory(ui,
                                   [&](const char *n) {
                                       // Only this variable is set, so no other folder can step in
                                       // for the unusable one.
                                       return std::string(n) == "LOCALAPPDATA"
                                                  ? dir.file("plainfile")
                                                  : std::string();
                                   }),
              dir.str() + "/plainfile/Brenvik/QUAV");
}
