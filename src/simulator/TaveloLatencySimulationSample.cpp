/*
 * Converts one simulated edge to and from a JSON object. Four fields, the injection time, latency,
 * source and note, may be absent and stay std::optional in both directions; the others are
 * required. Both functions have to list the same keys with the same choice of required or
 * optional.
 */
#include "simulator/TaveloLatencySimulationSample.h"

using tavelo::TaveloLatencySimulationSample;

TaveloLatencySimulationSample tavelo::json::JsonCodec<TaveloLatencySimulationSample>::decode(
    const QJsonValue& value, const JsonPath& path) {
    using L = QLatin1StringView;
    ObjectReader reader(value, path);
    TaveloLatencySimulationSample sample;
    // Stays a quint64 rather than passing through the double used for the times.
    sample.sequenceNumber = reader.required<quint64>(L("sequenceNumber"));
    sample.button = reader.required<GameButton>(L("button"));
    sample.state = reader.required<ButtonPressState>(L("state"));
    sample.touchAtMilliseconds = reader.required<double>(L("touchAtMilliseconds"));
    sample.observedAtMilliseconds = reader.required<double>(L("observedAtMilliseconds"));
    sample.sentAtMilliseconds = reader.required<double>(L("sentAtMilliseconds"));
    // Absence is kept apart from 0, which would mean an injection at the very start of the
    // pattern.
    sample.injectedAtMilliseconds = reader.optional<double>(L("injectedAtMilliseconds"));
    // Read as stored, not derived again from the two times. Absence matters to the summary:
    // latencies of 4 and 12 beside a missing one give a p50 of 12, while reading the missing one
    // as 0 would make it 4.
    sample.latencyMilliseconds = reader.optional<double>(L("latencyMilliseconds"));
    sample.source = reader.optional<QString>(L("source"));
    sample.buffered = reader.required<bool>(L("buffered"));
    sample.recoveredByMirror = reader.required<bool>(L("recoveredByMirror"));
    sample.heartbeatResync = reader.required<bool>(L("heartbeatResync"));
    sample.note = reader.optional<QString>(L("note"));
    return sample;
}

// Hands the optional fields to setOptional as they are, without substituting a value for an empty
// one.
QJsonValue tavelo::json::JsonCodec<TaveloLatencySimulationSample>::encode(
    const TaveloLatencySimulationSample& sample) {
    using L = QLatin1StringView;
    ObjectWriter writer;
    writer.set(L("sequenceNumber"), sample.sequenceNumber)
        .set(L("button"), sample.button)
        .set(L("state"), sample.state)
        .set(L("touchAtMilliseconds"), sample.touchAtMilliseconds)
        .set(L("observedAtMilliseconds"), sample.observedAtMilliseconds)
        .set(L("sentAtMilliseconds"), sample.sentAtMilliseconds)
        .setOptional(L("injectedAtMilliseconds"), sample.injectedAtMilliseconds)
        .setOptional(L("latencyMilliseconds"), sample.latencyMilliseconds)
        .setOptional(L("source"), sample.source)
        .set(L("buffered"), sample.buffered)
        .set(L("recoveredByMirror"), sample.recoveredByMirror)
        .set(L("heartbeatResync"), sample.heartbeatResync)
        .setOptional(L("note"), sample.note);
    return writer.take();
}
