/*
 * Finds and edits setups by identifier, copies the active tables into the per-setup ones and
 * compares two states field by field. Each lookup starts from the setup list, so an identifier
 * that is not in it ends as null, false or keyboard mode.
 */
#include "server/input/MacModelState.h"

#include <algorithm>

namespace tavelo {

// The pointer leads into gamepadProfiles, so it must not be kept across a change of that list.
const GamepadConfigurationProfile* MacModelState::profile(const QUuid& id) const {
    const std::optional<std::size_t> index = gamepadProfiles.indexOf(id);
    return index ? &gamepadProfiles[*index] : nullptr;
}

bool MacModelState::updateProfile(const QUuid& id,
                                  const std::function<void(GamepadConfigurationProfile&)>& change) {
    const std::optional<std::size_t> index = gamepadProfiles.indexOf(id);
    if (!index)
        return false;
    // Copies of the state share their setups, so an edit in place could show up in a snapshot held
    // elsewhere.
    GamepadConfigurationProfile changed = gamepadProfiles[*index];
    change(changed);
    gamepadProfiles.replace(*index, std::move(changed));
    return true;
}

GamepadProfileOutputMode MacModelState::activeOutputMode() const {
    const GamepadConfigurationProfile* active = profile(activeGamepadProfileID);
    return active ? active->outputMode : GamepadProfileOutputMode::keyboard;
}

void MacModelState::storeActiveProfileBindings() {
    // The active identifier is not checked against the list; an entry stored for an unknown setup
    // lasts until the next prune.
    profileKeyBindings.insert_or_assign(activeGamepadProfileID, keyBindings);
    profileOutputBindings.insert_or_assign(activeGamepadProfileID, outputBindings);
}

void MacModelState::pruneProfileBindings() {
    const auto removed = [this](const auto& entry) { return profile(entry.first) == nullptr; };
    profileKeyBindings.eraseIf(removed);
    profileOutputBindings.eraseIf(removed);
}

bool modelFieldDiffers(MacModelField field, const MacModelState& a, const MacModelState& b) {
    switch (field) {
        case MacModelField::keyBindings:
            return a.keyBindings != b.keyBindings;
        case MacModelField::outputBindings:
            return a.outputBindings != b.outputBindings;
        case MacModelField::gamepadCustomization:
            return a.gamepadCustomization != b.gamepadCustomization;
        case MacModelField::gamepadProfiles:
            return a.gamepadProfiles != b.gamepadProfiles;
        case MacModelField::activeGamepadProfileID:
            return a.activeGamepadProfileID != b.activeGamepadProfileID;
        case MacModelField::defaultGamepadProfileID:
            return a.defaultGamepadProfileID != b.defaultGamepadProfileID;
    }
    // Reached only by a value outside the enum. The per-setup tables have no field, so states that
    // differ only there report no difference.
    return false;
}

}  // namespace tavelo
