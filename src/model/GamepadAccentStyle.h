#pragma once

#include "protocol/coding/EnumCoding.h"

namespace tavelo {

// The accent colour family of a keypad or of one control. Each stands for three design tokens; amber draws
// with the grey tokens, like monochrome.
enum class GamepadAccentStyle : quint8 { monochrome, blue, green, purple, pink, amber };

template <>
struct EnumTraits<GamepadAccentStyle> {
    static constexpr std::array<EnumCase<GamepadAccentStyle>, 6> cases{{
        {GamepadAccentStyle::monochrome, "monochrome"},
        {GamepadAccentStyle::blue, "blue"},
        {GamepadAccentStyle::green, "green"},
        {GamepadAccentStyle::purple, "purple"},
        {GamepadAccentStyle::pink, "pink"},
        {GamepadAccentStyle::amber, "amber"},
    }};
};
static_assert(enumTableIsInOrder<GamepadAccentStyle>());

}  // namespace tavelo
