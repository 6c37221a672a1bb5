/*
 * Converts a verification result to and from JSON, with the verdict and limits beside the full
 * reports and failure texts, so that a stored result shows what it was judged against.
 */
#include "simulator/TaveloLatencyVerificationReport.h"

using tavelo::TaveloLatencyVerificationReport;

TaveloLatencyVerificationReport tavelo::json::JsonCodec<TaveloLatencyVerificationReport>::decode(
    const QJsonValue& value, const JsonPath& path) {
    using L = QLatin1StringView;
    ObjectReader reader(value, path);
    TaveloLatencyVerificationReport report;
    // Taken as stored, not worked out again from the failures list, although verify sets it to
    // true exactly when that list is empty.
    report.passed = reader.required<bool>(L("passed"));
    report.maxAllowedMilliseconds = reader.required<double>(L("maxAllowedMilliseconds"));
    report.p95AllowedMilliseconds = reader.required<double>(L("p95AllowedMilliseconds"));
    report.reports = reader.required<std::vector<TaveloLatencySimulationReport>>(L("reports"));
    report.failures = reader.required<std::vector<QString>>(L("failures"));
    return report;
}

// Both lists keep their order as vectors; either may be empty, but its key is still needed by
// decode.
QJsonValue tavelo::json::JsonCodec<TaveloLatencyVerificationReport>::encode(
    const TaveloLatencyVerificationReport& report) {
    using L = QLatin1StringView;
    ObjectWriter writer;
    writer.set(L("passed"), report.passed)
        .set(L("maxAllowedMilliseconds"), report.maxAllowedMilliseconds)
        .set(L("p95AllowedMilliseconds"), report.p95AllowedMilliseconds)
        .set(L("reports"), report.reports)
        .set(L("failures"), report.failures);
    return writer.take();
}
