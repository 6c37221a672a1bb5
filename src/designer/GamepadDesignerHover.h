#pragma once

#include <QPointF>
#include <QSizeF>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "model/GamepadResolvedControl.h"
#include "model/style/GamepadControlIdentity.h"

// What the resting pointer is over on the designer canvas, and which pair of controls the Option
// measurement measures between.
namespace tavelo {

// A control counts as under the pointer this far outside its frame (view points).
constexpr double kHoverSlop = 4;

struct GamepadDesignerHover {
    std::optional<GamepadControlIdentity> hoveredControlID;  // the topmost unselected control hit
    bool isHoveringCanvasBackground = false;                 // inside the canvas and over no control

    friend bool operator==(const GamepadDesignerHover&, const GamepadDesignerHover&) = default;
};

// The hover state for a pointer at `canvasPoint` (canvas points): controls are walked from the topmost,
// each hit within 4 view points of its frame; a selected control is never the hovered one but still
// keeps the background flag off. Nothing is hovered outside the canvas.
GamepadDesignerHover designerHover(QPointF canvasPoint, const std::vector<GamepadResolvedControl>& controls,
                                   const std::set<GamepadControlIdentity>& selected, QSizeF canvas,
                                   double displayScale);

// The primary selected control and the hovered one, for the measurement between them; none unless both
// are on the canvas and the hovered one is not selected.
std::optional<std::pair<GamepadResolvedControl, GamepadResolvedControl>> measurementPair(
    const std::optional<GamepadControlIdentity>& hovered,
    const std::optional<GamepadControlIdentity>& primary, const std::set<GamepadControlIdentity>& selected,
    const std::vector<GamepadResolvedControl>& controls);

}  // namespace tavelo
