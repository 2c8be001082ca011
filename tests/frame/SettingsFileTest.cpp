// The user settings file stays well-formed XML whatever the settings hold,
// as a conforming XML reader (Qt's) sees it: bytes that are not UTF-8 and
// characters XML cannot hold never reach it, and a file path it cannot hold
// as it is stays out of it (and out of the recent-file list).

#include "frame/MainWindowFixture.h"

#include "core/UserSettings.h"

#include <QByteArray>
#include <QXmlStreamReader>

#include <array>
#include <string>

namespace quav {
namespace {

// Empty when `xml` is well-formed; else what the XML reader says.
std::string NotWellFormed(const std::string &xml)
{
    QXmlStreamReader reader(QByteArray::fromStdString(xml));
    while (!reader.atEnd())
        reader.readNext();
    if (!reader.hasError())
        return {};
    return reader.errorString().toStdString() + " at line " + std::to_string(reader.lineNumber());
}

TEST(SettingsFile, IsWellFormedWhateverItsValuesHold)
{
    UserParameters p = DefaultUserParameters("/home/pilot");
    p.LocName = "MONTR\xC9"
                "AL";                    // a Latin-1 name from a location file
    p.LocCode = std::string("YU\0L", 4); // a field never filled
    p.sDay = "1\x01";                    // a control character
    p.TLRez = "30\xEF\xBF\xBF";          // a character XML excludes (U+FFFF)
    p.TLWidth = "8.5]]>";                // what ends a CDATA section
    p.DataPath = "/home/pilot/d\xE9/";   // a folder whose name is not UTF-8
    p.prevCaption[0] = "&1 /s/caf\xE9.qsc";
    p.prevCaption[1] = "&2 /s/night\nshift.qsc";
    p.prevCaption[2] = "&3 /s/caf\xC3\xA9 & <co>.qsc";
    const std::string xml = UserParametersXml(p);
    EXPECT_EQ(NotWellFormed(xml), "");

    test::TempDir dir;
    const std::string path = dir.file("userParameters.xml");
    test::writeFile(path, xml);
    UserParameters back = DefaultUserParameters("/elsewhere");
    ASSERT_TRUE(ReadUserParameters(path, back));
    // Texts lose only what the file cannot hold; a path it cannot hold as
    // it is is not kept at all.
    EXPECT_EQ(back.LocName, "MONTRAL");
    EXPECT_EQ(back.LocCode, "YUL");
    EXPECT_EQ(back.sDay, "1");
    EXPECT_EQ(back.TLRez, "30");
    EXPECT_EQ(back.TLWidth, "8.5]]>");
    EXPECT_EQ(back.DataPath, "");
    EXPECT_EQ(back.prevCaption[0], "");
    EXPECT_EQ(back.prevCaption[1], "");
    EXPECT_EQ(back.prevCaption[2], "&3 /s/caf\xC3\xA9 & <co>.qsc");
}

// Saving schedules whose names the file cannot hold, then leaving: the
// recent files are the ones that can be opened again from the list, and
// the settings file written at exit is well-formed.
TEST_F(MainWindowFixture, SchedulesWithNamesTheSettingsFileCannotHoldStayOutOfTheRecentFiles)
{
    Schedule *doc = newSchedule("Night shifts", "1");
    ASSERT_NE(doc, nullptr);
    const std::string kept = saveAs(doc, "caf\xC3\xA9.qsc");
    fs::create_directory(dir.file("work/d\xE9"));
    for (const char *name : {"night\nshift.qsc", "caf\xE9.qsc", "d\xE9/plan.qsc"}) {
        SCOPED_TRACE(name);
        const std::string path = saveAs(doc, name);
        EXPECT_TRUE(fs::is_regular_file(path)) << "saved all the same";
        EXPECT_EQ(app.recentFiles.path(0), kept);
        EXPECT_EQ(app.recentFiles.size(), 1);
    }
    ASSERT_TRUE(main->WriteUserParameters());
    const std::string xml = test::readFile(UserParametersPath(app.SettingsDirectory));
    EXPECT_EQ(NotWellFormed(xml), "");
    EXPECT_NE(xml.find("<prevCaption0>&amp;1 " + kept + "</prevCaption0>"), std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<DataPath/>"), std::string::npos) << "the last folder was d\\xE9";
}

// Automatic-sleep texts beyond a day saved in the file, as an older program
// or a hand could leave them: the start-up takes the defaults for them, and
// a new schedule then sleeps its regular nights.
TEST_F(MainWindowFixture, AutoSleepTextsBeyondADayInTheFileGiveWayToTheDefaults)
{
    UserParameters saved = DefaultUserParameters("/home/pilot");
    saved.BedTime = "3579139400";
    saved.CommuteTime = "40000000";
    saved.MinSleep = "-60";
    saved.MaxWDSleep = "35791394";
    saved.MaxRDSleep = "40000000";
    saved.FZ0 = "1e10";
    saved.FZ1 = "0900"; // usable: taken
    test::writeFile(UserParametersPath(app.SettingsDirectory), UserParametersXml(saved));
    main->ReadUserParameters();
    const UserParameters d = DefaultUserParameters("/home/pilot");
    EXPECT_EQ(app.AutoSlp.BedTime, d.BedTime);
    EXPECT_EQ(app.AutoSlp.CommuteTime, d.CommuteTime);
    EXPECT_EQ(app.AutoSlp.MinSleep, d.MinSleep);
    EXPECT_EQ(app.AutoSlp.MaxWDSleep, d.MaxWDSleep);
    EXPECT_EQ(app.AutoSlp.MaxRDSleep, d.MaxRDSleep);
    EXPECT_EQ(app.AutoSlp.FZ, (std::array<std::string, 2>{d.FZ0, "0900"}));

    // 23:00 for 8 hours: the last night of the lead-in runs into day 1
    // until 06:59.
    Schedule *doc = newSchedule("Nights", "2");
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->BaselineSleepEnd, FirstMinute + 7 * 60 - 1);
    EXPECT_GT(doc->Effectiveness[FirstMinute + 12 * 60], 0.0f);
}

} // namespace
} // namespace quav
