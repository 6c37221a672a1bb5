/*
 * Works out which keys and outputs a setup's buttons produce by combining stored tables with a
 * base. Key tables replace the base as a whole, while output tables are laid over it button by
 * button. The outputs derived from the keys serve as the base for a setup's own outputs, and the
 * mode then decides whether the merged table, the controller defaults or the plain derived outputs
 * are used. Results are returned by value, so the tables passed in stay as they were.
 */
#include "server/MacBindingResolution.h"

namespace tavelo {

KeyBindingTable MacBindingResolution::keyBindingsForProfile(const QUuid& profileID,
                                                            const ProfileKeyBindingTables& profileTables,
                                                            const KeyBindingTable& base) {
    const auto entry = profileTables.find(profileID);
    if (entry == profileTables.end() || entry->second.empty())
        return base;
    // The setup's table is whole: every change stores all of its buttons, and a button it cleared is
    // absent on purpose, so nothing of the base may fill it in.
    return entry->second;
}

namespace {

// An empty binding is an instruction to remove and is not stored, so laying over adds no empty
// entries. Erasing a button the table lacks does nothing.
void layOver(OutputBindingTable& table, GameButton button, const MacControlOutputBinding& binding) {
    if (isEmptyOutputBinding(binding)) {
        table.erase(button);
    } else {
        table.insert_or_assign(button, binding);
    }
}

}  // namespace

OutputBindingTable MacBindingResolution::outputBindingsForProfile(
    const QUuid& profileID, const ProfileOutputBindingTables& profileTables, const OutputBindingTable& base) {
    const auto entry = profileTables.find(profileID);
    if (entry == profileTables.end() || entry->second.empty())
        return base;
    // Works on a copy of the base. With a base of A and B, and own entries of an empty A and a
    // filled C, the result holds B and C.
    OutputBindingTable result = base;
    for (const auto& [button, binding] : entry->second)
        layOver(result, button, binding);
    return result;
}

OutputBindingTable MacBindingResolution::effectiveOutputBindings(
    GamepadProfileOutputMode mode, const KeyBindingTable& keyBindings,
    const OutputBindingTable& storedOutputBindings) {
    switch (mode) {
        case GamepadProfileOutputMode::controller:
            return MacControlOutputBinding::defaultControllerBindings();
        case GamepadProfileOutputMode::custom:
            if (!storedOutputBindings.empty())
                return storedOutputBindings;
            // Custom without stored outputs leaves the switch and shares the keyboard result
            // below.
            break;
        case GamepadProfileOutputMode::keyboard:
            break;
    }
    return MacControlOutputBinding::outputBindingsFromKeyBindings(keyBindings);
}

OutputBindingTable MacBindingResolution::effectiveOutputBindingsForProfile(
    const QUuid& profileID, GamepadProfileOutputMode mode, const KeyBindingTable& keyBindings,
    const ProfileOutputBindingTables& profileTables) {
    // The derived outputs are the base here, so in custom mode a button without an entry of its
    // own still sends what its key gives. The merge is worked out for every mode, though only
    // custom reads it.
    return effectiveOutputBindings(
        mode, keyBindings,
        outputBindingsForProfile(profileID, profileTables,
                                 MacControlOutputBinding::outputBindingsFromKeyBindings(keyBindings)));
}

OutputBindingTable MacBindingResolution::mergeStoredOutputBindings(
    const std::optional<std::map<QString, MacControlOutputBinding>>& stored,
    const OutputBindingTable& fallback) {
    // No stored table and an empty one both end as the fallback; removing a button takes an
    // explicit empty entry.
    if (!stored)
        return fallback;
    OutputBindingTable result = fallback;
    for (const auto& [name, binding] : *stored) {
        const std::optional<GameButton> button = enumFromRawValue<GameButton>(name);
        if (button)
            layOver(result, *button, binding);
    }
    return result;
}

bool MacBindingResolution::isBindingDefault(GameButton button, const KeyBindingTable& keyBindings,
                                            const OutputBindingTable& outputBindings) {
    const auto key = keyBindings.find(button);
    // A missing entry becomes none so that it can be compared with the default directly: a button
    // that has a default but was cleared counts as changed.
    const std::optional<MacKeyBinding> current =
        key == keyBindings.end() ? std::nullopt : std::optional<MacKeyBinding>(key->second);
    if (current != MacKeyBinding::defaultBinding(button))
        return false;

    const auto output = outputBindings.find(button);
    const std::optional<MacControlOutputBinding> currentOutput =
        output == outputBindings.end() ? std::nullopt
                                       : std::optional<MacControlOutputBinding>(output->second);
    return currentOutput == MacControlOutputBinding::defaultBinding(button);
}

}  // namespace tavelo
