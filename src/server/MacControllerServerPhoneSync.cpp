#include "model/GamepadCustomizationPayloadCoding.h"
#include "server/MacControllerServer.h"

namespace tavelo {

GamepadCustomization MacControllerServer::phoneCustomization(const GamepadCustomization& layout) const {
    GamepadCustomization copy = layout.normalized();
    for (const GameButton button : allCases<GameButton>()) {
        const auto own = copy.labelOverrides.find(button);
        if (own != copy.labelOverrides.end() && !own->second.trimmed().isEmpty())
            continue;
        const auto output = m_realtime.outputBindings.find(button);
        if (output != m_realtime.outputBindings.end() && !isEmptyOutputBinding(output->second)) {
            copy.setLabelOverride(output->second.summaryText(), button);
            continue;
        }
        const auto key = m_realtime.keyBindings.find(button);
        if (key != m_realtime.keyBindings.end())
            copy.setLabelOverride(key->second.displayText(), button);
    }
    return copy.normalized();
}

GamepadProfileList MacControllerServer::phoneProfiles(const GamepadProfileList& profiles) const {
    GamepadProfileList copies;
    copies.reserve(profiles.size());
    for (GamepadConfigurationProfile profile : profiles) {
        profile.customization = phoneCustomization(profile.customization);
        if (profile.landscapeCustomization)
            profile.landscapeCustomization = phoneCustomization(*profile.landscapeCustomization);
        if (profile.portraitCustomization)
            profile.portraitCustomization = phoneCustomization(*profile.portraitCustomization);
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
    (void)addLayoutSyncFields(pairingAccepted, phoneCustomization(m_realtime.gamepadCustomization),
                              phoneProfiles(m_realtime.gamepadProfiles), m_realtime.activeGamepadProfileID,
                              m_realtime.defaultGamepadProfileID);
}

void MacControllerServer::sendGamepadCustomization(const GamepadCustomization& layout) {
    PhoneLink* link = m_phoneLink;
    if (!link || !link->hasPairedPhone())
        return;
    const std::optional<ControllerMessage> message =
        layoutSyncMessage(ControllerMessageType::gamepadCustomization, phoneCustomization(layout),
                          phoneProfiles(m_realtime.gamepadProfiles), m_realtime.activeGamepadProfileID,
                          m_realtime.defaultGamepadProfileID);
    if (message)
        link->sendToPairedPhone(*message);
}

void MacControllerServer::sendGamepadProfiles() {
    PhoneLink* link = m_phoneLink;
    if (!link || !link->hasPairedPhone())
        return;
    const std::optional<ControllerMessage> message = layoutSyncMessage(
        ControllerMessageType::gamepadProfiles, phoneCustomization(m_realtime.gamepadCustomization),
        phoneProfiles(m_realtime.gamepadProfiles), m_realtime.activeGamepadProfileID,
        m_realtime.defaultGamepadProfileID);
    if (message)
        link->sendToPairedPhone(*message);
}

}  // namespace tavelo
