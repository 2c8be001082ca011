// The AutoSleep options dialog over its store, with stand-in schedule
// windows: activation states, edits written at once, defaults and Cancel,
// the day check, and Apply with its question.

#include "editors/AutoSlp.h"

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/ModelTestSchedule.h"
#include "core/Schedule.h"
#include "frame/HelpTopics.h"
#include "support/core/TestPlatform.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace quav {
namespace {

using platform::Answer;

// Pending window events may close a window: the test says what happens then.
struct PumpingPlatform : test::TestPlatform
{
    // Runs after the base class has handled its events, at every pump until the test clears it;
    // while it is empty, pumping does only what TestPlatform does.
    std::function<void()> onPump;
    void processEvents() override
    {
        TestPlatform::processEvents();
        if (onPump)
            onPump();
    }
};

// Stands in for the program's schedule windows. The two fields are set independently, so a test
// can have a schedule listed as open but not active, or still active though its window is gone
// from the list.
struct FakeWindows : AutoSlp::Windows
{
    Schedule *active = nullptr;
    std::vector<Schedule *> open;
    Schedule *activeSchedule() override { return active; }
    std::vector<Schedule *> openSchedules() override { return open; }
};

struct AutoSlpFixture : ::testing::Test
{
    // The order of these members matters: `app` is built from `ui` and `schedule` from `app`. The
    // dialog comes last, so it is destroyed first, while the store and the windows it was given
    // still exist.
    PumpingPlatform ui;
    AppState app{ui};
    Schedule schedule{app};
    FakeWindows windows;
    std::unique_ptr<AutoSlp> dialog;

    void SetUp() override
    {
        // The options are loaded before the dialog is built and before a test changes any of them;
        // a later load could overwrite what the test had set.
        app.AutoSlp.Form_Load();
        // Two days without work: the estimate sleeps from bed time each night.
        test::LayOutDays(schedule, 2);
        schedule.Header.Model = Schedule::BuiltInModel();
        // A schedule being set up: the estimate runs no model.
        app.NewSchedule = true;
        dialog = std::make_unique<AutoSlp>(app, windows);
    }

