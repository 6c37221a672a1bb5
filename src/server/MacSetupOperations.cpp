/*
 * Turns a request about the setups or the keypad document into a ModelChange: the next whole state
 * plus the publish order, stores, phone message and texts that go with it. The given state is
 * never modified, and publishing, storing and sending are left to the caller. An operation that
 * changes the list passes it through repair, adoption of the active and default setup, the active
 * setup's document and binding tables, and last the pruning of tables, since each step reads what
 * the one before it set. Operations returning an optional give none when there is nothing to do.
 * Deleting also returns the record that a later restore needs.
 */
#include "server/MacSetupOperations.h"

#include "model/GamepadCustomizationEquality.h"
#include "profiles/GamepadConfigurationProfilePersistence.h"
#include "protocol/coding/JsonCoding.h"
#include "server/MacBindingResolution.h"

namespace tavelo {

namespace {

using Persistence = GamepadConfigurationProfilePersistence;

// The list normalised, else the starter list built from `fallbackLayout`. Setups equal to those of
// `current` (the state's, normalised when they were taken) are not normalised again but shared.
GamepadProfileList repairedProfiles(const GamepadProfileList& profiles, const GamepadProfileList& current,
                                    const GamepadCustomization& fallbackLayout, const Clock& clock) {
    GamepadProfileList repaired = Persistence::normalizedProfiles(profiles, current);
    // adoptProfiles reads the first setup without checking, so an empty list must be replaced
    // here. A caller that passes no setups thus ends up with the starter list built from its
    // fallback layout.
    if (repaired.empty())
        repaired =
            Persistence::normalizedProfiles(Persistence::initialProfiles(fallbackLayout.normalized(), clock));
    return repaired;
}

// Takes the list with its active setup (the requested one, else the first) and default setup (the
// requested one, else the active one).
void adoptProfiles(MacModelState& next, GamepadProfileList profiles, const QUuid& activeProfileID,
                   const QUuid& defaultProfileID) {
    // The list must not be empty. With setups A and B and a requested active and default of C,
    // which is not listed, A becomes active and then also the default. Both lookups have to come
    // before the list is moved into the state below.
    const QUuid activeID =
        Persistence::existingProfileID(activeProfileID, profiles).value_or(profiles.front().id);
    next.defaultGamepadProfileID =
        Persistence::existingProfileID(defaultProfileID, profiles).value_or(activeID);
    next.activeGamepadProfileID = activeID;
    next.gamepadProfiles = std::move(profiles);
}

// The active setup's tables worked out from `state`: its own keys over the current ones, its own outputs
// over those derived from them, chosen for its mode.
void resolveActiveBindings(MacModelState& next, const MacModelState& state) {
    const QUuid& activeID = next.activeGamepadProfileID;
    next.keyBindings =
        MacBindingResolution::keyBindingsForProfile(activeID, state.profileKeyBindings, state.keyBindings);
    // Works from the key table assigned just above and from the mode of the state being built, so
    // the keys, the active setup and its list must already be in place.
    next.outputBindings = MacBindingResolution::effectiveOutputBindingsForProfile(
        activeID, next.activeOutputMode(), next.keyBindings, state.profileOutputBindings);
    next.storeActiveProfileBindings();
}

// The state taking the setups an undo or redo of a deletion left, whose own tables `next` holds already:
// the active setup's document and tables follow when another setup became active, and the tables of
// setups no longer listed go.
ModelChange undoneSetupsChange(const MacModelState& state, MacModelState next,
                               GamepadProfileDeletion::Setups setups, const QString& actionName,
                               const Clock& clock) {
    // Serves a deletion as well as its undo and redo. `state` is what was current before and
    // serves for comparison, while `next` may already differ from it in the per-setup tables.
    ModelChange change(std::move(next));
    MacModelState& adopted = change.next;
    adoptProfiles(adopted,
                  repairedProfiles(setups.profiles, state.gamepadProfiles, state.gamepadCustomization, clock),
                  setups.activeProfileID, setups.defaultProfileID);
    const bool activeChanged = adopted.activeGamepadProfileID != state.activeGamepadProfileID;
    // While the same setup stays active, the document and the active tables remain as `next`
    // brought them, the document's time stamp included.
    if (activeChanged) {
        // The new active setup supplies its document for the orientation the current document has,
        // so the editor does not turn to another orientation along with the setup.
        adopted.gamepadCustomization =
            adopted.profile(adopted.activeGamepadProfileID)
                ->customizationForOrientation(
                    GamepadConfigurationProfile::orientationOf(state.gamepadCustomization))
                .normalized()
                .withUpdatedTimestamp(clock);
        // The tables are resolved from a copy of the adopted state and not from `state`, because
        // the tables of a setup just restored are found only in the former. The copy also keeps
        // the source fixed while the active tables are overwritten. Its current keys are still
        // those of the setup active before, which serve as the base.
        const MacModelState withTables = adopted;
        resolveActiveBindings(adopted, withTables);
    }
    // Has to follow the adoption of the list, which decides whose tables stay. After a deletion
    // this is the step that drops the deleted setups' tables, as `next` still carries them until
    // here.
    adopted.pruneProfileBindings();

    change.publishOrder = {MacModelField::gamepadProfiles,         MacModelField::activeGamepadProfileID,
                           MacModelField::defaultGamepadProfileID, MacModelField::keyBindings,
                           MacModelField::outputBindings,          MacModelField::gamepadCustomization};
    change.releaseReason = actionName;
    change.persist.push_back(ModelChange::Store::profileStore);
    // Comes after the setups store, for the last layout belongs to an active setup which the
    // stored setups must name first.
    if (activeChanged)
        change.persist.push_back(ModelChange::Store::lastLayout);
    change.persist.push_back(ModelChange::Store::bindings);
    change.lastReceivedEvent = actionName;
    change.message =
        activeChanged ? PhoneSyncMessage::gamepadProfilesAndCustomization : PhoneSyncMessage::gamepadProfiles;
    change.virtualGamepadReason = QStringLiteral("editor_undo");
    return change;
}

}  // namespace

std::optional<ModelChange> MacSetupOperations::selectGamepadProfile(const MacModelState& state,
                                                                    const QUuid& profileID,
                                                                    const QString& source) const {
    // Points into `state`, not into the copy made below, so it stays valid while the next state is
    // changed and can still give the name for the event text.
    const GamepadConfigurationProfile* profile = state.profile(profileID);
    if (!profile)
        return std::nullopt;
    ModelChange change(state);
    MacModelState& next = change.next;
    next.activeGamepadProfileID = profileID;
    next.gamepadCustomization = profile->customization.withUpdatedTimestamp(m_clock);
    // Choosing a setup leaves the per-setup tables alone, so the state before the change is a
    // sufficient source here; its current keys are those of the setup being left.
    resolveActiveBindings(next, state);

    // This sets the order and does not limit what goes out: MacServerModel::publish sends other
    // fields that differ after the listed ones.
    change.publishOrder = {MacModelField::activeGamepadProfileID, MacModelField::gamepadCustomization,
                           MacModelField::keyBindings, MacModelField::outputBindings};
    change.releaseReason = QStringLiteral("Switch keypad setup");
    // The setups first: the last layout of the new active setup is stored once they name it.
    change.persist = {ModelChange::Store::profileStore, ModelChange::Store::lastLayout,
                      ModelChange::Store::bindings};
    change.lastReceivedEvent = QStringLiteral("Switched keypad to ") + profile->name;
    change.message = PhoneSyncMessage::gamepadCustomization;
    change.logEvent = QStringLiteral("gamepad_profile_selected source=") + source +
                      QStringLiteral(" profile=") + json::uuidText(profileID);
    change.virtualGamepadReason = QStringLiteral("gamepad_profile_selected");
    return change;
}

std::optional<ModelChange> MacSetupOperations::setDefaultGamepadProfile(const MacModelState& state,
                                                                        const QUuid& profileID,
                                                                        const QString& source) const {
    // An unknown identifier gives no change, so the default always names a listed setup.
    if (!state.profile(profileID))
        return std::nullopt;
    ModelChange change(state);
    change.next.defaultGamepadProfileID = profileID;
    change.publishOrder = {MacModelField::defaultGamepadProfileID};
    // The active setup, its document and the binding tables are untouched, so the setups record
    // alone is written and no release reason is set.
    change.persist = {ModelChange::Store::profileStore};
    change.lastReceivedEvent = QStringLiteral("Updated default keypad setup");
    change.message = PhoneSyncMessage::gamepadProfiles;
    change.logEvent = QStringLiteral("gamepad_default_profile_updated source=") + source +
                      QStringLiteral(" profile=") + json::uuidText(profileID);
    return change;
}

std::optional<ModelChange> MacSetupOperations::updateGamepadCustomization(
    const MacModelState& state, const GamepadCustomization& document) const {
    // The entry for a document in any form. The other one requires normalised input and spares a
    // caller that already has it a second pass.
    return updateNormalizedGamepadCustomization(state, document.normalized());
}

std::optional<ModelChange> MacSetupOperations::updateNormalizedGamepadCustomization(
    const MacModelState& state, GamepadCustomization normalized) const {
    // The precondition is checked only in builds with assertions on. Elsewhere a document that is
    // not normalised would be compared and stored as it is.
    Q_ASSERT(normalized == normalized.normalized());
    // The state's document is normalised too, so the two compare as they are.
    if (equalsApartFromTimestamp(normalized, state.gamepadCustomization))
        return std::nullopt;
    ModelChange change(state);
    MacModelState& next = change.next;
    // Stamped after the comparison, so an edit that changes nothing returns above without a new
    // time stamp, a write or a message.
    normalized.updatedAt = m_clock.millisecondsSince1970();
    next.gamepadCustomization = std::move(normalized);
    // The setup is held normalised, and so is the document. The other setups stay shared with `state`.
    if (next.updateProfile(next.activeGamepadProfileID, [&](GamepadConfigurationProfile& active) {
            // The document replaces the setup's version for its own orientation, which is read
            // from the document itself.
            active.setCustomizationForOrientation(
                next.gamepadCustomization,
                GamepadConfigurationProfile::orientationOf(next.gamepadCustomization));
            active.updatedAt = m_clock.millisecondsSince1970();
        })) {
        change.persist.push_back(ModelChange::Store::profileStore);
    }
    change.persist.push_back(ModelChange::Store::lastLayout);

    change.publishOrder = {MacModelField::gamepadCustomization, MacModelField::gamepadProfiles};
    change.lastReceivedEvent = QStringLiteral("Updated iPhone keypad layout");
    change.message = PhoneSyncMessage::gamepadCustomization;
    change.logEvent = QStringLiteral("gamepad_customization_updated source=mac");
    change.virtualGamepadReason = QStringLiteral("gamepad_customization");
    return change;
}

ModelChange MacSetupOperations::applyGamepadProfileState(const MacModelState& state,
                                                         const GamepadProfileList& profiles,
                                                         const QUuid& activeProfileID,
                                                         const QUuid& defaultProfileID) const {
    ModelChange change(state);
    MacModelState& next = change.next;
    adoptProfiles(next,
                  repairedProfiles(profiles, state.gamepadProfiles, state.gamepadCustomization, m_clock),
                  activeProfileID, defaultProfileID);
    // The document keeps its time stamp while its content stays the same.
    const GamepadCustomization candidate =
        next.profile(next.activeGamepadProfileID)->customization.normalized();
    // Renaming a setup, for example, leaves the active layout's content equal: the document keeps
    // its stamp, the last layout is not written, and the phone gets the list without the document.
    // If the active setup was removed from the list, the first one takes over and its layout is
    // compared instead.
    const bool layoutChanged = !candidate.hasSameContent(state.gamepadCustomization);
    if (layoutChanged)
        next.gamepadCustomization = candidate.withUpdatedTimestamp(m_clock);
    // Resolved even when the layout is unchanged, since the active setup may be another one with
    // the same content.
    resolveActiveBindings(next, state);
    next.pruneProfileBindings();

    change.publishOrder = {MacModelField::gamepadProfiles,         MacModelField::activeGamepadProfileID,
                           MacModelField::defaultGamepadProfileID, MacModelField::keyBindings,
                           MacModelField::outputBindings,          MacModelField::gamepadCustomization};
    // The setups first: the last layout of a new active setup is stored only once they name it.
    change.persist.push_back(ModelChange::Store::profileStore);
    if (layoutChanged)
        change.persist.push_back(ModelChange::Store::lastLayout);
    change.persist.push_back(ModelChange::Store::bindings);
    change.message =
        layoutChanged ? PhoneSyncMessage::gamepadProfilesAndCustomization : PhoneSyncMessage::gamepadProfiles;
    change.virtualGamepadReason = QStringLiteral("gamepad_profile_state");
    return change;
}

ModelChange MacSetupOperations::restoreEditorUndoSnapshot(const MacModelState& snapshot,
                                                          const QString& actionName) const {
    // Starts from the snapshot and not from the current state, so every field comes back as it was
    // then unless it is set again below.
    ModelChange change(snapshot);
    MacModelState& next = change.next;
    // The empty list passed as the current one leaves no setups to share, so the snapshot's are
    // all normalised again.
    adoptProfiles(next,
                  repairedProfiles(snapshot.gamepadProfiles, {}, snapshot.gamepadCustomization, m_clock),
                  snapshot.activeGamepadProfileID, snapshot.defaultGamepadProfileID);
    // Takes the document from the repaired setup, in the snapshot's orientation, and stamps it
    // with the present time, so the restored document counts as a new edit.
    next.gamepadCustomization = next.profile(next.activeGamepadProfileID)
                                    ->customizationForOrientation(GamepadConfigurationProfile::orientationOf(
                                        snapshot.gamepadCustomization))
                                    .normalized()
                                    .withUpdatedTimestamp(m_clock);
    // The active tables are the snapshot's own and are not resolved again, unlike when another
    // setup is selected.
    next.storeActiveProfileBindings();
    next.pruneProfileBindings();

    change.publishOrder = {MacModelField::keyBindings,
                           MacModelField::outputBindings,
                           MacModelField::gamepadProfiles,
                           MacModelField::activeGamepadProfileID,
                           MacModelField::defaultGamepadProfileID,
                           MacModelField::gamepadCustomization};
    change.releaseReason = actionName;
    // The current state is not at hand to compare with, so the three stores are written whatever
    // the snapshot changed.
    change.persist = {ModelChange::Store::profileStore, ModelChange::Store::lastLayout,
                      ModelChange::Store::bindings};
    change.lastReceivedEvent = actionName;
    change.message = PhoneSyncMessage::gamepadProfiles;
    change.virtualGamepadReason = QStringLiteral("editor_undo");
    return change;
}

MacSetupDeletion MacSetupOperations::recordDeletion(const MacModelState& state,
                                                    GamepadProfileDeletion::Record setups) {
    MacSetupDeletion deletion;
    // `state` must still hold the tables of the deleted setups, so it has to be the state from
    // before the deletion. A setup without a table of its own gets no entry, and a restore then
    // adds none for it. The record is moved into the result only after this loop has read it.
    for (const std::shared_ptr<const GamepadConfigurationProfile>& profile : setups.deleted) {
        if (const KeyBindingTable* keys = state.profileKeyBindings.tableOf(profile->id))
            deletion.profileKeyBindings.insert_or_assign(profile->id, *keys);
        if (const OutputBindingTable* outputs = state.profileOutputBindings.tableOf(profile->id))
            deletion.profileOutputBindings.insert_or_assign(profile->id, *outputs);
    }
    deletion.setups = std::move(setups);
    return deletion;
}

ModelChange MacSetupOperations::restoreDeletedGamepadProfiles(const MacModelState& state,
                                                              const MacSetupDeletion& deletion,
                                                              const QString& actionName) const {
    MacModelState next = state;
    // A setup listed again keeps its tables; the others get back their own.
    for (const auto& [id, keys] : deletion.profileKeyBindings) {
        // If the deletion holds tables for A and B and the state has one for A again, A keeps the
        // newer table and B gets back the recorded one.
        if (!next.profileKeyBindings.contains(id))
            next.profileKeyBindings.insert_or_assign(id, keys);
    }
    for (const auto& [id, outputs] : deletion.profileOutputBindings) {
        if (!next.profileOutputBindings.contains(id))
            next.profileOutputBindings.insert_or_assign(id, outputs);
    }
    GamepadProfileDeletion::Setups restored = GamepadProfileDeletion::restore(
        {state.gamepadProfiles, state.activeGamepadProfileID, state.defaultGamepadProfileID},
        deletion.setups);
    // `state` goes along unmodified for the comparison of the active setup, while `next` carries
    // the tables put back above, which the newly active setup may need.
    return undoneSetupsChange(state, std::move(next), std::move(restored), actionName, m_clock);
}

std::optional<std::pair<ModelChange, MacSetupDeletion>> MacSetupOperations::deleteGamepadProfiles(
    const MacModelState& state, const std::set<QUuid>& ids, const QString& actionName) const {
    auto deletion = GamepadProfileDeletion::remove(
        {state.gamepadProfiles, state.activeGamepadProfileID, state.defaultGamepadProfileID}, ids, m_clock);
    // Nothing was removed, so there is neither a change to publish nor a record to keep for an
    // undo.
    if (!deletion)
        return std::nullopt;
    // Both names refer into `deletion`, and each part is moved out once below.
    auto& [remaining, record] = *deletion;
    MacSetupDeletion undo = recordDeletion(state, std::move(record));
    // The state is passed twice: once for comparison and once as the copy that becomes the next
    // state. That copy still has the deleted setups' tables, which are pruned once the remaining
    // list is adopted; `undo` already has its own copies.
    return std::pair{undoneSetupsChange(state, state, std::move(remaining), actionName, m_clock),
                     std::move(undo)};
}

}  // namespace tavelo
