#pragma once

#include <array>

#include "protocol/coding/EnumCoding.h"

namespace tavelo {

// The edge of a button, an element input or a pointer button.
enum class ButtonPressState : quint8 { down, up };

template <>
struct EnumTraits<ButtonPressState> {
    static constexpr std::array<EnumCase<ButtonPressState>, 2> cases{{
        {ButtonPressState::down, "down"},
        {ButtonPressState::up, "up"},
    }};
};
static_assert(enumTableIsInOrder<ButtonPressState>());

}  // namespace tavelo
