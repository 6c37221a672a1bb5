#pragma once

#include "protocol/coding/EnumCoding.h"

namespace tavelo {

// The overall size class of a keypad's controls.
enum class GamepadControlScale : quint8 { compact, standard, large };

template <>
struct EnumTraits<GamepadControlScale> {
    static constexpr std::array<EnumCase<GamepadControlScale>, 3> cases{{
        {GamepadControlScale::compact, "compact"},
        {GamepadControlScale::standard, "standard"},
        {GamepadControlScale::large, "large"},
    }};
};
static_assert(enumTableIsInOrder<GamepadControlScale>());

}  // namespace tavelo
