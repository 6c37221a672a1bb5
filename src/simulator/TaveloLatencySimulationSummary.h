#pragma once

#include "protocol/coding/JsonCoding.h"

namespace tavelo {

// Statistics over the samples of one report that have a latency (milliseconds).
struct TaveloLatencySimulationSummary {
    qint64 sampleCount = 0;
    double p50Milliseconds = 0;
    double p95Milliseconds = 0;
    double maxMilliseconds = 0;
    qint64 overEightMilliseconds = 0;    // latencies strictly above 8 ms
    qint64 overSixteenMilliseconds = 0;  // latencies strictly above 16 ms: more than one 60 FPS frame

    bool operator==(const TaveloLatencySimulationSummary&) const = default;
};

}  // namespace tavelo

template <>
struct tavelo::json::JsonCodec<tavelo::TaveloLatencySimulationSummary> {
    static tavelo::TaveloLatencySimulationSummary decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(const tavelo::TaveloLatencySimulationSummary& summary);
};
