// Graphical Display Options in the real main window: the command, the
// refusals with a beep and the box focused, Local shown as no selection,
// Restore Defaults with Cancel, and a percentile change over open windows.

#include "MainWindowFixture.h"

#include "frame/DisplayOptions.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include <functional>

namespace quav {
namespace {

struct DisplayOptionsFixture : MainWindowFixture
{
    DisplayOptions *dialog = nullptr;
    bool shown = false;

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        dialog = DisplayOptions::Install(*main);
    }

    // Runs the Graphical Display command; `inside` acts on the shown dialog
    // and must leave it.
    void runDisplay(std::function<void(DisplayOptions &)> inside, bool toolbar = false)
    {
        run(inside, [this, toolbar] {
            if (toolbar)
                main->Toolbar_ButtonClick(9);
            else
                main->item("mnuDisplay")->trigger();
        });
    }
    void run(std::function<void(DisplayOptions &)> inside, std::function<void()> command)
    {
        shown = false;
        QTimer::singleShot(0, [this, inside] {
            auto *d = qobject_cast<DisplayOptions *>(QApplication::activeModalWidget());
            if (!d)
                return; // nothing shown: the caller checks `shown`
            shown = true;
            inside(*d);
            if (d->isVisible())
                d->findChild<QPushButton *>("cmdCancel")->click();
        });
        command();
        QApplication::processEvents();
    }
    template <class W> static W *child(DisplayOptions &d, const char *name)
    {
        W *w = d.findChild<W *>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static void type(DisplayOptions &d, const char *box, const char *text)
    {
        child<QLineEdit>(d, box)->setText(text);
    }
    static void click(DisplayOptions &d, const char *button)
    {
        child<QAbstractButton>(d, button)->click();
    }
    static bool checked(DisplayOptions &d, const char *option)
    {
        return child<QAbstractButton>(d, option)->isChecked();
    }
};

TEST_F(DisplayOptionsFixture, OnlyOverAScheduleWindow)
{
    // The command itself refuses, whatever the menu state.
    run([](DisplayOptions &) {}, [this] { DisplayOptions::mnuDisplay_Click(*main, *dialog); });
    EXPECT_FALSE(shown);

    newSchedule("night", "2");
    runDisplay([](DisplayOptions &) {}, true);
    EXPECT_TRUE(shown) << "toolbar button 9 follows the menu item";
}

// Each refused OK beeps, focuses the named box and keeps the dialog open
// with nothing stored; the last row is accepted.
TEST_F(DisplayOptionsFixture, RefusalsBeepAndFocusTheBox)
{
    newSchedule("night", "2");
    struct Case
    {
        const char *g, *y, *c, *focused;
    };
    const Case cases[] = {
        {"65", "65", "77.5", "GMin"},  {"100", "65", "77.5", "GMin"}, {"0", "65", "77.5", "GMin"},
        {"90", "abc", "77.5", "YMin"}, {"90", "65", "1e39", "CL"},
    };
    runDisplay([&](DisplayOptions &d) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.g) + " / " + c.y + " / " + c.c);
            const int beeps = ui.beeps;
            type(d, "GMin", c.g);
            type(d, "YMin", c.y);
            type(d, "CL", c.c);
            click(d, "cmdOK");
            EXPECT_EQ(ui.beeps, beeps + 1);
            EXPECT_TRUE(d.isVisible());
            ASSERT_NE(d.focusWidget(), nullptr);
            EXPECT_EQ(d.focusWidget()->objectName().toStdString(), c.focused);
        }
        type(d, "GMin", "99.9");
        type(d, "YMin", "65");
        type(d, "CL", "77.5");
        click(d, "cmdOK");
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(app.GreenMinimum, 99.9f);
    EXPECT_EQ(app.CriterionLine, 77.5f);
    // Shown again, the boxes hold the shortest texts of the stored values.
    runDisplay([](DisplayOptions &d) {
        EXPECT_EQ(child<QLineEdit>(d, "GMin")->text(), "99.9");
        EXPECT_EQ(child<QLineEdit>(d, "CL")->text(), "77.5");
    });
}

