#pragma once

#include <array>

#include "protocol/coding/EnumCoding.h"

namespace tavelo {

// The pointer button of a "pointer" message of kind button.
enum class ControllerPointerButton : quint8 { left, right, middle };

template <>
struct EnumTraits<ControllerPointerButton> {
    using B = ControllerPointerButton;
    static constexpr std::array<EnumCase<B>, 3> cases{
        {{B::left, "left"}, {B::right, "right"}, {B::middle, "middle"}}};
};
static_assert(enumTableIsInOrder<ControllerPointerButton>());

}  // namespace tavelo