    void openSchedule()
    {
        windows.open = {&schedule};
        windows.active = &schedule;
    }
    template <typename T> T *child(const char *name)
    {
        // Finds by type and object name together. A wrong name is recorded as a failure but null
        // is still returned, because gtest's fatal assertions cannot be used in a function that
        // returns a value; a caller that dereferences the result then crashes.
        T *w = dialog->findChild<T *>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QPushButton *button(const char *name) { return child<QPushButton>(name); }
    QComboBox *combo(const char *name) { return child<QComboBox>(name); }
    int asleepMinutes()
    {
        // Counts the minutes from FirstMinute to MaxE, both included, whose status has the Asleep
        // bit, whatever other bits are set. The tests read 0 as "no estimate ran" and anything
        // above it as "the estimate wrote sleep".
        int n = 0;
        for (std::int32_t m = FirstMinute; m <= schedule.MaxE; ++m)
            n += (schedule.Status[m] & Flag::Asleep) != 0;
        return n;
    }
};

TEST_F(AutoSlpFixture, ApplyNeedsAnOpenScheduleAndZuluShowsTheNote)
{
    dialog->show();
    EXPECT_FALSE(button("cmdApply")->isEnabled());
    // A child widget counts as visible only while its dialog is, so the checks of the note mean
    // something only between show() and the closing of the dialog.
    EXPECT_FALSE(child<QLabel>("lblZuluNo")->isVisible());
    EXPECT_EQ(combo("BedTime")->count(), 24);
    EXPECT_EQ(combo("BedTime")->currentText(), "2200");
    button("cmdHelp")->click();
    EXPECT_EQ(ui.helpTopics, std::vector<int>{help::AutoSleepOptions});
    button("cmdOK")->click();
    EXPECT_FALSE(dialog->isVisible());

    // Zulu: the note, and Apply stays as the last showing left it.
    app.TimeBase = 2;
    // The schedule is opened while the dialog is hidden. The Zulu showing still leaves Apply
    // disabled, as it was without a schedule; only the showing under time base 0 enables it.
    openSchedule();
    dialog->show();
    EXPECT_TRUE(child<QLabel>("lblZuluNo")->isVisible());
    EXPECT_EQ(child<QLabel>("lblZuluNo")->text(),
              "AutoSleep will use\r\nBASE or LOCAL time\r\nthat is, NOT Zulu time\r\nin it's "
              "calculations.");
    EXPECT_FALSE(button("cmdApply")->isEnabled());
    dialog->hide();

    app.TimeBase = 0;
    dialog->show();
    EXPECT_TRUE(button("cmdApply")->isEnabled());
    EXPECT_FALSE(child<QLabel>("lblZuluNo")->isVisible());
    // The two days laid out in SetUp give two entries, numbered from 0, each with a leading space.
    EXPECT_EQ(app.AutoSlp.DayList, (std::vector<std::string>{" 0", " 1"}));
}

TEST_F(AutoSlpFixture, EditsWriteTheStoreAndCancelAfterDefaultsRestoresThem)
{
    openSchedule();
    dialog->show();
    combo("BedTime")->setEditText("2130");
    EXPECT_EQ(app.AutoSlp.BedTime, "2130") << "the store is the one copy";
    child<QRadioButton>("TZ_1")->click();
    EXPECT_EQ(app.AutoSlp.TZ, (std::array<bool, 2>{false, true}));
    // OK makes 2130 the value that the Cancel of the next showing returns to.
    button("cmdOK")->click();
    EXPECT_EQ(app.AutoSlp.BedTime, "2130");

    dialog->show();
    button("cmdDefaults")->click();
    EXPECT_EQ(app.AutoSlp.BedTime, "2300");
    EXPECT_EQ(app.AutoSlp.FZ[0], "1300");
    EXPECT_EQ(combo("FZ_1")->currentText(), "1900");
    EXPECT_TRUE(child<QRadioButton>("TZ_1")->isChecked()) << "defaults end on Local";
    dialog->reject(); // Esc is Cancel
    // Cancel goes back to what this showing began with: 2130 from the earlier OK, neither the 2300
    // of the defaults nor the 2200 first loaded. The box is refilled along with the store.
    EXPECT_EQ(app.AutoSlp.BedTime, "2130");
    EXPECT_EQ(app.AutoSlp.FZ[0], "1200");
    EXPECT_EQ(combo("BedTime")->currentText(), "2130");
    EXPECT_EQ(app.AutoSlp.TZ, (std::array<bool, 2>{false, true}));
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(AutoSlpFixture, ApplyAsksAndRunsTheEstimateOnYesOnly)
{
    openSchedule();
    dialog->show();
    // The answer is queued before the click, because the click returns only after Apply has asked
    // its question and acted on the answer.
    ui.expectMessage("This will erase all existing sleep intervals", Answer::No);
    button("cmdApply")->click();
    EXPECT_EQ(ui.prompts.back().title, "Estimate sleep intervals?");
    EXPECT_EQ(ui.prompts.back().icon, platform::Icon::Question);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(asleepMinutes(), 0);

    ui.expectMessage("Is this what you want to do?", Answer::Yes);
    button("cmdApply")->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_GT(asleepMinutes(), 0);
}

TEST_F(AutoSlpFixture, ApplySkipsAWindowClosedMeanwhileOrNoScheduleActive)
{
    openSchedule();
    dialog->show();
    // `active` still points at the schedule here, so only the emptied open list can tell Apply
    // that the window has gone.
    ui.onPump = [this] { windows.open.clear(); };
    ui.expectMessage("This will erase", Answer::Yes);
    button("cmdApply")->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(asleepMinutes(), 0);

    // Cleared first, or the next pump would empty the list that openSchedule fills, and this half
    // would repeat the first instead of testing a missing active schedule.
    ui.onPump = nullptr;
    openSchedule();
    windows.active = nullptr; // the statistics window, say
    dialog->show();
    ui.expectMessage("This will erase", Answer::Yes);
    button("cmdApply")->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(asleepMinutes(), 0);
}

TEST_F(AutoSlpFixture, SelectedDaysAreCheckedBeforeTheQuestion)
{
    // Selected days from 1 to 5, on a schedule that has only days 0 and 1: the end day lies
    // outside it.
    app.AutoSlp.Period = {false, true};
    app.AutoSlp.sDay = "1";
    app.AutoSlp.eDay = "5";
    openSchedule();
    dialog->show();
    ui.expectMessage("Start and/or End day error!");
    button("cmdApply")->click();
    EXPECT_EQ(ui.prompts.back().icon, platform::Icon::Exclamation);
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_TRUE(dialog->isVisible());
    // focusWidget() names the child that holds the focus within the dialog, even if the window
    // system has not made the dialog active. It is null when there is none, and the check then
    // fails.
    EXPECT_TRUE(dialog->isAncestorOf(dialog->focusWidget()));

    // Start "0" and end "max" pass on any schedule.
    app.AutoSlp.eDay = "max";
    app.AutoSlp.sDay = "0";
    // The days were changed in the store and not through the boxes, so the dialog is shown afresh
    // to take them up before Apply.
    dialog->hide();
    dialog->show();
    // That the question comes at all shows the day check passed; No then ends the case without an
    // estimate.
    ui.expectMessage("This will erase", Answer::No);
    button("cmdApply")->click();
}

TEST_F(AutoSlpFixture, OkAndApplyRefuseATextTheEstimateCannotUse)
{
    struct Case
    {
        const char *box;
        const char *text;
        const char *message;
    };
    // Each message may be just a part of the full text. The commute box is the stricter one: it
    // refuses "1h" and an empty text, while the rest day box below accepts "24 hours" by its
    // leading number. "2400" and "24.5" lie just past the ends of their ranges.
    const Case cases[] = {
        {"BedTime", "3579139400",
         "Normal bedtime \"3579139400\" cannot be used: it takes a clock time from 0000 to 2359."},
        {"BedTime", "-100", "Normal bedtime \"-100\" cannot be used"},
        {"CommuteTime", "40000000",
         "Commute time (Hrs) \"40000000\" cannot be used: it takes hours within a day, from 0 "
         "to 24."},
        {"CommuteTime", "-1e10", "Commute time (Hrs) \"-1e10\""},
        {"CommuteTime", "", "Commute time (Hrs) \"\" cannot be used"},
        {"CommuteTime", "1h", "Commute time (Hrs) \"1h\" cannot be used"},
        {"MinSleep", "1e300",
         "Minimum sleep duration (Mins) \"1e300\" cannot be used: it takes minutes within a "
         "day, from 0 to 1440."},
        {"MaxWDSleep", "35791394", "Maximum work day sleep (Hrs) \"35791394\" cannot be used"},
        {"MaxRDSleep", "40000000", "Maximum rest day sleep (Hrs) \"40000000\" cannot be used"},
        {"MaxRDSleep", "24.5", "Maximum rest day sleep (Hrs) \"24.5\" cannot be used"},
        {"FZ_0", "1e10", "Forbidden zone start \"1e10\" cannot be used"},
        {"FZ_1", "2400", "Forbidden zone end \"2400\" cannot be used"},
    };
    openSchedule();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.text);
        dialog->show();
        // A copy, taken before the edit, since an edit reaches the store at once and would
        // otherwise be in the values compared after Cancel.
        const AutoSleepOptions before = app.AutoSlp;
        const int beeps = ui.beeps;
        combo(c.box)->setEditText(c.text);

        // Queued once for OK and again for Apply: the refused text stays in the box, so both
        // buttons meet it and give the same words.
        ui.expectMessage(c.message);
        button("cmdOK")->click();
        EXPECT_TRUE(dialog->isVisible()) << "OK keeps the dialog open";
        EXPECT_EQ(ui.prompts.back().icon, platform::Icon::Exclamation);
        EXPECT_EQ(ui.beeps, beeps + 1);
        EXPECT_EQ(dialog->focusWidget(), combo(c.box));

        ui.expectMessage(c.message);
        button("cmdApply")->click();
        EXPECT_TRUE(dialog->isVisible()) << "no question, no estimate";
        EXPECT_EQ(asleepMinutes(), 0);

        // Cancel also takes the refused text out of the store; left there, it would be refused
        // again in the next case, ahead of or instead of that case's own box.
        button("cmdCancel")->click();
        EXPECT_EQ(app.AutoSlp.BedTime, before.BedTime);
        EXPECT_EQ(app.AutoSlp.CommuteTime, before.CommuteTime);
        EXPECT_EQ(app.AutoSlp.MinSleep, before.MinSleep);
        EXPECT_EQ(app.AutoSlp.MaxWDSleep, before.MaxWDSleep);
        EXPECT_EQ(app.AutoSlp.MaxRDSleep, before.MaxRDSleep);
        EXPECT_EQ(app.AutoSlp.FZ, before.FZ);
    }

    // Texts whose leading number the estimate can use are kept as typed:
    // the ends of each range, a clock minute rounded into the day, and a
    // text without a number, which counts as 0.
    dialog->show();
    // All seven texts are set before a single OK, so one refusal among them would keep the dialog
    // open. "2359.4" rounds to 2359, the last minute of the day, and "24 hours" reads as 24, the
    // top of its range.
    for (const auto &[box, text] :
         std::vector<std::pair<const char *, const char *>>{{"BedTime", "2359.4"},
                                                            {"FZ_0", "0000"},
                                                            {"FZ_1", "abc"},
                                                            {"CommuteTime", "24"},
                                                            {"MinSleep", "1440"},
                                                            {"MaxWDSleep", "0"},
                                                            {"MaxRDSleep", "24 hours"}})
        combo(box)->setEditText(text);
    button("cmdOK")->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(app.AutoSlp.BedTime, "2359.4");
    EXPECT_EQ(app.AutoSlp.MaxRDSleep, "24 hours");
}

} // namespace
} // namespace quav
