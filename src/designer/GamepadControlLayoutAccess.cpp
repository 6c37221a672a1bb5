/*
 * Reads and edits a control's layout through its identity. A built-in control goes through the
 * document's layout and setLayout, while a custom one is searched for by id in customButtons,
 * where the first match counts.
 */
#include "designer/GamepadControlLayoutAccess.h"

#include <algorithm>

namespace tavelo {

GamepadButtonCustomization controlLayout(const GamepadCustomization& document,
                                         const GamepadControlIdentity& identity) {
    if (const std::optional<GameButton> button = identity.button())
        return document.layout(*button);
    for (const GamepadCustomButton& control : document.customButtons) {
        if (control.id == identity.uuid())
            return control.layout.normalized();
    }
    return GamepadButtonCustomization::defaultValue();
}

bool changeControlLayout(GamepadCustomization& document, const GamepadControlIdentity& identity,
                         const std::function<void(GamepadButtonCustomization&)>& change) {
    if (const std::optional<GameButton> button = identity.button()) {
        // The change works on a copy, so the document keeps the old layout until setLayout.
        GamepadButtonCustomization layout = document.layout(*button);
        change(layout);
        document.setLayout(layout, *button);
        return true;
    }
    const auto it =
        std::find_if(document.customButtons.begin(), document.customButtons.end(),
                     [&](const GamepadCustomButton& control) { return control.id == identity.uuid(); });
    if (it == document.customButtons.end())
        return false;
    // This edits the stored layout itself, which may differ from the normalised one controlLayout
    // returns.
    change(it->layout);
    return true;
}

}  // namespace tavelo
