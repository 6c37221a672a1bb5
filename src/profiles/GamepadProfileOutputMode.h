#pragma once

#include <QString>
#include <array>

#include "protocol/coding/EnumCoding.h"

namespace tavelo {

// How a setup's controls drive the computer.
enum class GamepadProfileOutputMode : quint8 {
    keyboard,    // the setup's keyboard shortcuts
    controller,  // virtual-gamepad buttons
    custom,      // each control's own output binding, a per-button mix
};

template <>
struct EnumTraits<GamepadProfileOutputMode> {
    static constexpr std::array<EnumCase<GamepadProfileOutputMode>, 3> cases{{
        {GamepadProfileOutputMode::keyboard, "keyboard"},
        {GamepadProfileOutputMode::controller, "controller"},
        {GamepadProfileOutputMode::custom, "custom"},
    }};
};
static_assert(enumTableIsInOrder<GamepadProfileOutputMode>());

// "Keyboard", "Controller", "Custom".
QString displayName(GamepadProfileOutputMode mode);

}  // namespace tavelo
