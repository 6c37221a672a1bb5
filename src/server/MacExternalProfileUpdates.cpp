/*
 * Turns setups and bindings changed by another process into one ModelChange for this server. Both
 * entry points build a fresh model state in dependency order: setups and active id, then keys,
 * then outputs, then the outputs effective for the active setup's mode. The state passed in is
 * never modified and only fills gaps the incoming data leaves. A notification may be refused or
 * lack items, so each one has a fallback; stored records arrive already decoded. Both finish in
 * externalChange for the shared settings and then add their own stores and texts.
 */
#include "server/MacExternalProfileUpdates.h"

#include "platform/NotificationCenter.h"
#include "protocol/coding/JsonCoding.h"
#include "server/MacBindingResolution.h"
#include "server/MacBindingStore.h"

namespace tavelo {

namespace {

using Persistence = GamepadConfigurationProfilePersistence;

// The item when it is data no larger than `maxItemBytes`.
std::optional<QByteArray> userInfoData(const QVariantMap& userInfo, const QString& key) {
    // An absent item and one over the limit both come back empty, so callers need a single
    // fallback. The limit is inclusive: 33,554,432 bytes pass, one more does not.
    std::optional<QByteArray> data = NotificationCenter::dataItem(userInfo, key);
    // Anyone in the session can post this notification: an oversized item is never parsed.
    if (data && data->size() > MacExternalProfileUpdates::maxItemBytes)
        return std::nullopt;
    return data;
}

// Both external updates publish and persist every field, release everything first and send the setups.
ModelChange externalChange(MacModelState next, const QString& releaseReason) {
    // The state is moved in, so a caller must have finished it and keep in locals whatever its
    // texts still need, as both do with the active id.
    ModelChange change(std::move(next));
    change.publishOrder = {MacModelField::gamepadProfiles,
                           MacModelField::activeGamepadProfileID,
                           MacModelField::defaultGamepadProfileID,
                           MacModelField::gamepadCustomization,
                           MacModelField::keyBindings,
                           MacModelField::outputBindings};
    // Asks for a full release, not one for a single button, because any binding may differ in the
    // new state.
    change.releaseReason = releaseReason;
    change.message = PhoneSyncMessage::gamepadProfiles;
    return change;
}

}  // namespace

std::optional<ModelChange> MacExternalProfileUpdates::applyNotification(const MacModelState& state,
                                                                        const QVariantMap& userInfo,
                                                                        const QString& source) const {
    const std::optional<QByteArray> stateData = userInfoData(userInfo, QStringLiteral("profileStateData"));
    // The stored state is the one required item. Without it nothing is applied, even if binding
    // items are present.
    if (!stateData)
        return std::nullopt;
    const Result<Persistence::StoredStateReading> reading = Persistence::readStoredState(*stateData);
    // A state with a setup that cannot be read would drop that setup and its bindings; the stored
    // records are adopted instead.
    if (!reading || !reading->skipped.isEmpty())
        return std::nullopt;
    const Persistence::StoredState& carried = reading->state;

    // Used only when the carried state has no setups left after normalizing. A layout item that is
    // absent or cannot be decoded leaves the current layout in this role.
    GamepadCustomization fallbackLayout = state.gamepadCustomization;
    if (const std::optional<QByteArray> data =
            userInfoData(userInfo, QStringLiteral("activeCustomizationData"))) {
        if (const Result<GamepadCustomization> decoded = json::decodeJson<GamepadCustomization>(*data))
            fallbackLayout = decoded->normalized();
    }
    // Starts empty and not as a copy, so whatever should survive from the current state has to be
    // taken over explicitly below.
    MacModelState next;
    next.gamepadProfiles = Persistence::normalizedProfiles(carried.profiles);
    // The list must not stay empty, since the active id falls back to its first setup.
    if (next.gamepadProfiles.empty())
        next.gamepadProfiles =
            Persistence::normalizedProfiles(Persistence::initialProfiles(fallbackLayout, m_clock));
    // An id is accepted only if its setup is in the list. With setups A and B, a carried active id
    // C becomes A; a carried default B stays B, while an unknown default follows the active id to
    // A.
    const QUuid activeID = Persistence::existingProfileID(carried.activeProfileID, next.gamepadProfiles)
                               .value_or(next.gamepadProfiles.front().id);
    next.activeGamepadProfileID = activeID;
    next.defaultGamepadProfileID =
        Persistence::existingProfileID(carried.defaultProfileID, next.gamepadProfiles).value_or(activeID);
    // The lookup is used unchecked because activeID was just matched against, or taken from, this
    // same list.
    next.gamepadCustomization = next.profile(activeID)->customization.normalized();

    std::optional<ProfileKeyBindingTables> carriedKeyTables;
    if (const auto data = userInfoData(userInfo, QStringLiteral("profileKeyBindingsData")))
        carriedKeyTables = MacBindingStore::decodeProfileKeyBindingRecord(*data);
    // A missing or undecodable record keeps the current per-setup keys instead of clearing them.
    next.profileKeyBindings = carriedKeyTables.value_or(state.profileKeyBindings);
    next.keyBindings =
        MacBindingResolution::keyBindingsForProfile(activeID, next.profileKeyBindings, state.keyBindings);
    // The single key record is laid over the active setup's keys. It can add or replace but not
    // remove: keys p=1, q=2 with record q=3, r=4 give p=1, q=3, r=4. Names that match no
    // GameButton are skipped, so one unknown name does not cost the rest.
    if (const auto data = userInfoData(userInfo, QStringLiteral("keyBindingsData"))) {
        if (const auto overlay = MacBindingStore::decodeKeyBindingRecord(*data)) {
            for (const auto& [name, binding] : *overlay) {
                if (const std::optional<GameButton> button = enumFromRawValue<GameButton>(name))
                    next.keyBindings.insert_or_assign(*button, binding);
            }
        }
    }

    // Must happen before the output tables are read, because those are derived from the per-setup
    // keys and would otherwise miss the overlay.
    next.profileKeyBindings.insert_or_assign(activeID, next.keyBindings);

    // Current outputs stand unless a carried record decodes; that record is then resolved against
    // the new keys.
    next.profileOutputBindings = state.profileOutputBindings;
    if (const auto data = userInfoData(userInfo, QStringLiteral("profileOutputBindingsData"))) {
        if (const auto stored = MacBindingStore::decodeProfileOutputBindingRecord(*data))
            next.profileOutputBindings =
                MacBindingStore::profileOutputBindings(next.profileKeyBindings, stored);
    }
    // Outputs made from the new keys are passed in as the alternative to a table for the active
    // setup.
    next.outputBindings = MacBindingResolution::outputBindingsForProfile(
        activeID, next.profileOutputBindings,
        MacControlOutputBinding::outputBindingsFromKeyBindings(next.keyBindings));
    if (const auto data = userInfoData(userInfo, QStringLiteral("outputBindingsData"))) {
        if (const auto stored = MacBindingStore::decodeOutputBindingRecord(*data))
            next.outputBindings =
                MacBindingResolution::mergeStoredOutputBindings(stored, next.outputBindings);
    }
    // Runs after all merging, so no stored entry gets past the mode. The mode is read from the new
    // state, so the incoming active setup decides and not the one being replaced.
    next.outputBindings = MacBindingResolution::effectiveOutputBindings(
        next.activeOutputMode(), next.keyBindings, next.outputBindings);
    // Stored only now, when the active keys and outputs have their final form.
    next.storeActiveProfileBindings();
    next.pruneProfileBindings();

    ModelChange change =
        externalChange(std::move(next), QStringLiteral("Apply external keypad profile update"));
    // The setups and the layout are written as well, unlike in applyStoredRecords, because here
    // they came with the notification.
    change.persist = {ModelChange::Store::profileStore, ModelChange::Store::lastLayout,
                      ModelChange::Store::bindings};
    change.lastReceivedEvent = QStringLiteral("Applied keypad profiles from ") + source;
    change.logEvent = QStringLiteral("gamepad_profiles_applied_from_notification source=") + source +
                      QStringLiteral(" profile=") + json::uuidText(activeID);
    change.virtualGamepadReason = QStringLiteral("profile_notification");
    return change;
}

ModelChange MacExternalProfileUpdates::applyStoredRecords(
    const MacModelState& state, const GamepadConfigurationProfilePersistence::LoadedState& stored,
    ProfileKeyBindingTables profileKeyBindings, ProfileOutputBindingTables profileOutputBindings,
    const QString& source) const {
    // Picks the active setup, else the default, else the first. The last step needs at least one
    // stored setup.
    const GamepadConfigurationProfile* active = stored.activeProfile();
    if (!active)
        active = stored.defaultProfile();
    if (!active)
        active = &stored.profiles.front();
    // The pointer refers to the caller's stored records and not to next, so moving next later does
    // not affect it.
    const QUuid activeID = active->id;

    MacModelState next;
    next.gamepadProfiles = stored.profiles;
    next.activeGamepadProfileID = activeID;
    next.defaultGamepadProfileID = stored.defaultProfileID;
    next.gamepadCustomization = active->customization.normalized();
    next.profileKeyBindings = std::move(profileKeyBindings);
    next.profileOutputBindings = std::move(profileOutputBindings);
    next.keyBindings =
        MacBindingResolution::keyBindingsForProfile(activeID, next.profileKeyBindings, state.keyBindings);
    // Inside out: outputs made from the keys are the alternative, the active setup's table is
    // resolved against them, and the mode is applied last. The keys must therefore be settled
    // first.
    next.outputBindings = MacBindingResolution::effectiveOutputBindings(
        active->outputMode, next.keyBindings,
        MacBindingResolution::outputBindingsForProfile(
            activeID, next.profileOutputBindings,
            MacControlOutputBinding::outputBindingsFromKeyBindings(next.keyBindings)));
    next.storeActiveProfileBindings();
    next.pruneProfileBindings();

    ModelChange change = externalChange(std::move(next), QStringLiteral("Reload keypad profiles"));
    // The other process owns the store and the last layout it wrote; only the bindings are rewritten.
    change.persist = {ModelChange::Store::bindings};
    change.lastReceivedEvent = QStringLiteral("Reloaded keypad profiles from ") + source;
    change.logEvent = QStringLiteral("gamepad_profiles_reloaded source=") + source +
                      QStringLiteral(" profile=") + json::uuidText(activeID);
    change.virtualGamepadReason = QStringLiteral("profiles_reload");
    return change;
}

}  // namespace tavelo
