// The cursor line after a redraw that turns the page, in the real main
// window: a page scrolled away from the cursor and then laid out again (zoom
// in or out, a change of time base, a maximised or restored window) turns
// back as many pages as it takes to show the cursor's minute. The line is
// drawn there, and the event panel, the event menus and the sleep items
// read that minute.

#include "frame/MainWindowFixture.h"

#include "core/ToolbarSlot.h"
#include "support/gui/EventPump.h"
#include "support/gui/ScrollBarParts.h"
#include "view/EventPanel.h"
#include "view/GraphLayout.h"

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <set>
#include <string>

namespace quav {
namespace {

// 00:00 of day 4: the cursor's minute. The schedule is ten days long
// (MaxE = 13 * 1440 = 18720), so every page below lies well inside it.
constexpr std::int32_t Cursor = FirstMinute + 3 * 1440;

struct CursorLineAfterRedraw : MainWindowFixture
{
    Schedule *doc = nullptr;
    view::ScheduleWindow *w = nullptr;

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // The tester's pages were 120 hours wide; two zooms in make 30.
        app.DisplaySpanHours = 120;
        doc = newSchedule("split", "10");
        ASSERT_NE(doc, nullptr);
        w = windowOf(doc);
        ASSERT_NE(w, nullptr);
        splitSleep();
        press(ToolbarSlot::ZoomIn);
        press(ToolbarSlot::ZoomIn);
        ASSERT_EQ(app.DisplaySpanHours, 30);
    }

    // Split sleep: 22:00-02:00 every night and a nap 13:00-15:00 every day,
    // so the cursor's minute (00:00) is asleep and 17:59, where the line
    // used to stand after the turn, is awake. One event at the cursor.
    void splitSleep()
    {
        for (std::int32_t m = 1; m <= doc->MaxE; ++m) {
            const std::int32_t ofDay = (m - 1) % 1440;
            const bool asleep = ofDay >= 1320 || ofDay < 120 || (ofDay >= 780 && ofDay < 900);
            doc->Status[m] = static_cast<std::int16_t>(asleep ? (doc->Status[m] | Flag::Asleep)
                                                              : (doc->Status[m] & ~Flag::Asleep));
        }
        doc->Events.redim(1, 1);
        doc->Events[1].MinuteIndex = Cursor;
        doc->Events[1].Description = "Midnight check";
        doc->Header.EventCount = 1;
    }

    // A toolbar button pressed, as the user presses it: only when enabled.
    void press(ToolbarSlot slot)
    {
        QAction *button = main->button(static_cast<int>(slot));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled());
        button->trigger();
    }
    QScrollBar *bar() { return w->HScroll1(); }
    const view::GraphGeometry &g() { return w->geometry(); }
    std::int32_t lineMinute() { return view::RoundEven(w->CursorX / g().XInc); }

    // A resize's redraw, without waiting for its timer.
    void followSize()
    {
        ASSERT_TRUE(test::RunPendingEvents());
        if (w->redrawTimer()->isActive())
            w->RedrawTimerTick();
        ASSERT_TRUE(w->pageFollowsClientArea());
    }

    // The columns of Display (without the boxes on it) where the red line
    // crosses the headroom between 110 % and 100 %, where nothing else is
    // red.
    std::set<int> redColumns()
    {
        QWidget *d = w->Display();
        QImage image(d->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        d->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        const int y = static_cast<int>((g().PlotTop + 5 * g().YScale) / w->tppY());
        std::set<int> columns;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60)
                columns.insert(x);
        }
        return columns;
    }
};

