#include "editor/GamepadCanvasToolKeys.h"

#include "editor/GamepadCanvasCommands.h"

namespace tavelo {

std::optional<GamepadCanvasTool> canvasToolForKeyPress(int key, Qt::KeyboardModifiers modifiers) {
    // The keypad flag says where a key sits, not that a modifier is held.
    if (modifiers & ~Qt::KeypadModifier)
        return std::nullopt;
    switch (key) {
        case Qt::Key_V:
            return GamepadCanvasTool::select;
        case Qt::Key_R:
            return GamepadCanvasTool::rectangle;
        case Qt::Key_O:
            return GamepadCanvasTool::ellipse;
        default:
            return std::nullopt;
    }
}

bool selectCanvasToolFromKey(GamepadCanvasCommands& commands, GamepadCanvasTool tool) {
    if (tool != GamepadCanvasTool::select && !commands.canDrawShapes())
        return false;
    commands.selectCanvasTool(tool);
    return true;
}

}  // namespace tavelo
