// The statistics window on an offscreen multiple-document area: one window
// per schedule name, its life cycle, caption, tabs, and its clipboard, file
// and printer outputs.

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/PublicStuff.h"
#include "platform/RecordingCanvas.h"
#include "platform/qt/QtPrintJobs.h"
#include "support/core/TestPlatform.h"
#include "support/gui/LayoutAudit.h"
#include "support/gui/PdfPrint.h"
#include "tables/Stats.h"
#include "tables/StatsWindows.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace quav::test {
namespace {

using tables::Stats;

// Active copies of a schedule from Friday 1 March 2024: asleep from the
// lead-in to 07:00, then every day work 08:00-17:00 and sleep 23:00-07:00.
struct StatsFixture : ::testing::Test
{
    TestPlatform ui;
    AppState app{ui};
    QMdiArea area;
    TempDir dir;

    StatsFixture()
    {
        app.programFolder = "/prog";
        area.resize(1200, 800);
        area.show();
    }
    ~StatsFixture() override
    {
        area.closeAllSubWindows();
        QApplication::processEvents();
    }

    StatsHandOver schedule(const std::string &name, int days = 2)
    {
        const std::int32_t maxE = MaxEFor(days);
        app.ActiveHeader.StartDate = DateSerial(2024, 3, 1);
        app.ActiveHeader.ZuluDelta = -5;
        app.ActiveHeader.EventCount = 0;
        app.ActiveStatus.redim(1, maxE);
        app.ActiveEffectiveness.redim(1, maxE);
        app.ActiveReservoir.redim(1, maxE);
        for (std::int32_t m = 1; m <= maxE; ++m) {
            const int minuteOfDay = (m - 1) % 1440;
            if (m < FirstMinute + 420 || minuteOfDay >= 23 * 60 || minuteOfDay < 7 * 60)
                app.ActiveStatus[m] = Flag::Asleep;
            else if (minuteOfDay >= 8 * 60 && minuteOfDay < 17 * 60)
                app.ActiveStatus[m] = Flag::Work;
            app.ActiveEffectiveness[m] = 90;
            app.ActiveReservoir[m] = 2000;
        }
        StatsHandOver h;
        h.MaxE = maxE;
        h.Date0 = app.ActiveHeader.StartDate;
        h.nDays = static_cast<std::int16_t>(days);
        h.SchedName = name;
        h.ZDelta = -5;
        return h;
    }
    QMdiSubWindow *subOf(Stats &s) { return qobject_cast<QMdiSubWindow *>(s.parentWidget()); }
    int statsWindows()
    {
        int n = 0;
        for (QMdiSubWindow *s : area.subWindowList())
            if (s->widget() && s->widget()->objectName() == "Stats")
                ++n;
        return n;
    }
};

// A statistics window keeps the zone of its own schedule when it comes to
// the front after another schedule's copies were taken up (an editor, the
// other statistics window).
TEST_F(StatsFixture, AWindowKeepsItsSchedulesZoneWhenActivated)
{
    Stats &a = tables::UpdateStats(app, &area, schedule("Week one"));
    ASSERT_FLOAT_EQ(a.ZDelta, -5);
    StatsHandOver tokyo = schedule("Week two");
    app.ActiveHeader.ZuluDelta = 9;
    tokyo.ZDelta = 9;
    Stats &b = tables::UpdateStats(app, &area, tokyo);
    EXPECT_FLOAT_EQ(b.ZDelta, 9);
    area.setActiveSubWindow(subOf(a));
    a.Form_Activate();
    EXPECT_FLOAT_EQ(a.ZDelta, -5);
    EXPECT_FLOAT_EQ(b.ZDelta, 9);
}

TEST_F(StatsFixture, OneWindowPerScheduleNameThroughItsLifeCycle)
{
    Stats &a = tables::UpdateStats(app, &area, schedule("Week one"));
    EXPECT_TRUE(subOf(a)->isVisible());
    EXPECT_TRUE(a.Loaded);
    EXPECT_EQ(a.loads(), 1);
    EXPECT_EQ(a.ActiveTab, "Summary");
    EXPECT_TRUE(a.AllStats->isVisibleTo(&a));
    EXPECT_EQ(app.StatsScheduleName, "Week one");

    // The same name finds the same window and reloads it.
    Stats &again = tables::UpdateStats(app, &area, schedule("Week one", 3));
    EXPECT_EQ(&again, &a);
    EXPECT_EQ(a.loads(), 2);
    EXPECT_EQ(a.book().AllStats.text(1, 1), "3");
    Stats &b = tables::UpdateStats(app, &area, schedule("Week two"));
    EXPECT_NE(&b, &a);
    EXPECT_EQ(statsWindows(), 2);

    // Hidden when its schedule closes; a reload keeps it hidden, the command
    // shows it again.
    tables::KillStatForm(&area, "Week one");
    EXPECT_FALSE(subOf(a)->isVisible());
    tables::KillStatForm(&area, "No such schedule");
    tables::UpdateStats(app, &area, schedule("Week one"));
    EXPECT_FALSE(subOf(a)->isVisible());
    EXPECT_EQ(statsWindows(), 2);
    EXPECT_TRUE(tables::ShowStats(&area, "Week one"));
    EXPECT_TRUE(subOf(a)->isVisible());
    EXPECT_EQ(area.activeSubWindow(), subOf(a));
    EXPECT_FALSE(tables::ShowStats(&area, "Week three"));

    // Renamed with its schedule (the main window sets the name by property).
    a.setProperty("SchedName", "Week one b");
    EXPECT_EQ(a.SchedName, "Week one b");
    EXPECT_EQ(tables::FindStats(&area, "Week one b"), &a);
    EXPECT_EQ(tables::FindStats(&area, "Week one"), nullptr);

    // Closed by the user: unloaded; the next update makes a new window.
    subOf(b)->close();
    QApplication::processEvents();
    EXPECT_EQ(statsWindows(), 1);
    Stats &c = tables::UpdateStats(app, &area, schedule("Week two"));
    EXPECT_EQ(c.loads(), 1);
    EXPECT_EQ(statsWindows(), 2);
}

// A window belongs to its schedule, not to a name: it follows the renames,
// is found again by the schedule whatever name it carries, and once hidden
// with its closing schedule it goes to the next schedule of its name; a
// window left by a closed schedule gives way to one that takes its name.
TEST_F(StatsFixture, AWindowFollowsItsScheduleWhateverItsName)
{
    auto of = [&](std::uint64_t id, const std::string &name) {
        StatsHandOver h = schedule(name);
        h.scheduleId = id;
        h.FileSpec = "/work/" + name;
        return h;
    };
    Stats &a = tables::UpdateStats(app, &area, of(7, "Night.qxm"));
    EXPECT_EQ(tables::StatsOf(&area, 7), &a);
    EXPECT_EQ(tables::StatsOf(&area, 0), nullptr);

    tables::FollowSchedule(&area, 7, "Night", "/work/Night.qxm");
    EXPECT_EQ(a.SchedName, "Night");
    EXPECT_EQ(a.FileSpec, "/work/Night.qxm");
    EXPECT_EQ(subOf(a)->windowTitle().toStdString(), "Statistics: Night -- Times are Base times");
    EXPECT_EQ(app.StatsScheduleName, "Night") << "the CopyGrid items still act on it";
    EXPECT_EQ(a.loads(), 1) << "a new name alone computes nothing";
    tables::FollowSchedule(&area, 8, "Day", "/work/Day.qsc"); // no window: nothing happens
    EXPECT_EQ(tables::FindStats(&area, "Day"), nullptr);

    // Reloaded under yet another name: the same window, the new name.
    EXPECT_EQ(&tables::UpdateStats(app, &area, of(7, "Night 2")), &a);
    EXPECT_EQ(a.SchedName, "Night 2");
    EXPECT_EQ(statsWindows(), 1);

    // Its schedule closes: hidden, counted, and no longer that schedule's.
    tables::KillStatFormOf(&area, 7);
    EXPECT_TRUE(subOf(a)->isHidden());
    EXPECT_EQ(tables::StatsOf(&area, 7), nullptr);
    EXPECT_EQ(statsWindows(), 1);
    // A schedule of its name takes it, as it is (hidden until shown).
    EXPECT_EQ(&tables::UpdateStats(app, &area, of(9, "Night 2")), &a);
    EXPECT_EQ(tables::StatsOf(&area, 9), &a);
    EXPECT_TRUE(subOf(a)->isHidden());
    EXPECT_TRUE(tables::ShowStatsOf(&area, 9));
    EXPECT_FALSE(subOf(a)->isHidden());
    EXPECT_FALSE(tables::ShowStatsOf(&area, 7));

    // Left behind by its closed schedule, it gives way to the window of a
    // schedule renamed to its name: one window per name.
    tables::KillStatFormOf(&area, 9);
    Stats &b = tables::UpdateStats(app, &area, of(10, "Other"));
    ASSERT_EQ(statsWindows(), 2);
    tables::FollowSchedule(&area, 10, "Night 2", "/work/Night 2.qsc");
    EXPECT_EQ(statsWindows(), 1);
    EXPECT_EQ(tables::FindStats(&area, "Night 2"), &b);
    // A window of the name that still has its schedule stays.
    Stats &c = tables::UpdateStats(app, &area, of(11, "Third"));
    tables::FollowSchedule(&area, 11, "Night 2", "/work/Night 2.qxm");
    EXPECT_EQ(statsWindows(), 2);
    EXPECT_EQ(tables::StatsOf(&area, 10), &b);
    EXPECT_EQ(tables::StatsOf(&area, 11), &c);
}

// Two open schedules of one name (a file opened twice may give that): each
// has a window of its own, the second schedule does not take the first
// one's, and closing one hides only its own. Once that schedule has closed,
// its window goes to the next schedule of its name, and only then.
TEST_F(StatsFixture, AWindowWhoseScheduleIsOpenIsNotTakenByAnotherOfItsName)
{
    auto of = [&](std::uint64_t id, int days) {
        StatsHandOver h = schedule("x.qxm", days);
        h.scheduleId = id;
        return h;
    };
    Stats &a = tables::UpdateStats(app, &area, of(7, 2));
    Stats &b = tables::UpdateStats(app, &area, of(8, 3));
    ASSERT_NE(&b, &a);
    EXPECT_EQ(statsWindows(), 2);
    EXPECT_EQ(tables::StatsOf(&area, 7), &a);
    EXPECT_EQ(tables::StatsOf(&area, 8), &b);
    EXPECT_EQ(a.book().AllStats.text(1, 1), "2") << "the first keeps its own figures";
    EXPECT_EQ(b.book().AllStats.text(1, 1), "3");

    tables::KillStatFormOf(&area, 8);
    EXPECT_TRUE(subOf(b)->isHidden());
    EXPECT_FALSE(subOf(a)->isHidden());
    EXPECT_EQ(tables::StatsOf(&area, 7), &a);

    // The window left by schedule 8 goes to the next schedule of its name.
    EXPECT_EQ(&tables::UpdateStats(app, &area, of(9, 2)), &b);
    EXPECT_EQ(tables::StatsOf(&area, 7), &a);
    EXPECT_EQ(statsWindows(), 2);
}

// A new window opens inside the area at least at its design size (7140 x
// 5910 twips), and large enough for its summary grid to show every cell.
TEST_F(StatsFixture, OpensWithItsSummaryGridWhole)
{
    Stats &s = tables::UpdateStats(app, &area, schedule("Week one"));
    QApplication::processEvents();
    EXPECT_GE(s.width(), 476);
    EXPECT_GE(s.height(), 394);
    EXPECT_TRUE(area.viewport()->rect().contains(subOf(s)->geometry()));
    const QTableView *g = s.AllStats;
    ASSERT_TRUE(g->isVisible());
    const QSize shown = g->viewport()->size();
    for (int c = 0; c < g->model()->columnCount(); ++c)
        EXPECT_LE(g->columnViewportPosition(c) + g->columnWidth(c), shown.width())
            << "column " << c;
    for (int r = 0; r < g->model()->rowCount(); ++r)
        EXPECT_LE(g->rowViewportPosition(r) + g->rowHeight(r), shown.height()) << "row " << r;
    const Findings faults = AuditItemView(*s.AllStats, "statistics window");
    EXPECT_TRUE(faults.empty()) << Describe(faults);
}

// The window keeps at least a quarter of the area each way, and a quarter
// of the area it is in now: after the area shrank, it takes a quarter of
// the smaller area, as tiling the windows there gives it.
TEST_F(StatsFixture, KeepsAQuarterOfTheAreaItIsInNow)
{
    Stats &s = tables::UpdateStats(app, &area, schedule("Week one"));
    QApplication::processEvents();
    QMdiSubWindow *sub = subOf(s);
    const QSize large = area.viewport()->size();
    sub->resize(10, 10);
    EXPECT_EQ(sub->size(), QSize(large.width() / 4, large.height() / 4));

    area.resize(800, 600);
    QApplication::processEvents();
    const QSize small = area.viewport()->size();
    ASSERT_LT(small.height() / 4, large.height() / 4);
    const QSize quarter(small.width() / 4, small.height() / 4);
    sub->resize(quarter);
    EXPECT_EQ(sub->size(), quarter);
    sub->resize(10, 10);
    EXPECT_EQ(sub->size(), quarter);
}

TEST_F(StatsFixture, CaptionPerTimeBaseAndAWindowWithoutSchedule)
{
    struct Case
    {
        std::int16_t timeBase;
        const char *caption;
    };
    const Case cases[] = {
        {0, "Statistics: Week one -- Times are Base times"},
        {1, "Statistics: Week one -- Times are Local times"},
        {2, "Statistics: Week one -- Times are Zulu times"},
        {3, "Statistics: Week one -- Times are Base times"}, // Mission shows base times
    };
    for (const Case &c : cases) {
        app.TimeBase = c.timeBase;
        Stats &s = tables::UpdateStats(app, &area, schedule("Week one"));
        EXPECT_EQ(s.windowTitle().toStdString(), c.caption);
        EXPECT_EQ(subOf(s)->windowTitle().toStdString(), c.caption);
    }
    Stats &s = *tables::FindStats(&area, "Week one");
    s.SchedName.clear();
    s.Form_Activate();
    EXPECT_FALSE(subOf(s)->isVisible());
}

TEST_F(StatsFixture, TabsShowTheirGridOrNoneForAnEmptyKind)
{
    StatsHandOver h = schedule("Week one");
    // No work at all.
    for (std::int32_t m = 1; m <= h.MaxE; ++m)
        app.ActiveStatus[m] = static_cast<std::int16_t>(app.ActiveStatus[m] & ~Flag::Work);
    Stats &s = tables::UpdateStats(app, &area, h);
    struct Case
    {
        int tab;
        QTableView *shown;
    };
    const Case cases[] = {
        {1, nullptr}, {2, s.WakeStats}, {3, s.SleepStats}, {4, nullptr}, {0, s.AllStats}};
    for (const Case &c : cases) {
        emit s.StatTabs->tabBarClicked(c.tab);
        EXPECT_EQ(s.ActiveTab, s.StatTabs->tabText(c.tab).toStdString());
        for (QTableView *g : {s.AllStats, s.WorkStats, s.WakeStats, s.SleepStats, s.EventTable})
            EXPECT_EQ(g->isVisibleTo(&s), g == c.shown)
                << c.tab << " " << g->objectName().toStdString();
    }
    // The grid shows the cells of its table, one model row per table row.
    emit s.StatTabs->tabBarClicked(3);
    EXPECT_EQ(s.SleepStats->model()->rowCount(), 4);
    EXPECT_EQ(s.SleepStats->model()->index(2, 2).data().toString(), "23:00");
    EXPECT_EQ(s.SleepStats->columnSpan(0, 0), 3);
    // The tool tips: the load text, then the resize text, none after ten seconds.
    EXPECT_EQ(s.SleepStats->toolTip(), "Right-click for output options");
    EXPECT_TRUE(s.Timer1->isActive());
    EXPECT_EQ(s.Timer1->interval(), 10000);
    s.Timer1_Timer();
    EXPECT_FALSE(s.Timer1->isActive());
    EXPECT_TRUE(s.SleepStats->toolTip().isEmpty());
    subOf(s)->resize(subOf(s)->width() + 40, subOf(s)->height() + 40);
    QApplication::processEvents();
    EXPECT_EQ(s.SleepStats->toolTip(), "Right-click for output options");
}

TEST_F(StatsFixture, CopyToTheClipboardWithTheCopySound)
{
    Stats &s = tables::UpdateStats(app, &area, schedule("Week one"));
    emit s.StatTabs->tabBarClicked(1);
    s.OutputData(0);
    EXPECT_EQ(ui.clipboard, "Week one\tWork\r\n"
                            "Start\t\t\tEnd\t\t\tStats\t\t\r\n"
                            "Day\tDate\tTime\tDay\tDate\tTime\tDur\tEff\t%BCL\r\n"
                            "Fri\t03/01/2024\t08:00\tFri\t03/01/2024\t17:00\t540\t90.00\t0.00\r\n"
                            "Sat\t03/02/2024\t08:00\tSat\t03/02/2024\t17:00\t540\t90.00\t0.00\r\n"
                            "\t\t\t\t\t\t540.00\t90.00\t0.00\r\n");
    EXPECT_EQ(ui.clipboardClears, 1);
    ASSERT_EQ(ui.sounds.size(), 1u);
    EXPECT_EQ(ui.sounds[0], "/prog/whoosh.wav");

    // Ctrl+C in the window copies too (through the main window's Copy
    // command when there is one).
    ui.clipboard.clear();
    QKeyEvent ctrlC(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, "c");
    QApplication::sendEvent(s.WorkStats, &ctrlC);
    EXPECT_EQ(ui.clipboard.substr(0, 14), "Week one\tWork\r");
}

TEST_F(StatsFixture, SaveInFileWritesTheQdtTextAndReportsAFailedWrite)
{
    Stats &s = tables::UpdateStats(app, &area, schedule("Week one"));
    app.CurrentDirectory = dir.str() + "/";
    // Cancelled: silent, nothing written.
    ui.expectFileCancel(platform::ScriptedPlatform::Kind::SaveFile);
    s.OutputData(1);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    ASSERT_EQ(ui.prompts.size(), 1u);
    EXPECT_EQ(ui.prompts[0].request.title, "Save stats to file");
    EXPECT_EQ(ui.prompts[0].request.fileName, "Week one_Summary");
    EXPECT_EQ(ui.prompts[0].request.filter, "QUAV Data Files (*.qdt)|*.qdt");
    EXPECT_EQ(ui.prompts[0].request.initialDir, dir.str() + "/");
    EXPECT_TRUE(ui.sounds.empty());

    const std::string path = dir.file("week.qdt");
    ui.expectSaveFile(path);
    s.OutputData(1);
    const std::string bytes = readFile(path);
    EXPECT_EQ(bytes.substr(0, bytes.find("\r\n", 40) + 2), "Week one\tSummary\r\n"
                                                           "Entire schedule,,Intervals,,,\r\n");
    EXPECT_NE(bytes.find("\r\nAverage Sleep per Day,480,Median,540.0,960.0,480.0\r\n"),
              std::string::npos);
    EXPECT_EQ(bytes.substr(bytes.size() - 4), "\r\n\r\n");
    EXPECT_EQ(app.CurrentDirectory, dir.str() + "/");
    EXPECT_EQ(ui.sounds.size(), 1u);

    // A file that cannot be written (its folder is gone; a folder in the way
    // of the name): reported, and nothing on disk changes.
    ui.expectSaveFile(dir.file("gone/week.qdt"));
    ui.expectMessage("were not saved");
    s.OutputData(1);
    EXPECT_FALSE(std::filesystem::exists(dir.file("gone")));
    std::filesystem::create_directory(dir.file("folder.qdt"));
    ui.expectSaveFile(dir.file("folder.qdt"));
    ui.expectMessage("were not saved");
    s.OutputData(1);
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("folder.qdt")));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
    EXPECT_EQ(ui.sounds.size(), 1u);
}

