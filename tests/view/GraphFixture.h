#pragma once

// A small schedule with a graph painter and fixed text metrics, laid out on
// a recording canvas as the screen or as a letter page.

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/Schedule.h"
#include "platform/RecordingCanvas.h"
#include "support/core/TestPlatform.h"
#include "view/GraphLayout.h"
#include "view/GraphPainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace quav::test {

using platform::RecordingCanvas;
using Op = RecordingCanvas::Op;
using Kind = RecordingCanvas::Kind;

struct GraphFixture : ::testing::Test
{
    TestPlatform ui;
    AppState app{ui};
    Schedule s{app};
    view::GraphGeometry g;
    view::GraphPainter gp{s, g};
    view::ScreenPlacement place;

    // Monday 4 March 2024 unless told otherwise.
    void makeSchedule(int days, DateTime start = DateSerial(2024, 3, 4), int version = 6)
    {
        s.Header.Days = static_cast<std::int16_t>(days);
        s.Header.StartDate = start;
        s.Header.Version = static_cast<std::int16_t>(version);
        s.nDays = static_cast<std::int16_t>(days);
        s.MaxE = MaxEFor(days);
        s.Status.redim(1, s.MaxE);
        s.Effectiveness.redim(1, s.MaxE);
        s.EffLowPct.redim(1, s.MaxE);
        s.Reservoir.redim(1, s.MaxE);
        s.Acrophase.redim(1, s.MaxE);
        std::fill(s.Effectiveness.data().begin(), s.Effectiveness.data().end(), 95.0f);
        std::fill(s.EffLowPct.data().begin(), s.EffLowPct.data().end(), 85.0f);
        std::fill(s.Reservoir.data().begin(), s.Reservoir.data().end(), 2000.0f);
        std::fill(s.Acrophase.data().begin(), s.Acrophase.data().end(), 17.0f);
        s.SchedSleepIntervals.redim(1, 1);
        s.SchedWorkIntervals.redim(1, 1);
    }

    void setBits(std::int32_t from, std::int32_t to, std::int16_t bits)
    {
        for (std::int32_t m = from; m <= to; ++m)
            s.Status[m] = static_cast<std::int16_t>(s.Status[m] | bits);
    }

    // Appends an interval to a list whose only record may still be the
    // empty all-zero one.
    static void append(VbArray<IntervalRecord> &list, std::int32_t from, std::int32_t to,
                       std::int16_t crewing = 0)
    {
        IntervalRecord r;
        r.StartMinute = from;
        r.EndMinute = to;
        r.Crewing = crewing;
        if (list.empty() || list[list.lower()].StartMinute == 0) {
            list.redim(1, 1);
            list[1] = r;
        } else {
            list.redimPreserve(list.upper() + 1);
            list[list.upper()] = r;
        }
    }

    void sleep(std::int32_t from, std::int32_t to, std::int16_t env = 0)
    {
        setBits(from, to, static_cast<std::int16_t>(Flag::Asleep | env));
        append(s.SchedSleepIntervals, from, to);
    }

    void work(std::int32_t from, std::int32_t to, bool crewing = true)
    {
        setBits(from, to, static_cast<std::int16_t>(Flag::Work | (crewing ? Flag::Crewing : 0)));
        append(s.SchedWorkIntervals, from, to, crewing ? VbTrue : VbFalse);
    }

    void addEvent(std::int16_t type, std::int32_t minute, float zuluDelta = 0)
    {
        const std::int16_t n = static_cast<std::int16_t>(s.Header.EventCount + 1);
        if (s.Events.empty())
            s.Events.redim(1, n);
        else
            s.Events.redimPreserve(n);
        s.Events[n].EventType = type;
        s.Events[n].MinuteIndex = minute;
        s.Events[n].ZuluDelta = zuluDelta;
        s.Header.EventCount = n;
    }

    // Fixed metrics: 8 pt text is 96 twips a character and 192 high on the
    // recording canvas.
    static view::ScreenMetrics screenMetrics(double width = 15007, double height = 7500)
    {
        view::ScreenMetrics m;
        m.scaleWidth = width;
        m.scaleHeight = height;
        m.tppX = 15;
        m.tppY = 15;
        m.twoPixelsX = 30;
        m.cboWidth = 900;
        m.hScrollHeight = 255;
        m.backTextWidthXXXX = 384;
        m.backTextWidthXXXXXXX = 672;
        m.backTextHeightX = 192;
        m.displayTextHeightX = 192;
        return m;
    }

    // Lays the graph out for the screen and returns canvases for Display
    // and fBack.
    void layoutScreen(std::int32_t scroll = 0, double width = 15007, double height = 7500)
    {
        view::PageWindow(g, app.DisplaySpanHours);
        place = view::LayoutScreenPage(g, screenMetrics(width, height), s.MaxE, app.RightAxisCurve,
                                       scroll);
        view::DerivedQuantities(g, app.ScaleMinimum, app.DisplaySpanHours);
        gp.printIt = false;
        gp.frame.backWidth = place.fBackWidth;
        gp.frame.fDisplayLeft = place.fDisplayLeft;
        gp.frame.fDisplayTop = place.fDisplayTop;
        gp.frame.fDisplayWidth = place.fDisplayWidth;
        gp.frame.displayWidth = place.displayWidth;
        gp.frame.pageLeft = -place.displayLeft;
    }

    // The page moved to begin at `dep1` after the layout, as a page turn or
    // Home moves it: the frame shows Display from that minute's pixel.
    void showPage(std::int32_t dep1)
    {
        g.Dep1 = dep1;
        gp.frame.pageLeft = std::trunc((dep1 - 1) * g.XInc / 15) * 15;
    }

    RecordingCanvas displayCanvas() const
    {
        return RecordingCanvas(place.displayWidth, place.displayHeight);
    }
    RecordingCanvas backCanvas() const
    {
        return RecordingCanvas(place.fBackWidth, place.fBackHeight);
    }

    // A letter page at 600 dpi; returns the title line's y.
    double layoutPaper(RecordingCanvas &page)
    {
        view::PageWindow(g, app.DisplaySpanHours);
        view::PrinterMetrics pm;
        pm.pageWidth = page.width();
        pm.textWidthXXXXX = page.textWidth("XXXXX");
        pm.textHeightX = page.textHeight("X");
        const double titleY = view::LayoutPrinterPage(g, pm, app.RightAxisCurve);
        view::DerivedQuantities(g, app.ScaleMinimum, app.DisplaySpanHours);
        gp.printIt = true;
        return titleY;
    }
    static RecordingCanvas letterPage() { return RecordingCanvas(12240, 15840, true, 2.4, 2.4); }

    // Ops of a kind and colour whose x1 lies within [x - tol, x + tol].
    static std::vector<Op> at(const std::vector<Op> &ops, double x, double tol = 0.5)
    {
        std::vector<Op> out;
        for (const Op &op : ops)
            if (op.x1 >= x - tol && op.x1 <= x + tol)
                out.push_back(op);
        return out;
    }
};

} // namespace quav::test
