#pragma once

#include "protocol/coding/EnumCoding.h"

namespace tavelo {

// What a control is. Reading any other raw value gives no kind (enumFromRawValue).
enum class GamepadCustomControlKind : quint8 { button, joystick, trigger, trackpad };

template <>
struct EnumTraits<GamepadCustomControlKind> {
    static constexpr std::array<EnumCase<GamepadCustomControlKind>, 4> cases{{
        {GamepadCustomControlKind::button, "button"},
        {GamepadCustomControlKind::joystick, "joystick"},
        {GamepadCustomControlKind::trigger, "trigger"},
        {GamepadCustomControlKind::trackpad, "trackpad"},
    }};
};
static_assert(enumTableIsInOrder<GamepadCustomControlKind>());

}  // namespace tavelo
