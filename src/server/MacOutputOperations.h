#pragma once

#include <QString>
#include <optional>
#include <set>

#include "model/GamepadCustomization.h"
#include "output/MacControlOutputBinding.h"
#include "output/MacKeyBinding.h"
#include "protocol/coding/Clock.h"
#include "server/ModelChange.h"
#include "server/input/MacModelState.h"

namespace tavelo {

// The active setup's output mode and per-button outputs as plain functions of the current state. Each
// edit mirrors the button's new output into every document of the active setup and the current document,
// stamping the setup with the clock's time. Returns the change the server runs through its change
// sequence; none when the request changes nothing. No queue, no store, no thread of its own.
class MacOutputOperations {
public:
    explicit MacOutputOperations(const Clock& clock) : m_clock(clock) {}

    // None when the active identifier names no setup. The mode in effect is applied again like any other.
    std::optional<ModelChange> setOutputMode(const MacModelState& state, GamepadProfileOutputMode mode) const;
    // The button's whole output (an empty binding clears it); the setup becomes custom. `text` replaces
    // the default last-event text.
    ModelChange updateOutputBinding(const MacModelState& state, const MacControlOutputBinding& binding,
                                    GameButton button,
                                    const std::optional<QString>& text = std::nullopt) const;
    // The button's gamepad output (none clears it), keeping its keyboard part.
    ModelChange setGamepadOutputButton(const MacModelState& state,
                                       std::optional<VirtualGamepadButton> gamepadButton,
                                       GameButton button) const;
    // Back to the button's default output; none for a button without one.
    std::optional<ModelChange> resetOutputBinding(const MacModelState& state, GameButton button) const;
    // The button's keyboard shortcut; in controller mode the outputs stay as they are.
    ModelChange setKeyBinding(const MacModelState& state, const MacKeyBinding& binding,
                              GameButton button) const;

    // The first gamepad button (in case order) of the button's output; none without one.
    static std::optional<VirtualGamepadButton> gamepadOutputButton(const MacModelState& state,
                                                                   GameButton button);

    // Writes the output into every element of the document that stands for the button (its built-in
    // button or legacy slot, or a custom button mapped to it). No gamepad set means no binding at all.
    static void syncBindingIntoLayout(GamepadCustomization& document, GameButton button,
                                      const std::optional<KeypadKeyboardBinding>& keyboard,
                                      const std::optional<std::set<VirtualGamepadButton>>& gamepadButtons);

private:
    const Clock& m_clock;
};

}  // namespace tavelo
