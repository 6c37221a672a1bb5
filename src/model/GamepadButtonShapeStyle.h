/*
 * Lists the outlines a control can have and pairs each with the text name that the enum coding
 * uses for it.
 */
#pragma once

#include "protocol/coding/EnumCoding.h"

namespace tavelo {

// The outline of a control face. The first five are drawn as rounded rectangles.
enum class GamepadButtonShapeStyle : quint8 {
    roundedRectangle,
    rectangle,
    capsule,
    circle,
    ellipse,
    polygon,
    star
};

template <>
struct EnumTraits<GamepadButtonShapeStyle> {
    // The count is fixed: an eighth row does not compile until it is raised, and raising it
    // without a row leaves an empty entry.
    static constexpr std::array<EnumCase<GamepadButtonShapeStyle>, 7> cases{{
        {GamepadButtonShapeStyle::roundedRectangle, "rounded_rectangle"},
        {GamepadButtonShapeStyle::rectangle, "rectangle"},
        {GamepadButtonShapeStyle::capsule, "capsule"},
        {GamepadButtonShapeStyle::circle, "circle"},
        {GamepadButtonShapeStyle::ellipse, "ellipse"},
        {GamepadButtonShapeStyle::polygon, "polygon"},
        {GamepadButtonShapeStyle::star, "star"},
    }};
};
static_assert(enumTableIsInOrder<GamepadButtonShapeStyle>());

}  // namespace tavelo
