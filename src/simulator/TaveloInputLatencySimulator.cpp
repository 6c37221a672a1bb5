/*
 * Turns a pattern and a mode into a latency report, and a list of patterns into a pass or fail
 * verdict. run builds a fresh Simulation and hands it to simulate, which drives it from input
 * events through client edges and scheduled frames to its report. verify collects one run per
 * pattern, then lets verificationFailures judge each report by its summary. summary reduces
 * samples to sorted latencies, reads the percentiles from them through percentile and counts the
 * slow edges.
 */
#include "simulator/TaveloInputLatencySimulator.h"

#include <algorithm>
#include <cmath>

#include "simulator/Simulation.h"

namespace tavelo::TaveloInputLatencySimulator {

namespace {

// Both operands become double before the division, so fractions survive: 1,500,000 ns gives 1.5,
// not 1.
double milliseconds(Nanoseconds duration) {
    return double(duration) / double(nanosecondsPerMillisecond);
}

// Rounds for the failure text only; the limits are compared with unrounded values. A maximum of
// 12.004 against a limit of 12 therefore fails and reads "12.00 ms exceeded 12.00 ms".
QString twoDecimals(double value) {
    return QString::asprintf("%.2f", value);
}

// A single-frame budget at 60 frames per second, and half of it.
constexpr double sixtyFpsFrameMilliseconds = 16.0;
constexpr double halfFrameMilliseconds = 8.0;

}  // namespace

TaveloLatencySimulationReport run(TaveloLatencySimulationPattern pattern, TaveloLatencySimulationMode mode) {
    Simulation simulation(pattern, mode);
    return simulate(simulation);
}

TaveloLatencySimulationReport simulate(Simulation& simulation) {
    // The order matters: frames are scheduled from these edges, so the edges come first, and the
    // events are processed only once the frames are in place. The report is read last.
    const std::vector<Simulation::ClientEdge> edges =
        simulation.makeClientEdges(simulation.clientInputEvents());
    simulation.scheduleFrames(edges);
    simulation.processEvents();
    return simulation.report();
}

TaveloLatencyVerificationReport verify(const std::vector<TaveloLatencySimulationPattern>& patterns,
                                       double maxAllowedMilliseconds, double p95AllowedMilliseconds) {
    TaveloLatencyVerificationReport verification;
    verification.maxAllowedMilliseconds = maxAllowedMilliseconds;
    verification.p95AllowedMilliseconds = p95AllowedMilliseconds;
    for (const TaveloLatencySimulationPattern pattern : patterns)
        verification.reports.push_back(run(pattern, TaveloLatencySimulationMode::current));
    // Checking starts once all runs are stored. Failures stay grouped by pattern in the given
    // order, and one pattern can add up to three.
    for (const TaveloLatencySimulationReport& report : verification.reports) {
        for (QString& failure : verificationFailures(report, maxAllowedMilliseconds, p95AllowedMilliseconds))
            verification.failures.push_back(std::move(failure));
    }
    // The verdict rests on the failure list alone, so an empty pattern list passes.
    verification.passed = verification.failures.empty();
    return verification;
}

std::map<QString, double> assumptions() {
    // The map sorts by key, so the order of the entries here has no effect on the result.
    return {
        {QStringLiteral("inputHandlerMS"), milliseconds(inputHandlerDelay)},
        {QStringLiteral("optimizedAsyncHapticMS"), milliseconds(optimizedAsyncHapticDelay)},
        {QStringLiteral("optimizedNetworkEnqueueMS"), milliseconds(optimizedNetworkEnqueueDelay)},
        {QStringLiteral("legacySynchronousSendMS"), milliseconds(legacySynchronousSendDelay)},
        {QStringLiteral("legacyHapticAndStatusMS"), milliseconds(legacyHapticAndStatusDelay)},
        {QStringLiteral("udpLatencyMS"), milliseconds(udpLatency)},
        {QStringLiteral("tcpLatencyMS"), milliseconds(tcpLatency)},
        {QStringLiteral("reliableMirrorDelayMS"), milliseconds(reliableMirrorDelay)},
        {QStringLiteral("buttonReorderDelayMS"), milliseconds(buttonReorderDelay)},
        {QStringLiteral("heldDirectionHeartbeatResyncMS"), milliseconds(heldDirectionHeartbeatResync)},
    };
}

double percentile(const std::vector<double>& sortedLatencies, double p) {
    if (sortedLatencies.empty())
        return 0;
    // Written so that a NaN fraction counts as 0.
    const double fraction = p >= 0 ? std::min(p, 1.0) : 0.0;
    // With 20 latencies, p95 gives 19 * 0.95 = 18.05 and so index 18, the second largest; with 10
    // it gives 8.55 and index 9, the largest. The empty check has to come first, because size() -
    // 1 wraps around when the size is 0.
    const auto index = std::size_t(std::round(double(sortedLatencies.size() - 1) * fraction));
    return sortedLatencies[std::min(index, sortedLatencies.size() - 1)];
}

TaveloLatencySimulationSummary summary(const std::vector<TaveloLatencySimulationSample>& samples) {
    std::vector<double> latencies;
    for (const TaveloLatencySimulationSample& sample : samples) {
        // An edge without a latency is left out rather than counted as 0 ms, which would pull the
        // percentiles down.
        if (sample.latencyMilliseconds)
            latencies.push_back(*sample.latencyMilliseconds);
    }
    // percentile needs ascending order, and back() is the maximum only after this sort.
    std::sort(latencies.begin(), latencies.end());
    TaveloLatencySimulationSummary result;
    result.sampleCount = qint64(latencies.size());
    result.p50Milliseconds = percentile(latencies, 0.5);
    result.p95Milliseconds = percentile(latencies, 0.95);
    result.maxMilliseconds = latencies.empty() ? 0.0 : latencies.back();
    for (const double latency : latencies) {
        // The two counts overlap: 17 ms raises both, 9 ms only the first, and exactly 8 ms
        // neither.
        if (latency > halfFrameMilliseconds)
            ++result.overEightMilliseconds;
        if (latency > sixtyFpsFrameMilliseconds)
            ++result.overSixteenMilliseconds;
    }
    return result;
}

std::vector<QString> verificationFailures(const TaveloLatencySimulationReport& report,
                                          double maxAllowedMilliseconds, double p95AllowedMilliseconds) {
    const QString pattern = rawValue(report.pattern);
    std::vector<QString> failures;
    if (report.summary.maxMilliseconds > maxAllowedMilliseconds) {
        failures.push_back(pattern + QStringLiteral(" max ") + twoDecimals(report.summary.maxMilliseconds) +
                           QStringLiteral(" ms exceeded ") + twoDecimals(maxAllowedMilliseconds) +
                           QStringLiteral(" ms"));
    }
    if (report.summary.p95Milliseconds > p95AllowedMilliseconds) {
        failures.push_back(pattern + QStringLiteral(" p95 ") + twoDecimals(report.summary.p95Milliseconds) +
                           QStringLiteral(" ms exceeded ") + twoDecimals(p95AllowedMilliseconds) +
                           QStringLiteral(" ms"));
    }
    // This check does not depend on the caller's limits: with both set to 50, an edge of 20 ms
    // still fails the report.
    if (report.summary.overSixteenMilliseconds > 0) {
        failures.push_back(pattern + QStringLiteral(" had ") +
                           QString::number(report.summary.overSixteenMilliseconds) +
                           QStringLiteral(" edge(s) over one 60 FPS frame"));
    }
    return failures;
}

}  // namespace tavelo::TaveloInputLatencySimulator