TEST_F(DisplayOptionsFixture, LocalShowsNoTimeBaseAndOkKeepsIt)
{
    newSchedule("night", "2");
    app.TimeBase = 1;
    app.TimeBaseCaption = "Local";
    runDisplay([](DisplayOptions &d) {
        for (const char *o : {"optTimeBase_0", "optTimeBase_1", "optTimeBase_2"})
            EXPECT_FALSE(checked(d, o)) << o;
        click(d, "optScaleMinimum_1");
        click(d, "cmdOK");
    });
    EXPECT_EQ(app.TimeBase, 1);
    EXPECT_EQ(app.TimeBaseCaption, "Local");
    EXPECT_EQ(app.ScaleMinimum, 10);

    runDisplay([](DisplayOptions &d) {
        click(d, "optTimeBase_2");
        click(d, "cmdOK");
    });
    EXPECT_EQ(app.TimeBase, 3);
    EXPECT_EQ(app.TimeBaseCaption, "Mission");
}

TEST_F(DisplayOptionsFixture, RestoreDefaultsThenCancelChangesNothing)
{
    Schedule *doc = newSchedule("night", "2");
    app.GreenMinimum = 80;
    app.RightAxisCurve = 4;
    app.TimeBase = 2;
    app.DashOn = true;
    app.LowPercentile = 30;
    doc->SchChanged = false;
    runDisplay([](DisplayOptions &d) {
        EXPECT_TRUE(checked(d, "optRAxis_4"));
        EXPECT_TRUE(checked(d, "optTimeBase_1"));
        EXPECT_TRUE(checked(d, "optPercentile_4"));
        click(d, "cmdRestore");
        EXPECT_EQ(child<QLineEdit>(d, "GMin")->text(), "90");
        EXPECT_TRUE(checked(d, "optRAxis_0"));
        EXPECT_TRUE(checked(d, "optTimeBase_0"));
        EXPECT_TRUE(checked(d, "optPercentile_0"));
        EXPECT_FALSE(checked(d, "chkDash"));
        click(d, "cmdCancel");
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(app.GreenMinimum, 80.0f);
    EXPECT_EQ(app.RightAxisCurve, 4);
    EXPECT_EQ(app.TimeBase, 2);
    EXPECT_TRUE(app.DashOn);
    EXPECT_EQ(app.LowPercentile, 30);
    EXPECT_FALSE(doc->SchChanged);
    // The next showing reloads the settings, not the restored texts.
    runDisplay([](DisplayOptions &d) { EXPECT_EQ(child<QLineEdit>(d, "GMin")->text(), "80"); });
}

// A percentile change re-runs both windows, shows the time base in their
// selectors and asks each for an activation refresh; closing asks nothing.
TEST_F(DisplayOptionsFixture, PercentileChangeRefreshesWithoutMarking)
{
    Schedule *first = newSchedule("night", "2");
    Schedule *second = newSchedule("day", "2");
    ASSERT_TRUE(first && second);
    first->SchChanged = second->SchChanged = false;
    runDisplay([](DisplayOptions &d) {
        click(d, "optTimeBase_1"); // Zulu
        click(d, "optPercentile_1");
        click(d, "cmdOK");
    });
    EXPECT_EQ(app.LowPercentile, 10);
    EXPECT_EQ(app.TimeBase, 2);
    EXPECT_EQ(app.TimeBaseCaption, "Zulu");
    for (Schedule *doc : {first, second}) {
        EXPECT_FALSE(doc->SchChanged);
        EXPECT_TRUE(doc->RefreshRequested);
        EXPECT_EQ(windowOf(doc)->cboAdjust()->currentIndex(), 2);
        EXPECT_GT(doc->EffLowPct[FirstMinute + 600], 0.0f);
    }
    // The activation honours the request once.
    windowOf(first)->Form_Activate();
    EXPECT_FALSE(first->RefreshRequested);
    EXPECT_FALSE(first->SchChanged);
}

// A window opened after the time base was chosen shows it in its selector
// as the older window does: the entry of the time base, none for Mission.
TEST_F(DisplayOptionsFixture, ANewWindowsSelectorShowsTheTimeBaseInForce)
{
    struct Case
    {
        const char *option;
        int entry;
    };
    const Case cases[] = {{"optTimeBase_2", -1}, {"optTimeBase_1", 2}, {"optTimeBase_0", 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.option);
        ASSERT_NE(newSchedule("older", "2"), nullptr);
        runDisplay([&c](DisplayOptions &d) {
            click(d, c.option);
            click(d, "cmdOK");
        });
        ASSERT_TRUE(shown);
        Schedule *newer = newSchedule("newer", "2");
        ASSERT_NE(newer, nullptr);
        QApplication::processEvents();
        // Every open window, those of the cases before included.
        for (Schedule *doc : main->scheduleWindows())
            EXPECT_EQ(windowOf(doc)->cboAdjust()->currentIndex(), c.entry)
                << doc->SchedName << (doc == newer ? " (the new window)" : "");
    }
}

} // namespace
} // namespace quav
