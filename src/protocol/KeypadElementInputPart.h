#pragma once

#include <QString>
#include <array>

#include "protocol/coding/EnumCoding.h"

namespace tavelo {

// One input of a keypad element: its own press, a joystick direction or a trigger's digital press.
enum class KeypadElementInputPart : quint8 {
    primary,
    joystickUp,
    joystickDown,
    joystickLeft,
    joystickRight,
    triggerDigital,
};

template <>
struct EnumTraits<KeypadElementInputPart> {
    using P = KeypadElementInputPart;
    static constexpr std::array<EnumCase<P>, 6> cases{{
        {P::primary, "primary"},
        {P::joystickUp, "joystick_up"},
        {P::joystickDown, "joystick_down"},
        {P::joystickLeft, "joystick_left"},
        {P::joystickRight, "joystick_right"},
        {P::triggerDigital, "trigger_digital"},
    }};
};
static_assert(enumTableIsInOrder<KeypadElementInputPart>());

// How event texts name the input after the element's label: "Press", "Joystick Up", "Trigger Press", ...
QString label(KeypadElementInputPart part);

}  // namespace tavelo