TEST_F(StatsFixture, FileQuotesEventDescriptionsWithCommas)
{
    StatsHandOver h = schedule("Week one");
    app.ActiveEvents.redim(1, 1);
    app.ActiveEvents[1].MinuteIndex = FirstMinute + 600;
    app.ActiveEvents[1].EventType = 2;
    app.ActiveEvents[1].Description = "Brief, then \"launch\"";
    app.ActiveHeader.EventCount = 1;
    h.nEvents = 1;
    Stats &s = tables::UpdateStats(app, &area, h);
    emit s.StatTabs->tabBarClicked(4);
    EXPECT_TRUE(s.EventTable->isVisibleTo(&s));
    EXPECT_EQ(s.DataText(','), "Week one\tEvents\r\n"
                               "Day,Date,Time,Eff.,Lat,Lon,Type,Description\r\n"
                               "Fri,03/01/2024,10:00,90.00,0\xC2\xB0 0' N,0\xC2\xB0 0' "
                               "E,Critical,\"Brief, then \"\"launch\"\"\"\r\n");
}

// The statistics file is in code page 1252: the degree sign is the single
// byte 176, and a text the page cannot hold is refused before a file is
// asked for. The clipboard keeps its Unicode text.
TEST_F(StatsFixture, TheStatisticsFileIsInCodePage1252)
{
    StatsHandOver h = schedule("Week one");
    app.ActiveEvents.redim(1, 1);
    app.ActiveEvents[1].MinuteIndex = FirstMinute + 600;
    app.ActiveEvents[1].EventType = 2;
    app.ActiveEvents[1].Description = "Caf\xC3\xA9";
    app.ActiveEvents[1].Lat = 38.5;
    app.ActiveEvents[1].Lon = -77.25;
    app.ActiveHeader.EventCount = 1;
    h.nEvents = 1;
    Stats &s = tables::UpdateStats(app, &area, h);
    emit s.StatTabs->tabBarClicked(4);
    app.CurrentDirectory = dir.str() + "/";
    const std::string path = dir.file("events.qdt");
    ui.expectSaveFile(path);
    s.OutputData(1);
    EXPECT_EQ(readFile(path), "Week one\tEvents\r\n"
                              "Day,Date,Time,Eff.,Lat,Lon,Type,Description\r\n"
                              "Fri,03/01/2024,10:00,90.00,38\xB0 30' N,77\xB0 15' W,Critical,"
                              "Caf\xE9\r\n\r\n");
    s.OutputData(0);
    EXPECT_NE(ui.clipboard.find("38\xC2\xB0 30' N\t"), std::string::npos);

    app.ActiveEvents[1].Description = "\xC5\x81\xC3\xB3"
                                      "d\xC5\xBA"; // Łódź
    Stats &again = tables::UpdateStats(app, &area, h);
    emit again.StatTabs->tabBarClicked(4);
    // An event description from a file with a letter the page lacks: the
    // nearest letter is written, and the user is told so once.
    const std::string lodzPath = dir.file("lodz.qdt");
    ui.expectSaveFile(lodzPath);
    ui.expectMessage(
        "The file lodz.qdt holds Western European letters only. These texts were "
        "written there with the nearest letters it holds:\r\n\r\nLine 3 "
        "\"Fri,03/01/2024,10:00,90.00,38\xC2\xB0 30' N,77\xC2\xB0 15' W,Critical,"
        "\xC5\x81\xC3\xB3"
        "d\xC5\xBA\" as \"Fri,03/01/2024,10:00,90.00,38\xC2\xB0 30' N,77\xC2\xB0 15' W,"
        "Critical,L\xC3\xB3"
        "dz\"");
    const std::size_t prompts = ui.prompts.size();
    again.OutputData(1);
    EXPECT_EQ(ui.prompts.size(), prompts + 2) << "the file, then one message";
    EXPECT_NE(readFile(lodzPath).find("Critical,L\xF3"
                                      "dz\r\n"),
              std::string::npos);
    EXPECT_EQ(readFile(lodzPath).find("\xC5\x81"), std::string::npos);
}

