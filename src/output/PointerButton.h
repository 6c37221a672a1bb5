#pragma once

#include <QtGlobal>
#include <array>

#include "protocol/coding/EnumCoding.h"

namespace tavelo {

// The three pointer buttons the injectors can press. The phone's own pointer-button words map onto these
// one to one.
enum class PointerButton : quint8 { left, right, middle };

template <>
struct EnumTraits<PointerButton> {
    static constexpr std::array<EnumCase<PointerButton>, 3> cases{{
        {PointerButton::left, "left"},
        {PointerButton::right, "right"},
        {PointerButton::middle, "middle"},
    }};
};
static_assert(enumTableIsInOrder<PointerButton>());

}  // namespace tavelo
