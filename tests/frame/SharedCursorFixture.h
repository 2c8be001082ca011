#pragma once

// The real main window with schedule windows that share one cursor, and
// the checks that every window shows the minute its commands act on: its
// page holds the cursor (the last minute of a shorter schedule), its red
// line stands there, its caption reads that time, it describes the event
// there and knows whether it sleeps there, and the menus offer what that
// minute has whichever window is in front.

#include "frame/MainWindowFixture.h"
#include "support/core/TestEvents.h"
#include "support/gui/ShownDialogs.h"
#include "view/EventPanel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include <cmath>
#include <memory>
#include <string>

namespace quav {

struct SharedCursorFixture : MainWithEventCommandsFixture
{
    static void addEvent(Schedule *doc, std::int32_t minute, std::int16_t type)
    {
        test::AppendEvent(*doc, type, minute, doc->Header.Lat, doc->Header.Lon).Description =
            "event " + std::to_string(minute);
    }

    // In the event dialog once it is up: the day (1 for the first; 0 for the
    // date the dialog proposes) and the time typed (none: the time it
    // proposes), a description, then OK.
    static void answerEvent(int day, const char *time)
    {
        QWidget *form = test::dialogUp("EventForm");
        if (!form)
            return;
        if (auto *date = test::in<QComboBox>(form, "EventDate"); date && day > 0)
            date->setEditText(date->itemText(day - 1));
        if (auto *box = test::in<QComboBox>(form, "EventTime"); box && time)
            box->setEditText(time);
        if (auto *description = test::in<QLineEdit>(form, "Description"))
            description->setText("Briefing");
        test::closeWith(form, "cmdEventOK");
    }

    // The menu item chosen, its event dialog answered by answerEvent.
    void trigger(const char *item, int day, const char *time)
    {
        QTimer::singleShot(0, [day, time] { answerEvent(day, time); });
        QAction *a = main->item(item);
        ASSERT_TRUE(a->isEnabled()) << item;
        a->trigger();
        QApplication::processEvents();
    }

    static std::int16_t eventAt(Schedule *doc, std::int32_t m)
    {
        for (std::int16_t i = 1; i <= doc->Header.EventCount; ++i)
            if (doc->Events[i].MinuteIndex == m)
                return i;
        return 0;
    }

    // Every window reads the shared cursor: its page holds the minute, its
    // line stands there (the last minute's line a pixel inside the graph's
    // edge), its panel describes the event there (until another window
    // comes to the front and clears it) and it knows whether it sleeps
    // there.
    void expectInLine(const char *when, bool panels = true)
    {
        SCOPED_TRACE(when);
        const std::int32_t cursor = app.CursorMinute;
        for (Schedule *doc : windows()) {
            SCOPED_TRACE(doc->SchedName);
            view::ScheduleWindow *w = windowOf(doc);
            ASSERT_NE(w, nullptr);
            const std::int32_t m = std::min(cursor, doc->MaxE);
            const view::GraphGeometry &g = w->geometry();
            ASSERT_GT(g.XInc, 0);
            EXPECT_LE(g.Dep1, m);
            EXPECT_LT(m, g.Dep1 + g.PrintSpan);
            EXPECT_TRUE(w->cursorLineVisible());
            EXPECT_LE(std::abs(w->CursorX - m * g.XInc), 2 * w->tppX())
                << "the line at minute " << w->CursorX / g.XInc << ", not " << m;
            // On the picture's visible part.
            const double onFrame = w->CursorX + w->placement().displayLeft;
            EXPECT_GE(onFrame, -w->tppX());
            EXPECT_LE(onFrame, w->placement().displayWidth);
            const std::int16_t event = eventAt(doc, m);
            EXPECT_EQ(doc->EventNumber, event);
            if (panels)
                EXPECT_EQ(!w->EventProperties()->isHidden(), event != 0);
            EXPECT_EQ(w->Sleeping(), (doc->Status[m] & Flag::Asleep) != 0);
        }
    }

    void expectCaptions(const char *time)
    {
        for (Schedule *doc : windows())
            if (app.CursorMinute <= doc->MaxE)
                EXPECT_TRUE(windowOf(doc)->windowTitle().contains(QString(": ") + time))
                    << windowOf(doc)->windowTitle().toStdString();
    }

    // Each window in front in turn: the menus offer what its line shows.
    void expectMenusOfEachWindow()
    {
        for (Schedule *doc : windows()) {
            backTo(doc);
            SCOPED_TRACE(doc->SchedName);
            const std::int32_t m = std::min(app.CursorMinute, doc->MaxE);
            const bool asleep = (doc->Status[m] & Flag::Asleep) != 0;
            EXPECT_EQ(main->item("mnuDeleteSleep")->isVisible(), asleep);
            EXPECT_EQ(main->item("mnuChangeSleep")->isVisible(), asleep);
            EXPECT_EQ(main->item("mModifyEvent")->isVisible(), eventAt(doc, m) != 0);
        }
    }

    // After a path moved the cursor to `minute` (captions reading `time`):
    // every window shows it, its menus offer what it shows, and it is still
    // so once every window has been in front.
    void expectEveryWindowAt(std::int32_t minute, const char *time)
    {
        ASSERT_EQ(app.CursorMinute, minute);
        ASSERT_TRUE(ui.allAnswered());
        expectInLine("after");
        expectCaptions(time);
        expectMenusOfEachWindow();
        expectInLine("after each window came to the front", false);
    }
};

} // namespace quav
