// One key press runs its command once. With a schedule open and its graph
// clicked, every Ctrl shortcut of the main menu and every key of the graph is
// pressed once, as the window system hands keys to the program, and what the
// command does is counted: a dialog shown once, a prompt asked once, the
// cursor moved one step, a switch turned once.

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/Records.h"
#include "core/Schedule.h"
#include "desktop/DesktopProgram.h"
#include "desktop/Waits.h"
#include "desktop/WeekOnDesktop.h"
#include "desktop/XDisplay.h"
#include "frame/Main.h"
#include "support/gui/ModalDialogs.h"
#include "view/ScheduleWindow.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace quav::desktop {
namespace {

using Kind = platform::ScriptedPlatform::Kind;

// Counts the showings of the windows of the given names and answers the
// modal ones once their loop runs: with a click on the named button, or with
// a rejection when no button is named.
class ShowCounter : public QObject
{
public:
    explicit ShowCounter(std::map<QString, const char *> answers) : m_answers(std::move(answers))
    {
        // An application-wide filter sees the events of widgets that do not exist yet, so a dialog
        // the command creates later is counted from its first showing. QApplication must exist
        // before this object is made; QObject's destructor takes the filter off again.
        qApp->installEventFilter(this);
    }
    std::map<QString, int> shown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(watched);
        const auto it = m_answers.find(w->objectName());
        if (it == m_answers.end())
            return false;
        ++shown[it->first];
        if (auto *dialog = qobject_cast<QDialog *>(w))
            answerInItsLoop(dialog, it->second);
        // The event is passed on even when it was counted, so the watched window shows as it would
        // without the counter.
        return false;
    }

private:
    // The answer waits for the dialog's own loop: a dialog answered while
    // it is still being shown would hide before its loop runs, and that
    // loop would wait for ever.
    void answerInItsLoop(QDialog *dialog, const char *button)
    {
        // The loop level at the moment of showing is the baseline. If the dialog is shown at level
        // 1, its own loop runs at level 2, and only then does the poll below answer it.
        const int level = QThread::currentThread()->loopLevel();
        // The dialog may be deleted between two ticks, by its owner or by tidyUp(). The guarded
        // pointer then turns null and the poll ends itself instead of touching a dead dialog.
        QPointer<QDialog> d(dialog);
        auto *poll = new QTimer(this);
        poll->setInterval(10);
        connect(poll, &QTimer::timeout, this, [poll, d, button, level] {
            if (!d) {
                poll->deleteLater();
                return;
            }
            // Both conditions are needed: a deeper loop could belong to another dialog, and the
            // dialog can be the active modal one before its loop has started. Until both hold the
            // timer keeps ticking every 10 ms.
            if (QThread::currentThread()->loopLevel() <= level ||
                QApplication::activeModalWidget() != d)
                return;
            // Stopped before the answer is given, because the click may run an event loop of its
            // own, in which another tick would answer a second time.
            poll->stop();
            poll->deleteLater();
            // A button that is named but not found also ends in reject(), so the dialog does not
            // stay open and block the test.
            if (auto *b = button ? d->findChild<QPushButton *>(button) : nullptr)
                b->click();
            else
                d->reject();
        });
        poll->start();
    }

private:
    std::map<QString, const char *> m_answers;
};

constexpr std::int32_t Day1 = FirstMinute; // 00:00 of the first day
// 08:00 of the third day, 3360 minutes after Day1. It has to agree with the waypoints writeWeek()
// puts in the file, as does SecondWaypoint, 18:00 of the fifth day, 6840 minutes after Day1.
constexpr std::int32_t FirstWaypoint = Day1 + 2 * 1440 + 8 * 60;
constexpr std::int32_t SecondWaypoint = Day1 + 4 * 1440 + 18 * 60;
constexpr std::int32_t SaturdayNoon = Day1 + 5 * 1440 + 12 * 60; // awake, off work
constexpr std::int32_t SundayNoon = Day1 + 6 * 1440 + 12 * 60;   // awake, off work
constexpr std::int32_t MondayWork = Day1 + 9 * 60;               // at work
constexpr std::int32_t TuesdayNight = Day1 + 1440 + 60;          // asleep

