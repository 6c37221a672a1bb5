#include <algorithm>

#include "model/style/GamepadEditorDeviceFrame.h"
#include "profiles/GamepadProfileLaunchTargetResolver.h"
#include "server/MacBindingResolution.h"
#include "server/MacControllerServer.h"

namespace tavelo {

namespace {

GamepadEditorDeviceOrientation orientationOf(const GamepadCustomization& document) {
    const std::optional<GamepadEditorDeviceFrame> frame =
        GamepadEditorDeviceFrame::resolve(document.deviceCanvas.frameID);
    return (frame ? *frame : GamepadEditorDeviceFrame::defaultFrame()).orientation;
}

GamepadConfigurationProfile* findProfile(GamepadProfileList& profiles, const QUuid& id) {
    const auto found = std::find_if(profiles.begin(), profiles.end(),
                                    [&id](const GamepadConfigurationProfile& p) { return p.id == id; });
    return found == profiles.end() ? nullptr : &*found;
}

QString outputModeTitle(GamepadProfileOutputMode mode) {
    switch (mode) {
        case GamepadProfileOutputMode::keyboard:
            return QStringLiteral("Keyboard");
        case GamepadProfileOutputMode::controller:
            return QStringLiteral("Controller");
        case GamepadProfileOutputMode::custom:
            break;
    }
    return QStringLiteral("Custom");
}

template <class Table>
void setEntry(Table& table, GameButton button, const std::optional<typename Table::mapped_type>& value) {
    if (value) {
        table.insert_or_assign(button, *value);
    } else {
        table.erase(button);
    }
}

}  // namespace

// ---- Active and default setup, layouts -------------------------------------------------------------------

void MacControllerServer::selectGamepadProfile(const QUuid& profileID, const QString& source) {
    const GamepadConfigurationProfile* found = findProfile(m_gamepadProfiles, profileID);
    if (!found)
        return;
    const GamepadConfigurationProfile profile = *found;
    const GamepadCustomization layout = profile.customization.withUpdatedTimestamp(m_clock);
    const KeyBindingTable keyBindings =
        MacBindingResolution::keyBindingsForProfile(profileID, m_profileKeyBindings, m_keyBindings);
    const OutputBindingTable outputBindings = MacBindingResolution::effectiveOutputBindingsForProfile(
        profileID, profile.outputMode, keyBindings, m_profileOutputBindings);

    ModelChange change;
    change.releaseReason = QStringLiteral("Switch keypad setup");
    change.publish = [this, profileID, layout, keyBindings, outputBindings] {
        publish(m_activeGamepadProfileID, profileID, &MacControllerServer::activeGamepadProfileIDChanged);
        publish(m_gamepadCustomization, layout, &MacControllerServer::gamepadCustomizationChanged);
        publish(m_keyBindings, keyBindings, &MacControllerServer::keyBindingsChanged);
        publish(m_outputBindings, outputBindings, &MacControllerServer::outputBindingsChanged);
        m_profileKeyBindings.insert_or_assign(profileID, keyBindings);
        m_profileOutputBindings.insert_or_assign(profileID, outputBindings);
    };
    change.persist = {ModelChange::Store::lastLayout, ModelChange::Store::profileStore,
                      ModelChange::Store::bindings};
    change.lastReceivedEvent = QStringLiteral("Switched keypad to ") + profile.name;
    change.realtime.keyBindings = keyBindings;
    change.realtime.outputBindings = outputBindings;
    change.realtime.gamepadCustomization = layout;
    change.realtime.activeGamepadProfileID = profileID;
    change.realtime.outputMode = profile.outputMode;
    change.message = PhoneSyncMessage::gamepadCustomization;
    change.messageDocument = layout;
    change.logEvent = QStringLiteral("gamepad_profile_selected source=") + source + QStringLiteral(" profile=") +
                      json::uuidText(profileID);
    change.virtualGamepadReason = QStringLiteral("gamepad_profile_selected");
    applyModelChange(std::move(change));
}

void MacControllerServer::setDefaultGamepadProfile(const QUuid& profileID, const QString& source) {
    if (!findProfile(m_gamepadProfiles, profileID))
        return;
    ModelChange change;
    change.publish = [this, profileID] {
        publish(m_defaultGamepadProfileID, profileID, &MacControllerServer::defaultGamepadProfileIDChanged);
    };
    change.persist = {ModelChange::Store::profileStore};
    change.lastReceivedEvent = QStringLiteral("Updated default keypad setup");
    change.realtime.defaultGamepadProfileID = profileID;
    change.message = PhoneSyncMessage::gamepadProfiles;
    change.logEvent = QStringLiteral("gamepad_default_profile_updated source=") + source +
                      QStringLiteral(" profile=") + json::uuidText(profileID);
    applyModelChange(std::move(change));
}

void MacControllerServer::updateGamepadCustomization(const GamepadCustomization& document) {
    const GamepadCustomization normalized = document.normalized();
    if (normalized.hasSameContent(m_gamepadCustomization))
        return;
    const GamepadCustomization stamped = normalized.withUpdatedTimestamp(m_clock);
    GamepadProfileList profiles = m_gamepadProfiles;
    GamepadConfigurationProfile* active = findProfile(profiles, m_activeGamepadProfileID);
    if (active) {
        active->setCustomizationForOrientation(stamped, orientationOf(stamped));
        active->updatedAt = m_clock.millisecondsSince1970();
    }

    ModelChange change;
    change.publish = [this, stamped, profiles] {
        publish(m_gamepadCustomization, stamped, &MacControllerServer::gamepadCustomizationChanged);
        publish(m_gamepadProfiles, profiles, &MacControllerServer::gamepadProfilesChanged);
    };
    if (active)
        change.persist.push_back(ModelChange::Store::profileStore);
    change.persist.push_back(ModelChange::Store::lastLayout);
    change.lastReceivedEvent = QStringLiteral("Updated iPhone keypad layout");
    change.realtime.gamepadCustomization = stamped;
    change.realtime.gamepadProfiles = profiles;
    change.message = PhoneSyncMessage::gamepadCustomization;
    change.messageDocument = stamped;
    change.logEvent = QStringLiteral("gamepad_customization_updated source=mac");
    change.virtualGamepadReason = QStringLiteral("gamepad_customization");
    applyModelChange(std::move(change));
}

void MacControllerServer::applyGamepadProfileState(const GamepadProfileList& committed,
                                                   const QUuid& activeProfileID,
                                                   const QUuid& defaultProfileID) {
    GamepadProfileList profiles = GamepadConfigurationProfilePersistence::normalizedProfiles(committed);
    if (profiles.empty()) {
        profiles = GamepadConfigurationProfilePersistence::normalizedProfiles(
            GamepadConfigurationProfilePersistence::initialProfiles(m_gamepadCustomization.normalized(),
                                                                    m_clock));
    }
    const QUuid activeID =
        GamepadConfigurationProfilePersistence::existingProfileID(activeProfileID, profiles).value_or(profiles.front().id);
    const QUuid defaultID =
        GamepadConfigurationProfilePersistence::existingProfileID(defaultProfileID, profiles).value_or(activeID);
    const GamepadConfigurationProfile& active = *findProfile(profiles, activeID);

    const GamepadCustomization candidate = active.customization.normalized();
    const bool layoutChanged = !candidate.hasSameContent(m_gamepadCustomization);
    const GamepadCustomization layout =
        layoutChanged ? candidate.withUpdatedTimestamp(m_clock) : m_gamepadCustomization;
    const KeyBindingTable keyBindings =
        MacBindingResolution::keyBindingsForProfile(activeID, m_profileKeyBindings, m_keyBindings);
    const OutputBindingTable outputBindings = MacBindingResolution::effectiveOutputBindingsForProfile(
        activeID, active.outputMode, keyBindings, m_profileOutputBindings);

    ModelChange change;
    change.publish = [this, profiles, activeID, defaultID, keyBindings, outputBindings, layoutChanged, layout] {
        publish(m_gamepadProfiles, profiles, &MacControllerServer::gamepadProfilesChanged);
        publish(m_activeGamepadProfileID, activeID, &MacControllerServer::activeGamepadProfileIDChanged);
        publish(m_defaultGamepadProfileID, defaultID, &MacControllerServer::defaultGamepadProfileIDChanged);
        publish(m_keyBindings, keyBindings, &MacControllerServer::keyBindingsChanged);
        publish(m_outputBindings, outputBindings, &MacControllerServer::outputBindingsChanged);
        m_profileKeyBindings.insert_or_assign(activeID, keyBindings);
        m_profileOutputBindings.insert_or_assign(activeID, outputBindings);
        pruneProfileBindings();
        if (layoutChanged)
            publish(m_gamepadCustomization, layout, &MacControllerServer::gamepadCustomizationChanged);
    };
    if (layoutChanged)
        change.persist.push_back(ModelChange::Store::lastLayout);
    change.persist.push_back(ModelChange::Store::profileStore);
    change.persist.push_back(ModelChange::Store::bindings);
    change.realtime = RealtimeModelCopies{keyBindings, outputBindings, layout,     profiles,
                                          activeID,    defaultID,      active.outputMode};
    change.message = PhoneSyncMessage::gamepadProfiles;
    change.virtualGamepadReason = QStringLiteral("gamepad_profile_state");
    applyModelChange(std::move(change));
}

std::optional<QString> MacControllerServer::bindingDescription(GameButton button) const {
    if (const auto output = m_outputBindings.find(button); output != m_outputBindings.end())
        return output->second.summaryText();
    if (const auto key = m_keyBindings.find(button); key != m_keyBindings.end())
        return key->second.displayText();
    return std::nullopt;
}

Result<void> MacControllerServer::persistGamepadProfiles() {
    return m_profileStore.save(m_gamepadProfiles, m_activeGamepadProfileID, m_defaultGamepadProfileID);
}

void MacControllerServer::pruneProfileBindings() {
    const auto removed = [this](const QUuid& id) { return !findProfile(m_gamepadProfiles, id); };
    std::erase_if(m_profileKeyBindings, [&removed](const auto& entry) { return removed(entry.first); });
    std::erase_if(m_profileOutputBindings, [&removed](const auto& entry) { return removed(entry.first); });
}

// ---- Output mode and per-button outputs --------------------------------------------------------------------

void MacControllerServer::setOutputMode(GamepadProfileOutputMode mode) {
    GamepadProfileList profiles = m_gamepadProfiles;
    GamepadConfigurationProfile* active = findProfile(profiles, m_activeGamepadProfileID);
    if (!active)
        return;
    const qint64 now = m_clock.millisecondsSince1970();
    active->outputMode = mode;
    active->updatedAt = now;
    const OutputBindingTable outputBindings =
        MacBindingResolution::effectiveOutputBindings(mode, m_keyBindings, m_outputBindings);
    GamepadCustomization layout = m_gamepadCustomization;
    for (const GameButton button : allCases<GameButton>()) {
        const auto entry = outputBindings.find(button);
        syncBindingIntoActiveProfileLayout(
            profiles, m_activeGamepadProfileID, layout,
            entry == outputBindings.end() ? std::nullopt : std::optional(entry->second), button, now);
    }

    const QUuid activeID = m_activeGamepadProfileID;
    ModelChange change;
    change.releaseReason = QStringLiteral("Switch output mode");
    change.publish = [this, profiles, outputBindings, layout, activeID] {
        publish(m_gamepadProfiles, profiles, &MacControllerServer::gamepadProfilesChanged);
        publish(m_outputBindings, outputBindings, &MacControllerServer::outputBindingsChanged);
        publish(m_gamepadCustomization, layout, &MacControllerServer::gamepadCustomizationChanged);
        m_profileKeyBindings.insert_or_assign(activeID, m_keyBindings);
        m_profileOutputBindings.insert_or_assign(activeID, outputBindings);
    };
    change.persist = {ModelChange::Store::profileStore, ModelChange::Store::lastLayout,
                      ModelChange::Store::bindings};
    change.lastReceivedEvent = QStringLiteral("Switched output to ") + outputModeTitle(mode);
    change.realtime.outputMode = mode;
    change.realtime.outputBindings = outputBindings;
    change.realtime.keyBindings = m_keyBindings;
    change.realtime.gamepadCustomization = layout;
    change.realtime.gamepadProfiles = profiles;
    change.message = PhoneSyncMessage::gamepadProfiles;
    change.logEvent = QStringLiteral("output_mode profile=") + json::uuidText(activeID) +
                      QStringLiteral(" mode=") + rawValue(mode);
    change.virtualGamepadReason = QStringLiteral("output_mode");
    applyModelChange(std::move(change));
}

std::optional<VirtualGamepadButton> MacControllerServer::gamepadOutputButton(GameButton button) const {
    const auto entry = m_outputBindings.find(button);
    if (entry == m_outputBindings.end())
        return std::nullopt;
    for (const VirtualGamepadButton candidate : allCases<VirtualGamepadButton>()) {
        if (entry->second.gamepadButtons.contains(candidate))
            return candidate;
    }
    return std::nullopt;
}

void MacControllerServer::setGamepadOutputButton(std::optional<VirtualGamepadButton> gamepadButton,
                                                 GameButton button) {
    std::optional<MacKeyBinding> keyboard;
    const auto output = m_outputBindings.find(button);
    const auto key = m_keyBindings.find(button);
    if (output != m_outputBindings.end()) {
        keyboard = output->second.keyboard;
    } else if (key != m_keyBindings.end()) {
        keyboard = key->second;
    }
    if (!keyboard && activeOutputMode() == GamepadProfileOutputMode::controller && key != m_keyBindings.end())
        keyboard = key->second;

    MacControlOutputBinding binding;
    binding.keyboard = keyboard;
    if (gamepadButton)
        binding.gamepadButtons.insert(*gamepadButton);
    const QString text =
        gamepadButton ? QString(QStringLiteral("Mapped ") + defaultLabel(button) + QStringLiteral(" to ") +
                                shortLabel(*gamepadButton))
                      : QString(QStringLiteral("Cleared gamepad output for ") + defaultLabel(button));
    updateOutputBinding(binding, button, text);
}

void MacControllerServer::resetOutputBinding(GameButton button) {
    const auto& defaults = MacControlOutputBinding::defaultKeyboardBindings();
    const auto entry = defaults.find(button);
    if (entry == defaults.end())
        return;
    updateOutputBinding(entry->second, button, QStringLiteral("Reset output for ") + defaultLabel(button));
}

void MacControllerServer::updateOutputBinding(const MacControlOutputBinding& binding, GameButton button,
                                              const std::optional<QString>& text) {
    const std::optional<MacControlOutputBinding> effective =
        isEmptyOutputBinding(binding) ? std::nullopt : std::optional(binding);
    OutputBindingTable outputBindings = m_outputBindings;
    setEntry(outputBindings, button, effective);
    KeyBindingTable keyBindings = m_keyBindings;
    setEntry(keyBindings, button, binding.keyboard);

    const qint64 now = m_clock.millisecondsSince1970();
    const QUuid activeID = m_activeGamepadProfileID;
    GamepadProfileList profiles = m_gamepadProfiles;
    storeActiveProfileOutputMode(profiles, activeID, GamepadProfileOutputMode::custom, now);
    GamepadCustomization layout = m_gamepadCustomization;
    syncBindingIntoActiveProfileLayout(profiles, activeID, layout, effective, button, now);

    ModelChange change;
    change.publish = [this, outputBindings, keyBindings, profiles, layout, activeID] {
        publish(m_outputBindings, outputBindings, &MacControllerServer::outputBindingsChanged);
        publish(m_keyBindings, keyBindings, &MacControllerServer::keyBindingsChanged);
        publish(m_gamepadProfiles, profiles, &MacControllerServer::gamepadProfilesChanged);
        publish(m_gamepadCustomization, layout, &MacControllerServer::gamepadCustomizationChanged);
        m_profileKeyBindings.insert_or_assign(activeID, keyBindings);
        m_profileOutputBindings.insert_or_assign(activeID, outputBindings);
    };
    change.persist = {ModelChange::Store::profileStore, ModelChange::Store::lastLayout,
                      ModelChange::Store::bindings};
    change.lastReceivedEvent = text.value_or(QStringLiteral("Updated output for ") + defaultLabel(button));
    change.releaseEditedButton = button;
    change.waitForNetworkStep = true;
    change.realtime.outputMode = GamepadProfileOutputMode::custom;
    change.realtime.outputBindings = outputBindings;
    change.realtime.keyBindings = keyBindings;
    change.realtime.gamepadCustomization = layout;
    change.realtime.gamepadProfiles = profiles;
    change.message = PhoneSyncMessage::gamepadProfiles;
    change.logEvent = QStringLiteral("output_binding profile=") + json::uuidText(activeID) +
                      QStringLiteral(" button=") + rawValue(button) + QStringLiteral(" binding=") +
                      binding.summaryText();
    change.virtualGamepadReason = QStringLiteral("output_binding");
    applyModelChange(std::move(change));
}

void MacControllerServer::setKeyBinding(const MacKeyBinding& binding, GameButton button) {
    KeyBindingTable keyBindings = m_keyBindings;
    keyBindings.insert_or_assign(button, binding);
    const GamepadProfileOutputMode mode = activeOutputMode();
    OutputBindingTable outputBindings = m_outputBindings;
    if (mode != GamepadProfileOutputMode::controller) {
        MacControlOutputBinding updated;
        updated.keyboard = binding;
        if (const auto previous = outputBindings.find(button); previous != outputBindings.end())
            updated.gamepadButtons = previous->second.gamepadButtons;
        outputBindings.insert_or_assign(button, updated);
        if (mode == GamepadProfileOutputMode::keyboard)
            outputBindings = MacControlOutputBinding::outputBindingsFromKeyBindings(keyBindings);
    }

    const qint64 now = m_clock.millisecondsSince1970();
    const QUuid activeID = m_activeGamepadProfileID;
    GamepadProfileList profiles = m_gamepadProfiles;
    GamepadCustomization layout = m_gamepadCustomization;
    const auto entry = outputBindings.find(button);
    syncBindingIntoActiveProfileLayout(profiles, activeID, layout,
                                       entry == outputBindings.end() ? std::nullopt : std::optional(entry->second),
                                       button, now);

    ModelChange change;
    change.publish = [this, outputBindings, keyBindings, profiles, layout, activeID] {
        publish(m_keyBindings, keyBindings, &MacControllerServer::keyBindingsChanged);
        publish(m_outputBindings, outputBindings, &MacControllerServer::outputBindingsChanged);
        publish(m_gamepadProfiles, profiles, &MacControllerServer::gamepadProfilesChanged);
        publish(m_gamepadCustomization, layout, &MacControllerServer::gamepadCustomizationChanged);
        m_profileKeyBindings.insert_or_assign(activeID, keyBindings);
        m_profileOutputBindings.insert_or_assign(activeID, outputBindings);
    };
    change.persist = {ModelChange::Store::profileStore, ModelChange::Store::lastLayout,
                      ModelChange::Store::bindings};
    change.lastReceivedEvent =
        mode == GamepadProfileOutputMode::controller
            ? QString(QStringLiteral("Saved keyboard shortcut for ") + defaultLabel(button))
            : QString(QStringLiteral("Mapped ") + defaultLabel(button) + QStringLiteral(" to ") +
                      binding.displayText());
    change.releaseEditedButton = button;
    change.waitForNetworkStep = true;
    change.realtime.keyBindings = keyBindings;
    change.realtime.outputBindings = outputBindings;
    change.realtime.gamepadCustomization = layout;
    change.realtime.gamepadProfiles = profiles;
    change.message = PhoneSyncMessage::gamepadProfiles;
    change.logEvent = QStringLiteral("key_binding profile=") + json::uuidText(activeID) +
                      QStringLiteral(" button=") + rawValue(button) + QStringLiteral(" binding=") +
                      binding.displayText() + QStringLiteral(" mode=") + rawValue(mode) +
                      QStringLiteral(" sequence=") +
                      (binding.isMultiStroke() ? QStringLiteral("true") : QStringLiteral("false"));
    applyModelChange(std::move(change));
}

void MacControllerServer::storeActiveProfileOutputMode(GamepadProfileList& profiles, const QUuid& activeProfileID,
                                                       GamepadProfileOutputMode mode, qint64 now) {
    if (GamepadConfigurationProfile* active = findProfile(profiles, activeProfileID)) {
        active->outputMode = mode;
        active->updatedAt = now;
    }
}

void MacControllerServer::releaseEditedButton(GameButton button) {
    // The press records go too, so a stale sweep or a repair cannot act on a press that is gone; only
    // what the press holds is let go, so a key another button still holds stays down.
    m_inputPath->sequencer().clearPressRecords(button);
    if (m_inputPath->router().releaseButton(button))
        m_inputLink.postInputDebug(std::nullopt, m_inputPath->router().inputPressedButtons().toSet(), true);
}

// ---- Mirroring an output into the layout ---------------------------------------------------------------

void MacControllerServer::syncBindingIntoActiveProfileLayout(GamepadProfileList& profiles,
                                                             const QUuid& activeProfileID,
                                                             GamepadCustomization& layout,
                                                             const std::optional<MacControlOutputBinding>& binding,
                                                             GameButton button, qint64 now) {
    GamepadConfigurationProfile* active = findProfile(profiles, activeProfileID);
    if (!active)
        return;
    std::optional<KeypadKeyboardBinding> keyboard;
    if (binding && binding->keyboard)
        keyboard = binding->keyboard->keypadKeyboardBinding();
    const std::optional<std::set<VirtualGamepadButton>> gamepadButtons =
        binding ? std::optional(binding->gamepadButtons) : std::nullopt;
    syncBindingIntoLayout(active->customization, button, keyboard, gamepadButtons);
    if (active->landscapeCustomization)
        syncBindingIntoLayout(*active->landscapeCustomization, button, keyboard, gamepadButtons);
    if (active->portraitCustomization)
        syncBindingIntoLayout(*active->portraitCustomization, button, keyboard, gamepadButtons);
    active->updatedAt = now;
    layout = active->customizationForOrientation(orientationOf(layout));
}

void MacControllerServer::syncBindingIntoLayout(
    GamepadCustomization& document, GameButton button, const std::optional<KeypadKeyboardBinding>& keyboard,
    const std::optional<std::set<VirtualGamepadButton>>& gamepadButtons) {
    GamepadCustomization working = document.normalized();
    std::set<QUuid> mappedCustomButtons;
    for (const GamepadCustomButton& custom : working.customButtons) {
        if (custom.mappedButton == button)
            mappedCustomButtons.insert(custom.id);
    }
    std::optional<KeypadElementOutputBinding> output;
    if (gamepadButtons && (keyboard || !gamepadButtons->empty()))
        output = KeypadElementOutputBinding{keyboard, *gamepadButtons};

    bool rewritten = false;
    for (KeypadElement& element : working.elements) {
        if (element.builtInButton == button || element.legacySlot == button ||
            mappedCustomButtons.contains(element.id)) {
            element.output = output;
            rewritten = true;
        }
    }
    if (rewritten)
        document = working.normalized();
}

// ---- Undo snapshots ----------------------------------------------------------------------------------------

MacControllerServer::EditorUndoSnapshot MacControllerServer::makeEditorUndoSnapshot() const {
    return EditorUndoSnapshot{m_keyBindings,           m_outputBindings,          m_gamepadCustomization,
                              m_gamepadProfiles,       m_activeGamepadProfileID,  m_defaultGamepadProfileID,
                              m_profileKeyBindings,    m_profileOutputBindings};
}

void MacControllerServer::restoreEditorUndoSnapshot(const EditorUndoSnapshot& snapshot,
                                                    const QString& actionName) {
    GamepadProfileList profiles = GamepadConfigurationProfilePersistence::normalizedProfiles(snapshot.gamepadProfiles);
    if (profiles.empty()) {
        profiles = GamepadConfigurationProfilePersistence::normalizedProfiles(
            GamepadConfigurationProfilePersistence::initialProfiles(snapshot.gamepadCustomization.normalized(),
                                                                    m_clock));
    }
    const QUuid activeID = GamepadConfigurationProfilePersistence::existingProfileID(
                               snapshot.activeGamepadProfileID, profiles)
                               .value_or(profiles.front().id);
    const QUuid defaultID = GamepadConfigurationProfilePersistence::existingProfileID(
                                snapshot.defaultGamepadProfileID, profiles)
                                .value_or(activeID);
    const GamepadConfigurationProfile& active = *findProfile(profiles, activeID);
    const GamepadCustomization layout =
        active.customizationForOrientation(orientationOf(snapshot.gamepadCustomization))
            .normalized()
            .withUpdatedTimestamp(m_clock);

    ModelChange change;
    change.releaseReason = actionName;
    change.publish = [this, snapshot, profiles, activeID, defaultID, layout] {
        publish(m_keyBindings, snapshot.keyBindings, &MacControllerServer::keyBindingsChanged);
        publish(m_outputBindings, snapshot.outputBindings, &MacControllerServer::outputBindingsChanged);
        publish(m_gamepadProfiles, profiles, &MacControllerServer::gamepadProfilesChanged);
        publish(m_activeGamepadProfileID, activeID, &MacControllerServer::activeGamepadProfileIDChanged);
        publish(m_defaultGamepadProfileID, defaultID, &MacControllerServer::defaultGamepadProfileIDChanged);
        publish(m_gamepadCustomization, layout, &MacControllerServer::gamepadCustomizationChanged);
        m_profileKeyBindings = snapshot.profileKeyBindings;
        m_profileOutputBindings = snapshot.profileOutputBindings;
        m_profileKeyBindings.insert_or_assign(activeID, snapshot.keyBindings);
        m_profileOutputBindings.insert_or_assign(activeID, snapshot.outputBindings);
        pruneProfileBindings();
    };
    change.persist = {ModelChange::Store::profileStore, ModelChange::Store::lastLayout,
                      ModelChange::Store::bindings};
    change.lastReceivedEvent = actionName;
    change.realtime = RealtimeModelCopies{snapshot.keyBindings, snapshot.outputBindings, layout, profiles,
                                          activeID,             defaultID,               active.outputMode};
    change.message = PhoneSyncMessage::gamepadProfiles;
    change.virtualGamepadReason = QStringLiteral("editor_undo");
    applyModelChange(std::move(change));
}

// ---- Attached application ------------------------------------------------------------------------------

void MacControllerServer::launchAttachedApplication(const std::optional<QUuid>& requestedID,
                                                    const QString& source) {
    const QUuid profileID = requestedID.value_or(m_activeGamepadProfileID);
    const GamepadConfigurationProfile* profile = findProfile(m_gamepadProfiles, profileID);
    if (!profile) {
        publish(m_lastReceivedEvent, QStringLiteral("No keypad setup found for launch"),
                &MacControllerServer::lastReceivedEventChanged);
        publishRuntimeStatus(false);
        return;
    }
    if (!profile->launchTarget) {
        publish(m_lastReceivedEvent, QString(QStringLiteral("No application attached to ") + profile->name),
                &MacControllerServer::lastReceivedEventChanged);
        publishRuntimeStatus(false);
        return;
    }
    const GamepadProfileLaunchTarget target = *profile->launchTarget;
    ApplicationWorkspace* workspace = m_environment.applicationWorkspace;
    const std::optional<DesktopApplication> application =
        workspace ? GamepadProfileLaunchTargetResolver(*workspace, m_clock).resolvedApplication(target)
                  : std::nullopt;
    if (!application) {
        publish(m_lastReceivedEvent, QString(QStringLiteral("Couldn’t find ") + target.displayName),
                &MacControllerServer::lastReceivedEventChanged);
        publishRuntimeStatus(false);
        return;
    }

    releaseAll(QStringLiteral("Launch attached application"));
    // Only the found desktop entry is started, through its own Exec line; the outcome is shown on a
    // later turn of the main queue, never from inside the request.
    const Result<void> launched = workspace->launch(*application);
    onMainQueue([launched, target, source, profileID](MacControllerServer& server) {
        server.reportLaunchResult(launched, target, source, profileID);
    });
}

void MacControllerServer::reportLaunchResult(const Result<void>& outcome, const GamepadProfileLaunchTarget& target,
                                             const QString& source, const QUuid& profileID) {
    if (!outcome) {
        publish(m_lastReceivedEvent, QString(QStringLiteral("Couldn’t launch ") + target.displayName + QStringLiteral(": ") + outcome.error()),
                &MacControllerServer::lastReceivedEventChanged);
        logEvent(QStringLiteral("launch_application_failed source=") + source + QStringLiteral(" profile=") +
                 json::uuidText(profileID) + QStringLiteral(" error=") + outcome.error());
    } else {
        publish(m_lastReceivedEvent, QString(QStringLiteral("Launched ") + target.displayName),
                &MacControllerServer::lastReceivedEventChanged);
        logEvent(QStringLiteral("launch_application source=") + source + QStringLiteral(" profile=") +
                 json::uuidText(profileID) + QStringLiteral(" bundle=") +
                 target.bundleIdentifier.value_or(QString()));
    }
    publishRuntimeStatus(false);
}

}  // namespace tavelo
