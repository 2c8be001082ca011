// "Edit Sleep and Work Intervals" from the main window: the time-base
// refusal, the menus while the editor is open, the write-back and redraw,
// and the editor kept between openings until its close box.

#include "frame/IntervalCommands.h"
#include "StandInWindows.h"
#include "core/Convert.h"
#include "core/ModelTestSchedule.h"
#include "core/Schedule.h"
#include "editors/SleepWizard.h"
#include "frame/Main.h"
#include "frame/QtEditorsHost.h"
#include "support/core/TestPlatform.h"
#include "support/gui/LayoutAudit.h"
#include "support/gui/ModalDialogs.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace quav {
namespace {

using editors::SleepWizard;

class DrawCounter : public ScheduleView
{
public:
    int draws = 0;
    void DrawSched() override { ++draws; }
};

class StandInWindow : public QWidget
{
public:
    explicit StandInWindow(AppState &app) : doc(app, &view) {}
    DrawCounter view;
    Schedule doc;
};

StandInWindow *standIn(QWidget *w)
{
    return dynamic_cast<StandInWindow *>(w);
}

struct Frame
{
    test::TestPlatform ui;
    AppState app{ui};
    Main main{app, nullptr, test::standIns<StandInWindow>(app)};
    QtEditorsHost editors{app, &main};
    IntervalCommands *commands = new IntervalCommands(app, main);
    Schedule *doc = nullptr;

