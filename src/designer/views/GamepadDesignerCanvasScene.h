#pragma once

#include <QRectF>
#include <QSizeF>
#include <optional>
#include <utility>
#include <vector>

#include "design/ColorScheme.h"
#include "designer/GamepadAlignmentGuide.h"
#include "designer/GamepadCanvasTool.h"
#include "designer/GamepadDesignerSelection.h"
#include "designer/GamepadShapeDrawing.h"
#include "model/GamepadCustomization.h"
#include "model/GamepadResolvedControl.h"

namespace tavelo {

class GamepadLayoutDesigner;
class GamepadLayoutDesignerPort;

// Everything one paint of the designer canvas reads, taken from the designer and its host at one moment.
// The canvas widget keeps the scene it last painted to find what a change has to repaint.
struct GamepadDesignerCanvasScene {
    GamepadCustomization document;
    std::vector<GamepadResolvedControl> controls;  // drawing order
    GamepadDesignerSelection selection;
    GamepadCanvasTool tool = GamepadCanvasTool::select;
    QSizeF canvas;                            // canvas points
    double displayScale = 1;                  // view points per canvas point, at least 0.001
    ColorScheme scheme = ColorScheme::light;  // the editing scheme the keypad is drawn in

    std::optional<GamepadControlIdentity> hoveredControlID;
    bool isHoveringCanvasBackground = false;
    bool isMeasuringSelection = false;
    std::optional<std::pair<GamepadResolvedControl, GamepadResolvedControl>> measurementPair;
    std::optional<GamepadAlignmentGuide> alignmentGuide;
    std::optional<GamepadShapeDrawState> activeDraw;

    static GamepadDesignerCanvasScene capture(const GamepadLayoutDesigner& designer,
                                              const GamepadLayoutDesignerPort& port, ColorScheme scheme);

    // The document with the controls' own data taken out: what must be equal for a change to be confined
    // to the controls it touched.
    static GamepadCustomization withoutControls(GamepadCustomization document);

    // The selected controls in drawing order (none while the selection is inactive).
    std::vector<GamepadResolvedControl> selectedControls() const;
    // The canvas in view points.
    QSizeF viewSize() const { return canvas * displayScale; }
    // The canvas in whole view points, each side rounded up: a widget of this size holds the far edges
    // (the outer half of the border, the grid line on x = w) at every scale.
    QSize coveringViewSize() const { return QRectF(QPointF(0, 0), viewSize()).toAlignedRect().size(); }
};

}  // namespace tavelo
