/*
 * Runs a caller's change in place on the selected setup, without committing it, and returns false
 * if none is found.
 */
#include "editor/GamepadCustomizationEditor.h"

namespace tavelo {

bool GamepadCustomizationEditor::changeSelectedProfile(
    const std::function<void(GamepadConfigurationProfile&)>& change) {
    GamepadConfigurationProfile* selected = findProfile(m_selectedProfileID);
    if (!selected)
        return false;
    change(*selected);
    return true;
}

}  // namespace tavelo
