#pragma once

#include "editor/GamepadEditorSnapshotCost.h"

namespace tavelo {

// The state of one undo step. A step is recorded after its change is applied and holds the state from
// before it; undoing and redoing both exchange the held state with the present one, so each performed step
// holds its own reverse under the same name.
class GamepadEditorUndoStep {
public:
    virtual ~GamepadEditorUndoStep() = default;

    // Restores the held state and keeps the state it replaced. False when the step can no longer apply
    // (what it belongs to is gone); the history then drops it.
    virtual bool exchange() = 0;
    virtual GamepadEditorSnapshotCost cost() const = 0;
    // Whose step this is (the editor or the view that recorded it); its steps are removed with it.
    virtual const void* owner() const = 0;
};

}  // namespace tavelo
