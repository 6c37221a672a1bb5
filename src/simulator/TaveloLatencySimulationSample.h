#pragma once

#include <QString>
#include <optional>

#include "protocol/ButtonPressState.h"
#include "protocol/GameButton.h"
#include "protocol/coding/JsonCoding.h"

namespace tavelo {

// One client edge (a scripted edge or a heartbeat re-sync) as it went through the simulated pipeline.
// Times are milliseconds from the start of the pattern.
struct TaveloLatencySimulationSample {
    quint64 sequenceNumber = 0;  // from 1
    GameButton button = GameButton::up;
    ButtonPressState state = ButtonPressState::down;
    double touchAtMilliseconds = 0;
    double observedAtMilliseconds = 0;
    double sentAtMilliseconds = 0;
    std::optional<double> injectedAtMilliseconds;  // absent when the Mac never applied the edge
    std::optional<double> latencyMilliseconds;     // injected minus touched, never negative
    std::optional<QString> source;                 // lane whose frame was applied: "udp" or "tcp-mirror"
    bool buffered = false;
    bool recoveredByMirror = false;
    bool heartbeatResync = false;
    std::optional<QString> note;

    bool operator==(const TaveloLatencySimulationSample&) const = default;
};

}  // namespace tavelo

template <>
struct tavelo::json::JsonCodec<tavelo::TaveloLatencySimulationSample> {
    static tavelo::TaveloLatencySimulationSample decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(const tavelo::TaveloLatencySimulationSample& sample);
};
