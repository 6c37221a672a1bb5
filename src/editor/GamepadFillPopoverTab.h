#pragma once

#include <array>

#include "protocol/coding/EnumCoding.h"

namespace tavelo {

// The tabs of the fill popover, in their order; the raw value is the case name.
enum class GamepadFillPopoverTab : quint8 { solid, gradient, tile, image };

template <>
struct EnumTraits<GamepadFillPopoverTab> {
    static constexpr std::array<EnumCase<GamepadFillPopoverTab>, 4> cases{{
        {GamepadFillPopoverTab::solid, "solid"},
        {GamepadFillPopoverTab::gradient, "gradient"},
        {GamepadFillPopoverTab::tile, "tile"},
        {GamepadFillPopoverTab::image, "image"},
    }};
};
static_assert(enumTableIsInOrder<GamepadFillPopoverTab>());

}  // namespace tavelo
