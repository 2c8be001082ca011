// The minute table of a 30-day schedule at one minute a row (43,200 rows),
// a waypoint every 12 hours. Targets: a fill under 50 ms; a screenful of
// rows at the table's end painted under 16 ms; Delete over the whole Sleep
// column, and its write-back, under 50 ms each.

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/MinuteTableEdit.h"
#include "core/Schedule.h"
#include "platform/Platform.h"
#include "tables/EpochGrid.h"
#include "tables/MinuteTableView.h"

#include "QtBenchmarkMain.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Builds a 30-day schedule in memory and times steps of the minute table on it. The fill and the
// paint go through MinuteTableView and its grid; Delete and the write-back work on MinuteTableRows
// and MinuteTableEdit with no widget. Each benchmark makes its own Month before its loop, so
// building the data is not timed. Where an iteration uses up its input, the input is made again
// while the timing is paused.
constexpr int Days = 30;

struct Month
{
    // The order matters: app is built from ui and doc from app, and they are destroyed in reverse.
    quav::platform::SilentPlatform ui;
    quav::AppState app{ui};
    quav::Schedule doc{app};

    Month()
    {
        doc.Header.Name = "Month";
        doc.Header.StartDate = quav::DateSerial(2024, 6, 1);
        doc.Header.Days = Days;
        doc.Header.Version = 1;
        doc.Header.ZuluDelta = -5;
        doc.ZDelta = -5;
        doc.MaxE = quav::MaxEFor(Days);
        doc.Status.redim(1, doc.MaxE);
        doc.Effectiveness.redim(1, doc.MaxE);
        doc.LatTrack.redim(quav::FirstMinute, doc.MaxE);
        doc.LonTrack.redim(quav::FirstMinute, doc.MaxE);
        for (std::int32_t m = 1; m <= doc.MaxE; ++m) {
            // Minutes count from 1, so minute 1 is 00:00 and minute 1391 gives 1390, which is
            // 23:10, the first minute of sleep.
            const int minuteOfDay = (m - 1) % 1440;
            std::int16_t flags = 0;
            if (minuteOfDay >= 23 * 60 + 10 || minuteOfDay < 6 * 60 + 40)
                flags = quav::Flag::Asleep;
            else if (minuteOfDay >= 8 * 60 && minuteOfDay < 17 * 60)
                flags = quav::Flag::Work;
            // Light is added to the flags rather than chosen instead of them, so 06:00 to 06:40 is
            // both asleep and light.
            if (minuteOfDay >= 6 * 60 && minuteOfDay < 19 * 60)
                flags |= quav::Flag::Light | quav::Flag::Daylight;
            doc.Status[m] = flags;
            doc.Effectiveness[m] = 60.0f + static_cast<float>(minuteOfDay % 45);
            // The two tracks are dimensioned from FirstMinute, unlike Status, so an earlier index
            // would fall outside them.
            if (m >= quav::FirstMinute) {
                doc.LatTrack[m] = 38.9 + (m - quav::FirstMinute) * 0.0003;
                doc.LonTrack[m] = -77.0 + (m - quav::FirstMinute) * 0.004;
            }
        }
        const int waypoints = Days * 2;
        doc.Events.redim(1, waypoints);
        for (int i = 1; i <= waypoints; ++i) {
            quav::EventRecord &e = doc.Events[i];
            e.EventType = quav::Waypoint;
            // One waypoint every 720 minutes: the first lies 360 minutes after FirstMinute, the
            // 60th 59 * 720 + 360 = 42,840 after it.
            e.MinuteIndex = quav::FirstMinute + (i - 1) * 720 + 360;
            // Runs from -4 up to 4, then -5 at every tenth waypoint, so neighbouring waypoints
            // differ in their offset.
            e.ZuluDelta = static_cast<float>(-5 + i % 10);
            // Reads the tracks filled above, so the events have to be made after the minute loop.
            e.Lat = doc.LatTrack[e.MinuteIndex];
            e.Lon = doc.LonTrack[e.MinuteIndex];
            e.Description = "Waypoint";
        }
        doc.Header.EventCount = static_cast<std::int16_t>(waypoints);
    }
};

void BM_MinuteTableFill(benchmark::State &state)
{
    Month month;
    quav::tables::MinuteTableView table(month.app, month.doc);
    table.TableRowMinutes = 1;
    for (auto _ : state) {
        table.FillTable();
        benchmark::DoNotOptimize(table.rows().rows());
    }
    state.counters["rows"] = table.rows().rows();
}
BENCHMARK(BM_MinuteTableFill)->Unit(benchmark::kMillisecond);

void BM_MinuteTableEndScreenPainted(benchmark::State &state)
{
    Month month;
    quav::tables::MinuteTableView table(month.app, month.doc);
    table.TableRowMinutes = 1;
    table.FillTable();
    quav::tables::EpochGrid *grid = table.epochGrid();
    grid->resize(table.columnWidths() + 40, 900);
    grid->show();
    // Lets the showing and layout finish first, since the scroll bar's maximum depends on them.
    QApplication::processEvents();
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    QApplication::processEvents();
    QImage image(grid->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        // Renders straight into the image, so an iteration does not wait for a paint event.
        grid->viewport()->render(&p);
        p.end();
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_MinuteTableEndScreenPainted)->Unit(benchmark::kMillisecond);

void BM_MinuteTableDeleteSleepColumn(benchmark::State &state)
{
    Month month;
    quav::MinuteTableRows rows;
    quav::MinuteTableEdit edit(month.doc, rows);
    for (auto _ : state) {
        state.PauseTiming();
        // Delete empties the column, so the rows are filled again or later iterations would clear
        // blank cells.
        rows.Fill(month.doc, month.app, 1);
        // A block one column wide, from row 0 to the last row.
        quav::GridBlock block{0, rows.layout().SleepCol, rows.rows() - 1, rows.layout().SleepCol};
        state.ResumeTiming();
        edit.EpochGridKey(46, 0, block);
    }
}
BENCHMARK(BM_MinuteTableDeleteSleepColumn)->Unit(benchmark::kMillisecond);

void BM_MinuteTableWriteBack(benchmark::State &state)
{
    Month month;
    quav::MinuteTableRows rows;
    quav::MinuteTableEdit edit(month.doc, rows);
    const auto saved = month.doc.Status;
    for (auto _ : state) {
        state.PauseTiming();
        // The write-back changes Status, so it is put back before Fill reads it; otherwise later
        // iterations would start without the sleep.
        month.doc.Status = saved;
        rows.Fill(month.doc, month.app, 1);
        quav::GridBlock block{0, rows.layout().SleepCol, rows.rows() - 1, rows.layout().SleepCol};
        edit.EpochGridKey(46, 0, block);
        state.ResumeTiming();
        edit.TableToArray();
    }
}
BENCHMARK(BM_MinuteTableWriteBack)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return quav::bench::RunWithApplication(argc, argv);
}
