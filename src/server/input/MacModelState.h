#pragma once

#include <QUuid>
#include <array>
#include <functional>
#include <optional>

#include "model/GamepadCustomization.h"
#include "profiles/GamepadProfileList.h"
#include "server/input/BindingTables.h"

namespace tavelo {

// The server's whole editable state as one value: the active setup's tables, the per-setup tables, the
// current keypad document, the setups and the active and default setup. The screens see it through the
// server's published properties, the network queue reads it as an immutable shared snapshot, and the
// Mac-side edits are undone by restoring a value taken before them. Documents and setups compare in full,
// time stamps included. The document and the setups are held normalised: every operation stores them so.
// Copies of the state share its setups one by one, so a change of one setup copies that setup alone.
struct MacModelState {
    KeyBindingTable keyBindings;
    OutputBindingTable outputBindings;
    GamepadCustomization gamepadCustomization;
    GamepadProfileList gamepadProfiles;
    QUuid activeGamepadProfileID;
    QUuid defaultGamepadProfileID;
    ProfileKeyBindingTables profileKeyBindings;
    ProfileOutputBindingTables profileOutputBindings;

    friend bool operator==(const MacModelState&, const MacModelState&) = default;

    // The first setup with the identifier; none when no setup has it.
    const GamepadConfigurationProfile* profile(const QUuid& id) const;
    // Changes a copy of the first setup with the identifier and puts it in that setup's place; false when
    // no setup has it.
    bool updateProfile(const QUuid& id, const std::function<void(GamepadConfigurationProfile&)>& change);
    // The output mode of the active setup; keyboard when the active identifier names none.
    GamepadProfileOutputMode activeOutputMode() const;
    // Stores the active setup's tables as its per-setup entries.
    void storeActiveProfileBindings();
    // Drops the per-setup tables of setups no longer in the list.
    void pruneProfileBindings();
};

// The published fields of the state, each with a change signal of its own on the server.
enum class MacModelField {
    keyBindings,
    outputBindings,
    gamepadCustomization,
    gamepadProfiles,
    activeGamepadProfileID,
    defaultGamepadProfileID,
};

inline constexpr std::array<MacModelField, 6> allMacModelFields{MacModelField::keyBindings,
                                                                MacModelField::outputBindings,
                                                                MacModelField::gamepadCustomization,
                                                                MacModelField::gamepadProfiles,
                                                                MacModelField::activeGamepadProfileID,
                                                                MacModelField::defaultGamepadProfileID};

// Whether the published field differs between the two states.
bool modelFieldDiffers(MacModelField field, const MacModelState& a, const MacModelState& b);

}  // namespace tavelo
