#pragma once

#include <QUuid>

#include "editor/GamepadControlSelection.h"
#include "model/GamepadCustomization.h"
#include "model/style/GamepadEditorDeviceOrientation.h"

namespace tavelo {

// One element-level undo step: the document (normalised) and the control selection as they were, with
// the setup and the orientation the document belongs to. Restoring brings that setup and orientation
// back first, so an older step never writes its document into another setup's or orientation's layout.
struct GamepadEditorUndoSnapshot {
    GamepadCustomization customization;
    GamepadControlIdentity selectedControlID = GamepadControlIdentity::builtin(GameButton::jump);
    GamepadControlIdentitySet selectedControlIDs;
    bool isControlSelectionActive = false;
    QUuid profileID;
    GamepadEditorDeviceOrientation orientation = GamepadEditorDeviceOrientation::landscape;

    friend bool operator==(const GamepadEditorUndoSnapshot&, const GamepadEditorUndoSnapshot&) = default;
};

}  // namespace tavelo
