#pragma once

#include <QString>
#include <vector>

#include "protocol/coding/JsonCoding.h"
#include "simulator/TaveloLatencySimulationReport.h"

namespace tavelo {

// Several patterns run in the current mode and checked against latency limits (milliseconds).
struct TaveloLatencyVerificationReport {
    bool passed = true;
    double maxAllowedMilliseconds = 0;
    double p95AllowedMilliseconds = 0;
    std::vector<TaveloLatencySimulationReport> reports;  // in the order the patterns were given
    std::vector<QString> failures;                       // in the order produced

    bool operator==(const TaveloLatencyVerificationReport&) const = default;
};

}  // namespace tavelo

template <>
struct tavelo::json::JsonCodec<tavelo::TaveloLatencyVerificationReport> {
    static tavelo::TaveloLatencyVerificationReport decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(const tavelo::TaveloLatencyVerificationReport& report);
};
