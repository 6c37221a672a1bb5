/*
 * Works out edits to output mode, gamepad outputs and keyboard shortcuts as ModelChange values,
 * without touching the state passed in. A binding lives in several places: the active key and
 * output tables, the per-setup tables and the layout documents of the active setup. Each edit
 * therefore changes the tables first, mirrors the result into the documents, and then stores the
 * active tables for the setup. Choosing or resetting a gamepad output ends in updateOutputBinding,
 * which switches the setup to custom mode; setKeyBinding respects the current mode. The change
 * also names what to publish, persist and release.
 */
#include "server/MacOutputOperations.h"

#include "profiles/GamepadProfileOutputMode.h"
#include "protocol/coding/JsonCoding.h"
#include "server/MacBindingResolution.h"

namespace tavelo {

namespace {

// An empty value removes the entry, so a cleared button is absent from the table and not present
// with an empty binding.
template <class Table>
void setEntry(Table& table, GameButton button, const std::optional<typename Table::mapped_type>& value) {
    if (value) {
        table.insert_or_assign(button, *value);
    } else {
        table.erase(button);
    }
}

// Returns a copy, so the result stays valid while the table or the state around it is edited.
std::optional<MacControlOutputBinding> entryOf(const OutputBindingTable& table, GameButton button) {
    const auto entry = table.find(button);
    return entry == table.end() ? std::nullopt : std::optional(entry->second);
}

// The button's output mirrored into every document of the active setup, which is stamped `now`; the
// current document becomes that setup's document for its own orientation.
void mirrorIntoActiveProfile(MacModelState& next, const std::optional<MacControlOutputBinding>& binding,
                             GameButton button, qint64 now) {
    std::optional<KeypadKeyboardBinding> keyboard;
    if (binding && binding->keyboard)
        keyboard = binding->keyboard->keypadKeyboardBinding();
    // Empty here means the button has no binding at all, while an empty set means a binding
    // without gamepad buttons. syncBindingIntoLayout clears the output in the first case but keeps
    // a keyboard-only output in the second.
    const std::optional<std::set<VirtualGamepadButton>> gamepadButtons =
        binding ? std::optional(binding->gamepadButtons) : std::nullopt;
    const bool found =
        next.updateProfile(next.activeGamepadProfileID, [&](GamepadConfigurationProfile& active) {
            MacOutputOperations::syncBindingIntoLayout(active.customization, button, keyboard,
                                                       gamepadButtons);
            // The landscape and portrait documents are optional, and each one present gets the
            // same output. Skipping one would bring back the old binding when the orientation
            // changes.
            if (active.landscapeCustomization)
                MacOutputOperations::syncBindingIntoLayout(*active.landscapeCustomization, button, keyboard,
                                                           gamepadButtons);
            if (active.portraitCustomization)
                MacOutputOperations::syncBindingIntoLayout(*active.portraitCustomization, button, keyboard,
                                                           gamepadButtons);
            active.updatedAt = now;
        });
    // Without an active setup no document was touched, and the lookup below would have nothing to
    // return.
    if (!found)
        return;
    // The orientation is read from the current document before it is overwritten, so an edit made
    // in landscape stays on the landscape document.
    next.gamepadCustomization = next.profile(next.activeGamepadProfileID)
                                    ->customizationForOrientation(GamepadConfigurationProfile::orientationOf(
                                        next.gamepadCustomization));
}

}  // namespace

std::optional<ModelChange> MacOutputOperations::setOutputMode(const MacModelState& state,
                                                              GamepadProfileOutputMode mode) const {
    ModelChange change(state);
    MacModelState& next = change.next;
    const qint64 now = m_clock.millisecondsSince1970();
    const GamepadConfigurationProfile* active = next.profile(next.activeGamepadProfileID);
    // The pointer serves only as an existence check; the edit goes through updateProfile.
    if (!active)
        return std::nullopt;
    next.updateProfile(next.activeGamepadProfileID, [&](GamepadConfigurationProfile& setup) {
        setup.outputMode = mode;
        setup.updatedAt = now;
    });
    // Computed from the unedited tables for the new mode. The keys themselves are not changed,
    // which is why keyBindings is missing from the publish order.
    next.outputBindings =
        MacBindingResolution::effectiveOutputBindings(mode, state.keyBindings, state.outputBindings);
    // Every button is mirrored, including those without an entry: one that has no output in the
    // new mode must lose the output its element still shows. All share one time stamp.
    for (const GameButton button : allCases<GameButton>())
        mirrorIntoActiveProfile(next, entryOf(next.outputBindings, button), button, now);
    next.storeActiveProfileBindings();

    change.publishOrder = {MacModelField::gamepadProfiles, MacModelField::outputBindings,
                           MacModelField::gamepadCustomization};
    // A mode switch can change the output of any button, so the change gives a reason for a full
    // release instead of naming one edited button.
    change.releaseReason = QStringLiteral("Switch output mode");
    change.persist = {ModelChange::Store::profileStore, ModelChange::Store::lastLayout,
                      ModelChange::Store::bindings};
    change.lastReceivedEvent = QStringLiteral("Switched output to ") + displayName(mode);
    change.message = PhoneSyncMessage::gamepadProfiles;
    change.logEvent = QStringLiteral("output_mode profile=") + json::uuidText(next.activeGamepadProfileID) +
                      QStringLiteral(" mode=") + rawValue(mode);
    change.virtualGamepadReason = QStringLiteral("output_mode");
    return change;
}

std::optional<VirtualGamepadButton> MacOutputOperations::gamepadOutputButton(const MacModelState& state,
                                                                             GameButton button) {
    const auto entry = state.outputBindings.find(button);
    if (entry == state.outputBindings.end())
        return std::nullopt;
    // A binding may hold several gamepad buttons but only one is returned: the first in allCases
    // order, so the answer is the same on each call. A binding with only a keyboard part gives
    // none.
    for (const VirtualGamepadButton candidate : allCases<VirtualGamepadButton>()) {
        if (entry->second.gamepadButtons.contains(candidate))
            return candidate;
    }
    return std::nullopt;
}

ModelChange MacOutputOperations::setGamepadOutputButton(const MacModelState& state,
                                                        std::optional<VirtualGamepadButton> gamepadButton,
                                                        GameButton button) const {
    // The keyboard part has to be carried over, because updateOutputBinding writes it to the key
    // table and erases the saved shortcut when it is empty.
    std::optional<MacKeyBinding> keyboard;
    const auto output = state.outputBindings.find(button);
    const auto key = state.keyBindings.find(button);
    // An output entry decides even if its keyboard part is empty; the key table is used only when
    // there is no entry.
    if (output != state.outputBindings.end()) {
        keyboard = output->second.keyboard;
    } else if (key != state.keyBindings.end()) {
        keyboard = key->second;
    }
    // Controller mode is the exception: there a shortcut can be saved in the key table while the
    // output has none. With a shortcut saved and one gamepad button as output, picking another
    // button gives a binding with both the shortcut and the new button, so the shortcut survives
    // the switch to custom mode.
    if (!keyboard && state.activeOutputMode() == GamepadProfileOutputMode::controller &&
        key != state.keyBindings.end())
        keyboard = key->second;

    MacControlOutputBinding binding;
    binding.keyboard = keyboard;
    // The set starts empty, so the chosen button replaces all earlier gamepad buttons and is not
    // added to them.
    if (gamepadButton)
        binding.gamepadButtons.insert(*gamepadButton);
    const QString text = gamepadButton
                             ? QString(QStringLiteral("Mapped ") + defaultLabel(button) +
                                       QStringLiteral(" to ") + shortLabel(*gamepadButton))
                             : QString(QStringLiteral("Cleared gamepad output for ") + defaultLabel(button));
    return updateOutputBinding(state, binding, button, text);
}

std::optional<ModelChange> MacOutputOperations::resetOutputBinding(const MacModelState& state,
                                                                   GameButton button) const {
    const auto& defaults = MacControlOutputBinding::defaultKeyboardBindings();
    const auto entry = defaults.find(button);
    // A button without a default is declined rather than cleared.
    if (entry == defaults.end())
        return std::nullopt;
    return updateOutputBinding(state, entry->second, button,
                               QStringLiteral("Reset output for ") + defaultLabel(button));
}

ModelChange MacOutputOperations::updateOutputBinding(const MacModelState& state,
                                                     const MacControlOutputBinding& binding,
                                                     GameButton button,
                                                     const std::optional<QString>& text) const {
    // An empty binding is treated as no binding, so the table entry and the element outputs are
    // removed instead of being kept with nothing in them.
    const std::optional<MacControlOutputBinding> effective =
        isEmptyOutputBinding(binding) ? std::nullopt : std::optional(binding);
    ModelChange change(state);
    MacModelState& next = change.next;
    setEntry(next.outputBindings, button, effective);
    // Both tables must agree on the keyboard part, so a binding without one also removes the
    // button's shortcut.
    setEntry(next.keyBindings, button, binding.keyboard);
    const qint64 now = m_clock.millisecondsSince1970();
    // An output set by hand need not fit the keyboard or controller rule, so the setup becomes
    // custom. The mode is set before mirroring, which then stamps the setup with the same time.
    next.updateProfile(next.activeGamepadProfileID, [&](GamepadConfigurationProfile& active) {
        active.outputMode = GamepadProfileOutputMode::custom;
        active.updatedAt = now;
    });
    mirrorIntoActiveProfile(next, effective, button, now);
    next.storeActiveProfileBindings();

    change.publishOrder = {MacModelField::outputBindings, MacModelField::keyBindings,
                           MacModelField::gamepadProfiles, MacModelField::gamepadCustomization};
    change.persist = {ModelChange::Store::profileStore, ModelChange::Store::lastLayout,
                      ModelChange::Store::bindings};
    change.lastReceivedEvent = text.value_or(QStringLiteral("Updated output for ") + defaultLabel(button));
    // Only the edited button is let go; a change to one output gives no reason to drop what other
    // buttons hold.
    change.releaseEditedButton = button;
    change.waitForNetworkStep = true;
    change.message = PhoneSyncMessage::gamepadProfiles;
    change.logEvent = QStringLiteral("output_binding profile=") +
                      json::uuidText(next.activeGamepadProfileID) + QStringLiteral(" button=") +
                      rawValue(button) + QStringLiteral(" binding=") + binding.summaryText();
    change.virtualGamepadReason = QStringLiteral("output_binding");
    return change;
}

ModelChange MacOutputOperations::setKeyBinding(const MacModelState& state, const MacKeyBinding& binding,
                                               GameButton button) const {
    ModelChange change(state);
    MacModelState& next = change.next;
    next.keyBindings.insert_or_assign(button, binding);
    const GamepadProfileOutputMode mode = state.activeOutputMode();
    // In controller mode the output table is left alone, and the shortcut is only saved in the key
    // table.
    if (mode != GamepadProfileOutputMode::controller) {
        MacControlOutputBinding updated;
        updated.keyboard = binding;
        // In custom mode the gamepad buttons already assigned are kept, so a button sending one
        // gamepad button goes on sending it along with the new shortcut.
        if (const auto previous = state.outputBindings.find(button); previous != state.outputBindings.end())
            updated.gamepadButtons = previous->second.gamepadButtons;
        next.outputBindings.insert_or_assign(button, updated);
        // In keyboard mode the whole output table is rebuilt from the keys, replacing the entry
        // just inserted. The new key must already be in next.keyBindings for this.
        if (mode == GamepadProfileOutputMode::keyboard)
            next.outputBindings = MacControlOutputBinding::outputBindingsFromKeyBindings(next.keyBindings);
    }
    // Runs in controller mode too, although the output is unchanged: it stamps the setup, so the
    // saved shortcut counts as an edit of it.
    mirrorIntoActiveProfile(next, entryOf(next.outputBindings, button), button,
                            m_clock.millisecondsSince1970());
    next.storeActiveProfileBindings();

    change.publishOrder = {MacModelField::keyBindings, MacModelField::outputBindings,
                           MacModelField::gamepadProfiles, MacModelField::gamepadCustomization};
    change.persist = {ModelChange::Store::profileStore, ModelChange::Store::lastLayout,
                      ModelChange::Store::bindings};
    // The text follows the mode: in controller mode the shortcut is reported as saved, not mapped,
    // because the button's output does not change.
    change.lastReceivedEvent =
        mode == GamepadProfileOutputMode::controller
            ? QString(QStringLiteral("Saved keyboard shortcut for ") + defaultLabel(button))
            : QString(QStringLiteral("Mapped ") + defaultLabel(button) + QStringLiteral(" to ") +
                      binding.displayText());
    change.releaseEditedButton = button;
    change.waitForNetworkStep = true;
    change.message = PhoneSyncMessage::gamepadProfiles;
    change.logEvent = QStringLiteral("key_binding profile=") + json::uuidText(next.activeGamepadProfileID) +
                      QStringLiteral(" button=") + rawValue(button) + QStringLiteral(" binding=") +
                      binding.displayText() + QStringLiteral(" mode=") + rawValue(mode) +
                      QStringLiteral(" sequence=") +
                      (binding.isMultiStroke() ? QStringLiteral("true") : QStringLiteral("false"));
    return change;
}

void MacOutputOperations::syncBindingIntoLayout(
    GamepadCustomization& document, GameButton button, const std::optional<KeypadKeyboardBinding>& keyboard,
    const std::optional<std::set<VirtualGamepadButton>>& gamepadButtons) {
    // Works on a normalized copy, so a document without a matching element is left exactly as it
    // was, not even normalized.
    GamepadCustomization working = document.normalized();
    std::set<QUuid> mappedCustomButtons;
    for (const GamepadCustomButton& custom : working.customButtons) {
        // A custom button's element is matched by the id they share, so the ids mapped to this
        // button are collected before the elements are visited.
        if (custom.mappedButton == button)
            mappedCustomButtons.insert(custom.id);
    }
    std::optional<KeypadElementOutputBinding> output;
    // An output needs a keyboard part or at least one gamepad button. Shortcut with empty set
    // gives a keyboard-only output; no shortcut with empty set gives none, which clears the
    // element.
    if (gamepadButtons && (keyboard || !gamepadButtons->empty()))
        output = KeypadElementOutputBinding{keyboard, *gamepadButtons};

    bool rewritten = false;
    working.elements.edit([&](std::vector<KeypadElement>& elements) {
        for (KeypadElement& element : elements) {
            // An element can belong to the button in three ways: as its built-in button, through
            // its legacy slot, or as a custom button mapped to it. There is no early exit, so
            // several elements for one button all get the same output.
            if (element.builtInButton == button || element.legacySlot == button ||
                mappedCustomButtons.contains(element.id)) {
                element.output = output;
                rewritten = true;
            }
        }
    });
    if (rewritten)
        document = working.normalized();
}

}  // namespace tavelo
