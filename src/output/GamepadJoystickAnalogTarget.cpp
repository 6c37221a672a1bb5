/*
 * Maps a joystick target to its display text and to the virtual stick it drives, by one switch
 * each.
 */
#include "output/GamepadJoystickAnalogTarget.h"

namespace tavelo {

QString displayName(GamepadJoystickAnalogTarget target) {
    switch (target) {
        case GamepadJoystickAnalogTarget::none:
            return QStringLiteral("Digital directions");
        case GamepadJoystickAnalogTarget::leftStick:
            return QStringLiteral("Left analog stick");
        case GamepadJoystickAnalogTarget::rightStick:
            return QStringLiteral("Right analog stick");
    }
    // Reached only by a value outside the three enumerators, such as one made by a cast.
    return {};
}

std::optional<VirtualGamepadStick> stick(GamepadJoystickAnalogTarget target) {
    switch (target) {
        case GamepadJoystickAnalogTarget::none:
            return std::nullopt;
        case GamepadJoystickAnalogTarget::leftStick:
            return VirtualGamepadStick::left;
        case GamepadJoystickAnalogTarget::rightStick:
            return VirtualGamepadStick::right;
    }
    // As in displayName, this catches values outside the enumeration, which then drive no stick.
    return std::nullopt;
}

}  // namespace tavelo
