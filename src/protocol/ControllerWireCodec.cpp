/*
 * Turns messages into bytes and back, choosing between a small fixed-size binary frame and JSON.
 * Decoding tries the frame first and falls back to JSON; encoding uses a frame only when it can
 * hold everything the message says. Button timestamps may instead pack a sequence number and a
 * press identifier, which the helpers near the end build and take apart. Prebuilt button frames
 * share the same makeFrame layout, and encodeWithProfileTexts inserts already encoded documents
 * and setups into a JSON skeleton.
 */
#include "protocol/ControllerWireCodec.h"

#include <QJsonObject>
#include <QtEndian>
#include <algorithm>

#include "protocol/coding/JsonListText.h"

namespace tavelo::ControllerWireCodec {

namespace {

constexpr quint8 kMagic0 = 0x51;
constexpr quint8 kMagic1 = 0x58;
constexpr quint8 kVersion = 1;
// Marks an absent button or edge. It lies outside the values buttonOfByte and stateOfByte accept,
// so it reads back as absent.
constexpr quint8 kNone = 0xFF;
constexpr quint8 kStateDown = 1;
constexpr quint8 kStateUp = 2;
constexpr int kPressIdentifierShift = 48;
constexpr quint64 kSignBit = 1ull << 63;

// The values must stay contiguous, because isCompactFrame tests the kind as a range from kButton
// to kPong.
enum FrameKind : quint8 { kButton = 1, kReleaseAll = 2, kHeartbeat = 3, kPing = 4, kPong = 5 };

std::optional<ControllerMessageType> typeOfKind(quint8 kind) {
    switch (kind) {
        case kButton:
            return ControllerMessageType::button;
        case kReleaseAll:
            return ControllerMessageType::releaseAll;
        case kHeartbeat:
            return ControllerMessageType::heartbeat;
        case kPing:
            return ControllerMessageType::ping;
        case kPong:
            return ControllerMessageType::pong;
        default:
            return std::nullopt;
    }
}

// Shifted by one so that 0 never names a button: the button at position 0 is sent as 1, and
// buttonOfByte subtracts the one again.
quint8 buttonByte(std::optional<GameButton> button) {
    return button ? quint8(enumPosition(*button) + 1) : kNone;
}

quint8 stateByte(std::optional<ButtonPressState> state) {
    if (!state)
        return kNone;
    return *state == ButtonPressState::down ? kStateDown : kStateUp;
}

// Bytes 0 to 3 hold the two magic bytes, the version and the kind, bytes 4 to 11 the timestamp,
// byte 12 the button and byte 13 the edge. The timestamp is little-endian on every host, so
// readCompactFrame must use the same offset and byte order.
CompactFrame makeFrame(quint8 kind, qint64 timestamp, quint8 button, quint8 state) {
    CompactFrame frame{kMagic0, kMagic1, kVersion, kind};
    qToLittleEndian<qint64>(timestamp, frame.data() + 4);
    frame[12] = button;
    frame[13] = state;
    return frame;
}

// The sign tells the two meanings of the timestamp apart: a time after 1970 is positive, while
// packed values have the top bit set and are therefore negative.
bool carriesPackedNumbers(const ControllerMessage& message) {
    return (message.type == ControllerMessageType::button ||
            message.type == ControllerMessageType::elementInput) &&
           message.timestamp < 0;
}

std::optional<GameButton> buttonOfByte(quint8 byte) {
    if (byte >= 1 && byte <= gameButtonCount)
        return static_cast<GameButton>(byte - 1);
    return std::nullopt;
}

std::optional<ButtonPressState> stateOfByte(quint8 byte) {
    if (byte == kStateDown)
        return ButtonPressState::down;
    if (byte == kStateUp)
        return ButtonPressState::up;
    return std::nullopt;
}

bool isCompactFrame(std::span<const quint8, compactFrameSize> frame) {
    if (frame[0] != kMagic0 || frame[1] != kMagic1 || frame[2] != kVersion)
        return false;
    if (frame[3] < kButton || frame[3] > kPong)
        return false;
    // A button frame must name a button and an edge; the other kinds carry whatever these bytes hold.
    return frame[3] != kButton || (buttonOfByte(frame[12]) && stateOfByte(frame[13]));
}

// Fills a message whose optional fields are all absent from a frame that passed isCompactFrame.
void readCompactFrame(std::span<const quint8, compactFrameSize> frame, ControllerMessage& message) {
    // The dereference relies on isCompactFrame having limited the kind to the five known ones; an
    // unchecked frame could leave the optional empty here.
    message.type = *typeOfKind(frame[3]);
    message.button = buttonOfByte(frame[12]);
    message.state = stateOfByte(frame[13]);
    message.timestamp = qFromLittleEndian<qint64>(frame.data() + 4);
}

// What a compact frame keeps of a message: its type, button, edge and timestamp, every other field absent.
ControllerMessage frameShaped(const ControllerMessage& message) {
    ControllerMessage shaped;
    shaped.type = message.type;
    shaped.button = message.button;
    shaped.state = message.state;
    shaped.timestamp = message.timestamp;
    return shaped;
}

struct ButtonFrameTables {
    // [state][button position]
    std::array<std::array<CompactFrame, gameButtonCount>, 2> frames;
};

// The frames carry timestamp 0, which is not negative, so buttonSequence and pressIdentifier both
// return nothing for them.
ButtonFrameTables buildButtonFrameTables() {
    ButtonFrameTables tables{};
    for (const ButtonPressState state : allCases<ButtonPressState>()) {
        for (const GameButton button : allCases<GameButton>())
            tables.frames[enumPosition(state)][enumPosition(button)] =
                makeFrame(kButton, 0, buttonByte(button), stateByte(state));
    }
    return tables;
}

}  // namespace

Result<ControllerMessage> decode(QByteArrayView data, const GamepadCustomizationCoding& documents) {
    // Size alone does not decide, since a JSON text may happen to be as long as a frame. The
    // header does: no JSON text starts with byte 0x51, so the two forms cannot be confused. Data
    // of the right size that fails the frame check is still tried as JSON.
    if (data.size() == qsizetype(compactFrameSize)) {
        const std::span<const quint8, compactFrameSize> frame(reinterpret_cast<const quint8*>(data.data()),
                                                              compactFrameSize);
        if (isCompactFrame(frame)) {
            // Filled in place: the message is large and this path runs for every button edge.
            Result<ControllerMessage> result(std::in_place);
            readCompactFrame(frame, *result);
            return result;
        }
    }
    Result<QJsonValue> parsed = json::parseJson(data);
    if (!parsed)
        return fail(parsed.error());
    // The JSON codecs report problems by throwing, while this function reports through Result; the
    // conversion happens here.
    try {
        return json::JsonCodec<ControllerMessage>::decode(*parsed, json::JsonPath(), documents);
    } catch (const json::JsonDecodingError& error) {
        return fail(error.message());
    }
}

std::optional<ControllerMessage> decodeCompactFrame(std::span<const quint8, compactFrameSize> frame) {
    std::optional<ControllerMessage> message;
    if (isCompactFrame(frame))
        readCompactFrame(frame, message.emplace());
    return message;
}

std::optional<CompactFrame> encodeCompactFrame(const ControllerMessage& m) {
    // A message fits a frame only when nothing else is set: comparing with its frame-shaped copy keeps a
    // field added to the message later from being dropped silently.
    if (!(m == frameShaped(m)))
        return std::nullopt;

    quint8 kind = 0;
    switch (m.type) {
        case ControllerMessageType::button:
            // isCompactFrame refuses a button frame without a button or an edge, so such a message
            // goes out as JSON instead of as a frame the receiver would not recognize.
            if (!m.button || !m.state)
                return std::nullopt;
            kind = kButton;
            break;
        case ControllerMessageType::releaseAll:
            kind = kReleaseAll;
            break;
        case ControllerMessageType::heartbeat:
            kind = kHeartbeat;
            break;
        case ControllerMessageType::ping:
            kind = kPing;
            break;
        case ControllerMessageType::pong:
            kind = kPong;
            break;
        default:
            return std::nullopt;
    }
    return makeFrame(kind, m.timestamp, buttonByte(m.button), stateByte(m.state));
}

Result<QByteArray> encode(const ControllerMessage& message) {
    // An empty optional is no error here; it means the message does not fit a frame and is written
    // as JSON.
    if (const auto frame = encodeCompactFrame(message))
        return QByteArray(reinterpret_cast<const char*>(frame->data()), qsizetype(frame->size()));
    return json::encodeJson(message);
}

// Encodes a copy of the message with empty placeholders, then fills them with the given texts,
// which avoids encoding the setups and the document again. The texts replace the message's own
// content, so the caller must pass ones that match it. With an empty documentText, a document in
// the message is encoded in the ordinary way.
Result<QByteArray> encodeWithProfileTexts(const ControllerMessage& message,
                                          const std::vector<QByteArray>& profileTexts,
                                          const QByteArray& documentText, QByteArray reuse) {
    if (!message.gamepadProfiles)
        return fail(QStringLiteral("the message has no setups list"));
    ControllerMessage skeleton = message;
    skeleton.gamepadProfiles = std::vector<GamepadProfilePayload>{};
    const bool spliceDocument = skeleton.gamepadCustomization && !documentText.isEmpty();
    if (spliceDocument) {
        // The message's own document, written as an empty object to be filled with its text.
        static constexpr GamepadCustomizationPayload::Operations unwritten{
            [](const GamepadCustomization&) { return QJsonValue(QJsonObject()); },
            [](const GamepadCustomization&, const GamepadCustomization&) { return false; }};
        // The shared_ptr has an empty owner and merely points at the document inside `message`.
        // That holds because the skeleton is local and `message` outlives it; the payload must not
        // be kept beyond this call.
        skeleton.gamepadCustomization = GamepadCustomizationPayload(
            std::shared_ptr<const GamepadCustomization>(std::shared_ptr<void>(),
                                                        &message.gamepadCustomization->document()),
            unwritten);
    }
    Result<QByteArray> text = json::encodeJson(skeleton);
    if (!text)
        return text;
    // The keys are written in order, and the document's come before "gamepadProfiles"; the setups list is
    // still empty, so the document's empty object is the last one under its key.
    if (spliceDocument &&
        json::fillEmptyObject(*text, QLatin1StringView("gamepadCustomization"), documentText) < 0)
        return fail(QStringLiteral("the message has no document"));
    // Must follow the document step: setup texts inserted earlier could bring further matches for
    // the document's key.
    if (!json::fillEmptyList(*text, QLatin1StringView("gamepadProfiles"), profileTexts, std::move(reuse)))
        return fail(QStringLiteral("the message has no setups list"));
    return text;
}

std::optional<quint64> buttonSequence(const ControllerMessage& message) {
    if (!carriesPackedNumbers(message))
        return std::nullopt;
    // Masking drops the identifier and the sign bit. Zero means no sequence, which fits
    // packedButtonTimestamp never packing a sequence below 1.
    const quint64 sequence = quint64(message.timestamp) & maxButtonSequence;
    return sequence == 0 ? std::nullopt : std::optional(sequence);
}

std::optional<quint64> pressIdentifier(const ControllerMessage& message) {
    if (!carriesPackedNumbers(message))
        return std::nullopt;
    // Shifting first brings the identifier down to bit 0, and the mask then removes the sign bit,
    // which has moved to bit 15.
    const quint64 identifier = (quint64(message.timestamp) >> kPressIdentifierShift) & maxPressIdentifier;
    return identifier == 0 ? std::nullopt : std::optional(identifier);
}

// Out-of-range input is clamped, not wrapped, so a large sequence cannot spill into the
// identifier's bits. Sequence 5 with identifier 3 gives the bits 0x8003000000000005, from which
// buttonSequence reads 5 and pressIdentifier 3. Sequence 0 is raised to 1, and a missing
// identifier is stored as 0, which reads back as absent.
qint64 packedButtonTimestamp(quint64 sequence, std::optional<quint64> pressIdentifier) {
    const quint64 clampedSequence = std::clamp<quint64>(sequence, 1, maxButtonSequence);
    const quint64 clampedIdentifier = std::min(pressIdentifier.value_or(0), maxPressIdentifier);
    return qint64(kSignBit | (clampedIdentifier << kPressIdentifierShift) | clampedSequence);
}

CompactFrame buttonFrame(GameButton button, ButtonPressState state, quint64 sequence,
                         std::optional<quint64> pressIdentifier) {
    return makeFrame(kButton, packedButtonTimestamp(sequence, pressIdentifier), buttonByte(button),
                     stateByte(state));
}

// Returns a reference into the static table, so it stays valid after the call and nothing is built
// per edge. Use buttonFrame when the frame has to carry a sequence number.
const CompactFrame& cachedButtonFrame(GameButton button, ButtonPressState state) {
    // A function-local static is built exactly once even when several threads ask at the same time.
    static const ButtonFrameTables tables = buildButtonFrameTables();
    return tables.frames[enumPosition(state)][enumPosition(button)];
}

}  // namespace tavelo::ControllerWireCodec
