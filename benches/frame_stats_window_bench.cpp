// The statistics window of a regular 90-day schedule, from the hand-over to
// its first painted grid: load, grids, layout and paint. Target: under
// 100 ms. The grids are views over the cell tables, no widget item per cell.

#include "core/AppState.h"
#include "core/Convert.h"
#include "platform/Platform.h"
#include "tables/Stats.h"
#include "tables/StatsWindows.h"

#include "QtBenchmarkMain.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

quav::StatsHandOver regular(quav::AppState &app, int days)
{
    const std::int32_t maxE = quav::MaxEFor(days);
    app.ActiveHeader.StartDate = quav::DateSerial(2024, 6, 1);
    app.ActiveHeader.ZuluDelta = -5;
    app.ActiveStatus.redim(1, maxE);
    app.ActiveEffectiveness.redim(1, maxE);
    app.ActiveReservoir.redim(1, maxE);
    for (std::int32_t m = 1; m <= maxE; ++m) {
        const int minuteOfDay = (m - 1) % 1440;
        std::int16_t flags = 0;
        if (minuteOfDay >= 23 * 60 || minuteOfDay < 7 * 60)
            flags = quav::Flag::Asleep;
        else if (minuteOfDay >= 8 * 60 && minuteOfDay < 17 * 60)
            flags = quav::Flag::Work;
        app.ActiveStatus[m] = flags;
        app.ActiveEffectiveness[m] = 70.0f + static_cast<float>(minuteOfDay % 30);
        app.ActiveReservoir[m] = 2000.0f + static_cast<float>(minuteOfDay % 400);
    }
    quav::StatsHandOver h;
    h.MaxE = maxE;
    h.Date0 = app.ActiveHeader.StartDate;
    h.nDays = static_cast<std::int16_t>(days);
    h.SchedName = "Ninety days";
    h.ZDelta = -5;
    return h;
}

void BM_StatisticsWindowShown(benchmark::State &state)
{
    quav::platform::SilentPlatform ui;
    quav::AppState app(ui);
    app.RightAxisCurve = 3;
    const quav::StatsHandOver h = regular(app, 90);
    QMdiArea area;
    area.resize(1200, 800);
    area.show();
    QApplication::processEvents();
    for (auto _ : state) {
        quav::tables::Stats &s = quav::tables::UpdateStats(app, &area, h);
        // The longest grid is the one on show.
        s.ActiveTab = "Wake";
        s.ShowTable();
        s.repaint();
        QApplication::processEvents();
        state.PauseTiming();
        area.closeAllSubWindows();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_StatisticsWindowShown)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return quav::bench::RunWithApplication(argc, argv);
}
