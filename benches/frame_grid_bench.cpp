// The schedule grid on a year-long schedule: opening it (layout, loading the
// cells from the minutes, the snapshot) and one edit (paint a day's
// afternoon as work, write the whole grid back, reload). Only the rows on
// the screen are painted; 999 days open as fast as a year per row loaded.

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/Schedule.h"
#include "editors/ScheduleGrid.h"
#include "platform/Platform.h"

#include "QtBenchmarkMain.h"

#include <QApplication>
#include <QTableView>

#include <cstdlib>

#include <benchmark/benchmark.h>

namespace {

using namespace quav;

struct YearSchedule
{
    platform::SilentPlatform ui;
    AppState app{ui};
    Schedule s{app};

    explicit YearSchedule(int days)
    {
        s.Header.Days = static_cast<std::int16_t>(days);
        s.Header.StartDate = DateSerial(2024, 6, 1);
        s.Date0 = s.Header.StartDate;
        s.nDays = s.Header.Days;
        s.MaxE = MaxEFor(days);
        s.Status.redim(1, s.MaxE);
        for (std::int32_t m = 1; m <= s.MaxE; ++m) {
            const int minuteOfDay = (m - 1) % 1440;
            if (minuteOfDay >= 23 * 60 || minuteOfDay < 7 * 60)
                s.Status[m] = Flag::Asleep | 4;
            else if (minuteOfDay >= 8 * 60 && minuteOfDay < 17 * 60)
                s.Status[m] = Flag::Work | Flag::Crewing;
        }
        s.CopyArrays();
    }
    void setUp(editors::ScheduleGrid &grid)
    {
        grid.nDays = s.nDays;
        grid.Date0 = s.Date0;
        grid.MaxE = s.MaxE;
        grid.ZDelta = 0;
        grid.resize(1400, 900);
    }
};

void BM_GridOpen(benchmark::State &state)
{
    YearSchedule y(static_cast<int>(state.range(0)));
    editors::ScheduleGrid grid(y.app);
    y.setUp(grid);
    grid.show();
    for (auto _ : state) {
        grid.Open(y.s);
        QApplication::processEvents();
    }
}

void BM_GridEdit(benchmark::State &state)
{
    YearSchedule y(365);
    editors::ScheduleGrid grid(y.app);
    y.setUp(grid);
    grid.show();
    grid.Open(y.s);
    QApplication::processEvents();
    const QTableView *v = grid.SchGrid;
    auto at = [v](int row, int column) {
        return QPoint(v->columnViewportPosition(column) + 2, v->rowViewportPosition(row) + 2);
    };
    for (auto _ : state) {
        grid.gridMouseMove(at(3, 60), Qt::NoButton);
        grid.gridMouseDown(at(3, 60), Qt::LeftButton);
        grid.gridMouseMove(at(3, 70), Qt::LeftButton);
        grid.gridMouseUp(at(3, 70), Qt::LeftButton);
        grid.cmdWork_Click();
        QApplication::processEvents();
    }
}

BENCHMARK(BM_GridOpen)->Arg(365)->Arg(999)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridEdit)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return quav::bench::RunWithApplication(argc, argv);
}