// The cases get the fixture as a plain reference, and move() is a free function, so the helpers
// they call are public rather than protected.
class OneKeyOneCommand : public WeekOnDesktop
{
public:
    std::string second;
    ShowCounter dialogs{{{"SchedProperties", nullptr},
                         {"EventForm", nullptr},
                         {"SQ", "cmdOK"},
                         {"Stats", nullptr}}};

protected:
    void SetUp() override
    {
        WeekOnDesktop::SetUp();
        // A skip or fatal failure in the base SetUp() only returns from that function, so it has
        // to be asked for here before the program is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The schedule Ctrl+O opens.
        second = p.writeWeek("second.qsc");
    }

public:
    AppState &app() { return p.app; }
    std::int32_t cursor() { return app().CursorMinute; }
    // Places the cursor without a key press, so that preparing a case does not depend on the
    // cursor keys that are themselves under test.
    void setCursor(std::int32_t m)
    {
        app().CursorMinute = m;
        p.main().AdjustPEp(m);
    }
    std::int16_t status(std::int32_t m) { return w->doc().Status[m]; }
    // Counts the prompts of one kind asked since the loop last cleared the list, which is just
    // before the key under test is pressed.
    int prompts(Kind kind)
    {
        int n = 0;
        for (const auto &prompt : p.ui.script.prompts)
            n += prompt.kind == kind;
        return n;
    }
    // A name that was never counted is inserted by the map with 0, so a window that did not show
    // reads as 0 without a lookup first.
    int shown(const char *name) { return dialogs.shown[name]; }
    bool key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { return TypeKey(k, m); }

    // The graph of the week, in front, clicked as a user does before typing.
    void clickWeek()
    {
        // An earlier case may have left another window in front, so the week is activated before
        // the click that gives its graph the focus.
        p.area().setActiveSubWindow(DesktopProgram::subWindowOf(w));
        clickGraph(w);
    }

    // Back to the week alone, in graph view, nothing pending.
    void tidyUp()
    {
        test::closeModalDialogs();
        for (QMdiSubWindow *s : p.area().subWindowList())
            if (s->widget() != w) {
                // A changed schedule asks about saving when it is closed, and that prompt would be
                // one the script does not expect. Clearing the flag first lets the window go
                // silently.
                if (auto *other = qobject_cast<view::ScheduleWindow *>(s->widget()))
                    other->doc().SchChanged = false;
                s->close();
            }
        QApplication::processEvents();
        // The view switch case leaves the week as a table, while the next case needs the graph to
        // click on.
        if (w->TableView())
            w->ShowTableView(false);
        w->doc().SchChanged = false;
    }
};

// The loop runs each case in a fixed order: prepare, reset of the counters, one press, check. What
// prepare types or shows is therefore not counted, while answers it queued in the script are still
// waiting for the press.
struct Case
{
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // Brings the window into the state the key is tried in (the cursor is
    // at 6000 and the graph has the focus before).
    std::function<void(OneKeyOneCommand &)> prepare;
    // Checks what one press did.
    std::function<void(OneKeyOneCommand &)> check;
};

// Cursor moves: the minute the cursor is at after the key, from 6000.
Case move(const char *name, Qt::Key key, Qt::KeyboardModifiers modifiers, std::int32_t expected)
{
    // Without a prepare step the loop leaves the cursor at 6000. A key handled twice shows in the
    // minute: Right would end at 6002 instead of 6001, and H at 6061, since hours start at 60 * n
    // + 1.
    return {name, key, modifiers, nullptr,
            [expected](OneKeyOneCommand &t) { EXPECT_EQ(t.app().CursorMinute, expected); }};
}

