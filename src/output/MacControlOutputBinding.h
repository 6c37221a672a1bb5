#pragma once

#include <QString>
#include <map>
#include <optional>
#include <set>

#include "output/KeypadElementOutputBinding.h"
#include "output/MacKeyBinding.h"
#include "protocol/GameButton.h"
#include "protocol/VirtualGamepadVocabulary.h"

namespace tavelo {

// What one built-in GameButton produces on the Mac: an optional keyboard shortcut and virtual-gamepad
// buttons.
struct MacControlOutputBinding {
    std::optional<MacKeyBinding> keyboard;
    std::set<VirtualGamepadButton> gamepadButtons;

    // The shortcut's display text and the buttons' short labels in button order joined by "+", the two
    // parts joined by " + "; "Unmapped" when there is neither.
    QString summaryText() const;

    // A keypad element's binding on the Mac side: a keyboard part goes through MacKeyBinding::fromStrokes,
    // so a one-stroke sequence becomes that stroke without sequence.
    static MacControlOutputBinding fromKeypadElementOutputBinding(const KeypadElementOutputBinding& binding);

    // The same keys, each with its key binding and no gamepad buttons.
    static std::map<GameButton, MacControlOutputBinding> outputBindingsFromKeyBindings(
        const std::map<GameButton, MacKeyBinding>& keyBindings);

    // The default key bindings as output bindings (ten entries, keyboard only), built once.
    static const std::map<GameButton, MacControlOutputBinding>& defaultKeyboardBindings();
    static std::optional<MacControlOutputBinding> defaultBinding(GameButton button);
    // One virtual-gamepad button per control for the controller output mode (no entry for custom8), built
    // once.
    static const std::map<GameButton, MacControlOutputBinding>& defaultControllerBindings();

    friend bool operator==(const MacControlOutputBinding&, const MacControlOutputBinding&) = default;
};

}  // namespace tavelo

template <>
struct tavelo::json::JsonCodec<tavelo::MacControlOutputBinding> {
    static MacControlOutputBinding decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(const MacControlOutputBinding& binding);
};
