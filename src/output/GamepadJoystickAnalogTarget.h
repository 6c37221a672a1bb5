#pragma once

#include <QString>
#include <array>
#include <optional>

#include "protocol/VirtualGamepadVocabulary.h"
#include "protocol/coding/EnumCoding.h"

namespace tavelo {

// Which analog stick of the virtual gamepad a keypad joystick drives, if any.
enum class GamepadJoystickAnalogTarget : quint8 { none, leftStick, rightStick };

template <>
struct EnumTraits<GamepadJoystickAnalogTarget> {
    using T = GamepadJoystickAnalogTarget;
    static constexpr std::array<EnumCase<T>, 3> cases{{
        {T::none, "none"},
        {T::leftStick, "left_stick"},
        {T::rightStick, "right_stick"},
    }};
};
static_assert(enumTableIsInOrder<GamepadJoystickAnalogTarget>());

// "Digital directions", "Left analog stick", "Right analog stick".
QString displayName(GamepadJoystickAnalogTarget target);
// The stick the target drives; nothing for `none`.
std::optional<VirtualGamepadStick> stick(GamepadJoystickAnalogTarget target);

}  // namespace tavelo
