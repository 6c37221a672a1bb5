#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "designer/GamepadAlignmentGuide.h"
#include "designer/GamepadCanvasTool.h"
#include "designer/GamepadDesignerGestureStates.h"
#include "designer/GamepadDesignerHitTest.h"
#include "designer/GamepadGroupResize.h"
#include "designer/GamepadLayoutDesignerPort.h"
#include "designer/GamepadShapeDrawing.h"
#include "model/GamepadResolvedControl.h"

namespace tavelo {

// A drag as a gesture reports it: where it began and where the pointer is now, in view points of the
// canvas view.
struct GamepadDesignerDragValue {
    QPointF startLocation;
    QPointF location;

    QPointF translation() const { return location - startLocation; }
};

// The keypad canvas's behaviour without its widget: selecting, moving, resizing, rounding, rotating and
// drawing controls, hover and the transient view state the overlays read. The canvas widget forwards its
// pointer, hover and modifier events here and draws what the queries say; every change of the document,
// the selection and the tool goes through the port.
//
// Each gesture records at most one undo step, under its own name, just before its first write that
// changes the document; a gesture that changes nothing records nothing.
class GamepadLayoutDesigner {
public:
    using UuidSource = std::function<QUuid()>;

    // `newControlID` names the controls the drawing tools add.
    explicit GamepadLayoutDesigner(GamepadLayoutDesignerPort& port,
                                   UuidSource newControlID = &QUuid::createUuid);

    // ---- Canvas -------------------------------------------------------------------------------------------

    // The port's layout size; empty when it gives none larger than 1 × 1.
    QSizeF canvasSize() const;
    // The port's display scale raised to at least 0.001.
    double displayScale() const;
    // The document's controls on the canvas, in drawing order.
    std::vector<GamepadResolvedControl> resolvedControls() const;

    // ---- Pointer, hover and keys (view points) ----------------------------------------------------------

    void pointerPressed(QPointF location);
    void pointerDragged(QPointF location);
    void pointerReleased(QPointF location);
    void hoverMoved(QPointF location);
    void hoverEnded();
    void modifierKeysChanged(bool option, bool shift);
    // After the port's tool changed (not when the canvas first shows).
    void activeToolChanged(GamepadCanvasTool tool);
    // When the canvas goes away.
    void resetTransientState();

    // ---- Gesture handlers (what the pointer events are routed to) ---------------------------------------

    void moveChanged(const GamepadDesignerDragValue& drag, const GamepadResolvedControl& control);
    void moveEnded();
    void cornerHandleChanged(GamepadResizeHandleCorner corner, const GamepadDesignerDragValue& drag,
                             const GamepadResolvedControl& control);
    void resizeEnded();
    void radiusHandleChanged(const GamepadDesignerDragValue& drag, const GamepadResolvedControl& control);
    void radiusDragEnded();
    void rotationHandleChanged(const GamepadDesignerDragValue& drag, const GamepadResolvedControl& control);
    void rotationEnded();
    // Turns `control` to `degrees` in one step named "Rotate Key", as a finished turn of the rotation band
    // does (what an assistive tool sets as the rotation control's value). A turn too small to tell
    // writes nothing.
    void rotateTo(const GamepadControlIdentity& control, double degrees);
    void groupResizeChanged(GamepadResizeHandleCorner corner, const GamepadDesignerDragValue& drag,
                            const std::vector<GamepadResolvedControl>& selected);
    void groupResizeEnded();
    // What an assistive tool's Increase and Decrease do on a handle, each one finished step with its undo:
    // `control` grows out from `corner` by `points` (shrinks for a negative number) as a drag of that
    // handle does, or its corners round by `points` more as a drag of the radius handle does.
    void resizeBy(const GamepadResolvedControl& control, GamepadResizeHandleCorner corner, double points);
    void roundBy(const GamepadResolvedControl& control, double points);
    // The same for a group handle: the `selected` controls grow together out from `corner` of their frame.
    void resizeGroupBy(const std::vector<GamepadResolvedControl>& selected, GamepadResizeHandleCorner corner,
                       double points);
    void drawChanged(const GamepadDesignerDragValue& drag);
    void drawEnded(const GamepadDesignerDragValue& drag);
    // Drawing without a pointer: the chosen shape tool adds its default shape as a click with it does,
    // centred on the selection (on the canvas without one) and placed where it overlaps nothing, then
    // selects it and goes back to the select tool. False with the select tool, which draws nothing.
    bool drawDefaultShape();
    void canvasBackgroundTapped();

    // ---- View state the overlays read -------------------------------------------------------------------

