#pragma once

#include <benchmark/benchmark.h>
#include <sched.h>

#include <QByteArray>
#include <QtGlobal>
#include <functional>

// The main of the painting benchmarks: one core, the offscreen platform unless another is asked for, and a
// GUI application (fonts need one; no window is shown). `afterwards`, when given, runs once the Google
// Benchmark programs are done (a program's own goal-judging figures) and gives the exit status.
template <class Application>
int runBenchmarksOnOneCore(int argc, char** argv, const std::function<int()>& afterwards = {}) {
    // Qt sizes its painting thread pool by the CPUs the process may use, so pinning before the application
    // starts keeps large fills from being spread over other cores.
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    sched_setaffinity(0, sizeof(one), &one);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return afterwards ? afterwards() : 0;
}