TEST_F(OneKeyOneCommand, EveryShortcutAndGraphKeyRunsItsCommandOnce)
{
    using T = OneKeyOneCommand;
    const auto Ctrl = Qt::ControlModifier;
    const auto Shift = Qt::ShiftModifier;
    const auto Alt = Qt::AltModifier;
    const auto None = Qt::NoModifier;
    // The checks hold these four by reference. The loop fills them after prepare and before the
    // press, so each check compares with the state its own key found.
    std::size_t windows = 0;
    int sounds = 0;
    bool dashboard = false;
    std::int16_t timeBase = 0;

    const std::vector<Case> cases = {
        // The main menu's shortcuts.
        {"Ctrl+N New", Qt::Key_N, Ctrl, nullptr,
         [&](T &t) {
             EXPECT_EQ(t.shown("SchedProperties"), 1);
             // The dialog was rejected by the counter, so no window may have been added.
             EXPECT_EQ(t.p.scheduleWindows().size(), windows);
         }},
        {"Ctrl+O Open", Qt::Key_O, Ctrl, [&](T &t) { t.p.ui.script.expectOpenFile({t.second}); },
         [&](T &t) {
             EXPECT_EQ(t.prompts(Kind::OpenFile), 1);
             EXPECT_EQ(t.p.scheduleWindows().size(), windows + 1);
         }},
        {"Ctrl+S Save (a schedule never saved asks for its file)", Qt::Key_S, Ctrl,
         [&](T &t) {
             // The save is cancelled, so the name stays empty after this case; the end of the loop
             // puts it back.
             t.w->doc().FileName.clear();
             t.p.ui.script.expectFileCancel(Kind::SaveFile);
         },
         [&](T &t) { EXPECT_EQ(t.prompts(Kind::SaveFile), 1); }},
        {"Ctrl+A Save As", Qt::Key_A, Ctrl,
         [&](T &t) { t.p.ui.script.expectFileCancel(Kind::SaveFile); },
         [&](T &t) { EXPECT_EQ(t.prompts(Kind::SaveFile), 1); }},
        {"Ctrl+T Summary Data Tables", Qt::Key_T, Ctrl, nullptr,
         [&](T &t) { EXPECT_EQ(t.shown("Stats"), 1); }},
        // Import Information is hidden for a schedule that was not imported,
        // and Undo has no command.
        {"Ctrl+M Import Information", Qt::Key_M, Ctrl, nullptr,
         [&](T &t) {
             EXPECT_TRUE(t.p.ui.script.prompts.empty());
             EXPECT_EQ(t.cursor(), 6000);
         }},
        {"Ctrl+U Undo", Qt::Key_U, Ctrl, nullptr,
         [&](T &t) {
             EXPECT_TRUE(t.p.ui.script.prompts.empty());
             EXPECT_EQ(t.cursor(), 6000);
         }},
        {"Ctrl+R Recalculate", Qt::Key_R, Ctrl,
         [&](T &t) {
             t.w->doc().SchChanged = true;
             t.w->doc().RecalcNeeded = true;
             t.w->doc().EnableRecalc();
         },
         [&](T &t) {
             EXPECT_FALSE(t.w->doc().RecalcNeeded);
             EXPECT_FALSE(t.p.main().item("mRecalc")->isEnabled());
         }},
        // The graph's keys into the main window's commands.
        {"Ctrl+X Exit (answered Cancel)", Qt::Key_X, Ctrl,
         [&](T &t) {
             t.w->doc().SchChanged = true;
             t.p.ui.script.expectMessage("has changed", platform::Answer::Cancel);
         },
         [&](T &t) {
             EXPECT_EQ(t.prompts(Kind::Message), 1);
             EXPECT_EQ(t.p.scheduleWindows().size(), windows);
         }},
        {"Ctrl+C Copy", Qt::Key_C, Ctrl, nullptr,
         [&](T &t) { EXPECT_EQ(static_cast<int>(t.p.ui.script.sounds.size()), sounds + 1); }},
        {"Ctrl+D dashboard", Qt::Key_D, Ctrl, nullptr,
         [&](T &t) {
             // A switch turned twice would be back at its old value, so the comparison is with the
             // state before the press. The check then turns it back for the cases that follow.
             EXPECT_EQ(t.app().DashOn, !dashboard);
             t.p.main().ToggleDashboard();
         }},
        {"Ctrl+E Define Event", Qt::Key_E, Ctrl, nullptr,
         [&](T &t) { EXPECT_EQ(t.shown("EventForm"), 1); }},
        // The graph's own keys.
        move("Left", Qt::Key_Left, None, 5999),
        move("Right", Qt::Key_Right, None, 6001),
        move("Ctrl+Left", Qt::Key_Left, Ctrl, 5970),
        move("Ctrl+Right", Qt::Key_Right, Ctrl, 6030),
        move("H next hour", Qt::Key_H, None, 6001),
        move("Shift+H previous hour", Qt::Key_H, Shift, 5941),
        {"Home", Qt::Key_Home, None, nullptr,
         [&](T &t) {
             EXPECT_EQ(t.w->HScroll1()->value(), 0);
             EXPECT_EQ(t.cursor(), 1);
         }},
        {"End", Qt::Key_End, None, nullptr,
         [&](T &t) {
             EXPECT_EQ(t.w->HScroll1()->value(), t.w->HScroll1()->maximum());
             EXPECT_EQ(t.cursor(), t.w->HScroll1()->maximum() * 60 + 1);
         }},
        {"PgDn from the first page", Qt::Key_PageDown, None,
         [&](T &t) { t.w->HScroll1()->setValue(0); },
         [&](T &t) {
             // PrintSpan is in minutes and the scroll bar in hours. With a span of 2880 the page
             // is 48, and the cursor lands on 48 * 60 + 1 = 2881, unless the maximum cuts the step
             // short.
             const int page = static_cast<int>(t.w->geometry().PrintSpan / 60);
             const int v = std::min(page, t.w->HScroll1()->maximum());
             EXPECT_EQ(t.w->HScroll1()->value(), v);
             EXPECT_EQ(t.cursor(), v * 60 + 1);
         }},
        {"PgUp from the last page", Qt::Key_PageUp, None,
         [&](T &t) { t.w->HScroll1()->setValue(t.w->HScroll1()->maximum()); },
         [&](T &t) {
             const int page = static_cast<int>(t.w->geometry().PrintSpan / 60);
             // With a maximum of 200 and a page of 48 the bar goes to 152 and the cursor to 9121.
             // A page longer than the whole range stops at 0.
             const int v = std::max(t.w->HScroll1()->maximum() - page, 0);
             EXPECT_EQ(t.w->HScroll1()->value(), v);
             EXPECT_EQ(t.cursor(), v * 60 + 1);
         }},
        {"J", Qt::Key_J, None, [&](T &t) { t.w->HScroll1()->setValue(0); },
         [&](T &t) {
             // The bar moves to the hour of the cursor, 6000 / 60 = 100, or as far as it goes; the
             // cursor itself stays.
             EXPECT_EQ(t.w->HScroll1()->value(), std::min(100, t.w->HScroll1()->maximum()));
             EXPECT_EQ(t.cursor(), 6000);
         }},
        {"E next event", Qt::Key_E, None, nullptr,
         [&](T &t) { EXPECT_EQ(t.cursor(), FirstWaypoint); }},
        {"Shift+E previous event", Qt::Key_E, Shift, [&](T &t) { t.setCursor(12000); },
         [&](T &t) { EXPECT_EQ(t.cursor(), SecondWaypoint); }},
        {"Alt+E delete the event (answered No)", Qt::Key_E, Alt,
         [&](T &t) {
             t.setCursor(FirstWaypoint);
             t.p.ui.script.expectMessage("Delete Event", platform::Answer::No);
         },
         [&](T &t) {
             EXPECT_EQ(t.prompts(Kind::Message), 1);
             EXPECT_EQ(t.w->doc().Header.EventCount, 2);
         }},
        {"Ctrl+Alt+E delete all events (answered No)", Qt::Key_E, Ctrl | Alt,
         [&](T &t) { t.p.ui.script.expectMessage("Delete All Events", platform::Answer::No); },
         [&](T &t) {
             EXPECT_EQ(t.prompts(Kind::Message), 1);
             EXPECT_EQ(t.w->doc().Header.EventCount, 2);
         }},
        {"I statistics interval start", Qt::Key_I, None, nullptr,
         [&](T &t) {
             EXPECT_EQ(t.w->doc().StatStart, 6000);
             EXPECT_EQ(t.w->doc().StatEnd, 0);
         }},
        {"Shift+I statistics interval end", Qt::Key_I, Shift,
         [&](T &t) {
             t.p.main().AdjustStatInterval(5940, 0);
             t.setCursor(6000);
         },
         [&](T &t) {
             EXPECT_EQ(t.w->doc().StatStart, 5940);
             EXPECT_EQ(t.w->doc().StatEnd, 6000);
         }},
        {"Alt+L next time base", Qt::Key_L, Alt, nullptr,
         [&](T &t) {
             // The three time bases follow each other in a ring, so base 2 would go to 0. The
             // value, caption and drawing are then reset for the later cases.
             EXPECT_EQ(t.app().TimeBase, (timeBase + 1) % 3);
             t.app().TimeBase = 0;
             t.app().TimeBaseCaption = "Base";
             t.p.main().ReDrawSchedules();
         }},
        {"W then Shift+W marks work", Qt::Key_W, Shift,
         [&](T &t) {
             t.setCursor(SaturdayNoon);
             ASSERT_TRUE(t.key(Qt::Key_W));
             t.setCursor(SaturdayNoon + 60);
         },
         [&](T &t) {
             EXPECT_TRUE(t.status(SaturdayNoon) & Flag::Work);
             EXPECT_TRUE(t.status(SaturdayNoon + 59) & Flag::Work);
             // The minute of the closing key is not part of the interval: a mark from noon to
             // 13:00 covers minutes 0 to 59. The marks are not undone by tidyUp(), so the marking
             // cases each use a different day or hour.
             EXPECT_FALSE(t.status(SaturdayNoon + 60) & Flag::Work);
         }},
        {"O then Shift+O marks off work", Qt::Key_O, Shift,
         [&](T &t) {
             t.setCursor(MondayWork);
             ASSERT_TRUE(t.key(Qt::Key_O));
             t.setCursor(MondayWork + 60);
         },
         [&](T &t) {
             EXPECT_FALSE(t.status(MondayWork) & Flag::Work);
             EXPECT_FALSE(t.status(MondayWork + 59) & Flag::Work);
             EXPECT_TRUE(t.status(MondayWork + 60) & Flag::Work);
         }},
        {"S then Shift+S marks sleep with one environment asked", Qt::Key_S, Shift,
         [&](T &t) {
             t.setCursor(SundayNoon);
             ASSERT_TRUE(t.key(Qt::Key_S));
             t.setCursor(SundayNoon + 60);
         },
         [&](T &t) {
             EXPECT_EQ(t.shown("SQ"), 1);
             EXPECT_TRUE(t.status(SundayNoon) & Flag::Asleep);
             EXPECT_TRUE(t.status(SundayNoon + 59) & Flag::Asleep);
         }},
        {"A then Shift+A marks awake", Qt::Key_A, Shift,
         [&](T &t) {
             t.setCursor(TuesdayNight);
             ASSERT_TRUE(t.key(Qt::Key_A));
             t.setCursor(TuesdayNight + 60);
         },
         [&](T &t) {
             EXPECT_FALSE(t.status(TuesdayNight) & Flag::Asleep);
             EXPECT_FALSE(t.status(TuesdayNight + 59) & Flag::Asleep);
             EXPECT_TRUE(t.status(TuesdayNight + 60) & Flag::Asleep);
         }},
        {"Esc cancels a sleep mark", Qt::Key_Escape, None,
         [&](T &t) {
             t.setCursor(SaturdayNoon + 120);
             ASSERT_TRUE(t.key(Qt::Key_S));
             t.setCursor(SaturdayNoon + 180);
         },
         [&](T &t) {
             // Shift+S has no mark to complete: no environment is asked.
             ASSERT_TRUE(t.key(Qt::Key_S, Qt::ShiftModifier));
             // The counter was cleared before Esc, so this covers both presses. Had the mark
             // survived, Shift+S would have closed an interval of 60 minutes and asked for its
             // environment.
             EXPECT_EQ(t.shown("SQ"), 0);
             EXPECT_FALSE(t.status(SaturdayNoon + 120) & Flag::Asleep);
         }},
        {"Alt+Z view switch", Qt::Key_Z, Alt, nullptr,
         [&](T &t) { EXPECT_TRUE(t.w->TableView()); }},
    };

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fatal assertion inside a helper only leaves that helper; the macro makes it end the
        // test as well.
        ASSERT_NO_FATAL_FAILURE(clickWeek());
        setCursor(6000);
        if (c.prepare) {
            ASSERT_NO_FATAL_FAILURE(c.prepare(*this));
        }
        p.ui.script.prompts.clear();
        dialogs.shown.clear();
        windows = p.scheduleWindows().size();
        sounds = static_cast<int>(p.ui.script.sounds.size());
        dashboard = app().DashOn;
        timeBase = app().TimeBase;
        ASSERT_TRUE(key(c.key, c.modifiers)) << "no window has the keyboard focus";
        c.check(*this);
        // Finds an expected prompt that never came; the counts in the checks find one that came
        // twice.
        EXPECT_TRUE(p.ui.script.allAnswered());
        tidyUp();
        // FileSpec keeps the whole path, so the bare name can be taken from it: everything after
        // the last slash, or the whole text if there is none, as npos + 1 is 0.
        const std::string file = w->doc().FileSpec;
        if (w->doc().FileName.empty())
            w->doc().FileName = file.substr(file.find_last_of('/') + 1);
    }
}

} // namespace
} // namespace quav::desktop
