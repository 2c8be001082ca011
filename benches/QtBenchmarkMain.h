#pragma once

// The main program of the benchmarks of windows: they need an application
// object that lives through every run and ends before the program does.

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace quav::bench {

inline int RunWithApplication(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace quav::bench
