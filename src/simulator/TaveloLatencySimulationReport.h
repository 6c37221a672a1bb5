/*
 * Holds everything one simulation run yields, from the inputs that chose it to the summary,
 * samples and frame counters, and declares its JSON codec.
 */
#pragma once

#include <QString>
#include <map>
#include <vector>

#include "protocol/coding/JsonCoding.h"
#include "simulator/TaveloLatencySimulationMode.h"
#include "simulator/TaveloLatencySimulationPattern.h"
#include "simulator/TaveloLatencySimulationSample.h"
#include "simulator/TaveloLatencySimulationSummary.h"

namespace tavelo {

// The result of simulating one pattern in one mode.
struct TaveloLatencySimulationReport {
    TaveloLatencySimulationPattern pattern = TaveloLatencySimulationPattern::hollowKnight;
    TaveloLatencySimulationMode mode = TaveloLatencySimulationMode::current;
    std::map<QString, double> assumptions;  // model constants in milliseconds, for the reader
    TaveloLatencySimulationSummary summary;
    std::vector<TaveloLatencySimulationSample> samples;  // ascending sequence number
    // The counters start at 0 and are encoded even when they stay 0, since decode reads them as
    // required.
    qint64 duplicateMirrorFrames = 0;
    qint64 staleFrames = 0;
    qint64 bufferedFrames = 0;
    qint64 recoveredByMirrorFrames = 0;
    qint64 missedFrames = 0;
    qint64 heartbeatResyncFrames = 0;

    // Compares member by member, with doubles compared exactly and samples in order.
    bool operator==(const TaveloLatencySimulationReport&) const = default;
};

}  // namespace tavelo

// Code that encodes or decodes a report must see this specialization before its first use of the
// codec, so it sits beside the type.
template <>
struct tavelo::json::JsonCodec<tavelo::TaveloLatencySimulationReport> {
    static tavelo::TaveloLatencySimulationReport decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(const tavelo::TaveloLatencySimulationReport& report);
};
