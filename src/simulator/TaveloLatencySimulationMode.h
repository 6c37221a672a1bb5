#pragma once

#include <QString>
#include <array>

#include "protocol/coding/EnumCoding.h"

namespace tavelo {

// How the phone side is modelled: the current path that sends before its haptic and status work, or the
// older one that sent synchronously on the main actor.
enum class TaveloLatencySimulationMode : quint8 { current, legacyMainActor };

template <>
struct EnumTraits<TaveloLatencySimulationMode> {
    static constexpr std::array<EnumCase<TaveloLatencySimulationMode>, 2> cases{{
        {TaveloLatencySimulationMode::current, "current"},
        {TaveloLatencySimulationMode::legacyMainActor, "legacy-main-actor"},
    }};
};
static_assert(enumTableIsInOrder<TaveloLatencySimulationMode>());

// Human-readable name, e.g. "Current optimized path".
QString title(TaveloLatencySimulationMode mode);

}  // namespace tavelo
