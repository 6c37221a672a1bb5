/*
 * Converts the latency statistics to and from a flat JSON object in which all six fields are
 * required. The figures are carried as finished results, so neither direction needs the samples.
 */
#include "simulator/TaveloLatencySimulationSummary.h"

using tavelo::TaveloLatencySimulationSummary;

TaveloLatencySimulationSummary tavelo::json::JsonCodec<TaveloLatencySimulationSummary>::decode(
    const QJsonValue& value, const JsonPath& path) {
    using L = QLatin1StringView;
    ObjectReader reader(value, path);
    TaveloLatencySimulationSummary summary;
    // Counts only the samples that had a latency: 10 samples of which 2 were never applied give 8.
    // It can therefore be smaller than the report's list of samples.
    summary.sampleCount = reader.required<qint64>(L("sampleCount"));
    summary.p50Milliseconds = reader.required<double>(L("p50Milliseconds"));
    summary.p95Milliseconds = reader.required<double>(L("p95Milliseconds"));
    summary.maxMilliseconds = reader.required<double>(L("maxMilliseconds"));
    summary.overEightMilliseconds = reader.required<qint64>(L("overEightMilliseconds"));
    summary.overSixteenMilliseconds = reader.required<qint64>(L("overSixteenMilliseconds"));
    return summary;
}

// A summary without latencies is still written in full, with zeros, because decode requires each
// key.
QJsonValue tavelo::json::JsonCodec<TaveloLatencySimulationSummary>::encode(
    const TaveloLatencySimulationSummary& summary) {
    using L = QLatin1StringView;
    ObjectWriter writer;
    writer.set(L("sampleCount"), summary.sampleCount)
        .set(L("p50Milliseconds"), summary.p50Milliseconds)
        .set(L("p95Milliseconds"), summary.p95Milliseconds)
        .set(L("maxMilliseconds"), summary.maxMilliseconds)
        .set(L("overEightMilliseconds"), summary.overEightMilliseconds)
        .set(L("overSixteenMilliseconds"), summary.overSixteenMilliseconds);
    return writer.take();
}
