#include "model/GamepadCustomizationPayloadCoding.h"
#include "server/MacBindingResolution.h"
#include "server/MacControllerServer.h"

namespace tavelo {

namespace {

GamepadCustomization labelledForPhone(const GamepadCustomization& layout, const KeyBindingTable& keyBindings,
                                      const OutputBindingTable& outputBindings) {
    GamepadCustomization copy = layout.normalized();
    for (const GameButton button : allCases<GameButton>()) {
        const auto own = copy.labelOverrides.find(button);
        if (own != copy.labelOverrides.end() && !own->second.trimmed().isEmpty())
            continue;
        const auto output = outputBindings.find(button);
        if (output != outputBindings.end() && !isEmptyOutputBinding(output->second)) {
            copy.setLabelOverride(output->second.summaryText(), button);
            continue;
        }
        const auto key = keyBindings.find(button);
        if (key != keyBindings.end())
            copy.setLabelOverride(key->second.displayText(), button);
    }
    return copy.normalized();
}

}  // namespace

GamepadCustomization MacControllerServer::phoneCustomization(const GamepadCustomization& layout) const {
    return labelledForPhone(layout, m_realtime->keyBindings, m_realtime->outputBindings);
}

GamepadProfileList MacControllerServer::phoneProfiles(const GamepadProfileList& profiles) const {
    GamepadProfileList copies;
    copies.reserve(profiles.size());
    for (GamepadConfigurationProfile profile : profiles) {
        // Each setup shows what its own buttons do; the active setup's tables would mislabel the others.
        // A setup without tables of its own would take the active setup's on a switch, so it shows those.
        KeyBindingTable keyBindings = m_realtime->keyBindings;
        OutputBindingTable outputBindings = m_realtime->outputBindings;
        if (profile.id != m_realtime->activeGamepadProfileID &&
            m_realtime->profileKeyBindings.contains(profile.id)) {
            keyBindings = MacBindingResolution::keyBindingsForProfile(
                profile.id, m_realtime->profileKeyBindings, m_realtime->keyBindings);
            outputBindings = MacBindingResolution::effectiveOutputBindingsForProfile(
                profile.id, profile.outputMode, keyBindings, m_realtime->profileOutputBindings);
        }
        profile.customization = labelledForPhone(profile.customization, keyBindings, outputBindings);
        if (profile.landscapeCustomization)
            profile.landscapeCustomization =
                labelledForPhone(*profile.landscapeCustomization, keyBindings, outputBindings);
        if (profile.portraitCustomization)
            profile.portraitCustomization =
                labelledForPhone(*profile.portraitCustomization, keyBindings, outputBindings);
        copies.push_back(profile.normalized());
    }
    return copies;
}

namespace {

// The layout and setups messages and the pairing acceptance share their four payload fields. False, with
// the message untouched, when a setup cannot be written: a message is never sent with a setup missing.
bool addLayoutSyncFields(ControllerMessage& message, GamepadCustomization document,
                         const GamepadProfileList& profiles, const QUuid& activeID, const QUuid& defaultID) {
    std::vector<GamepadProfilePayload> payloads;
    payloads.reserve(profiles.size());
    for (const GamepadConfigurationProfile& profile : profiles) {
        const Result<QJsonValue> encoded = json::encodeJsonValue(profile);
        if (!encoded || !encoded->isObject())
            return false;
        payloads.push_back(encoded->toObject());
    }
    message.gamepadCustomization = makeGamepadCustomizationPayload(std::move(document));
    message.gamepadProfiles = std::move(payloads);
    message.gamepadProfileID = activeID;
    message.defaultGamepadProfileID = defaultID;
    return true;
}

// The layout and setups messages always go as JSON.
std::optional<ControllerMessage> layoutSyncMessage(ControllerMessageType type, GamepadCustomization document,
                                                   const GamepadProfileList& profiles, const QUuid& activeID,
                                                   const QUuid& defaultID) {
    ControllerMessage message;
    message.type = type;
    message.timestamp = 0;
    if (!addLayoutSyncFields(message, std::move(document), profiles, activeID, defaultID))
        return std::nullopt;
    return message;
}

}  // namespace

void MacControllerServer::addSessionState(ControllerMessage& pairingAccepted) {
    (void)addLayoutSyncFields(pairingAccepted, phoneCustomization(m_realtime->gamepadCustomization),
                              phoneProfiles(m_realtime->gamepadProfiles), m_realtime->activeGamepadProfileID,
                              m_realtime->defaultGamepadProfileID);
}

void MacControllerServer::sendGamepadCustomization(const GamepadCustomization& layout) {
    PhoneLink* link = m_phoneLink;
    if (!link || !link->hasPairedPhone())
        return;
    const std::optional<ControllerMessage> message =
        layoutSyncMessage(ControllerMessageType::gamepadCustomization, phoneCustomization(layout),
                          phoneProfiles(m_realtime->gamepadProfiles), m_realtime->activeGamepadProfileID,
                          m_realtime->defaultGamepadProfileID);
    if (message)
        link->sendToPairedPhone(*message);
}

void MacControllerServer::sendGamepadProfiles() {
    PhoneLink* link = m_phoneLink;
    if (!link || !link->hasPairedPhone())
        return;
    const std::optional<ControllerMessage> message = layoutSyncMessage(
        ControllerMessageType::gamepadProfiles, phoneCustomization(m_realtime->gamepadCustomization),
        phoneProfiles(m_realtime->gamepadProfiles), m_realtime->activeGamepadProfileID,
        m_realtime->defaultGamepadProfileID);
    if (message)
        link->sendToPairedPhone(*message);
}

}  // namespace tavelo
