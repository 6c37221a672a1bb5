/*
 * Translates a canvas tool into its title, icon name, new control shape and hint, with one switch
 * per translation. The switches have no default case, so a compiler that warns about unhandled
 * enumerators can point at each place a new tool needs. Star leaves its switch and takes the
 * return below it, which gives every path a value.
 */
#include "designer/GamepadCanvasTool.h"

namespace tavelo {

QString canvasToolTitle(GamepadCanvasTool tool) {
    switch (tool) {
        case GamepadCanvasTool::select:
            return QStringLiteral("Select");
        case GamepadCanvasTool::rectangle:
            return QStringLiteral("Rectangle");
        case GamepadCanvasTool::ellipse:
            return QStringLiteral("Ellipse");
        case GamepadCanvasTool::polygon:
            return QStringLiteral("Polygon");
        case GamepadCanvasTool::star:
            break;
    }
    return QStringLiteral("Star");
}

// The icon names do not follow the enumerators: ellipse gives "circle" and polygon gives
// "triangle".
QString canvasToolSymbol(GamepadCanvasTool tool) {
    switch (tool) {
        case GamepadCanvasTool::select:
            return QStringLiteral("cursorarrow");
        case GamepadCanvasTool::rectangle:
            return QStringLiteral("rectangle");
        case GamepadCanvasTool::ellipse:
            return QStringLiteral("circle");
        case GamepadCanvasTool::polygon:
            return QStringLiteral("triangle");
        case GamepadCanvasTool::star:
            break;
    }
    return QStringLiteral("star");
}

std::optional<GamepadButtonShapeStyle> canvasToolShape(GamepadCanvasTool tool) {
    switch (tool) {
        case GamepadCanvasTool::select:
            // Select draws nothing, so a caller must check for a shape before creating a control.
            return std::nullopt;
        case GamepadCanvasTool::rectangle:
            return GamepadButtonShapeStyle::rectangle;
        case GamepadCanvasTool::ellipse:
            return GamepadButtonShapeStyle::ellipse;
        case GamepadCanvasTool::polygon:
            return GamepadButtonShapeStyle::polygon;
        case GamepadCanvasTool::star:
            break;
    }
    return GamepadButtonShapeStyle::star;
}

QString canvasToolHint(GamepadCanvasTool tool) {
    return QStringLiteral("Drag to ") + canvasToolTitle(tool);
}

}  // namespace tavelo