    const std::optional<GamepadControlDragState>& activeDrag() const { return m_activeDrag; }
    const std::optional<GamepadControlResizeState>& activeResize() const { return m_activeResize; }
    const std::optional<GamepadGroupResizeState>& activeGroupResize() const { return m_activeGroupResize; }
    const std::optional<GamepadControlRotationState>& activeRotation() const { return m_activeRotation; }
    const std::optional<GamepadControlRadiusDragState>& activeRadiusDrag() const {
        return m_activeRadiusDrag;
    }
    const std::optional<GamepadShapeDrawState>& activeDraw() const { return m_activeDraw; }
    const std::optional<GamepadAlignmentGuide>& activeAlignmentGuide() const {
        return m_activeAlignmentGuide;
    }
    const std::optional<GamepadControlIdentity>& hoveredControlID() const { return m_hoveredControlID; }
    bool isHoveringCanvasBackground() const { return m_isHoveringCanvasBackground; }
    bool isOptionKeyPressed() const { return m_isOptionKeyPressed; }
    bool isShiftKeyPressed() const { return m_isShiftKeyPressed; }

    // Option held with an active selection, the select tool and no drag running: the overlay measures
    // from the selection to the hovered control or the canvas edges, and the hover badge hides.
    bool isMeasuringSelection() const;
    // The primary selected control and the hovered one, for that measurement.
    std::optional<std::pair<GamepadResolvedControl, GamepadResolvedControl>> measurementPair(
        const std::vector<GamepadResolvedControl>& controls) const;

private:
    struct PointerGesture {
        GamepadDesignerHit hit;
        QPointF startLocation;
        QPointF lastLocation;
        bool isDrawing = false;
    };

    // One pointer event's view of the document: what the gestures compute from.
    struct Scene {
        QSizeF canvas;
        double displayScale = 1;
        std::vector<GamepadResolvedControl> controls;
    };
    Scene scene() const;
    // The document's controls on a canvas of `canvas` points, labelled with the port's provider.
    std::vector<GamepadResolvedControl> resolvedControls(QSizeF canvas) const;

    // A drag of the handle at `corner` that takes it `points` away from the opposite corner on each axis.
    GamepadDesignerDragValue outwardDrag(GamepadResizeHandleCorner corner, double points) const;
    void routeChange(const PointerGesture& gesture, QPointF location, const Scene& scene);
    void routeEnd(const PointerGesture& gesture, QPointF location, const Scene& scene);

    void moveChanged(const GamepadDesignerDragValue& drag, const GamepadResolvedControl& control,
                     const Scene& scene);
    void beginMoveDrag(const GamepadResolvedControl& control,
                       const std::set<GamepadControlIdentity>& selection, const Scene& scene);
    void moveSingleControl(const GamepadResolvedControl& control, QPointF wantedCenter, const Scene& scene);
    void moveSelection(QPointF translation, const Scene& scene);
    void resizeChanged(GamepadResizeHandleCorner corner, const GamepadDesignerDragValue& drag,
                       const GamepadResolvedControl& control, const Scene& scene);
    void radiusDragChanged(const GamepadDesignerDragValue& drag, const GamepadResolvedControl& control);
    void rotationChanged(const GamepadDesignerDragValue& drag, const GamepadResolvedControl& control);
    void groupResizeChanged(GamepadResizeHandleCorner corner, const GamepadDesignerDragValue& drag,
                            const std::vector<GamepadResolvedControl>& selected, const Scene& scene);
    void commitDrawnShape(GamepadCanvasTool tool, const QRectF& drawn, const Scene& scene);

    // The frames of the document's controls outside `selection`: what a moved or resized control must not
    // overlap.
    static std::vector<QRectF> obstacleFrames(const std::set<GamepadControlIdentity>& selection,
                                              const Scene& scene);
    // The control's layout in the port's document: a custom control's own (the default when it is gone),
    // a built-in control's stored one.
    GamepadButtonCustomization layoutCustomization(const GamepadControlIdentity& identity) const;
    // Changes one control's layout in a copy of the document and writes it; nothing when a custom control
    // is gone.
    void updateLayout(const GamepadControlIdentity& identity,
                      const std::function<void(GamepadButtonCustomization&)>& change, const QString& undoName,
                      bool& didRegisterUndo);
    // Normalises `changed` and writes it unless it equals the present document; before the gesture's
    // first such write, records its undo step. Whether it wrote.
    bool writeGestureChange(const GamepadCustomization& changed, const QString& undoName,
                            bool& didRegisterUndo);

    GamepadLayoutDesignerPort& m_port;
    UuidSource m_newControlID;

    std::optional<PointerGesture> m_pointer;
    std::optional<GamepadControlDragState> m_activeDrag;
    std::optional<GamepadControlResizeState> m_activeResize;
    std::optional<GamepadGroupResizeState> m_activeGroupResize;
    std::optional<GamepadControlRotationState> m_activeRotation;
    std::optional<GamepadControlRadiusDragState> m_activeRadiusDrag;
    std::optional<GamepadShapeDrawState> m_activeDraw;
    std::optional<GamepadControlIdentity> m_hoveredControlID;
    bool m_isHoveringCanvasBackground = false;
    std::optional<GamepadAlignmentGuide> m_activeAlignmentGuide;
    bool m_isOptionKeyPressed = false;
    bool m_isShiftKeyPressed = false;
};

}  // namespace tavelo
