/*
 * Converts a simulation report to and from a JSON object. The two directions mirror each other key
 * by key, with the summary and samples handled as nested typed values. The assumptions go through
 * a local codec of their own, because their names are data and not a fixed set of fields.
 */
#include "simulator/TaveloLatencySimulationReport.h"

using tavelo::TaveloLatencySimulationReport;

namespace {

// The assumptions table is a plain JSON object of names to numbers.
struct AssumptionsCodec {
    // Accepts whatever names the object holds, so adding or renaming a model constant needs no
    // change here.
    static std::map<QString, double> decode(const QJsonValue& value, const tavelo::json::JsonPath& path) {
        const tavelo::json::ObjectReader reader(value, path);
        std::map<QString, double> result;
        // Each number is decoded with a path extended by its own key, so the path names the single
        // entry and not just the table.
        for (auto it = reader.object().begin(); it != reader.object().end(); ++it)
            result.emplace(it.key(),
                           tavelo::json::JsonCodec<double>::decode(it.value(), path.child(it.key())));
        return result;
    }
    // An empty map becomes an empty object, which decode turns back into an empty map.
    static QJsonValue encode(const std::map<QString, double>& assumptions) {
        QJsonObject object;
        for (const auto& [key, value] : assumptions)
            object.insert(key, tavelo::json::JsonCodec<double>::encode(value));
        return object;
    }
};

}  // namespace

// Takes the summary and the counters as stored and does not recompute them from the samples, so a
// report edited by hand can disagree with itself.
TaveloLatencySimulationReport tavelo::json::JsonCodec<TaveloLatencySimulationReport>::decode(
    const QJsonValue& value, const JsonPath& path) {
    using L = QLatin1StringView;
    ObjectReader reader(value, path);
    TaveloLatencySimulationReport report;
    report.pattern = reader.required<TaveloLatencySimulationPattern>(L("pattern"));
    report.mode = reader.required<TaveloLatencySimulationMode>(L("mode"));
    // The codec is named explicitly here and in encode; both sides must use the same one for the
    // table to survive a round trip.
    report.assumptions = reader.requiredWith<AssumptionsCodec>(L("assumptions"));
    report.summary = reader.required<TaveloLatencySimulationSummary>(L("summary"));
    report.samples = reader.required<std::vector<TaveloLatencySimulationSample>>(L("samples"));
    report.duplicateMirrorFrames = reader.required<qint64>(L("duplicateMirrorFrames"));
    report.staleFrames = reader.required<qint64>(L("staleFrames"));
    report.bufferedFrames = reader.required<qint64>(L("bufferedFrames"));
    report.recoveredByMirrorFrames = reader.required<qint64>(L("recoveredByMirrorFrames"));
    report.missedFrames = reader.required<qint64>(L("missedFrames"));
    report.heartbeatResyncFrames = reader.required<qint64>(L("heartbeatResyncFrames"));
    return report;
}

// Each key here must match the one decode reads. A new field needs a line in both functions, or it
// falls back to its default after a round trip.
QJsonValue tavelo::json::JsonCodec<TaveloLatencySimulationReport>::encode(
    const TaveloLatencySimulationReport& report) {
    using L = QLatin1StringView;
    ObjectWriter writer;
    writer.set(L("pattern"), report.pattern)
        .set(L("mode"), report.mode)
        .setWith<AssumptionsCodec>(L("assumptions"), report.assumptions)
        .set(L("summary"), report.summary)
        .set(L("samples"), report.samples)
        .set(L("duplicateMirrorFrames"), report.duplicateMirrorFrames)
        .set(L("staleFrames"), report.staleFrames)
        .set(L("bufferedFrames"), report.bufferedFrames)
        .set(L("recoveredByMirrorFrames"), report.recoveredByMirrorFrames)
        .set(L("missedFrames"), report.missedFrames)
        .set(L("heartbeatResyncFrames"), report.heartbeatResyncFrames);
    return writer.take();
}
