#include "server/MacBindingResolution.h"
#include "server/MacControllerServer.h"

namespace tavelo {

namespace {

const GamepadConfigurationProfile& profileWithID(const GamepadProfileList& profiles, const QUuid& id) {
    for (const GamepadConfigurationProfile& profile : profiles) {
        if (profile.id == id)
            return profile;
    }
    return profiles.front();
}

}  // namespace

std::optional<QByteArray> MacControllerServer::userInfoData(const QVariantMap& userInfo, const QString& key) {
    std::optional<QByteArray> data = NotificationCenter::dataItem(userInfo, key);
    // Anyone in the session can post this notification: an oversized item is never parsed.
    if (data && data->size() > maxExternalUpdateItemBytes)
        return std::nullopt;
    return data;
}

bool MacControllerServer::applyExternalProfileUpdate(const QVariantMap& userInfo, const QString& source) {
    const std::optional<QByteArray> stateData = userInfoData(userInfo, QStringLiteral("profileStateData"));
    if (!stateData)
        return false;
    const Result<GamepadConfigurationProfilePersistence::StoredStateReading> reading =
        GamepadConfigurationProfilePersistence::readStoredState(*stateData);
    // A state with a setup that cannot be read would drop that setup and its bindings; the stored
    // records are adopted instead.
    if (!reading || !reading->skipped.isEmpty())
        return false;
    const GamepadConfigurationProfilePersistence::StoredState& carried = reading->state;

    GamepadCustomization fallbackLayout = m_gamepadCustomization;
    if (const std::optional<QByteArray> data = userInfoData(userInfo, QStringLiteral("activeCustomizationData"))) {
        if (const Result<GamepadCustomization> decoded = json::decodeJson<GamepadCustomization>(*data))
            fallbackLayout = decoded->normalized();
    }
    GamepadProfileList profiles = GamepadConfigurationProfilePersistence::normalizedProfiles(carried.profiles);
    if (profiles.empty()) {
        profiles = GamepadConfigurationProfilePersistence::normalizedProfiles(
            GamepadConfigurationProfilePersistence::initialProfiles(fallbackLayout, m_clock));
    }
    const QUuid activeID = GamepadConfigurationProfilePersistence::existingProfileID(carried.activeProfileID, profiles)
                               .value_or(profiles.front().id);
    const QUuid defaultID =
        GamepadConfigurationProfilePersistence::existingProfileID(carried.defaultProfileID, profiles)
            .value_or(activeID);
    const GamepadConfigurationProfile& active = profileWithID(profiles, activeID);
    const GamepadCustomization layout = active.customization.normalized();

    std::optional<ProfileKeyBindingTables> carriedKeyTables;
    if (const auto data = userInfoData(userInfo, QStringLiteral("profileKeyBindingsData")))
        carriedKeyTables = MacBindingStore::decodeProfileKeyBindingRecord(*data);
    ProfileKeyBindingTables profileKeyBindings = carriedKeyTables.value_or(m_profileKeyBindings);
    KeyBindingTable keyBindings =
        MacBindingResolution::keyBindingsForProfile(activeID, profileKeyBindings, m_keyBindings);
    if (const auto data = userInfoData(userInfo, QStringLiteral("keyBindingsData"))) {
        if (const auto overlay = MacBindingStore::decodeKeyBindingRecord(*data)) {
            for (const auto& [name, binding] : *overlay) {
                if (const std::optional<GameButton> button = enumFromRawValue<GameButton>(name))
                    keyBindings.insert_or_assign(*button, binding);
            }
        }
    }
    profileKeyBindings.insert_or_assign(activeID, keyBindings);

    ProfileOutputBindingTables profileOutputBindings = m_profileOutputBindings;
    if (const auto data = userInfoData(userInfo, QStringLiteral("profileOutputBindingsData"))) {
        if (const auto stored = MacBindingStore::decodeProfileOutputBindingRecord(*data))
            profileOutputBindings = MacBindingStore::profileOutputBindings(profileKeyBindings, stored);
    }
    OutputBindingTable outputBindings = MacBindingResolution::outputBindingsForProfile(
        activeID, profileOutputBindings, MacControlOutputBinding::outputBindingsFromKeyBindings(keyBindings));
    if (const auto data = userInfoData(userInfo, QStringLiteral("outputBindingsData"))) {
        if (const auto stored = MacBindingStore::decodeOutputBindingRecord(*data))
            outputBindings = MacBindingResolution::mergeStoredOutputBindings(stored, outputBindings);
    }
    outputBindings = MacBindingResolution::effectiveOutputBindings(active.outputMode, keyBindings, outputBindings);
    profileOutputBindings.insert_or_assign(activeID, outputBindings);

    ModelChange change;
    change.releaseReason = QStringLiteral("Apply external keypad profile update");
    change.publish = [this, profiles, activeID, defaultID, layout, keyBindings, outputBindings,
                      profileKeyBindings = std::move(profileKeyBindings),
                      profileOutputBindings = std::move(profileOutputBindings)] {
        publish(m_gamepadProfiles, profiles, &MacControllerServer::gamepadProfilesChanged);
        publish(m_activeGamepadProfileID, activeID, &MacControllerServer::activeGamepadProfileIDChanged);
        publish(m_defaultGamepadProfileID, defaultID, &MacControllerServer::defaultGamepadProfileIDChanged);
        publish(m_gamepadCustomization, layout, &MacControllerServer::gamepadCustomizationChanged);
        publish(m_keyBindings, keyBindings, &MacControllerServer::keyBindingsChanged);
        publish(m_outputBindings, outputBindings, &MacControllerServer::outputBindingsChanged);
        m_profileKeyBindings = profileKeyBindings;
        m_profileOutputBindings = profileOutputBindings;
        pruneProfileBindings();
    };
    change.persist = {ModelChange::Store::lastLayout, ModelChange::Store::profileStore,
                      ModelChange::Store::bindings};
    change.lastReceivedEvent = QStringLiteral("Applied keypad profiles from ") + source;
    change.realtime = RealtimeModelCopies{keyBindings, outputBindings, layout, profiles,
                                          activeID,    defaultID,      active.outputMode};
    change.message = PhoneSyncMessage::gamepadProfiles;
    change.logEvent = QStringLiteral("gamepad_profiles_applied_from_notification source=") + source +
                      QStringLiteral(" profile=") + json::uuidText(activeID);
    change.virtualGamepadReason = QStringLiteral("profile_notification");
    applyModelChange(std::move(change));
    return true;
}

void MacControllerServer::reloadProfilesFromDefaults(const QString& source) {
    // Another process wrote the records; read them from the disk, not from what this one last saw.
    (void)m_environment.defaults.synchronize();
    const GamepadConfigurationProfilePersistence::LoadedState state =
        m_profileStore.load(m_profileStore.loadStoredGamepadCustomizationIfPresent());
    const GamepadConfigurationProfile* active = state.activeProfile();
    if (!active)
        active = state.defaultProfile();
    if (!active)
        active = &state.profiles.front();
    const QUuid activeID = active->id;
    const GamepadProfileOutputMode outputMode = active->outputMode;
    const GamepadCustomization layout = active->customization.normalized();

    ProfileKeyBindingTables profileKeyBindings = m_bindingStore.loadProfileKeyBindings();
    ProfileOutputBindingTables profileOutputBindings = m_bindingStore.loadProfileOutputBindings(profileKeyBindings);
    const KeyBindingTable keyBindings =
        MacBindingResolution::keyBindingsForProfile(activeID, profileKeyBindings, m_keyBindings);
    profileKeyBindings.insert_or_assign(activeID, keyBindings);
    const OutputBindingTable outputBindings = MacBindingResolution::effectiveOutputBindings(
        outputMode, keyBindings,
        MacBindingResolution::outputBindingsForProfile(
            activeID, profileOutputBindings, MacControlOutputBinding::outputBindingsFromKeyBindings(keyBindings)));
    profileOutputBindings.insert_or_assign(activeID, outputBindings);

    ModelChange change;
    change.releaseReason = QStringLiteral("Reload keypad profiles");
    change.publish = [this, state, activeID, layout, keyBindings, outputBindings,
                      profileKeyBindings = std::move(profileKeyBindings),
                      profileOutputBindings = std::move(profileOutputBindings)] {
        publish(m_gamepadProfiles, state.profiles, &MacControllerServer::gamepadProfilesChanged);
        publish(m_activeGamepadProfileID, activeID, &MacControllerServer::activeGamepadProfileIDChanged);
        publish(m_defaultGamepadProfileID, state.defaultProfileID,
                &MacControllerServer::defaultGamepadProfileIDChanged);
        publish(m_gamepadCustomization, layout, &MacControllerServer::gamepadCustomizationChanged);
        publish(m_keyBindings, keyBindings, &MacControllerServer::keyBindingsChanged);
        publish(m_outputBindings, outputBindings, &MacControllerServer::outputBindingsChanged);
        m_profileKeyBindings = profileKeyBindings;
        m_profileOutputBindings = profileOutputBindings;
        pruneProfileBindings();
    };
    // The other process owns the store and the last layout it wrote; only the bindings are rewritten.
    change.persist = {ModelChange::Store::bindings};
    change.lastReceivedEvent = QStringLiteral("Reloaded keypad profiles from ") + source;
    change.realtime = RealtimeModelCopies{keyBindings, outputBindings, layout,     state.profiles,
                                          activeID,    state.defaultProfileID,      outputMode};
    change.message = PhoneSyncMessage::gamepadProfiles;
    change.logEvent = QStringLiteral("gamepad_profiles_reloaded source=") + source + QStringLiteral(" profile=") +
                      json::uuidText(activeID);
    change.virtualGamepadReason = QStringLiteral("profiles_reload");
    applyModelChange(std::move(change));
}

}  // namespace tavelo
