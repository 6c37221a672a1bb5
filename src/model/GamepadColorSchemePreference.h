#pragma once

#include "protocol/coding/EnumCoding.h"

namespace tavelo {

// The colour scheme a keypad is shown in; system follows the phone.
enum class GamepadColorSchemePreference : quint8 { system, light, dark };

template <>
struct EnumTraits<GamepadColorSchemePreference> {
    static constexpr std::array<EnumCase<GamepadColorSchemePreference>, 3> cases{{
        {GamepadColorSchemePreference::system, "system"},
        {GamepadColorSchemePreference::light, "light"},
        {GamepadColorSchemePreference::dark, "dark"},
    }};
};
static_assert(enumTableIsInOrder<GamepadColorSchemePreference>());

}  // namespace tavelo
