#pragma once

#include <QUuid>
#include <functional>

#include "designer/GamepadCanvasTool.h"
#include "model/GamepadAccentStyle.h"
#include "model/GamepadCustomControlKind.h"
#include "model/GamepadCustomization.h"
#include "model/style/GamepadEditorDeviceFrame.h"

namespace tavelo {

class GamepadCustomizationEditor;

// What the canvas column's toolbar, its background and its zoom gestures do to the keypad editor: device
// frames and orientation, the Layout tools, the canvas tool, the accent style and the zoom. Document
// changes go through the editor's write path with the undo names the commands carry; selecting a tool or
// a frame's orientation records no step. Main thread.
class GamepadCanvasCommands {
public:
    using UuidSource = std::function<QUuid()>;

    explicit GamepadCanvasCommands(GamepadCustomizationEditor& editor,
                                   UuidSource newControlID = &QUuid::createUuid);

    // ---- Device frame and orientation -------------------------------------------------------------------

    // The frame the document names, else the default frame.
    GamepadEditorDeviceFrame currentFrame() const;
    // Switches the canvas to `frame`: in the present orientation the document takes its id under "Edit
    // Keypad"; in the other one the setup's layout for that orientation is loaded (no undo step) and the
    // phone picture leans toward the new orientation (the view state's device-frame motion).
    void applyDeviceFrame(const GamepadEditorDeviceFrame& frame);
    // The lean's end: the picture springs back to rest. The canvas column calls it once the settle delay
    // has passed.
    void settleDeviceFrameMotion();
    GamepadEditorDeviceOrientation canvasOrientation() const { return currentFrame().orientation; }
    // The same phone (or custom size) in the other orientation.
    void setCanvasOrientation(GamepadEditorDeviceOrientation orientation);
    // A custom canvas of the present orientation; a side that gives no custom frame changes nothing.
    void setCustomCanvasWidth(double width);
    void setCustomCanvasHeight(double height);
    // The paired phone's frame in the present orientation, when the catalogue knows it.
    std::optional<GamepadEditorDeviceFrame> connectedDeviceFrame() const;

    // ---- Layout tools -----------------------------------------------------------------------------------

    void showDefaultControls();
    void hideBuiltInControls();
    bool canAddJoystick() const;
    bool canAddTrigger() const;
    bool canAddTrackpad() const;
    void addJoystickControl();
    void addTriggerControl();
    void addTrackpadControl();
    bool canResetKeyLayout() const;
    void resetKeyLayout();

    // ---- Canvas tool and style --------------------------------------------------------------------------

    GamepadCanvasTool activeCanvasTool() const;
    void selectCanvasTool(GamepadCanvasTool tool);
    // A drawn shape becomes a custom control; the document holds at most ten.
    bool canDrawShapes() const;
    void applyAccentStyle(GamepadAccentStyle style);
    // A click beside the canvas with the select tool ends the multi-selection; the primary control stays.
    void canvasBackgroundTapped();

    // ---- Zoom ---------------------------------------------------------------------------------------------

    // The stored zoom clamped to 0.5...2.25; the stored value itself is left as it is.
    double displayedZoom() const;
    // One step of a pinch (or of Ctrl+wheel, Ctrl+plus/minus): the zoom when the gesture began times
    // `magnification`, clamped and stored.
    void canvasZoomPinchChanged(double magnification);
    void canvasZoomPinchEnded();

private:
    void commitDeviceFrame(const GamepadEditorDeviceFrame& frame);
    void setBuiltInControlsHidden(bool hidden);
    void selectJumpAlone();
    int customControlCount(GamepadCustomControlKind kind) const;
    void addCustomControl(const std::function<void(GamepadCustomization&, const QUuid&)>& add,
                          const QString& undoName);

    GamepadCustomizationEditor& m_editor;
    UuidSource m_newControlID;
};

}  // namespace tavelo
