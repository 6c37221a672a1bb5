#include "model/GamepadCustomizationPayloadCoding.h"
#include "protocol/ControllerWireCodec.h"
#include "server/MacBindingResolution.h"
#include "server/MacControllerServer.h"

namespace tavelo {

namespace {

// `layout` comes from the state, normalised; the labels it is given are normalised with it at the end.
GamepadCustomization labelledForPhone(const GamepadCustomization& layout, const KeyBindingTable& keyBindings,
                                      const OutputBindingTable& outputBindings) {
    GamepadCustomization copy = layout;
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

struct PhoneLabelTables {
    KeyBindingTable keyBindings;
    OutputBindingTable outputBindings;
};

// Each setup shows what its own buttons do; the active setup's tables would mislabel the others. A setup
// without tables of its own would take the active setup's on a switch, so it shows those.
PhoneLabelTables phoneLabelTables(const MacModelState& state, const GamepadConfigurationProfile& profile) {
    PhoneLabelTables tables{state.keyBindings, state.outputBindings};
    if (profile.id != state.activeGamepadProfileID && state.profileKeyBindings.contains(profile.id)) {
        tables.keyBindings = MacBindingResolution::keyBindingsForProfile(profile.id, state.profileKeyBindings,
                                                                         state.keyBindings);
        tables.outputBindings = MacBindingResolution::effectiveOutputBindingsForProfile(
            profile.id, profile.outputMode, tables.keyBindings, state.profileOutputBindings);
    }
    return tables;
}

GamepadConfigurationProfile labelledProfileForPhone(GamepadConfigurationProfile profile,
                                                    const PhoneLabelTables& tables) {
    profile.customization =
        labelledForPhone(profile.customization, tables.keyBindings, tables.outputBindings);
    if (profile.landscapeCustomization)
        profile.landscapeCustomization =
            labelledForPhone(*profile.landscapeCustomization, tables.keyBindings, tables.outputBindings);
    if (profile.portraitCustomization)
        profile.portraitCustomization =
            labelledForPhone(*profile.portraitCustomization, tables.keyBindings, tables.outputBindings);
    return profile.normalized();
}

}  // namespace

GamepadCustomization MacControllerServer::phoneCustomization(const GamepadCustomization& layout) const {
    return labelledForPhone(layout, m_realtime->keyBindings, m_realtime->outputBindings);
}

std::optional<std::vector<GamepadProfilePayload>> MacControllerServer::phoneProfilePayloads() {
    const GamepadProfileList& profiles = m_realtime->gamepadProfiles;
    m_phoneProfilePayloads.resize(profiles.size());
    std::vector<GamepadProfilePayload> payloads;
    payloads.reserve(profiles.size());
    for (std::size_t i = 0; i < profiles.size(); ++i) {
        PhoneProfilePayload& sent = m_phoneProfilePayloads[i];
        std::shared_ptr<const GamepadConfigurationProfile> profile = profiles.shared(i);
        PhoneLabelTables tables = phoneLabelTables(*m_realtime, *profile);
        // A setup the list still shares is the one encoded before, unchanged.
        const bool sameProfile = sent.profile && (sent.profile == profile || *sent.profile == *profile);
        if (sent.payload.isEmpty() || !sameProfile || sent.keyBindings != tables.keyBindings ||
            sent.outputBindings != tables.outputBindings) {
            const Result<QJsonValue> encoded =
                json::encodeJsonValue(labelledProfileForPhone(*profile, tables));
            if (!encoded || !encoded->isObject()) {
                sent = {};
                return std::nullopt;
            }
            sent = {std::move(profile), std::move(tables.keyBindings), std::move(tables.outputBindings),
                    encoded->toObject(), json::compactJson(*encoded)};
        } else {
            sent.profile = std::move(profile);
        }
        payloads.push_back(sent.payload);
    }
    return payloads;
}

namespace {

// The layout and setups messages and the pairing acceptance share their four payload fields. False, with
// the message untouched, when a setup cannot be written: a message is never sent with a setup missing.
bool addLayoutSyncFields(ControllerMessage& message, GamepadCustomization document,
                         std::optional<std::vector<GamepadProfilePayload>> payloads, const QUuid& activeID,
                         const QUuid& defaultID) {
    if (!payloads)
        return false;
    message.gamepadCustomization = makeGamepadCustomizationPayload(std::move(document));
    message.gamepadProfiles = std::move(*payloads);
    message.gamepadProfileID = activeID;
    message.defaultGamepadProfileID = defaultID;
    return true;
}

// The layout and setups messages always go as JSON.
std::optional<ControllerMessage> layoutSyncMessage(ControllerMessageType type, GamepadCustomization document,
                                                   std::optional<std::vector<GamepadProfilePayload>> payloads,
                                                   const QUuid& activeID, const QUuid& defaultID) {
    ControllerMessage message;
    message.type = type;
    message.timestamp = 0;
    if (!addLayoutSyncFields(message, std::move(document), std::move(payloads), activeID, defaultID))
        return std::nullopt;
    return message;
}

}  // namespace

void MacControllerServer::addSessionState(ControllerMessage& pairingAccepted) {
    (void)addLayoutSyncFields(pairingAccepted, phoneCustomization(m_realtime->gamepadCustomization),
                              phoneProfilePayloads(), m_realtime->activeGamepadProfileID,
                              m_realtime->defaultGamepadProfileID);
}

void MacControllerServer::sendGamepadCustomization(const GamepadCustomization& layout) {
    sendLayoutSyncMessage(ControllerMessageType::gamepadCustomization, layout);
}

void MacControllerServer::sendLayoutSyncMessage(ControllerMessageType type,
                                                const GamepadCustomization& layout) {
    PhoneLink* link = m_phoneLink;
    if (!link || !link->hasPairedPhone())
        return;
    const std::optional<ControllerMessage> message =
        layoutSyncMessage(type, phoneCustomization(layout), phoneProfilePayloads(),
                          m_realtime->activeGamepadProfileID, m_realtime->defaultGamepadProfileID);
    if (!message)
        return;
    // The setups go as the texts kept from their last encoding, so only what changed is written again.
    std::vector<QByteArray> texts;
    texts.reserve(m_phoneProfilePayloads.size());
    for (const PhoneProfilePayload& sent : m_phoneProfilePayloads)
        texts.push_back(sent.text);
    if (const Result<QByteArray> encoded = ControllerWireCodec::encodeWithProfileTexts(*message, texts))
        link->sendEncodedToPairedPhone(*message, *encoded);
}

void MacControllerServer::sendPacedGamepadCustomization() {
    if (m_pacedLayoutSend)
        return;
    const std::chrono::nanoseconds now = m_clock.monotonicNow();
    const std::chrono::nanoseconds due =
        m_lastPacedLayoutSent ? *m_lastPacedLayoutSent + gestureLayoutInterval : now;
    if (due <= now) {
        m_lastPacedLayoutSent = now;
        sendGamepadCustomization(m_realtime->gamepadCustomization);
        return;
    }
    m_pacedLayoutSend = m_networkQueue.after(std::chrono::ceil<std::chrono::milliseconds>(due - now),
                                             [server = this, alive = std::weak_ptr<int>(m_lifetime)] {
                                                 if (alive.expired())
                                                     return;
                                                 const std::lock_guard lock(server->m_networkLock);
                                                 server->flushPacedGamepadCustomization();
                                             });
}

void MacControllerServer::flushPacedGamepadCustomization() {
    if (!m_pacedLayoutSend)
        return;
    std::exchange(m_pacedLayoutSend, nullptr)->cancel();
    m_lastPacedLayoutSent = m_clock.monotonicNow();
    sendGamepadCustomization(m_realtime->gamepadCustomization);
}

void MacControllerServer::sendGamepadProfiles() {
    sendLayoutSyncMessage(ControllerMessageType::gamepadProfiles, m_realtime->gamepadCustomization);
}

}  // namespace tavelo