// A print job on a recording canvas that notes where each page starts.
class RecordingJob : public platform::PrintJob
{
public:
    platform::RecordingCanvas rec{12240, 15840, true, 2.4, 2.4}; // letter, inches in twips
    std::vector<std::size_t> pageStarts{0};
    bool finished = false;
    platform::Canvas &canvas() override { return rec; }
    void newPage() override { pageStarts.push_back(rec.ops.size()); }
    bool finish() override
    {
        finished = true;
        return true;
    }
    // Texts of page p (0-based).
    std::vector<std::string> texts(std::size_t p) const
    {
        std::vector<std::string> out;
        const std::size_t end = p + 1 < pageStarts.size() ? pageStarts[p + 1] : rec.ops.size();
        for (std::size_t i = pageStarts[p]; i < end; ++i)
            if (rec.ops[i].kind == platform::RecordingCanvas::Kind::Text)
                out.push_back(rec.ops[i].text);
        return out;
    }
};

TEST_F(StatsFixture, ALongGridGoesOnOverPagesWithItsHeadings)
{
    Stats &s = tables::UpdateStats(app, &area, schedule("Ninety", 90));
    emit s.StatTabs->tabBarClicked(3);
    ASSERT_EQ(s.book().SleepStats.rows(), 92); // 89 nights, two heading rows, the means
    auto job = std::make_shared<RecordingJob>();
    platform::PrinterChoice choice;
    choice.accepted = true;
    choice.copies = 2;
    choice.job = job;
    ui.expectPrinter(choice);
    s.OutputData(2);
    EXPECT_TRUE(job->finished);
    const std::size_t pages = job->pageStarts.size();
    ASSERT_GE(pages, 4u);
    EXPECT_EQ(pages % 2, 0u); // two equal copies
    for (std::size_t p = 0; p < pages; ++p) {
        const std::vector<std::string> t = job->texts(p);
        ASSERT_GE(t.size(), 3u) << p;
        EXPECT_EQ(t[0], "Ninety\tSleep") << p;
        EXPECT_EQ(t[1], "Start") << p;
        EXPECT_EQ(std::count(t.begin(), t.end(), "%BCL"), 1) << p;
        EXPECT_EQ(t.back(), "QUAV " + app.VersionText) << p;
    }
    // Every night printed once per copy, in order.
    std::size_t nights = 0;
    for (std::size_t p = 0; p < pages / 2; ++p)
        for (const std::string &text : job->texts(p))
            if (text == "23:00")
                ++nights;
    EXPECT_EQ(nights, 89u);
    // The whole grid fits the page width; nothing is drawn beyond it.
    for (const auto &op : job->rec.ops)
        EXPECT_LE(op.x2, job->rec.width());
}

