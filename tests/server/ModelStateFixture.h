/*
 * Builds a ready-made model state with two setups for tests of code that works on MacModelState.
 * The constructor makes the profiles first, then the key tables, and derives the active bindings
 * from those, so its steps depend on one another. The remaining helpers look up a setup, label,
 * output or frame, so that a test can compare single values instead of whole states.
 */
#pragma once

#include <QString>

#include "model/style/GamepadEditorDeviceFrame.h"
#include "protocol/coding/Clock.h"
#include "server/MacBindingResolution.h"
#include "server/input/MacModelState.h"

namespace tavelo::test {

inline MacKeyBinding key(quint16 code) {
    MacKeyBinding binding;
    binding.keyCode = code;
    return binding;
}

// A model state as a start-up leaves it: two setups, Alpha (active and default) and Beta, each with its
// own key table; their documents show every built-in button and tell the setups apart by the pause label.
struct ModelStateFixture {
    // Must stay ahead of alpha and beta: members are initialised in the order of declaration, and
    // profile() reads this clock while building both.
    ManualClock clock;
    GamepadConfigurationProfile alpha;
    GamepadConfigurationProfile beta;
    MacModelState state;

    explicit ModelStateFixture(GamepadProfileOutputMode modeA = GamepadProfileOutputMode::keyboard,
                               GamepadProfileOutputMode modeB = GamepadProfileOutputMode::keyboard)
        : alpha(profile(QStringLiteral("Alpha"), modeA)), beta(profile(QStringLiteral("Beta"), modeB)) {
        state.gamepadProfiles = {alpha, beta};
        state.activeGamepadProfileID = alpha.id;
        state.defaultGamepadProfileID = alpha.id;
        // The codes differ between the setups, so a test can tell whose table was used: jump is 1
        // for Alpha and 11 for Beta.
        state.profileKeyBindings = {
            {alpha.id, {{GameButton::jump, key(1)}, {GameButton::attack, key(2)}}},
            {beta.id, {{GameButton::jump, key(11)}, {GameButton::attack, key(12)}}},
        };
        // Needs the table filled in just above, as at() does not create a missing entry.
        state.keyBindings = state.profileKeyBindings.at(alpha.id);
        // The active outputs depend on modeA, while the stored ones below come from the keys
        // alone, so the two may differ. Beta gets no stored outputs.
        state.outputBindings = MacBindingResolution::effectiveOutputBindings(modeA, state.keyBindings, {});
        // The start setup keeps its own outputs, derived from its keys, whatever its mode.
        state.profileOutputBindings = {
            {alpha.id, MacControlOutputBinding::outputBindingsFromKeyBindings(state.keyBindings)}};
        state.gamepadCustomization = alpha.customization;
    }

    GamepadConfigurationProfile profile(const QString& name, GamepadProfileOutputMode mode) const {
        GamepadConfigurationProfile setup;
        setup.name = name;
        setup.customization = GamepadCustomization().normalized();  // every built-in button shown
        setup.customization.labelOverrides[GameButton::pause] = name;
        setup.outputMode = mode;
        setup.updatedAt = clock.millisecondsSince1970();
        return setup.normalized();
    }

    // Ends the test program when the name is unknown, as a returned reference cannot stand for
    // "none". The result refers into the given model and is valid only while its profile list is
    // unchanged.
    const GamepadConfigurationProfile& setupNamed(const MacModelState& model, const QString& name) const {
        for (const GamepadConfigurationProfile& setup : model.gamepadProfiles) {
            if (setup.name == name)
                return setup;
        }
        qFatal("no setup named %s", qPrintable(name));
    }

    // A null string means that the layout has no override for the pause button.
    static QString pauseLabel(const GamepadCustomization& layout) {
        const auto label = layout.labelOverrides.find(GameButton::pause);
        return label == layout.labelOverrides.end() ? QString() : label->second;
    }

    static std::optional<KeypadElementOutputBinding> outputOf(const GamepadCustomization& layout,
                                                              GameButton button) {
        // The first element that carries the button decides.
        for (const KeypadElement& element : layout.elements) {
            if (element.builtInButton == button)
                return element.output;
        }
        return std::nullopt;
    }

    // Gives the first listed frame with this orientation, or an empty string if there is none.
    static QString frameID(GamepadEditorDeviceOrientation orientation) {
        for (const GamepadEditorDeviceFrame& frame : GamepadEditorDeviceFrame::all()) {
            if (frame.orientation == orientation)
                return frame.id();
        }
        return {};
    }
};

}  // namespace tavelo::test
