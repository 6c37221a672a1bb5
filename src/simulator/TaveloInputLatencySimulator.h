#pragma once

#include <QString>
#include <map>
#include <vector>

#include "simulator/TaveloLatencySimulationMode.h"
#include "simulator/TaveloLatencySimulationPattern.h"
#include "simulator/TaveloLatencySimulationReport.h"
#include "simulator/TaveloLatencySimulationSample.h"
#include "simulator/TaveloLatencySimulationSummary.h"
#include "simulator/TaveloLatencyVerificationReport.h"

// A deterministic model of a button press's road from the phone to the Mac, for latency figures. It keeps
// no state between calls, touches no device, network or file and runs on the caller's thread; equal
// arguments give equal reports.
namespace tavelo::TaveloInputLatencySimulator {

class Simulation;

// Simulates one pattern in one mode.
TaveloLatencySimulationReport run(TaveloLatencySimulationPattern pattern, TaveloLatencySimulationMode mode);

// Runs the patterns in the current mode, in the given order, and checks each report against the limits
// (milliseconds; a value equal to its limit passes). The caller chooses the limits.
TaveloLatencyVerificationReport verify(const std::vector<TaveloLatencySimulationPattern>& patterns,
                                       double maxAllowedMilliseconds, double p95AllowedMilliseconds);

// Runs a prepared simulation to the end and returns its report.
TaveloLatencySimulationReport simulate(Simulation& simulation);

// The model's constants in milliseconds, as every report carries them.
std::map<QString, double> assumptions();

// The element at index round((count - 1) * p) of an ascending list, halves away from zero, with p clamped
// into 0...1 (no interpolation); 0 for an empty list.
double percentile(const std::vector<double>& sortedLatencies, double p);

// Statistics over the samples that have a latency.
TaveloLatencySimulationSummary summary(const std::vector<TaveloLatencySimulationSample>& samples);

// The reasons the report fails the limits, maximum first; empty when it passes.
std::vector<QString> verificationFailures(const TaveloLatencySimulationReport& report,
                                          double maxAllowedMilliseconds, double p95AllowedMilliseconds);

}  // namespace tavelo::TaveloInputLatencySimulator