    Frame()
    {
        commands->install(&editors);
        app.ModelParams.SetupTextBoxes();
        main.show();
        Schedule &s = main.createScheduleWindow();
        s.Header.Name = std::string("Rotation");
        s.SchedName = "Rotation";
        test::LayOutDays(s, 2);
        s.SleepSourceIndex.redim(1, s.MaxE);
        s.WorkSourceIndex.redim(1, s.MaxE);
        s.Header.Model = Schedule::BuiltInModel();
        for (std::int32_t m = FirstMinute + 1380; m < FirstMinute + 1860; ++m)
            s.Status[m] = Flag::Asleep;
        main.showScheduleWindow(s);
        main.ConfigureMenus();
        doc = &s;
    }
    int draws() { return standIn(main.activeChild())->view.draws; }
    // Runs `inside` while the editor is shown modally by the command.
    void open(const std::function<void(SleepWizard &)> &inside, bool viaButton = false)
    {
        QTimer::singleShot(0, &main, [this, inside] {
            SleepWizard *w = main.findChild<SleepWizard *>("SleepWizard");
            if (!w || !w->isVisible()) {
                ADD_FAILURE() << "the interval editor is not up";
                test::closeModalDialogs();
                return;
            }
            inside(*w);
            if (w->isVisible())
                w->reject(); // never leave the test hanging
        });
        if (viaButton)
            main.Toolbar_ButtonClick(11);
        else
            main.item("mnuSleepTable")->trigger();
    }
};

TEST(IntervalCommands, LocalTimeBaseIsRefused)
{
    Frame f;
    f.app.TimeBase = 1;
    f.ui.expectMessage("Timebase must be \"Base\" or \"Zulu\" to use this function");
    f.main.item("mnuSleepTable")->trigger();
    EXPECT_EQ(f.main.findChild<SleepWizard *>("SleepWizard"), nullptr);
}

TEST(IntervalCommands, EditsWriteBackAndRedraw)
{
    Frame f;
    ASSERT_TRUE(f.main.item("mnuSleepTable")->isEnabled());
    const int drawsBefore = f.draws();
    f.open([&f](SleepWizard &w) {
        EXPECT_EQ(w.windowTitle(),
                  "Edit Sleep and Work Intervals: Rotation -- Times are Base times");
        EXPECT_FALSE(f.main.item("mSave")->isEnabled());
        EXPECT_FALSE(f.main.item("mRecalc")->isEnabled());
        EXPECT_FALSE(f.main.button(13)->isEnabled());
        EXPECT_EQ(w.SleepTable->model()->rowCount(), 1);
        w.store().ClickCell(0, 1, 0);
        w.cmdDelete->click();
        w.cmdOK->click();
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_TRUE(f.doc->SchChanged);
    EXPECT_EQ(f.doc->Status[FirstMinute + 1400] & Flag::Asleep, 0);
    EXPECT_GT(f.draws(), drawsBefore);
    EXPECT_TRUE(f.main.item("mSave")->isEnabled()) << "the menus follow the schedule window again";
    // The editor is kept for the next opening.
    EXPECT_NE(f.main.findChild<SleepWizard *>("SleepWizard"), nullptr);
}

TEST(IntervalCommands, CancelAndTheCloseBox)
{
    Frame f;
    f.app.TimeBase = 2;
    f.open(
        [](SleepWizard &w) {
            EXPECT_EQ(w.windowTitle(),
                      "Edit Sleep and Work Intervals: Rotation -- Times are Zulu times");
            w.cmdCancel->click();
        },
        true);
    EXPECT_FALSE(f.doc->SchChanged);
    SleepWizard *kept = f.main.findChild<SleepWizard *>("SleepWizard");
    ASSERT_NE(kept, nullptr);

    // The close box without a change closes without a question and unloads.
    f.open([](SleepWizard &w) { w.close(); });
    EXPECT_EQ(f.main.findChild<SleepWizard *>("SleepWizard"), nullptr);
    EXPECT_EQ(f.commands->wizard(), nullptr);
}

// The editor as the command opens it, with the row editor on a sleep row:
// the boxes, their drop-down items, the cells, the captions, the buttons
// and the output list whole; after a longer end time the work table still
// lies in the window, in the part that scrolls the tables. OK's overlap
// question comes with the row editor hidden.
TEST(IntervalCommands, OpensWithEveryTextWholeAndAsksWithTheRowEditorHidden)
{
    Frame f;
    // A work interval over the night's sleep, for the overlap question.
    for (std::int32_t m = FirstMinute + 1800; m < FirstMinute + 1860; ++m)
        f.doc->Status[m] = static_cast<std::int16_t>(f.doc->Status[m] | Flag::Work);
    std::vector<std::string> faults;
    bool editorShownAtQuestion = true;
    f.open([&](SleepWizard &w) {
        w.store().ClickCell(0, 1, 2);
        w.showStore();
        QApplication::processEvents();
        EXPECT_TRUE(w.fEdit->isVisible());
        faults = test::AuditLayout(w, "interval editor");
        w.ShowOutMenu(0, QPoint(10, 10));
        for (std::string &fault : test::AuditItemView(*w.lstOut, "interval editor"))
            faults.push_back(fault);
        EXPECT_LE(w.lstOut->geometry().bottom(), w.height());
        const QSize least = w.lstOut->minimumSizeHint();
        EXPECT_TRUE(w.lstOut->width() >= least.width() && w.lstOut->height() >= least.height())
            << "the output list is " << w.lstOut->width() << "x" << w.lstOut->height()
            << ", below its minimum size hint " << least.width() << "x" << least.height();

        // A longer end text widens the work table's end column.
        w.store().ClickCell(1, 1, 3);
        w.showStore();
        QApplication::processEvents();
        // The test screen is 800 pixels wide: the tables scroll across in
        // their part of the window.
        EXPECT_LE(w.WorkTable->geometry().right(), w.WorkTable->parentWidget()->width())
            << "work table inside what the window scrolls";
        for (std::string &fault : test::AuditItemView(*w.WorkTable, "interval editor"))
            faults.push_back(fault);

        w.store().ClickCell(0, 1, 2);
        w.showStore();
        f.ui.onPrompt = [&](const platform::ScriptedPlatform::Prompt &) {
            editorShownAtQuestion = w.fEdit->isVisible();
        };
        f.ui.expectMessage("overlap", platform::Answer::No);
        w.cmdOK->click();
        f.ui.onPrompt = nullptr;
    });
    EXPECT_TRUE(faults.empty()) << test::Describe(faults);
    EXPECT_FALSE(editorShownAtQuestion) << "the row editor stood in front of the question";
}

} // namespace
} // namespace quav
