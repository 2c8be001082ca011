// File > New after Schedule Properties, in the orders a planner can give the
// commands: every new window is built from what was typed in its own New
// dialog, whatever the properties dialog last edited and whichever windows
// the desktop activates or redraws before the new one's first activation.

#include "frame/MainWindowFixture.h"

#include "core/Convert.h"
#include "frame/DisplayOptions.h"
#include "frame/IntervalCommands.h"
#include "frame/QtEditorsHost.h"
#include "frame/ScheduleCommands.h"
#include "frame/ScheduleGridCommand.h"
#include "frame/commands/ActionRegistry.h"

#include <QAction>
#include <QCheckBox>

#include <functional>

namespace quav {
namespace {

// A two-day XML schedule in daylight-saving time with a waypoint, as another
// planner wrote it.
const char *const XmlSchedule =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<ScheduleData>\r\n"
    "<ScheduleName NameOfSchedule=\"Night Shift\"/>\r\n"
    "<CreatedBy Software=\"QUAV\" Version=\"9.9\"/>\r\n"
    "<LastSavedBy Software=\"QUAV\" Version=\"9.9\"/>\r\n"
    "<ScheduleStartDate>2004-03-01T00:00:00</ScheduleStartDate>\r\n"
    "<ScheduleDuration><EndDateTime>2004-03-03T00:00:00</EndDateTime></ScheduleDuration>\r\n"
    "<ScheduleDescription CommentRTF=\" \" Comment=\"Two nights\"/>\r\n"
    "<ScheduleStartingLocation><TimeZoneOffset>-5</TimeZoneOffset><Coordinates>"
    "<Latitude Degrees=\"40\" Minutes=\"30\" Seconds=\"0\" DirectionNS=\"N\"/>"
    "<Longitude Degrees=\"74\" Minutes=\"15\" Seconds=\"0\" DirectionWE=\"W\"/>"
    "</Coordinates></ScheduleStartingLocation>\r\n"
    "<RegionalSettings><BaseDST>true</BaseDST></RegionalSettings>\r\n"
    "<Activity><Type><Sleep/></Type><StartDateTime>2004-03-01T00:00:00</StartDateTime>"
    "<EndDateTime>2004-03-01T08:00:00</EndDateTime></Activity>\r\n"
    "<Activity><Type><Work/></Type><StartDateTime>2004-03-01T11:00:00</StartDateTime>"
    "<EndDateTime>2004-03-01T19:00:00</EndDateTime></Activity>\r\n"
    "<Event><EventType>Waypoint</EventType><BaseDateTime>2004-03-01T01:00:00</BaseDateTime>"
    "<EventDST>true</EventDST><Description>Dover</Description>"
    "<Latitude Degrees=\"38\" Minutes=\"30\" Seconds=\"0\" DirectionNS=\"N\"/>"
    "<Longitude Degrees=\"77\" Minutes=\"15\" Seconds=\"0\" DirectionWE=\"W\"/>"
    "<ZDelta>-5</ZDelta></Event>\r\n"
    "</ScheduleData>\r\n";

// One command as the planner gives it.
struct Step
{
    enum Kind {
        New,                 // File > New, OK with `name`, `days`, `dst`
        NewCancelled,        // File > New, Cancel
        Properties,          // Edit/View Schedule Properties on the active window, OK
        PropertiesCancelled, // the same, Cancel
        OpenXml,             // File > Open of the XML schedule
        Activate,            // a click on window `window` (in the order they were made)
        MinuteTable,         // View > Tabular View and back to the graph
        IntervalEditor,      // Edit Sleep and Work Intervals, OK
    } kind;
    const char *name = "";
    const char *days = "";
    bool dst = false;
    const char *date = ""; // Properties: a start date typed (empty: left)
    int window = 0;
};

// What the desktop does with the window that was in front as the New
// dialog closes, before the new window's first activation has built it.
enum class Front {
    Left,           // nothing
    Activated,      // it is activated again
    ActivatedDrawn, // it is activated again, and redraws its page at the
                    // first moment pending events run (the new window's
                    // activation lets them run before it builds anything)
};

Step newOk(const char *name, const char *days, bool dst = false)
{
    return {Step::New, name, days, dst};
}
Step propertiesOk(const char *days, bool dst, const char *date = "")
{
    return {Step::Properties, "", days, dst, date};
}
Step click(int window)
{
    return {Step::Activate, "", "", false, "", window};
}

struct NewAfterProperties : MainWindowFixture
{
    std::unique_ptr<QtEditorsHost> editors;

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // The commands of the editors and dialogs, as the program installs them.
        editors = std::make_unique<QtEditorsHost>(app, main.get());
        (new IntervalCommands(app, *main))->install(editors.get());
        ScheduleGridCommand::Install(*main, editors.get());
        DisplayOptions::Install(*main);
        ScheduleCommands::Install(*main);
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        editors.reset();
    }

