#pragma once

#include <Qt>
#include <optional>

#include "designer/GamepadCanvasTool.h"

namespace tavelo {

class GamepadCanvasCommands;

// The canvas tools' keys, as the toolbar and the Shape tools menu show them: V for select, R for the
// rectangle, O for the ellipse, each without any modifier (held keys included). None for every other
// key.
std::optional<GamepadCanvasTool> canvasToolForKeyPress(int key, Qt::KeyboardModifiers modifiers);

// Makes `tool` the canvas tool, a drawing tool only while shapes may still be drawn (its menu entry is
// disabled otherwise). Returns whether the key was used.
bool selectCanvasToolFromKey(GamepadCanvasCommands& commands, GamepadCanvasTool tool);

}  // namespace tavelo
