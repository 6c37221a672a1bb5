#pragma once

#include <QPointF>
#include <QSizeF>
#include <vector>

#include "designer/GamepadMovePipeline.h"
#include "model/GamepadButtonShapeStyle.h"
#include "model/style/GamepadControlIdentity.h"

// The records the designer keeps while one of its drags runs; each lives from the drag's first change to
// its end and is never stored in the document. `didRegisterUndo` turns true when the drag records its
// one undo step.
namespace tavelo {

// A move of the pressed control, and of the selection with it.
struct GamepadControlDragState {
    GamepadControlIdentity identity = GamepadControlIdentity::builtin(GameButton::up);
    std::vector<GamepadControlDragSnapshot> snapshots;  // in resolved order; never empty
    bool didMove = false;                               // the pointer travelled the start threshold
    bool didRegisterUndo = false;

    friend bool operator==(const GamepadControlDragState&, const GamepadControlDragState&) = default;
};

// A corner-handle resize of one control.
struct GamepadControlResizeState {
    GamepadControlIdentity identity = GamepadControlIdentity::builtin(GameButton::up);
    QPointF startCenter;  // canvas points
    QSizeF startSize;     // canvas points
    double startWidthScale = 1;
    double startHeightScale = 1;
    GamepadButtonShapeStyle shape = GamepadButtonShapeStyle::roundedRectangle;
    bool didRegisterUndo = false;

    friend bool operator==(const GamepadControlResizeState&, const GamepadControlResizeState&) = default;
};

// A corner-radius drag.
struct GamepadControlRadiusDragState {
    GamepadControlIdentity identity = GamepadControlIdentity::builtin(GameButton::up);
    double startRadius = 0;  // canvas points
    bool didRegisterUndo = false;

    friend bool operator==(const GamepadControlRadiusDragState&,
                           const GamepadControlRadiusDragState&) = default;
};

// A rotation drag.
struct GamepadControlRotationState {
    GamepadControlIdentity identity = GamepadControlIdentity::builtin(GameButton::up);
    double startRotationDegrees = 0;
    double startPointerAngleDegrees = 0;  // around the control's centre, clockwise on screen
    bool didRegisterUndo = false;

    friend bool operator==(const GamepadControlRotationState&, const GamepadControlRotationState&) = default;
};

}  // namespace tavelo
