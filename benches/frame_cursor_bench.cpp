// The shared cursor and scroll bar over three open 30-day schedules shown a
// week a page, in a real main window: one cursor step brings every window to
// the new minute (no drawing pass, no page repaint: two line columns each,
// under 2 ms for the three); one scroll step slides every picture to the
// next hour and repaints each page (each page paint under 16 ms).
//
// Counters: passes = drawing passes run during the steps (0 expected),
// pageRepaints = paint events wider than a few columns and over half the
// graph's height during cursor steps
// (0 expected), pagePaintMs = the slowest page paint of a scroll step.

#include "QtBenchmarkMain.h"

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/Schedule.h"
#include "frame/Main.h"
#include "frame/ScheduleWindowClass.h"
#include "platform/Platform.h"
#include "view/ScheduleWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QPaintEvent>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace quav;

// Counts Display's paint events and the slowest one.
class PaintWatch : public QObject
{
public:
    int wide = 0;
    int paints = 0;
    double slowestMs = 0;
    double totalMs = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || m_inner)
            return false;
        ++paints;
        auto *w = static_cast<QWidget *>(watched);
        // A paint event may carry two columns far apart: wide is any one
        // part wider than a few columns and reaching over half the graph's
        // height (a box or label that moves repaints a small patch).
        for (const QRect &part : static_cast<QPaintEvent *>(event)->region())
            if (part.width() > 16 && part.height() * 2 > w->height()) {
                ++wide;
                break;
            }
        // Paint now, timed, and swallow the event so it paints once.
        m_inner = true;
        QElapsedTimer t;
        t.start();
        QApplication::sendEvent(w, event);
        slowestMs = std::max(slowestMs, t.nsecsElapsed() / 1e6);
        totalMs += t.nsecsElapsed() / 1e6;
        m_inner = false;
        return true;
    }

private:
    bool m_inner = false;
};

// Fills a schedule of `days` from Monday 4 March 2024: nights asleep, an
// event on each day, effectiveness falling and rising through each day.
void fill(Schedule &s, int days)
{
    s.FileSpec = "/tmp/plans/month.qsc";
    s.FileName = s.FileSpec;
    s.Header.Name = "month";
    s.SchedName = "month";
    s.Header.Days = static_cast<std::int16_t>(days);
    s.Header.StartDate = DateSerial(2024, 3, 4);
    s.Header.Version = -1;
    s.nDays = s.Header.Days;
    s.Date0 = s.Header.StartDate;
    s.MaxE = MaxEFor(days);
    for (auto *a : {&s.Effectiveness, &s.Reservoir, &s.Acrophase, &s.EffLowPct})
        a->redim(1, s.MaxE);
    s.Status.redim(1, s.MaxE);
    s.SleepSourceIndex.redim(1, s.MaxE);
    s.WorkSourceIndex.redim(1, s.MaxE);
    for (std::int32_t m = 1; m <= s.MaxE; ++m) {
        const int minuteOfDay = (m - 1) % 1440;
        s.Effectiveness[m] = 80.0f + 15.0f * std::sin(minuteOfDay / 1440.0 * 6.283);
        s.Reservoir[m] = 2500.0f;
        if (minuteOfDay >= 1380 || minuteOfDay < 420)
            s.Status[m] = Flag::Asleep;
        else if (minuteOfDay >= 540 && minuteOfDay < 1020)
            s.Status[m] = Flag::Work;
    }
    s.Events.redim(1, days);
    for (int d = 0; d < days; ++d)
        s.Events[d + 1].MinuteIndex = FirstMinute + d * 1440 + 600;
    s.Header.EventCount = static_cast<std::int16_t>(days);
}

struct ThreeWindows
{
    platform::SilentPlatform ui;
    AppState app{ui};
    Main main{app, nullptr, std::make_unique<ScheduleWindowClass>(app)};
    std::vector<view::ScheduleWindow *> windows;
    PaintWatch watch;

    ThreeWindows()
    {
        app.TimeBaseCaption = "Base";
        app.EffScaleTop = 110;
        app.DisplaySpanHours = 168;
        main.resize(1400, 900);
        main.show();
        for (int i = 0; i < 3; ++i) {
            Schedule &doc = main.createScheduleWindow();
            auto *w = dynamic_cast<view::ScheduleWindow *>(&doc.view());
            main.showScheduleWindow(doc);
            w->parentWidget()->resize(1200, 600);
            QApplication::processEvents();
            fill(doc, 30);
            doc.DisChanged = true;
            w->WindowInitialised = true;
            w->DrawSched();
            w->Display()->installEventFilter(&watch);
            windows.push_back(w);
        }
        QApplication::processEvents();
    }
    int passes() const
    {
        int n = 0;
        for (auto *w : windows)
            n += w->passCount();
        return n;
    }
};

void BM_CursorStepOverThreeWindows(benchmark::State &state)
{
    ThreeWindows f;
    // Inside the second week, so that the steps never turn a page.
    f.app.CursorMinute = FirstMinute + 7 * 1440 + 60;
    f.main.AdjustPEp(f.app.CursorMinute);
    QApplication::processEvents();
    const int passes = f.passes();
    f.watch.wide = 0;
    f.watch.paints = 0;
    f.watch.totalMs = 0;
    f.watch.slowestMs = 0;
    std::int32_t step = 0;
    double walkMs = 0;
    QElapsedTimer t;
    for (auto _ : state) {
        // Back and forth over two days keeps the page.
        f.app.CursorMinute = FirstMinute + 7 * 1440 + 60 + (step++ % 2880);
        t.start();
        f.main.AdjustPEp(f.app.CursorMinute);
        walkMs += t.nsecsElapsed() / 1e6;
        QApplication::processEvents(); // the repaint of the two columns
    }
    state.counters["passes"] = f.passes() - passes;
    state.counters["pageRepaints"] = f.watch.wide;
    // The walk alone (cursor, caption, menus), without the column repaints.
    state.counters["walkMs"] = benchmark::Counter(walkMs, benchmark::Counter::kAvgIterations);
    state.counters["slowestColumnPaintMs"] = f.watch.slowestMs;
    state.counters["columnPaintMs"] = f.watch.paints > 0 ? f.watch.totalMs / f.watch.paints : 0;
    state.counters["columnPaints"] =
        benchmark::Counter(f.watch.paints, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CursorStepOverThreeWindows)->Unit(benchmark::kMicrosecond);

void BM_ScrollStepOverThreeWindows(benchmark::State &state)
{
    ThreeWindows f;
    QScrollBar *bar = f.windows.front()->HScroll1();
    const int passes = f.passes();
    f.watch.slowestMs = 0;
    int h = 72;
    for (auto _ : state) {
        // One hour on; the other windows follow through the main window.
        h = h >= bar->maximum() - 1 ? 72 : h + 1;
        bar->setValue(h);
        QApplication::processEvents(); // each window paints its page
    }
    state.counters["passes"] = f.passes() - passes;
    state.counters["pagePaintMs"] = f.watch.slowestMs;
}
BENCHMARK(BM_ScrollStepOverThreeWindows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return quav::bench::RunWithApplication(argc, argv);
}
