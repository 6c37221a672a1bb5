/*
 * Tracks the shape being drawn and turns it into a new custom control on release. While dragging,
 * only m_activeDraw changes; the document is untouched until drawEnded or drawDefaultShape hands a
 * rectangle to commitDrawnShape, which sizes, places and writes the control. Every path through
 * that commit ends with the select tool active, whether or not a control was added.
 */
#include <algorithm>

#include "designer/DesignerGeometry.h"
#include "designer/GamepadLayoutDesigner.h"
#include "model/GamepadControlPlacement.h"

// Drawing a new control with a shape tool.
namespace tavelo {

void GamepadLayoutDesigner::drawChanged(const GamepadDesignerDragValue& drag) {
    const GamepadCanvasTool tool = m_port.activeTool();
    if (tool == GamepadCanvasTool::select)
        return;
    const QSizeF canvas = canvasSize();
    const double k = displayScale();
    // Rebuilt whole from the drag on each event, so no separate begin step is needed.
    m_activeDraw = GamepadShapeDrawState{tool, drawingCanvasPoint(drag.startLocation, k, canvas),
                                         drawingCanvasPoint(drag.location, k, canvas)};
}

void GamepadLayoutDesigner::drawEnded(const GamepadDesignerDragValue& drag) {
    // The tool may have gone back to select during the drag; the drawing is then dropped without
    // adding anything.
    if (m_port.activeTool() == GamepadCanvasTool::select) {
        m_activeDraw.reset();
        return;
    }
    const Scene current = scene();
    // A release without an earlier change starts from the drag's own start point. Otherwise the
    // stored tool and start point are used, and only the end point is renewed.
    GamepadShapeDrawState state = m_activeDraw.value_or(
        GamepadShapeDrawState{m_port.activeTool(),
                              drawingCanvasPoint(drag.startLocation, current.displayScale, current.canvas),
                              {}});
    state.currentPoint = drawingCanvasPoint(drag.location, current.displayScale, current.canvas);
    commitDrawnShape(state.tool, drawnShapeRect(state, current.canvas), current);
    m_activeDraw.reset();
}

bool GamepadLayoutDesigner::drawDefaultShape() {
    const GamepadCanvasTool tool = m_port.activeTool();
    if (tool == GamepadCanvasTool::select)
        return false;
    const Scene current = scene();
    const std::optional<QRectF> selected =
        selectionBounds(selectedResolvedControls(m_port.selection(), current.controls));
    const QPointF center =
        selected ? selected->center() : QPointF(current.canvas.width() / 2, current.canvas.height() / 2);
    // Equal start and end points describe a click, which yields the default shape.
    const GamepadShapeDrawState click{tool, center, center};
    commitDrawnShape(tool, drawnShapeRect(click, current.canvas), current);
    m_activeDraw.reset();
    return true;
}

void GamepadLayoutDesigner::commitDrawnShape(GamepadCanvasTool tool, const QRectF& drawn,
                                             const Scene& current) {
    const std::optional<GamepadButtonShapeStyle> shape = canvasToolShape(tool);
    const GamepadCustomization& document = m_port.customization();
    if (!shape || document.customButtons.size() >= GamepadCustomization::maximumCustomControls) {
        m_port.setActiveTool(GamepadCanvasTool::select);
        return;
    }

    const QUuid id = m_newControlID();
    const GamepadControlIdentity identity = GamepadControlIdentity::custom(id);
    GamepadCustomization changed = document;
    changed.addCustomButton(id);
    // The iterator is used until the layout is stored below, so no button may be added to or
    // removed from `changed` in between.
    const auto added = std::find_if(changed.customButtons.begin(), changed.customButtons.end(),
                                    [&](const GamepadCustomButton& control) { return control.id == id; });
    if (added == changed.customButtons.end()) {
        m_port.setActiveTool(GamepadCanvasTool::select);
        return;
    }
    // The base is the new control's size with the layout it was added with, and the scales below
    // are relative to it. Raising it to at least 1 keeps those divisions from hitting zero.
    QSizeF base(kDefaultDrawnShapeSide, kDefaultDrawnShapeSide);
    for (const GamepadResolvedControl& control : changed.resolvedControls(current.canvas)) {
        if (control.id == identity)
            base = control.size;
    }
    base = QSizeF(std::max(base.width(), 1.0), std::max(base.height(), 1.0));

    // Held to what the layout's scales can store before it is placed, so the placed frame is the one kept.
    const QRectF wanted = limitDrawnShapeToScale(drawn, base, current.canvas);
    // Taken from the scene read before the control was added, so the new control is not an
    // obstacle to itself.
    std::vector<QRectF> placedFrames;
    placedFrames.reserve(current.controls.size());
    for (const GamepadResolvedControl& control : current.controls)
        placedFrames.push_back(control.frame());
    const std::optional<QRectF> placed = nonOverlappingFrame(placedFrames, wanted, current.canvas, 0);
    // Without a free place nothing is written, as `changed` is only a local copy.
    if (!placed) {
        m_port.setActiveTool(GamepadCanvasTool::select);
        return;
    }

    added->label = canvasToolTitle(tool);
    GamepadButtonCustomization layout = GamepadButtonCustomization::defaultValue();
    // The centre is stored as a fraction of the canvas and the size as a multiple of the base. A
    // 120 × 60 frame centred at (200, 100) on an 800 × 400 canvas with a 60 × 60 base gives centre
    // 0.25, 0.25 and scales 2 and 1.
    layout.centerX = placed->center().x() / std::max(current.canvas.width(), 1.0);
    layout.centerY = placed->center().y() / std::max(current.canvas.height(), 1.0);
    layout.widthScale = placed->width() / base.width();
    layout.heightScale = placed->height() / base.height();
    layout.shape = shape;
    added->layout = layout;
    // A fresh flag suffices because the whole addition is a single write and so a single undo
    // step.
    bool didRegisterUndo = false;
    writeGestureChange(changed, QStringLiteral("Add Shape"), didRegisterUndo);
    m_port.setSelection(GamepadDesignerSelection::only(identity));
    m_port.setActiveTool(GamepadCanvasTool::select);
}

}  // namespace tavelo
