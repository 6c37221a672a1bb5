/*
 * Prepares the gamepad layout and the setups for the phone, with the labels of their bindings put
 * in, and sends them as one message or adds them to a pairing acceptance. The layout is labelled
 * from the active tables, a setup from the tables chosen for it, and both use one
 * PhoneLabelledDocuments that lives for a single message. Encoded setups stay in
 * m_phoneProfilePayloads between messages, and a setup is encoded again only when it or its tables
 * differ. Paced sends hold back layout changes that come too fast and later send the state current
 * at that moment.
 */
#include "model/GamepadCustomizationPayloadCoding.h"
#include "profiles/GamepadConfigurationProfileWriting.h"
#include "protocol/ControllerWireCodec.h"
#include "server/MacBindingResolution.h"
#include "server/MacControllerServer.h"
#include "server/PhoneLabelledDocuments.h"

namespace tavelo {

namespace {

struct PhoneLabelTables {
    KeyBindingTable keyBindings;
    OutputBindingTable outputBindings;
};

// Each setup shows what its own buttons do; the active setup's tables would mislabel the others. A setup
// without tables of its own would take the active setup's on a switch, so it shows those.
PhoneLabelTables phoneLabelTables(const MacModelState& state, const GamepadConfigurationProfile& profile) {
    PhoneLabelTables tables{state.keyBindings, state.outputBindings};
    // The active setup keeps the live tables even when profileKeyBindings has an entry for it. For
    // the others, an entry there decides both tables.
    if (profile.id != state.activeGamepadProfileID && state.profileKeyBindings.contains(profile.id)) {
        tables.keyBindings = MacBindingResolution::keyBindingsForProfile(profile.id, state.profileKeyBindings,
                                                                         state.keyBindings);
        // Resolved from the key bindings just chosen, so the key table has to be replaced first.
        tables.outputBindings = MacBindingResolution::effectiveOutputBindingsForProfile(
            profile.id, profile.outputMode, tables.keyBindings, state.profileOutputBindings);
    }
    return tables;
}

struct WrittenProfileForPhone {
    QJsonObject written;
    // json::compactJson(written), with each document's text put in as written once for the whole message.
    QByteArray text;
};

// The setup as the phone gets it: its documents labelled, the name normalised as a stored setup's is.
WrittenProfileForPhone writtenProfileForPhone(const GamepadConfigurationProfile& profile,
                                              const PhoneLabelTables& tables,
                                              PhoneLabelledDocuments& documents) {
    QJsonObject written = encodeGamepadConfigurationProfileSkeleton(profile).toObject();
    // Set before the text is made, so that the object and the text carry the same name.
    written.insert(QLatin1StringView("name"), normalizedGamepadProfileName(profile.name));
    QByteArray text = json::compactJson(written);
    // The documents go into the text and the object in the same pass. The two forms must stay
    // equal, since the object becomes the payload and the text is what the encoder is given for
    // it.
    fillGamepadProfileDocuments(
        text, profile, [&](QLatin1StringView key, const GamepadCustomization& document) {
            const PhoneLabelledDocuments::Labelled labelled =
                documents.labelled(document, tables.keyBindings, tables.outputBindings);
            written.insert(key, labelled.written);
            return labelled.text;
        });
    return {std::move(written), std::move(text)};
}

}  // namespace

// Labels the layout with the active setup's tables. An encoding error becomes nullopt, which makes
// the callers drop the layout and setups together.
std::optional<GamepadCustomizationPayload> MacControllerServer::phoneCustomization(
    const GamepadCustomization& layout, PhoneLabelledDocuments& documents) const {
    try {
        return makeNormalizedGamepadCustomizationPayload(
            documents.labelled(layout, m_realtime->keyBindings, m_realtime->outputBindings).document);
    } catch (const json::JsonEncodingError&) {
        return std::nullopt;
    }
}

std::optional<std::vector<GamepadProfilePayload>> MacControllerServer::phoneProfilePayloads(
    PhoneLabelledDocuments& documents) {
    const GamepadProfileList& profiles = m_realtime->gamepadProfiles;
    // Kept encodings are matched by position. With A and B kept, putting X in front compares X
    // with A and A with B and finds the third slot empty, so all three are encoded again.
    m_phoneProfilePayloads.resize(profiles.size());
    std::vector<GamepadProfilePayload> payloads;
    payloads.reserve(profiles.size());
    for (std::size_t i = 0; i < profiles.size(); ++i) {
        PhoneProfilePayload& sent = m_phoneProfilePayloads[i];
        std::shared_ptr<const GamepadConfigurationProfile> profile = profiles.shared(i);
        PhoneLabelTables tables = phoneLabelTables(*m_realtime, *profile);
        // A setup the list still shares is the one encoded before, unchanged.
        const bool sameProfile = sent.profile && (sent.profile == profile || *sent.profile == *profile);
        // The tables count as well as the setup, because the labels come from them: a changed key
        // binding alters the text even when the setup itself is the same.
        if (sent.payload.isEmpty() || !sameProfile || sent.keyBindings != tables.keyBindings ||
            sent.outputBindings != tables.outputBindings) {
            WrittenProfileForPhone written;
            try {
                written = writtenProfileForPhone(*profile, tables, documents);
            } catch (const json::JsonEncodingError&) {
                // An emptied slot fails the isEmpty test on the next call, so this setup is tried
                // again instead of an older encoding being sent.
                sent = {};
                return std::nullopt;
            }
            sent = {std::move(profile), std::move(tables.keyBindings), std::move(tables.outputBindings),
                    std::move(written.written), std::move(written.text)};
        } else {
            // An equal setup may sit in a new object. Keeping the new pointer lets the next call
            // match by pointer and skip the deep comparison.
            sent.profile = std::move(profile);
        }
        payloads.push_back(sent.payload);
    }
    return payloads;
}

namespace {

// The layout and setups messages and the pairing acceptance share their four payload fields. False, with
// the message untouched, when a setup cannot be written: a message is never sent with a setup missing.
bool addLayoutSyncFields(ControllerMessage& message, std::optional<GamepadCustomizationPayload> document,
                         std::optional<std::vector<GamepadProfilePayload>> payloads, const QUuid& activeID,
                         const QUuid& defaultID) {
    if (!document || !payloads)
        return false;
    message.gamepadCustomization = std::move(*document);
    message.gamepadProfiles = std::move(*payloads);
    message.gamepadProfileID = activeID;
    message.defaultGamepadProfileID = defaultID;
    return true;
}

// The layout and setups messages always go as JSON.
std::optional<ControllerMessage> layoutSyncMessage(ControllerMessageType type,
                                                   std::optional<GamepadCustomizationPayload> document,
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

// When a setup or the layout cannot be written, the acceptance keeps its fields as they were and
// the caller is not told.
void MacControllerServer::addSessionState(ControllerMessage& pairingAccepted) {
    PhoneLabelledDocuments documents;
    (void)addLayoutSyncFields(pairingAccepted,
                              phoneCustomization(m_realtime->gamepadCustomization, documents),
                              phoneProfilePayloads(documents), m_realtime->activeGamepadProfileID,
                              m_realtime->defaultGamepadProfileID);
}

// Sends at once, outside the pacing: it neither moves m_lastPacedLayoutSent nor cancels a waiting
// paced send.
void MacControllerServer::sendGamepadCustomization(const GamepadCustomization& layout) {
    sendLayoutSyncMessage(ControllerMessageType::gamepadCustomization, layout);
}

void MacControllerServer::sendLayoutSyncMessage(ControllerMessageType type,
                                                const GamepadCustomization& layout) {
    PhoneLink* link = m_phoneLink;
    // Leaving here also skips the encoding. The kept setups may then be out of date, which does no
    // harm as they are compared again before the next use.
    if (!link || !link->hasPairedPhone())
        return;
    PhoneLabelledDocuments documents;
    const std::optional<ControllerMessage> message =
        layoutSyncMessage(type, phoneCustomization(layout, documents), phoneProfilePayloads(documents),
                          m_realtime->activeGamepadProfileID, m_realtime->defaultGamepadProfileID);
    if (!message)
        return;
    // The setups go as the texts kept from their last encoding, so only what changed is written again.
    std::vector<QByteArray> texts;
    // Text i belongs to setup i of the message, because phoneProfilePayloads has just filled both
    // in list order. Nothing may change the kept setups between that call and this loop.
    texts.reserve(m_phoneProfilePayloads.size());
    for (const PhoneProfilePayload& sent : m_phoneProfilePayloads)
        texts.push_back(sent.text);
    // The layout is labelled and written already: the active setup holds it.
    const QByteArray documentText =
        documents.labelled(layout, m_realtime->keyBindings, m_realtime->outputBindings).text;
    if (const Result<QByteArray> encoded =
            ControllerWireCodec::encodeWithProfileTexts(*message, texts, documentText))
        link->sendEncodedToPairedPhone(*message, *encoded);
}

// Spaces sends by gestureLayoutInterval. If that were 50 ms, a call at 0 sends at once, one at 20
// sets a 30 ms timer, those at 30 and 40 return, and the timer sends the layout as it stands at
// 50.
void MacControllerServer::sendPacedGamepadCustomization() {
    // The waiting send reads the layout when it fires, so it covers this change too.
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
    // Rounded up, as 1.2 ms cut to 1 ms would fire before the interval is over.
    m_pacedLayoutSend = m_networkQueue.after(std::chrono::ceil<std::chrono::milliseconds>(due - now),
                                             [server = this, alive = std::weak_ptr<int>(m_lifetime)] {
                                                 // Tested before locking, because the lock is itself
                                                 // a member of the server.
                                                 if (alive.expired())
                                                     return;
                                                 const std::lock_guard lock(server->m_networkLock);
                                                 server->flushPacedGamepadCustomization();
                                             });
}

// Sends a waiting layout now, whether the timer fired or a caller wants it early. With nothing
// waiting it does nothing.
void MacControllerServer::flushPacedGamepadCustomization() {
    if (!m_pacedLayoutSend)
        return;
    // The member must be emptied, since paced calls return at once while it is set.
    std::exchange(m_pacedLayoutSend, nullptr)->cancel();
    // The next interval counts from this send, not from when it was due.
    m_lastPacedLayoutSent = m_clock.monotonicNow();
    sendGamepadCustomization(m_realtime->gamepadCustomization);
}

// The setups message carries the current layout too, so both kinds differ only in their type.
void MacControllerServer::sendGamepadProfiles() {
    sendLayoutSyncMessage(ControllerMessageType::gamepadProfiles, m_realtime->gamepadCustomization);
}

}  // namespace tavelo
