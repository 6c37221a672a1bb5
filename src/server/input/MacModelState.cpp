#include "server/input/MacModelState.h"

#include <algorithm>

namespace tavelo {

const GamepadConfigurationProfile* MacModelState::profile(const QUuid& id) const {
    const auto found = std::find_if(gamepadProfiles.begin(), gamepadProfiles.end(),
                                    [&id](const GamepadConfigurationProfile& p) { return p.id == id; });
    return found == gamepadProfiles.end() ? nullptr : &*found;
}

bool MacModelState::updateProfile(const QUuid& id,
                                  const std::function<void(GamepadConfigurationProfile&)>& change) {
    const auto found = std::find_if(gamepadProfiles.begin(), gamepadProfiles.end(),
                                    [&id](const GamepadConfigurationProfile& p) { return p.id == id; });
    if (found == gamepadProfiles.end())
        return false;
    GamepadConfigurationProfile changed = *found;
    change(changed);
    gamepadProfiles.replace(std::size_t(found - gamepadProfiles.begin()), std::move(changed));
    return true;
}

GamepadProfileOutputMode MacModelState::activeOutputMode() const {
    const GamepadConfigurationProfile* active = profile(activeGamepadProfileID);
    return active ? active->outputMode : GamepadProfileOutputMode::keyboard;
}

void MacModelState::storeActiveProfileBindings() {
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
    return false;
}

}  // namespace tavelo
