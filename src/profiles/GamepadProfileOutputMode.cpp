/*
 * Gives an output mode's label through a switch with a case for each enumerator.
 */
#include "profiles/GamepadProfileOutputMode.h"

namespace tavelo {

QString displayName(GamepadProfileOutputMode mode) {
    switch (mode) {
        case GamepadProfileOutputMode::keyboard:
            return QStringLiteral("Keyboard");
        case GamepadProfileOutputMode::controller:
            return QStringLiteral("Controller");
        case GamepadProfileOutputMode::custom:
            return QStringLiteral("Custom");
    }
    // Reached only by a value outside the enumerators; the result is a null string.
    return {};
}

}  // namespace tavelo