    void makeActive(Schedule *doc)
    {
        main->findChild<QMdiArea *>()->setActiveSubWindow(
            qobject_cast<QMdiSubWindow *>(windowOf(doc)->parentWidget()));
        QApplication::processEvents();
        if (view::ScheduleWindow *w = windowOf(doc))
            w->Form_Activate();
    }

    // Answers the properties dialog that the next command opens; `closed`
    // runs as the dialog has closed, before the command goes on.
    void answerProperties(const Step &s, bool ok, std::function<void()> closed = {})
    {
        QTimer::singleShot(0, [s, ok, closed] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog || dialog->objectName() != "SchedProperties") {
                ADD_FAILURE() << "the properties dialog is not up";
                test::closeModalDialogs();
                return;
            }
            auto *dst = dialog->findChild<QCheckBox *>("chkDST");
            if (s.kind == Step::New || s.kind == Step::NewCancelled) {
                EXPECT_FALSE(dst->isChecked()) << "a new schedule starts in standard time";
            }
            if (*s.name)
                dialog->findChild<QLineEdit *>("SchedName")->setText(s.name);
            if (*s.days)
                dialog->findChild<QLineEdit *>("tbDays")->setText(s.days);
            if (*s.date)
                dialog->findChild<QLineEdit *>("DateStart")->setText(s.date);
            dst->setChecked(s.dst);
            dialog->findChild<QPushButton *>(ok ? "cmdSchedOK" : "cmdSchedCancel")->click();
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the properties dialog refused what was typed";
                test::closeModalDialogs();
                return;
            }
            if (closed)
                closed();
        });
    }

    // What every window showed before a step; a step other than Properties
    // changes none of it.
    struct Shown
    {
        std::string name;
        std::int16_t days;
        DateTime start;
        std::int16_t dst;
    };
    std::vector<Shown> shown()
    {
        std::vector<Shown> all;
        for (Schedule *doc : windows())
            all.push_back({Trim(doc->Header.Name.text()), doc->Header.Days, doc->Header.StartDate,
                           static_cast<std::int16_t>(
                               (doc->Status.valueAt(FirstMinute, 0) & Flag::DST) != 0)});
        return all;
    }

    void run(const Step &s, Front front, const std::string &trace)
    {
        SCOPED_TRACE(trace);
        const std::vector<Shown> before = shown();
        Schedule *inFront = main->activeScheduleWindow();
        switch (s.kind) {
        case Step::New:
        case Step::NewCancelled: {
            // On a desktop the window in front gets the focus back as the
            // dialog closes, before the new window is made.
            bool redrawPending = false;
            answerProperties(s, s.kind == Step::New, [&, inFront, front] {
                if (!inFront || front == Front::Left)
                    return;
                windowOf(inFront)->Form_Activate();
                redrawPending = front == Front::ActivatedDrawn;
            });
            ui.onProcessEvents = [&, inFront] {
                if (!redrawPending)
                    return;
                redrawPending = false;
                inFront->DisChanged = true;
                windowOf(inFront)->DrawSched();
            };
            commands().mNew_Click();
            ui.onProcessEvents = nullptr;
            if (s.kind == Step::NewCancelled) {
                EXPECT_EQ(windows().size(), before.size());
                break;
            }
            EXPECT_FALSE(redrawPending) << "the window in front was not redrawn";
            ASSERT_EQ(windows().size(), before.size() + 1);
            Schedule *made = windows().back();
            activate(made);
            EXPECT_EQ(Trim(made->Header.Name.text()), s.name);
            EXPECT_EQ(made->SchedName, s.name);
            EXPECT_EQ(made->Header.Days, std::stoi(s.days));
            EXPECT_EQ(made->MaxE, MaxEFor(std::stoi(s.days)));
            EXPECT_EQ(made->Status.upper(), made->MaxE);
            EXPECT_EQ(made->FileSpec, app.CurrentDirectory + s.name + ".qsc");
            EXPECT_EQ(made->DST, s.dst ? 1 : 0);
            EXPECT_EQ((made->Status.valueAt(FirstMinute, 0) & Flag::DST) != 0, s.dst);
            EXPECT_DOUBLE_EQ(made->Header.StartDate, VbInt(made->Header.StartDate));
            EXPECT_GT(made->Effectiveness.valueAt(FirstMinute, 0), 0) << "the model ran";
            EXPECT_FALSE(app.NewSchedule) << "the set-up is over";
            // The windows that were there keep what they showed.
            const std::vector<Shown> after = shown();
            for (std::size_t i = 0; i < before.size(); ++i) {
                EXPECT_EQ(after[i].name, before[i].name) << i;
                EXPECT_EQ(after[i].days, before[i].days) << i;
                EXPECT_DOUBLE_EQ(after[i].start, before[i].start) << i;
                EXPECT_EQ(after[i].dst, before[i].dst) << i;
            }
            return;
        }
        case Step::Properties:
        case Step::PropertiesCancelled: {
            ASSERT_NE(inFront, nullptr);
            const bool ok = s.kind == Step::Properties;
            const int days = *s.days ? std::stoi(s.days) : inFront->Header.Days;
            if (ok && days != inFront->Header.Days)
                ui.expectMessage(days > inFront->Header.Days ? "lengthen" : "shorten",
                                 platform::Answer::Yes);
            answerProperties(s, ok);
            ASSERT_TRUE(main->actions().run("mEditSchedProperties"));
            QApplication::processEvents();
            if (ok) {
                EXPECT_EQ(inFront->Header.Days, days);
                EXPECT_EQ(inFront->DST, s.dst ? 1 : 0);
                if (*s.date) {
                    EXPECT_EQ(FormatDateTime(inFront->Header.StartDate, "MM/dd/yyyy"), s.date);
                }
            } else {
                EXPECT_EQ(inFront->Header.Days, before.back().days);
            }
            return;
        }
        case Step::OpenXml: {
            const std::string path = dir.file("work/night.qxm");
            test::writeFile(path, XmlSchedule);
            app.PendingOpenFile = path;
            commands().mOpen_Click();
            ASSERT_EQ(windows().size(), before.size() + 1);
            makeActive(windows().back());
            return;
        }
        case Step::Activate:
            ASSERT_LT(static_cast<std::size_t>(s.window), windows().size());
            makeActive(windows()[static_cast<std::size_t>(s.window)]);
            break;
        case Step::MinuteTable:
            ASSERT_NE(inFront, nullptr);
            main->actions().item("mnuTabular")->trigger();
            QApplication::processEvents();
            EXPECT_TRUE(windowOf(inFront)->TableView());
            main->actions().item("mnuGraphical")->trigger();
            QApplication::processEvents();
            EXPECT_FALSE(windowOf(inFront)->TableView());
            break;
        case Step::IntervalEditor:
            ASSERT_NE(inFront, nullptr);
            test::answerModal("cmdOK");
            ASSERT_TRUE(main->actions().run("mnuSleepTable"));
            QApplication::processEvents();
            break;
        }
        // Nothing but Properties and New changes a header.
        const std::vector<Shown> after = shown();
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(after[i].name, before[i].name) << i;
            EXPECT_EQ(after[i].days, before[i].days) << i;
        }
    }
};

