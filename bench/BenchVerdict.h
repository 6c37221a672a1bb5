#pragma once

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

// What the goal-judging benchmarks share: a figure over several runs as min/median/max, the machine's load
// beside it, CPU clocks, and a PASS or FAIL line per goal judged on the median run.
namespace tavelo::bench {

inline std::string loadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

struct Spread {
    double min = 0;
    double median = 0;
    double max = 0;
};

inline Spread spreadOf(std::vector<double> values) {
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    return {values.front(), values[values.size() / 2], values.back()};
}

inline double cpuMilliseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// CPU time of the calling thread.
inline double threadCpuMilliseconds() {
    return cpuMilliseconds(CLOCK_THREAD_CPUTIME_ID);
}

// CPU time of every thread of the process, the storage and network workers included.
inline double processCpuMilliseconds() {
    return cpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
}

// Collects the goals of one benchmark program; each prints as it is judged, the verdict at the end.
class Verdict {
public:
    // Prints "goal <text>: PASS|FAIL (median m, min/med/max a/b/c <unit>)" for `median <= limit`.
    bool atMost(const char* goal, const Spread& figure, double limit, const char* unit) {
        const bool holds = figure.median <= limit;
        std::printf("  goal %s: %s (median %.3g %s; min/med/max %.3g/%.3g/%.3g)\n", goal,
                    holds ? "PASS" : "FAIL", figure.median, unit, figure.min, figure.median, figure.max);
        m_pass = m_pass && holds;
        return holds;
    }
    // For goals that are not a median against a limit.
    bool judged(const char* goal, bool holds, const std::string& detail) {
        std::printf("  goal %s: %s (%s)\n", goal, holds ? "PASS" : "FAIL", detail.c_str());
        m_pass = m_pass && holds;
        return holds;
    }
    bool pass() const { return m_pass; }
    void print() const { std::printf("\nverdict: %s\n", m_pass ? "PASS" : "FAIL"); }

private:
    bool m_pass = true;
};

}  // namespace tavelo::bench
