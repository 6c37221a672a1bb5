#pragma once

#include <QUuid>
#include <vector>

#include "model/GamepadCustomization.h"
#include "profiles/GamepadConfigurationProfile.h"
#include "server/BindingTables.h"

namespace tavelo {

// The server's whole editable state as one value, so a Mac-side edit (output mode, a button's output or
// shortcut, a setup deletion) can be undone by restoring the value taken before it. Documents and setups
// compare in full, time stamps included.
struct MacEditorUndoSnapshot {
    KeyBindingTable keyBindings;
    OutputBindingTable outputBindings;
    GamepadCustomization gamepadCustomization;
    std::vector<GamepadConfigurationProfile> gamepadProfiles;
    QUuid activeGamepadProfileID;
    QUuid defaultGamepadProfileID;
    ProfileKeyBindingTables profileKeyBindings;
    ProfileOutputBindingTables profileOutputBindings;

    friend bool operator==(const MacEditorUndoSnapshot&, const MacEditorUndoSnapshot&) = default;
};

}  // namespace tavelo