TEST_F(NewAfterProperties, EveryNewWindowIsBuiltFromItsOwnDialog)
{
    const struct
    {
        const char *what;
        std::vector<Step> steps;
    } cases[] = {
        {"Properties lengthen a schedule and set daylight saving, then New twice",
         {newOk("AAA", "7"), propertiesOk("9", true), newOk("BBB", "5"), newOk("CCC", "3")}},
        {"New, Properties on the new window, New again",
         {newOk("AAA", "2", true), newOk("BBB", "3"), propertiesOk("4", false),
          newOk("CCC", "2", true)}},
        {"Properties cancelled, then New",
         {newOk("AAA", "7"), {Step::PropertiesCancelled, "", "9", true}, newOk("BBB", "5")}},
        {"Properties, a cancelled New, then New",
         {newOk("AAA", "7"),
          propertiesOk("9", true),
          {Step::NewCancelled, "XXX", "2", true},
          newOk("BBB", "5")}},
        {"Properties on an older window, New from it",
         {newOk("AAA", "3"), newOk("BBB", "2"), click(0), propertiesOk("6", true),
          newOk("CCC", "4")}},
        {"Properties on an older window, New from a newer one",
         {newOk("AAA", "3"), newOk("BBB", "2"), click(0), propertiesOk("6", true), click(1),
          newOk("CCC", "4")}},
        {"Properties twice, then New",
         {newOk("AAA", "3"), propertiesOk("5", true), propertiesOk("6", false, "03/02/2026"),
          newOk("BBB", "2", true)}},
        {"An opened XML schedule: Properties, the editors, New of 999 days, New of 7",
         {{Step::OpenXml},
          propertiesOk("12", false, "04/01/2004"),
          {Step::IntervalEditor},
          {Step::MinuteTable},
          newOk("BBB", "999"),
          newOk("CCC", "7")}},
        {"An opened XML schedule in daylight saving: New at once",
         {{Step::OpenXml}, newOk("BBB", "3")}},
    };
    const std::pair<Front, const char *> fronts[] = {
        {Front::Left, "window in front left alone"},
        {Front::Activated, "window in front activated again"},
        {Front::ActivatedDrawn, "window in front activated again and redrawn"},
    };
    for (const auto &c : cases) {
        for (const auto &[front, how] : fronts) {
            const std::string trace = std::string(c.what) + ", " + how;
            for (std::size_t i = 0; i < c.steps.size(); ++i) {
                run(c.steps[i], front, trace + ", step " + std::to_string(i + 1));
                if (HasFatalFailure())
                    return;
            }
            ASSERT_TRUE(ui.allAnswered()) << trace;
            // The next case starts without windows.
            for (Schedule *doc : windows())
                doc->SchChanged = false;
            main->findChild<QMdiArea *>()->closeAllSubWindows();
            QApplication::processEvents();
            ASSERT_TRUE(windows().empty()) << trace;
        }
    }
}

} // namespace
} // namespace quav