TEST_F(CursorLineAfterRedraw, TheLineMarksTheCursorWheneverThePageShowsIt)
{
    const auto zoomIn = [this] { press(ToolbarSlot::ZoomIn); };
    const auto zoomOut = [this] { press(ToolbarSlot::ZoomOut); };
    const auto local = [this] {
        QComboBox *cbo = w->cboAdjust();
        ASSERT_EQ(cbo->currentIndex(), 0);
        QTest::keyClick(cbo, Qt::Key_Down); // Base to Local, as the user picks it
        ASSERT_EQ(app.TimeBase, 1);
    };
    const auto maximise = [this] {
        subOf(doc)->showMaximized();
        followSize();
    };
    const auto restore = [this] {
        subOf(doc)->showNormal();
        followSize();
    };
    struct Case
    {
        const char *name;
        std::function<void()> before; // the window's state before the page is placed
        int arrows;                   // right-arrow taps, an hour each
        std::function<void()> redraw;
        std::int32_t span; // hours a page after the redraw
        std::int32_t dep1; // the page turned back one page
        std::int32_t line; // the minute the line marks
        bool eventAtLine;  // the event at the cursor is the one shown
        bool sleepingAtLine;
    };
    // 18 taps put the page at Cursor + 1080 (18:00 of day 4), the cursor
    // off it; the redraw turns back one page of the new span. 40 taps put it
    // at Cursor + 2400, two 20-hour pages from the cursor.
    const Case cases[] = {
        {"zoom in (20-hour pages)", nullptr, 18, zoomIn, 20, Cursor + 1080 - 1200, Cursor, true,
         true},
        {"zoom out (60-hour pages)", nullptr, 18, zoomOut, 60, Cursor + 1080 - 3600, Cursor, true,
         true},
        {"Local from the selector", nullptr, 18, local, 30, Cursor + 1080 - 1800, Cursor, true,
         true},
        {"the window maximised", nullptr, 18, maximise, 30, Cursor + 1080 - 1800, Cursor, true,
         true},
        {"the window restored", maximise, 18, restore, 30, Cursor + 1080 - 1800, Cursor, true,
         true},
        {"zoom in, the cursor two pages back", nullptr, 40, zoomIn, 20, Cursor, Cursor, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from Base time, a restored window and 30-hour
        // pages (zoom out from 15 hours: after a zoom to 20 hours zoom in
        // is switched off).
        if (app.TimeBase != 0)
            QTest::keyClick(w->cboAdjust(), Qt::Key_Up);
        ASSERT_EQ(app.TimeBase, 0);
        if (subOf(doc)->isMaximized())
            restore();
        app.DisplaySpanHours = 15;
        zoomOut();
        ASSERT_EQ(app.DisplaySpanHours, 30);
        if (c.before)
            c.before();

        // The page starts at the cursor: the bar dragged to hour 144, the
        // cursor placed at the page's left edge.
        bar()->setValue((Cursor - 1) / 60);
        app.CursorMinute = Cursor;
        main->AdjustPEp(Cursor);
        ASSERT_EQ(g().Dep1, Cursor);
        ASSERT_EQ(lineMinute(), Cursor);

        for (int i = 0; i < c.arrows; ++i) {
            const QPoint at = test::ScrollBarPart(bar(), QStyle::SC_ScrollBarAddLine);
            QTest::mousePress(bar(), Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseRelease(bar(), Qt::LeftButton, Qt::NoModifier, at);
        }
        ASSERT_EQ(g().Dep1, Cursor + 60 * c.arrows);

        c.redraw();
        ASSERT_TRUE(test::RunPendingEvents());

        EXPECT_EQ(app.DisplaySpanHours, c.span);
        EXPECT_EQ(app.CursorMinute, Cursor);
        EXPECT_EQ(g().Dep1, c.dep1);
        EXPECT_DOUBLE_EQ(w->CursorX, c.line * g().XInc);
        // Drawn there: the minute's column on the page shown, within the
        // one pixel the twips-to-pixel rounding may move it.
        const int column =
            static_cast<int>((c.line * g().XInc + w->placement().displayLeft) / w->tppX());
        const std::set<int> red = redColumns();
        ASSERT_FALSE(red.empty()) << "no cursor line on the page";
        EXPECT_GE(*red.begin(), column - 1);
        EXPECT_LE(*red.rbegin(), column + 1);

        // The event panel, the event menus and the sleep items read the
        // line's minute.
        EXPECT_EQ(doc->EventNumber, c.eventAtLine ? 1 : 0);
        EXPECT_EQ(w->EventProperties()->isVisible(), c.eventAtLine);
        if (c.eventAtLine) {
            EXPECT_EQ(w->EventProperties()->EventShown, 1);
        }
        EXPECT_EQ(main->item("mModifyEvent")->isVisible(), c.eventAtLine);
        EXPECT_EQ(main->item("mEvent")->isVisible(), !c.eventAtLine);
        EXPECT_EQ(w->Sleeping(), c.sleepingAtLine);
        EXPECT_EQ(main->item("mnuChangeSleep")->isVisible(), c.sleepingAtLine);
    }
}

} // namespace
} // namespace quav
