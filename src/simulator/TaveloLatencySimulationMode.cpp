/*
 * Gives each simulation mode a display name, kept apart from the coded text in its EnumTraits
 * table.
 */
#include "simulator/TaveloLatencySimulationMode.h"

namespace tavelo {

QString title(TaveloLatencySimulationMode mode) {
    switch (mode) {
        case TaveloLatencySimulationMode::current:
            return QStringLiteral("Current optimized path");
        case TaveloLatencySimulationMode::legacyMainActor:
            return QStringLiteral("Legacy main-actor send model");
    }
    // Reached only by a value outside the enum; the result is a null QString.
    return {};
}

}  // namespace tavelo
