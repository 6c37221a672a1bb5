#pragma once

#include <QString>
#include <optional>

#include "model/GamepadButtonShapeStyle.h"
#include "protocol/coding/EnumCoding.h"

namespace tavelo {

// What a drag on the designer canvas does: select and arrange controls, or draw a new control of a shape.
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

// "Select", "Rectangle", "Ellipse", "Polygon", "Star": the tool picker's title and a drawn control's label.
QString canvasToolTitle(GamepadCanvasTool tool);
// The icon name of the tool picker and the hint: "cursorarrow", "rectangle", "circle", "triangle", "star".
QString canvasToolSymbol(GamepadCanvasTool tool);
// The shape a drawing tool gives its new control; none for select.
std::optional<GamepadButtonShapeStyle> canvasToolShape(GamepadCanvasTool tool);
// "Drag to " and the tool's title: the hint shown while a drawing tool is active.
QString canvasToolHint(GamepadCanvasTool tool);

}  // namespace tavelo
