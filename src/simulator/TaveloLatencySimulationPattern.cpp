/*
 * Gives each scripted pattern a display name, kept apart from the coded text in its EnumTraits
 * table.
 */
#include "simulator/TaveloLatencySimulationPattern.h"

namespace tavelo {

QString title(TaveloLatencySimulationPattern pattern) {
    switch (pattern) {
        case TaveloLatencySimulationPattern::hollowKnight:
            return QStringLiteral("Hollow Knight");
        case TaveloLatencySimulationPattern::sameButtonBurst:
            return QStringLiteral("Same-button burst");
        case TaveloLatencySimulationPattern::udpRecovery:
            return QStringLiteral("UDP recovery");
        case TaveloLatencySimulationPattern::udpRecoveryBurst:
            return QStringLiteral("UDP recovery burst");
        case TaveloLatencySimulationPattern::heldDirectionHeartbeatRecovery:
            return QStringLiteral("Held direction heartbeat recovery");
    }
    // The switch has no default, so a compiler that checks enum switches can point out a pattern
    // without a title.
    return {};
}

}  // namespace tavelo
