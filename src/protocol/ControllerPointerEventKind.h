#pragma once

#include <array>

#include "protocol/coding/EnumCoding.h"

namespace tavelo {

// The kind of a "pointer" message: relative movement, a scroll delta or a button edge.
enum class ControllerPointerEventKind : quint8 { move, scroll, button };

template <>
struct EnumTraits<ControllerPointerEventKind> {
    using K = ControllerPointerEventKind;
    static constexpr std::array<EnumCase<K>, 3> cases{
        {{K::move, "move"}, {K::scroll, "scroll"}, {K::button, "button"}}};
};
static_assert(enumTableIsInOrder<ControllerPointerEventKind>());

}  // namespace tavelo
