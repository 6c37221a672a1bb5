#pragma once

#include "protocol/coding/EnumCoding.h"

namespace tavelo {

// The layout variant of a keypad: southpaw mirrors the direction and action groups.
enum class GamepadLayoutMode : quint8 { standard, southpaw };

template <>
struct EnumTraits<GamepadLayoutMode> {
    static constexpr std::array<EnumCase<GamepadLayoutMode>, 2> cases{{
        {GamepadLayoutMode::standard, "standard"},
        {GamepadLayoutMode::southpaw, "southpaw"},
    }};
};
static_assert(enumTableIsInOrder<GamepadLayoutMode>());

}  // namespace tavelo
