/*
 * Turns pointer events on the canvas into gestures and holds the document access those gestures
 * share. A press fixes what was hit, or that the tool draws, and the drags and the release that
 * follow keep to that decision wherever the pointer goes. Each pointer event takes a fresh Scene,
 * so its handlers work from one canvas size, scale and control list. Layout edits are made on a
 * copy of the document and end in writeGestureChange, which opens the undo step just before the
 * first write that differs from the present document.
 */
#include "designer/GamepadLayoutDesigner.h"

#include <cmath>

#include "designer/DesignerGeometry.h"
#include "designer/GamepadControlLayoutAccess.h"
#include "designer/GamepadDesignerHover.h"

namespace tavelo {

namespace {

// A press on the empty canvas that travels less than this is a tap (view points).
constexpr double kTapSlop = 4;

// The result points into `controls`, so it is valid only while that vector lives unchanged. Null
// stands for both no id and an id that is not in the list.
const GamepadResolvedControl* findControl(const std::vector<GamepadResolvedControl>& controls,
                                          const std::optional<GamepadControlIdentity>& id) {
    if (!id)
        return nullptr;
    for (const GamepadResolvedControl& control : controls) {
        if (control.id == *id)
            return &control;
    }
    return nullptr;
}

}  // namespace

// Only a reference to the port is kept, so the port must outlive the designer.
GamepadLayoutDesigner::GamepadLayoutDesigner(GamepadLayoutDesignerPort& port, UuidSource newControlID)
    : m_port(port), m_newControlID(std::move(newControlID)) {}

QSizeF GamepadLayoutDesigner::canvasSize() const {
    return designerCanvasSize(m_port.layoutSize());
}

double GamepadLayoutDesigner::displayScale() const {
    return effectiveDisplayScale(m_port.displayScale());
}

std::vector<GamepadResolvedControl> GamepadLayoutDesigner::resolvedControls() const {
    return resolvedControls(canvasSize());
}

std::vector<GamepadResolvedControl> GamepadLayoutDesigner::resolvedControls(QSizeF canvas) const {
    return m_port.customization().resolvedControls(canvas, m_port.defaultLabelProvider());
}

// The canvas size is read once and handed on, so the controls are resolved for the same canvas the
// gesture computes with.
GamepadLayoutDesigner::Scene GamepadLayoutDesigner::scene() const {
    const QSizeF canvas = canvasSize();
    return {canvas, displayScale(), resolvedControls(canvas)};
}

// ---- Pointer ------------------------------------------------------------------------------------------

void GamepadLayoutDesigner::pointerPressed(QPointF location) {
    const Scene current = scene();
    PointerGesture gesture;
    gesture.startLocation = location;
    gesture.lastLocation = location;
    // Drawing skips the hit test, so a shape can be started on top of an existing control.
    if (m_port.activeTool() != GamepadCanvasTool::select) {
        gesture.isDrawing = true;
    } else {
        gesture.hit = designerHitTest(location, current.controls, m_port.selection(), current.canvas,
                                      current.displayScale);
    }
    m_pointer = gesture;
    // The press is routed as a change with no travel, so a handler runs before the pointer moves;
    // pressing a resize handle, for one, selects its control at once.
    routeChange(gesture, location, current);
}

void GamepadLayoutDesigner::pointerDragged(QPointF location) {
    if (!m_pointer)
        return;
    m_pointer->lastLocation = location;
    routeChange(*m_pointer, location, scene());
}

void GamepadLayoutDesigner::pointerReleased(QPointF location) {
    if (!m_pointer)
        return;
    // The gesture is copied and cleared before any handler runs, so a drag or release that arrives
    // while they run finds no gesture and is ignored.
    const PointerGesture gesture = *m_pointer;
    m_pointer.reset();
    const Scene current = scene();
    // A release at a point no drag reported gets one last change first. With the last drag at (40,
    // 10) and the release at (42, 10), the gesture still reaches 42; at an equal point the change
    // has already been made.
    if (location != gesture.lastLocation)
        routeChange(gesture, location, current);
    routeEnd(gesture, location, current);
}

void GamepadLayoutDesigner::routeChange(const PointerGesture& gesture, QPointF location,
                                        const Scene& current) {
    // Travel is measured from the press and not from the previous event, so handlers receive the
    // whole distance each time.
    const GamepadDesignerDragValue drag{gesture.startLocation, location};
    if (gesture.isDrawing) {
        drawChanged(drag);
        return;
    }
    // Handled before the control lookup because a group handle belongs to the selection, not to
    // one control.
    if (gesture.hit.kind == GamepadDesignerHitKind::groupHandle) {
        groupResizeChanged(gesture.hit.corner, drag,
                           selectedResolvedControls(m_port.selection(), current.controls), current);
        return;
    }
    // Looked up again on each event, since the document may have changed since the press. A hit
    // without a control, or one whose control is gone, changes nothing.
    const GamepadResolvedControl* control = findControl(current.controls, gesture.hit.control);
    if (!control)
        return;
    switch (gesture.hit.kind) {
        case GamepadDesignerHitKind::control:
            moveChanged(drag, *control, current);
            break;
        case GamepadDesignerHitKind::resizeHandle:
            // A location-locked control is still selected by its handle; only the resizing is
            // withheld.
            m_port.setSelection(GamepadDesignerSelection::only(control->id));
            if (!control->isLocationLocked)
                resizeChanged(gesture.hit.corner, drag, *control, current);
            break;
        case GamepadDesignerHitKind::radiusHandle:
            radiusHandleChanged(drag, *control);
            break;
        case GamepadDesignerHitKind::rotationZone:
            rotationHandleChanged(drag, *control);
            break;
        default:
            break;
    }
}

void GamepadLayoutDesigner::routeEnd(const PointerGesture& gesture, QPointF location, const Scene&) {
    if (gesture.isDrawing) {
        drawEnded({gesture.startLocation, location});
        return;
    }
    // No control is looked up here, so a gesture's state is closed even when its control left the
    // document during the drag.
    switch (gesture.hit.kind) {
        case GamepadDesignerHitKind::control:
            moveEnded();
            break;
        case GamepadDesignerHitKind::resizeHandle:
            resizeEnded();
            break;
        case GamepadDesignerHitKind::radiusHandle:
            radiusDragEnded();
            break;
        case GamepadDesignerHitKind::rotationZone:
            rotationEnded();
            break;
        case GamepadDesignerHitKind::groupHandle:
            groupResizeEnded();
            break;
        case GamepadDesignerHitKind::background: {
            // Only the distance between press and release counts: a travel of (2, 3) is about 3.6
            // and clears the selection, while (0, 4) does not.
            const QPointF travel = location - gesture.startLocation;
            if (std::hypot(travel.x(), travel.y()) < kTapSlop)
                canvasBackgroundTapped();
            break;
        }
        case GamepadDesignerHitKind::outside:
            break;
    }
}

// ---- Hover, keys, tool and disappearance ------------------------------------------------------------

void GamepadLayoutDesigner::hoverMoved(QPointF location) {
    const QSizeF canvas = canvasSize();
    const double k = displayScale();
    // Hover works in canvas points, so the location is divided by the scale: 300 view points at
    // scale 1.5 are 200.
    const GamepadDesignerHover hover =
        designerHover(location / k, resolvedControls(canvas), m_port.selection().identities, canvas, k);
    m_hoveredControlID = hover.hoveredControlID;
    m_isHoveringCanvasBackground = hover.isHoveringCanvasBackground;
}

void GamepadLayoutDesigner::hoverEnded() {
    m_hoveredControlID.reset();
    m_isHoveringCanvasBackground = false;
}

void GamepadLayoutDesigner::modifierKeysChanged(bool option, bool shift) {
    m_isOptionKeyPressed = option;
    m_isShiftKeyPressed = shift;
}

void GamepadLayoutDesigner::activeToolChanged(GamepadCanvasTool tool) {
    // Going back to the select tool leaves the state alone; only a drawing tool drops hover, guide
    // and rotation.
    if (tool == GamepadCanvasTool::select)
        return;
    hoverEnded();
    m_activeAlignmentGuide.reset();
    m_activeRotation.reset();
}

void GamepadLayoutDesigner::resetTransientState() {
    hoverEnded();
    m_isOptionKeyPressed = false;
    m_isShiftKeyPressed = false;
    m_activeAlignmentGuide.reset();
    m_activeGroupResize.reset();
    m_activeRotation.reset();
}

bool GamepadLayoutDesigner::isMeasuringSelection() const {
    return m_port.activeTool() == GamepadCanvasTool::select && m_isOptionKeyPressed &&
           m_port.selection().isActive && !m_activeDrag && !m_activeResize && !m_activeGroupResize &&
           !m_activeRotation && !m_activeRadiusDrag && !m_activeDraw;
}

std::optional<std::pair<GamepadResolvedControl, GamepadResolvedControl>>
GamepadLayoutDesigner::measurementPair(const std::vector<GamepadResolvedControl>& controls) const {
    const GamepadDesignerSelection selection = m_port.selection();
    // The qualifier is needed: unqualified, the name would find this member function instead of
    // the free one.
    return tavelo::measurementPair(m_hoveredControlID, selection.primary, selection.identities, controls);
}

void GamepadLayoutDesigner::canvasBackgroundTapped() {
    // Drawing gestures never reach this from routeEnd, so the check matters for direct calls,
    // which must not clear the selection while a shape tool is active.
    if (m_port.activeTool() != GamepadCanvasTool::select)
        return;
    m_port.setSelection(m_port.selection().cleared());
}

// ---- Document access -----------------------------------------------------------------------------------

std::vector<QRectF> GamepadLayoutDesigner::obstacleFrames(const std::set<GamepadControlIdentity>& selection,
                                                          const Scene& current) {
    return otherControlFrames(selection, current.controls);
}

GamepadButtonCustomization GamepadLayoutDesigner::layoutCustomization(
    const GamepadControlIdentity& identity) const {
    return controlLayout(m_port.customization(), identity);
}

void GamepadLayoutDesigner::updateLayout(const GamepadControlIdentity& identity,
                                         const std::function<void(GamepadButtonCustomization&)>& change,
                                         const QString& undoName, bool& didRegisterUndo) {
    // The change is made on a copy, so the port sees one complete document or, when the control
    // was not found, nothing.
    GamepadCustomization changed = m_port.customization();
    if (changeControlLayout(changed, identity, change))
        writeGestureChange(changed, undoName, didRegisterUndo);
}

bool GamepadLayoutDesigner::writeGestureChange(const GamepadCustomization& changed, const QString& undoName,
                                               bool& didRegisterUndo) {
    // Normalising comes before the comparison, so an edit that normalising takes back counts as no
    // change and records no undo step.
    const GamepadCustomization next = changed.normalized();
    if (next == m_port.customization())
        return false;
    // The step is opened before the write so that it precedes the change it covers. The flag
    // belongs to the caller and must last as long as the gesture; a fresh false on each event
    // would record one step per event.
    if (!didRegisterUndo) {
        m_port.beginUndoableChange(undoName);
        didRegisterUndo = true;
    }
    m_port.writeCustomization(next);
    return true;
}

}  // namespace tavelo
