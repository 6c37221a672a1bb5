#pragma once

#include <QString>
#include <array>

#include "protocol/coding/EnumCoding.h"

namespace tavelo {

// The scripted input runs the latency simulator knows; every walk over all patterns uses this order.
enum class TaveloLatencySimulationPattern : quint8 {
    hollowKnight,
    sameButtonBurst,
    udpRecovery,
    udpRecoveryBurst,
    heldDirectionHeartbeatRecovery,
};

template <>
struct EnumTraits<TaveloLatencySimulationPattern> {
    static constexpr std::array<EnumCase<TaveloLatencySimulationPattern>, 5> cases{{
        {TaveloLatencySimulationPattern::hollowKnight, "hollow-knight"},
        {TaveloLatencySimulationPattern::sameButtonBurst, "same-button-burst"},
        {TaveloLatencySimulationPattern::udpRecovery, "udp-recovery"},
        {TaveloLatencySimulationPattern::udpRecoveryBurst, "udp-recovery-burst"},
        {TaveloLatencySimulationPattern::heldDirectionHeartbeatRecovery, "held-direction-heartbeat-recovery"},
    }};
};
static_assert(enumTableIsInOrder<TaveloLatencySimulationPattern>());

// Human-readable name, e.g. "UDP recovery burst".
QString title(TaveloLatencySimulationPattern pattern);

}  // namespace tavelo
