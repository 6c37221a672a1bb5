/*
 * Defines the haptic styles and repeat patterns along with the text name of each value. Each table
 * lists its rows in enumerator order, which an assertion checks at compile time.
 */
#pragma once

#include <array>

#include "protocol/coding/EnumCoding.h"

namespace tavelo {

// The kind of pulse the phone plays when a control is pressed; `none` plays nothing.
enum class GamepadHapticStyle : quint8 { none, light, medium, heavy, soft, rigid };

template <>
struct EnumTraits<GamepadHapticStyle> {
    // Adding or moving a style means changing the enumerator, its row and the array size together.
    static constexpr std::array<EnumCase<GamepadHapticStyle>, 6> cases{{
        {GamepadHapticStyle::none, "none"},
        {GamepadHapticStyle::light, "light"},
        {GamepadHapticStyle::medium, "medium"},
        {GamepadHapticStyle::heavy, "heavy"},
        {GamepadHapticStyle::soft, "soft"},
        {GamepadHapticStyle::rigid, "rigid"},
    }};
};
static_assert(enumTableIsInOrder<GamepadHapticStyle>());

// How the pulse repeats.
enum class GamepadHapticPattern : quint8 { single, double_, pulse, buzz };

template <>
struct EnumTraits<GamepadHapticPattern> {
    // The enumerator double_ carries an underscore because double is a C++ keyword; its text name
    // is plain "double".
    static constexpr std::array<EnumCase<GamepadHapticPattern>, 4> cases{{
        {GamepadHapticPattern::single, "single"},
        {GamepadHapticPattern::double_, "double"},
        {GamepadHapticPattern::pulse, "pulse"},
        {GamepadHapticPattern::buzz, "buzz"},
    }};
};
static_assert(enumTableIsInOrder<GamepadHapticPattern>());

}  // namespace tavelo