TEST_F(StatsFixture, AWideGridIsScaledToThePageAndAPdfIsWritten)
{
    Stats &s = tables::UpdateStats(app, &area, schedule("Ninety", 90));
    emit s.StatTabs->tabBarClicked(2);
    // A narrow page: the wake grid must shrink to fit.
    auto job = std::make_shared<RecordingJob>();
    job->rec = platform::RecordingCanvas(5000, 15840, true, 2.4, 2.4);
    platform::PrinterChoice choice;
    choice.accepted = true;
    choice.job = job;
    ui.expectPrinter(choice);
    s.OutputData(2);
    double right = 0;
    for (const auto &op : job->rec.ops)
        right = std::max(right, std::max(op.x1, op.x2));
    EXPECT_LE(right, 5000 - 720 + 1);
    EXPECT_GT(right, 5000 - 720 - 200);

    // The same grid to a PDF file.
    const std::string pdf = dir.file("wake.pdf");
    ui.pdfJobs = std::make_shared<platform::QtPdfJobs>();
    ui.expectPrintToPdf(pdf);
    s.OutputData(2);
    EXPECT_GE(PdfInfoPages(pdf), 2);
    EXPECT_GT(std::filesystem::file_size(pdf), 2000u);
    EXPECT_EQ(readFile(pdf).substr(0, 5), "%PDF-");

    // A cancelled printer dialog prints nothing and says nothing.
    ui.expectPrinter(platform::PrinterChoice{});
    s.OutputData(2);
}

TEST_F(StatsFixture, AScheduleThatCannotBeReadIsReportedOnce)
{
    StatsHandOver h = schedule("Week one");
    app.ActiveEffectiveness.redim(1, 10);
    ui.expectMessage("Error: ");
    Stats &s = tables::UpdateStats(app, &area, h);
    EXPECT_TRUE(s.Loaded);
    EXPECT_TRUE(s.book().AllStats.empty());
    for (QTableView *g : {s.AllStats, s.WorkStats, s.WakeStats, s.SleepStats, s.EventTable})
        EXPECT_FALSE(g->isVisibleTo(&s));
    // Activating it again does not load or report again.
    s.Form_Activate();
    EXPECT_EQ(s.loads(), 1);
    // Nothing to copy from empty grids.
    s.OutputData(0);
    EXPECT_NE(ui.clipboard.find("Week one\tSummary\r\n"), std::string::npos);
}

} // namespace
} // namespace quav::test
