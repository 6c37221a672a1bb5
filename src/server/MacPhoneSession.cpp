#include "server/MacPhoneSession.h"

#include <mutex>
#include <utility>

#include "model/GamepadCustomizationPayloadCoding.h"
#include "profiles/GamepadConfigurationProfileWriting.h"
#include "protocol/ControllerWireCodec.h"
#include "server/MacBindingResolution.h"
#include "server/PhoneLabelledDocuments.h"
#include "server/input/ElementInputBindings.h"

namespace tavelo {

MacPhoneSession::MacPhoneSession(HolderAwareMutex& lock, SerialQueue& networkQueue, const Clock& clock,
                                 std::weak_ptr<int> lifetime, Components components)
    : m_lock(lock)
    , m_networkQueue(networkQueue)
    , m_clock(clock)
    , m_lifetime(std::move(lifetime))
    , m_pairing(std::move(components.pairing))
    , m_transport(std::move(components.transport))
    , m_inputPath(std::move(components.inputPath))
    , m_dispatcher(std::move(components.dispatcher))
    , m_phoneLink(components.phoneLink ? components.phoneLink : this) {}

MacPhoneSession::~MacPhoneSession() = default;

void MacPhoneSession::check() const {
    Q_ASSERT_X(m_lock.isHeldByCurrentThread(), "MacPhoneSession", "used without the network lock");
}

PairingController& MacPhoneSession::pairing() {
    check();
    return *m_pairing;
}

PhoneTransport& MacPhoneSession::transport() {
    check();
    return *m_transport;
}

InputPath& MacPhoneSession::inputPath() {
    check();
    return *m_inputPath;
}

ControllerMessageDispatcher& MacPhoneSession::dispatcher() {
    check();
    return *m_dispatcher;
}

const std::shared_ptr<const MacModelState>& MacPhoneSession::state() const {
    check();
    return m_state;
}

void MacPhoneSession::takeState(std::shared_ptr<const MacModelState> state) {
    check();
    m_state = std::move(state);
    pushStateToInputPath();
}

void MacPhoneSession::pushStateToInputPath() {
    InputOutputRouter& router = m_inputPath->router();
    // Done only when the layout changed; the state holds its layout normalised, as the bindings need it.
    if (const MacModelState* previous = router.modelState();
        !previous || previous->gamepadCustomization != m_state->gamepadCustomization)
        router.setElementBindings(
            std::make_shared<const ElementInputBindings>(m_state->gamepadCustomization));
    router.setModelState(m_state);
    m_inputPath->pointerAnalog().setRealtimeOutputMode(m_state->activeOutputMode());
}

void MacPhoneSession::closeTransport() {
    check();
    m_transport.reset();
}

// ---- PhoneLink ----------------------------------------------------------------------------------------

bool MacPhoneSession::hasPairedPhone() const {
    check();
    return m_pairing->pairedConnection() != 0;
}

void MacPhoneSession::sendToPairedPhone(const ControllerMessage& message) {
    check();
    if (const ConnectionId paired = m_pairing->pairedConnection(); paired != 0)
        m_transport->send(paired, message);
}

void MacPhoneSession::sendEncodedToPairedPhone(const ControllerMessage& message, const QByteArray& encoded) {
    Q_UNUSED(message);
    check();
    if (const ConnectionId paired = m_pairing->pairedConnection(); paired != 0)
        m_transport->sendEncoded(paired, encoded);
}

qint64 MacPhoneSession::unsentBytesToPairedPhone() const {
    check();
    const ConnectionId paired = m_pairing->pairedConnection();
    return paired == 0 ? 0 : m_transport->unsentBytes(paired);
}

void MacPhoneSession::whenPairedPhoneDrained(std::function<void()> drained) {
    check();
    if (const ConnectionId paired = m_pairing->pairedConnection(); paired != 0)
        m_transport->whenDrained(paired, std::move(drained));
}

// ---- The layout and setups messages ---------------------------------------------------------------------

namespace {

struct PhoneLabelTables {
    KeyBindingTable keyBindings;
    OutputBindingTable outputBindings;
};

// The setup's own key table; none when it shows the state's tables. Each setup shows what its own buttons
// do, as the active setup's tables would mislabel the others; but the active setup's tables are the state's,
// and a setup without tables of its own would take the active setup's on a switch, so it shows those.
const KeyBindingTable* ownKeyBindings(const MacModelState& state, const QUuid& profileID) {
    return profileID == state.activeGamepadProfileID ? nullptr : state.profileKeyBindings.tableOf(profileID);
}

PhoneLabelTables phoneLabelTables(const MacModelState& state, const GamepadConfigurationProfile& profile) {
    if (!ownKeyBindings(state, profile.id))
        return {state.keyBindings, state.outputBindings};
    KeyBindingTable keyBindings =
        MacBindingResolution::keyBindingsForProfile(profile.id, state.profileKeyBindings, state.keyBindings);
    OutputBindingTable outputBindings = MacBindingResolution::effectiveOutputBindingsForProfile(
        profile.id, profile.outputMode, keyBindings, state.profileOutputBindings);
    return {std::move(keyBindings), std::move(outputBindings)};
}

template <typename Table>
bool sameTable(const Table* a, const Table* b) {
    return a == b || (a && b && *a == *b);
}

// Whether a setup, itself unchanged, takes its labels from the same tables in both states. `sameStateTables`
// tells whether the state's own tables are the same: the setups that show them, or fall back on the state's
// keys, follow them.
bool sameLabelTables(const MacModelState& was, const MacModelState& now, const QUuid& profileID,
                     bool sameStateTables) {
    const KeyBindingTable* wasKeys = ownKeyBindings(was, profileID);
    const KeyBindingTable* nowKeys = ownKeyBindings(now, profileID);
    if (!wasKeys || !nowKeys)
        return !wasKeys && !nowKeys && sameStateTables;
    return sameTable(wasKeys, nowKeys) && (sameStateTables || !nowKeys->empty()) &&
           sameTable(was.profileOutputBindings.tableOf(profileID),
                     now.profileOutputBindings.tableOf(profileID));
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
    written.insert(QLatin1StringView("name"), normalizedGamepadProfileName(profile.name));
    QByteArray text = json::compactJson(written);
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

std::optional<GamepadCustomizationPayload> MacPhoneSession::phoneCustomization(
    const GamepadCustomization& layout, PhoneLabelledDocuments& documents) const {
    try {
        return makeNormalizedGamepadCustomizationPayload(
            documents.labelled(layout, m_state->keyBindings, m_state->outputBindings).document);
    } catch (const json::JsonEncodingError&) {
        return std::nullopt;
    }
}

std::optional<std::vector<GamepadProfilePayload>> MacPhoneSession::phoneProfilePayloads(
    PhoneLabelledDocuments& documents) {
    const MacModelState& state = *m_state;
    // The state's own tables, which most setups show, are compared once for all of them.
    const std::shared_ptr<const MacModelState> labelled = std::exchange(m_labelledState, m_state);
    const bool sameStateTables =
        labelled && (labelled == m_state || (labelled->keyBindings == state.keyBindings &&
                                             labelled->outputBindings == state.outputBindings));
    // Nor did any setup's own tables change when both states share them all: the common case, a drag's
    // steps, is then answered once rather than by looking up each of what may be hundreds of setups.
    const bool sameTablesForEverySetup =
        sameStateTables && labelled->activeGamepadProfileID == state.activeGamepadProfileID &&
        labelled->profileKeyBindings.sharesEntriesWith(state.profileKeyBindings) &&
        labelled->profileOutputBindings.sharesEntriesWith(state.profileOutputBindings);
    const GamepadProfileList& profiles = state.gamepadProfiles;
    m_phoneProfilePayloads.resize(profiles.size());
    std::vector<GamepadProfilePayload> payloads;
    payloads.reserve(profiles.size());
    for (std::size_t i = 0; i < profiles.size(); ++i) {
        PhoneProfilePayload& sent = m_phoneProfilePayloads[i];
        std::shared_ptr<const GamepadConfigurationProfile> profile = profiles.shared(i);
        // A setup the list still shares is the one encoded before, unchanged; it was labelled from
        // `labelled`.
        const bool kept =
            sent.profile && (sent.profile == profile || *sent.profile == *profile) &&
            (sameTablesForEverySetup || sameLabelTables(*labelled, state, profile->id, sameStateTables));
        if (!kept) {
            WrittenProfileForPhone written;
            try {
                written = writtenProfileForPhone(*profile, phoneLabelTables(state, *profile), documents);
            } catch (const json::JsonEncodingError&) {
                // Those after it were labelled from the state before this one: they are written anew too.
                m_phoneProfilePayloads.resize(i);
                return std::nullopt;
            }
            sent = {std::move(profile), std::move(written.written), std::move(written.text)};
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

void MacPhoneSession::addSessionState(ControllerMessage& pairingAccepted) {
    check();
    PhoneLabelledDocuments documents;
    (void)addLayoutSyncFields(pairingAccepted, phoneCustomization(m_state->gamepadCustomization, documents),
                              phoneProfilePayloads(documents), m_state->activeGamepadProfileID,
                              m_state->defaultGamepadProfileID);
}

void MacPhoneSession::sendGamepadCustomization(const GamepadCustomization& layout) {
    check();
    sendLayoutSyncMessage(ControllerMessageType::gamepadCustomization, layout);
}

void MacPhoneSession::sendLayoutSyncMessage(ControllerMessageType type, const GamepadCustomization& layout) {
    PhoneLink* link = m_phoneLink;
    if (!link || !link->hasPairedPhone())
        return;
    PhoneLabelledDocuments documents;
    const std::optional<ControllerMessage> message =
        layoutSyncMessage(type, phoneCustomization(layout, documents), phoneProfilePayloads(documents),
                          m_state->activeGamepadProfileID, m_state->defaultGamepadProfileID);
    if (!message)
        return;
    // The setups go as the texts kept from their last encoding, so only what changed is written again.
    std::vector<QByteArray> texts;
    texts.reserve(m_phoneProfilePayloads.size());
    for (const PhoneProfilePayload& sent : m_phoneProfilePayloads)
        texts.push_back(sent.text);
    // The layout is labelled and written already: the active setup holds it.
    const QByteArray documentText =
        documents.labelled(layout, m_state->keyBindings, m_state->outputBindings).text;
    // Written into the memory of the message before, which the connection has let go of once the phone
    // took it: a layout message with many setups is most of a megabyte, sent many times a second during
    // a drag, and fresh memory would be faulted in page by page every time.
    Result<QByteArray> encoded = ControllerWireCodec::encodeWithProfileTexts(*message, texts, documentText,
                                                                             std::exchange(m_sentText, {}));
    if (!encoded)
        return;
    link->sendEncodedToPairedPhone(*message, *encoded);
    m_sentText = std::move(*encoded);
}

void MacPhoneSession::sendPacedGamepadCustomization() {
    check();
    m_pacedLayoutOwed = true;
    if (m_pacedIntervalWait)
        return;
    const std::chrono::nanoseconds now = m_clock.monotonicNow();
    if (!m_lastPacedLayoutSent || *m_lastPacedLayoutSent + pacedLayoutInterval <= now) {
        sendPacedLayoutOnceDrained();
        return;
    }
    const std::chrono::nanoseconds due = *m_lastPacedLayoutSent + pacedLayoutInterval;
    m_pacedIntervalWait = m_networkQueue.after(std::chrono::ceil<std::chrono::milliseconds>(due - now),
                                               later(&MacPhoneSession::pacedIntervalEnded));
}

std::function<void()> MacPhoneSession::later(void (MacPhoneSession::*step)()) {
    return [session = this, alive = m_lifetime, step] {
        if (alive.expired())
            return;
        const std::lock_guard lock(session->m_lock);
        (session->*step)();
    };
}

void MacPhoneSession::pacedIntervalEnded() {
    m_pacedIntervalWait = nullptr;
    sendPacedLayoutOnceDrained();
}

void MacPhoneSession::sendPacedLayoutOnceDrained() {
    // A drain noticed while the interval runs again waits for its end.
    if (!m_pacedLayoutOwed || m_pacedIntervalWait)
        return;
    // Another layout written behind one the phone has not taken would only wait here, and the phone
    // would see it late; the newest goes as soon as the phone catches up.
    if (m_phoneLink->unsentBytesToPairedPhone() > 0) {
        m_phoneLink->whenPairedPhoneDrained(later(&MacPhoneSession::sendPacedLayoutOnceDrained));
        return;
    }
    sendOwedPacedLayout();
}

void MacPhoneSession::flushPacedGamepadCustomization() {
    check();
    if (!m_pacedLayoutOwed)
        return;
    if (m_pacedIntervalWait)
        std::exchange(m_pacedIntervalWait, nullptr)->cancel();
    sendOwedPacedLayout();
}

void MacPhoneSession::sendOwedPacedLayout() {
    m_pacedLayoutOwed = false;
    m_lastPacedLayoutSent = m_clock.monotonicNow();
    sendGamepadCustomization(m_state->gamepadCustomization);
}

void MacPhoneSession::sendGamepadProfiles() {
    check();
    sendLayoutSyncMessage(ControllerMessageType::gamepadProfiles, m_state->gamepadCustomization);
}

}  // namespace tavelo
