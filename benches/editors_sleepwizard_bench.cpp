// The interval tables editor on a year-long schedule (about 400 rows in each
// table): opening it (the lists rebuilt from the minutes, both tables filled
// and shown) and OK (every row read back, checked and tested for overlaps).
// Both should stay well under 100 ms; OK with a change also runs the model.

#include "core/Convert.h"
#include "core/Schedule.h"
#include "editors/SleepWizard.h"
#include "platform/Platform.h"

#include "QtBenchmarkMain.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

struct YearSchedule
{
    quav::platform::SilentPlatform ui;
    quav::AppState app{ui};
    quav::Schedule s{app};

    YearSchedule()
    {
        const int days = 365;
        s.Header.Name = std::string("Year");
        s.SchedName = "Year";
        s.Header.Days = days;
        s.nDays = days;
        s.Header.StartDate = quav::DateSerial(2024, 6, 1);
        s.Date0 = s.Header.StartDate;
        s.MaxE = quav::MaxEFor(days);
        s.Status.redim(1, s.MaxE);
        s.SleepSourceIndex.redim(1, s.MaxE);
        s.WorkSourceIndex.redim(1, s.MaxE);
        s.Header.Model = quav::Schedule::BuiltInModel();
        // Nights 23:00-07:00 and duty 09:00-17:00 every day; every tenth day
        // also a nap 13:00-14:00 (during a split duty) and an evening duty.
        for (std::int32_t m = 1; m <= s.MaxE; ++m) {
            const int minuteOfDay = (m - 1) % 1440;
            const int day = (m - 1) / 1440;
            std::int16_t word = 0;
            if (minuteOfDay >= 23 * 60 || minuteOfDay < 7 * 60)
                word = quav::Flag::Asleep;
            else if (day % 10 == 0 && minuteOfDay >= 13 * 60 && minuteOfDay < 14 * 60)
                word = quav::Flag::Asleep;
            else if (minuteOfDay >= 9 * 60 && minuteOfDay < 17 * 60 &&
                     !(day % 10 == 0 && minuteOfDay >= 12 * 60 && minuteOfDay < 15 * 60))
                word = quav::Flag::Work;
            else if (day % 10 == 0 && minuteOfDay >= 19 * 60 && minuteOfDay < 21 * 60)
                word = quav::Flag::Work;
            s.Status[m] = word;
        }
        s.CopyArrays();
    }
};

void BM_OpenIntervalEditor(benchmark::State &state)
{
    YearSchedule y;
    quav::editors::SleepWizard wizard(y.app);
    for (auto _ : state) {
        y.s.CopyArrays();
        wizard.Form_Activate(y.s);
    }
    state.counters["sleep rows"] = wizard.store().SleepTable.rows();
    state.counters["work rows"] = wizard.store().WorkTable.rows();
}

void BM_IntervalEditorOK(benchmark::State &state)
{
    YearSchedule y;
    quav::editors::SleepWizard wizard(y.app);
    wizard.Form_Activate(y.s);
    for (auto _ : state) {
        const bool hidden = wizard.store().OK();
        benchmark::DoNotOptimize(hidden);
    }
    state.counters["sleep rows"] = wizard.store().SleepTable.rows();
}

// OK after a change: the lists written back, the minutes marked again and
// the model run over the whole year.
void BM_IntervalEditorOKWriteBack(benchmark::State &state)
{
    YearSchedule y;
    quav::editors::SleepWizard wizard(y.app);
    wizard.Form_Activate(y.s);
    bool good = false;
    for (auto _ : state) {
        good = !good;
        wizard.store().SleepTable.setCell(1, 5, good ? "Good" : "Excellent");
        const bool hidden = wizard.store().OK();
        benchmark::DoNotOptimize(hidden);
    }
}

BENCHMARK(BM_OpenIntervalEditor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IntervalEditorOK)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IntervalEditorOKWriteBack)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return quav::bench::RunWithApplication(argc, argv);
}
