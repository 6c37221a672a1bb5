#pragma once

#include <array>

#include "protocol/coding/EnumCoding.h"

namespace tavelo {

// The colour scheme the keypad is edited and previewed in; `system` follows the window.
enum class GamepadEditorColorScheme : quint8 { system, light, dark };

template <>
struct EnumTraits<GamepadEditorColorScheme> {
    static constexpr std::array<EnumCase<GamepadEditorColorScheme>, 3> cases{{
        {GamepadEditorColorScheme::system, "system"},
        {GamepadEditorColorScheme::light, "light"},
        {GamepadEditorColorScheme::dark, "dark"},
    }};
};
static_assert(enumTableIsInOrder<GamepadEditorColorScheme>());

}  // namespace tavelo
