// Schedules with many events in the real main window: a 30-day .qsc file
// with 4,000 or 32,000 events is opened through the Open command (read,
// daylight, model run, table fill, graph drawn on screen), then its page is
// turned with End and Home and zoomed out and in, and its event table is
// opened. Every cost should grow with the events no faster than they do:
// the 32,000-event figures at most 10x the 4,000-event ones.
//
// Arguments: events, kind (0: critical events and drug doses at one place,
// 1: waypoints between two places). CPU time is the whole process's.

#include "QtBenchmarkMain.h"
#include "QuavProgram.h"

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/Schedule.h"
#include "files/AtomicFile.h"
#include "files/BinaryScheduleFile.h"
#include "view/ScheduleWindow.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

using namespace quav;
namespace fs = std::filesystem;

// A 30-day schedule from 1 June 2024 with `count` events spread evenly over
// its days, nights asleep and days at work, written as a .qsc file.
void writeSchedule(const std::string &path, int count, bool waypoints)
{
    platform::SilentPlatform silent;
    AppState app(silent);
    ScheduleHeader h;
    h.Name = "events";
    h.Days = 30;
    h.StartDate = DateSerial(2024, 6, 1);
    h.ZuluDelta = -5;
    h.Lat = 38.85;
    h.Lon = -77.04;
    h.Version = 6;
    h.EventCount = static_cast<std::int16_t>(count);
    const std::int32_t maxE = MaxEFor(h.Days);
    VbArray<std::int16_t> status;
    status.redim(1, maxE);
    for (std::int32_t m = 1; m <= maxE; ++m) {
        const int minuteOfDay = (m - 1) % 1440;
        if (minuteOfDay >= 1380 || minuteOfDay < 420)
            status[m] = Flag::Asleep;
        else if (minuteOfDay >= 540 && minuteOfDay < 1020)
            status[m] = Flag::Work;
    }
    VbArray<EventRecord> events;
    events.redim(1, count);
    for (int i = 1; i <= count; ++i) {
        EventRecord &e = events[i];
        e.MinuteIndex = FirstMinute + static_cast<std::int32_t>(static_cast<std::int64_t>(i - 1) *
                                                                (maxE - FirstMinute) / count);
        e.Description = "event " + std::to_string(i);
        if (waypoints) {
            e.EventType = EventKind::Waypoint;
            e.Lat = i % 2 ? 51.47 : 38.85;
            e.Lon = i % 2 ? -0.45 : -77.04;
            e.ZuluDelta = i % 2 ? 0 : -5;
        } else {
            e.EventType = i % 3 == 0 ? EventKind::DrugAdministration : EventKind::Critical;
            e.Lat = h.Lat;
            e.Lon = h.Lon;
            e.ZuluDelta = -5;
        }
    }
    files::WriteFileAtomically(path, files::EncodeScheduleFile(h, status, events));
}

using bench::Program;
using bench::program;

// The schedule file with `count` events, written at its first use.
std::string scheduleFile(Program &p, int count, bool waypoints)
{
    const std::string path = p.work((waypoints ? "w" : "e") + std::to_string(count) + ".qsc");
    if (!fs::exists(path))
        writeSchedule(path, count, waypoints);
    return path;
}

void keyClick(QWidget *to, int key)
{
    QKeyEvent over(QEvent::ShortcutOverride, key, Qt::NoModifier);
    QApplication::sendEvent(to, &over);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(to, &release);
}

view::ScheduleWindow *windowOf(Schedule *doc)
{
    return doc ? dynamic_cast<view::ScheduleWindow *>(&doc->view()) : nullptr;
}

// Open and draw: from the Open command to the painted window.
void BM_OpenScheduleWithEvents(benchmark::State &state)
{
    Program &p = program();
    const std::string path = scheduleFile(p, static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        Schedule *doc = p.open(path);
        if (!doc) {
            state.SkipWithError("the schedule did not open");
            break;
        }
        state.PauseTiming();
        p.closeAll();
        state.ResumeTiming();
    }
    state.counters["messages"] = static_cast<double>(p.ui.messages.size());
}

// One page turn to the end and back and one zoom out and in, each repainted.
void BM_HomeEndAndZoomWithEvents(benchmark::State &state)
{
    Program &p = program();
    const std::string path = scheduleFile(p, static_cast<int>(state.range(0)), state.range(1) != 0);
    Schedule *doc = p.open(path);
    view::ScheduleWindow *w = windowOf(doc);
    if (!w) {
        state.SkipWithError("the schedule did not open");
        return;
    }
    for (auto _ : state) {
        keyClick(w->Display(), Qt::Key_End);
        QApplication::processEvents();
        keyClick(w->Display(), Qt::Key_Home);
        QApplication::processEvents();
        p.main->actions().run("ZoomOut");
        QApplication::processEvents();
        p.main->actions().run("ZoomIn");
        QApplication::processEvents();
    }
    p.closeAll();
}

// The event table dialog over the events, from the menu to the shown table
// and closed again with Cancel.
void BM_EventTableWithEvents(benchmark::State &state)
{
    Program &p = program();
    const std::string path = scheduleFile(p, static_cast<int>(state.range(0)), state.range(1) != 0);
    Schedule *doc = p.open(path);
    if (!doc) {
        state.SkipWithError("the schedule did not open");
        return;
    }
    // The dialog is made at its first showing; that is left out.
    const auto showAndCancel = [doc] {
        QTimer::singleShot(0, [] {
            if (auto *table = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                if (auto *cancel = table->findChild<QPushButton *>("cmdCancel"))
                    cancel->click();
        });
        doc->ShowEventTable(); // as the menu command runs it on the active window
    };
    showAndCancel();
    for (auto _ : state)
        showAndCancel();
    p.closeAll();
}

void EventCounts(benchmark::internal::Benchmark *b)
{
    for (int kind : {0, 1})
        for (int count : {4000, 32000})
            b->Args({count, kind});
}

BENCHMARK(BM_OpenScheduleWithEvents)
    ->Apply(EventCounts)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HomeEndAndZoomWithEvents)
    ->Apply(EventCounts)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EventTableWithEvents)
    ->Apply(EventCounts)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return quav::bench::RunWithApplication(argc, argv);
}
