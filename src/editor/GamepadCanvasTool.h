#pragma once

#include <array>

#include "protocol/coding/EnumCoding.h"

namespace tavelo {

// The canvas's drawing tool. Never stored; the table's text is only its identifier in menus and tests.
enum class GamepadCanvasTool : quint8 { select, rectangle, ellipse, polygon, star };

template <>
struct EnumTraits<GamepadCanvasTool> {
    static constexpr std::array<EnumCase<GamepadCanvasTool>, 5> cases{{
        {GamepadCanvasTool::select, "select"},
        {GamepadCanvasTool::rectangle, "rectangle"},
        {GamepadCanvasTool::ellipse, "ellipse"},
        {GamepadCanvasTool::polygon, "polygon"},
        {GamepadCanvasTool::star, "star"},
    }};
};
static_assert(enumTableIsInOrder<GamepadCanvasTool>());

}  // namespace tavelo
