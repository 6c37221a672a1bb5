/*
 * Carries out the server's edits to setups, layouts and button outputs, and launches a setup's
 * attached application. Nearly every edit takes one path: a short-lived operations object works
 * out a ModelChange from the current model state, then applyModelChange puts it into effect, so
 * the next state is complete before the model sees it. Operations that return an optional may
 * decline, which leaves the model alone. Deletion and undo follow the same path with values the
 * caller keeps and hands back. Launching only reads the model, releases held input, starts the
 * application and reports through the status fields.
 */
#include "profiles/GamepadProfileLaunchTargetResolver.h"
#include "server/MacControllerServer.h"
#include "server/MacOutputOperations.h"
#include "server/MacSetupOperations.h"

namespace tavelo {

// ---- Active and default setup, layouts -------------------------------------------------------------------

void MacControllerServer::selectGamepadProfile(const QUuid& profileID, const QString& source) {
    // An empty result skips applyModelChange, so the request changes nothing. The change is moved
    // because it carries a whole model state, not just the edited field.
    if (std::optional<ModelChange> change =
            MacSetupOperations(m_clock).selectGamepadProfile(m_model.state(), profileID, source))
        applyModelChange(std::move(*change));
}

void MacControllerServer::setDefaultGamepadProfile(const QUuid& profileID, const QString& source) {
    if (std::optional<ModelChange> change =
            MacSetupOperations(m_clock).setDefaultGamepadProfile(m_model.state(), profileID, source))
        applyModelChange(std::move(*change));
}

void MacControllerServer::updateGamepadCustomization(const GamepadCustomization& document) {
    if (std::optional<ModelChange> change =
            MacSetupOperations(m_clock).updateGamepadCustomization(m_model.state(), document))
        applyModelChange(std::move(*change));
}

void MacControllerServer::updateNormalizedGamepadCustomization(const GamepadCustomization& normalized) {
    if (std::optional<ModelChange> change =
            MacSetupOperations(m_clock).updateNormalizedGamepadCustomization(m_model.state(), normalized))
        applyModelChange(std::move(*change));
}

void MacControllerServer::applyGamepadProfileState(const GamepadProfileList& profiles,
                                                   const QUuid& activeProfileID,
                                                   const QUuid& defaultProfileID) {
    // This operation has no way to decline, so applyModelChange is called even when the given
    // setups and ids match the current ones.
    applyModelChange(MacSetupOperations(m_clock).applyGamepadProfileState(m_model.state(), profiles,
                                                                          activeProfileID, defaultProfileID));
}

std::optional<QString> MacControllerServer::bindingDescription(GameButton button) const {
    // The output table is asked first, so a button found in both tables is described by its
    // output. The key table answers only when the button has no output entry at all, and no entry
    // in either gives an empty optional.
    if (const auto output = outputBindings().find(button); output != outputBindings().end())
        return output->second.summaryText();
    if (const auto key = keyBindings().find(button); key != keyBindings().end())
        return key->second.displayText();
    return std::nullopt;
}

// Goes straight to the model instead of through a ModelChange, and hands a failure back to the
// caller as the Result.
Result<void> MacControllerServer::persistGamepadProfiles() {
    return m_model.persistGamepadProfiles();
}

// ---- Output mode and per-button outputs
// --------------------------------------------------------------------

void MacControllerServer::setOutputMode(GamepadProfileOutputMode mode) {
    if (std::optional<ModelChange> change = MacOutputOperations(m_clock).setOutputMode(m_model.state(), mode))
        applyModelChange(std::move(*change));
}

std::optional<VirtualGamepadButton> MacControllerServer::gamepadOutputButton(GameButton button) const {
    // A read needs no time stamp, so this is a static call without the clock.
    return MacOutputOperations::gamepadOutputButton(m_model.state(), button);
}

void MacControllerServer::setGamepadOutputButton(std::optional<VirtualGamepadButton> gamepadButton,
                                                 GameButton button) {
    // An empty gamepadButton clears the gamepad side of the output. Either way the active setup
    // ends up in custom mode, because the operation finishes in updateOutputBinding.
    applyModelChange(
        MacOutputOperations(m_clock).setGamepadOutputButton(m_model.state(), gamepadButton, button));
}

void MacControllerServer::resetOutputBinding(GameButton button) {
    // A button without a default keyboard binding yields no change, so its present output stays as
    // it is.
    if (std::optional<ModelChange> change =
            MacOutputOperations(m_clock).resetOutputBinding(m_model.state(), button))
        applyModelChange(std::move(*change));
}

void MacControllerServer::updateOutputBinding(const MacControlOutputBinding& binding, GameButton button,
                                              const std::optional<QString>& text) {
    applyModelChange(
        MacOutputOperations(m_clock).updateOutputBinding(m_model.state(), binding, button, text));
}

void MacControllerServer::setKeyBinding(const MacKeyBinding& binding, GameButton button) {
    // Unlike updateOutputBinding, this keeps the setup's output mode; in controller mode the
    // shortcut is saved without altering the button's output.
    applyModelChange(MacOutputOperations(m_clock).setKeyBinding(m_model.state(), binding, button));
}

void MacControllerServer::releaseEditedButton(GameButton button) {
    // The press records go too, so a stale sweep or a repair cannot act on a press that is gone; only
    // what the press holds is let go, so a key another button still holds stays down.
    m_session->inputPath().sequencer().clearPressRecords(button);
    // The debug state is posted only if the router really let something go. The pressed set is
    // read after the release, so it shows the result and not the state before it.
    if (m_session->inputPath().router().releaseButton(button))
        m_inputLink.postInputDebug(std::nullopt,
                                   m_session->inputPath().router().inputPressedButtons().toSet(), true);
}

// ---- Undo snapshots
// ----------------------------------------------------------------------------------------

MacControllerServer::EditorUndoSnapshot MacControllerServer::makeEditorUndoSnapshot() const {
    return m_model.state();
}

void MacControllerServer::restoreEditorUndoSnapshot(const EditorUndoSnapshot& snapshot,
                                                    const QString& actionName) {
    // The current state is not passed in: the next state comes from the snapshot, so edits made
    // after it was taken are not carried over.
    applyModelChange(MacSetupOperations(m_clock).restoreEditorUndoSnapshot(snapshot, actionName));
}

MacSetupDeletion MacControllerServer::recordSetupDeletion(GamepadProfileDeletion::Record setups) const {
    // Reads the state as it is at the moment of the call and changes nothing; the record is what
    // restoreDeletedGamepadProfiles takes later.
    return MacSetupOperations::recordDeletion(m_model.state(), std::move(setups));
}

void MacControllerServer::restoreDeletedGamepadProfiles(const MacSetupDeletion& deletion,
                                                        const QString& actionName) {
    // In contrast to restoring an undo snapshot, the current state goes in with the record, so the
    // restoration is worked out against the setups that exist now.
    applyModelChange(
        MacSetupOperations(m_clock).restoreDeletedGamepadProfiles(m_model.state(), deletion, actionName));
}

MacSetupDeletion MacControllerServer::deleteGamepadProfiles(const std::set<QUuid>& ids,
                                                            const QString& actionName) {
    std::optional<std::pair<ModelChange, MacSetupDeletion>> deletion =
        MacSetupOperations(m_clock).deleteGamepadProfiles(m_model.state(), ids, actionName);
    // A declined deletion returns a default-constructed record and leaves the model alone.
    if (!deletion)
        return {};
    // The pair is taken apart by two moves: the change is applied first, then the record needed to
    // undo it goes to the caller.
    applyModelChange(std::move(deletion->first));
    return std::move(deletion->second);
}

// ---- Attached application ------------------------------------------------------------------------------

void MacControllerServer::launchAttachedApplication(const std::optional<QUuid>& requestedID,
                                                    const QString& source) {
    // Only a missing id falls back to the active setup. An id that is given but unknown does not;
    // it ends in the "No keypad setup found" message.
    const QUuid profileID = requestedID.value_or(m_model.state().activeGamepadProfileID);
    const GamepadConfigurationProfile* profile = m_model.state().profile(profileID);
    if (!profile) {
        m_status.publish(&MacServerStatus::Values::lastReceivedEvent,
                         QStringLiteral("No keypad setup found for launch"),
                         &MacControllerServer::lastReceivedEventChanged);
        publishRuntimeStatus(false);
        return;
    }
    if (!profile->launchTarget) {
        m_status.publish(&MacServerStatus::Values::lastReceivedEvent,
                         QString(QStringLiteral("No application attached to ") + profile->name),
                         &MacControllerServer::lastReceivedEventChanged);
        publishRuntimeStatus(false);
        return;
    }
    // Copied out of the model, because the queued report needs the target after this call has
    // returned and the profile pointer belongs to the model state.
    const GamepadProfileLaunchTarget target = *profile->launchTarget;
    // Without a workspace the lookup counts as not found and takes the same exit. An engaged
    // application therefore implies a non-null workspace, which the launch below relies on.
    ApplicationWorkspace* workspace = m_environment.applicationWorkspace;
    const std::optional<DesktopApplication> application =
        workspace ? GamepadProfileLaunchTargetResolver(*workspace, m_clock).resolvedApplication(target)
                  : std::nullopt;
    if (!application) {
        m_status.publish(&MacServerStatus::Values::lastReceivedEvent,
                         QString(QStringLiteral("Couldn’t find ") + target.displayName),
                         &MacControllerServer::lastReceivedEventChanged);
        publishRuntimeStatus(false);
        return;
    }

    // Held input is released before the start, so a key that is still down does not carry over
    // into the new application. It comes after the checks, so a request that cannot launch leaves
    // held input alone.
    releaseAll(QStringLiteral("Launch attached application"));
    // Only the found desktop entry is started, through its own Exec line; the outcome is shown on a
    // later turn of the main queue, never from inside the request.
    const Result<void> launched = workspace->launch(*application);
    // Everything is captured by value because the closure outlives this frame; the server arrives
    // as an argument and is not captured.
    onMainQueue([launched, target, source, profileID](MacControllerServer& server) {
        server.reportLaunchResult(launched, target, source, profileID);
    });
}

void MacControllerServer::reportLaunchResult(const Result<void>& outcome,
                                             const GamepadProfileLaunchTarget& target, const QString& source,
                                             const QUuid& profileID) {
    // A failure shows the error both to the user and in the log: target "Editor" with error "no
    // entry" reads "Couldn’t launch Editor: no entry", and the log line ends in "error=no entry".
    if (!outcome) {
        m_status.publish(&MacServerStatus::Values::lastReceivedEvent,
                         QString(QStringLiteral("Couldn’t launch ") + target.displayName +
                                 QStringLiteral(": ") + outcome.error()),
                         &MacControllerServer::lastReceivedEventChanged);
        logEvent(QStringLiteral("launch_application_failed source=") + source + QStringLiteral(" profile=") +
                 json::uuidText(profileID) + QStringLiteral(" error=") + outcome.error());
    } else {
        m_status.publish(&MacServerStatus::Values::lastReceivedEvent,
                         QString(QStringLiteral("Launched ") + target.displayName),
                         &MacControllerServer::lastReceivedEventChanged);
        // The bundle identifier is optional, so a target without one logs a line that ends in
        // "bundle=".
        logEvent(QStringLiteral("launch_application source=") + source + QStringLiteral(" profile=") +
                 json::uuidText(profileID) + QStringLiteral(" bundle=") +
                 target.bundleIdentifier.value_or(QString()));
    }
    publishRuntimeStatus(false);
}

}  // namespace tavelo
