/*
 * Maps the phone link's single message type to and from a JSON object and creates freshly stamped
 * messages. Decoding fills one flat struct field by field and throws at the first bad key, so a
 * half-read message is never returned. Keypad documents and setups need knowledge from elsewhere,
 * which the caller passes in as GamepadCustomizationCoding. Encoding writes the keys in a fixed
 * order that ControllerWireCodec's text splicing depends on. Neither direction checks that the
 * fields present suit the message type.
 */
#include "protocol/ControllerMessage.h"

using namespace tavelo;
using namespace tavelo::json;

namespace {
constexpr QLatin1StringView kType("type"), kButton("button"), kElementID("elementID"),
    kElementPart("elementPart"), kState("state"), kTimestamp("timestamp"), kPairingCode("pairingCode"),
    kClientName("clientName"), kMessage("message"), kRealtimeToken("realtimeToken"), kAuthToken("authToken"),
    kServerID("serverID"), kGamepadCustomization("gamepadCustomization"), kGamepadProfiles("gamepadProfiles"),
    kGamepadProfileID("gamepadProfileID"), kDefaultGamepadProfileID("defaultGamepadProfileID"),
    kClientDeviceInfo("clientDeviceInfo"), kPointerEvent("pointerEvent"), kPointerButton("pointerButton"),
    kDeltaX("deltaX"), kDeltaY("deltaY"), kAnalogStick("analogStick"), kAnalogTrigger("analogTrigger"),
    kAnalogX("analogX"), kAnalogY("analogY"), kAnalogValue("analogValue"), kAnalogSequence("analogSequence");
}  // namespace

qint64 ControllerMessage::currentTimestampMilliseconds(const Clock& clock) {
    return clock.millisecondsSince1970();
}

// Sets exactly the two keys that JSON requires, so the result can be encoded at once. For types
// such as heartbeat or ping it also qualifies for a compact frame, since nothing else is set.
ControllerMessage ControllerMessage::stamped(ControllerMessageType type, const Clock& clock) {
    ControllerMessage message;
    message.type = type;
    message.timestamp = currentTimestampMilliseconds(clock);
    return message;
}

ControllerMessage JsonCodec<ControllerMessage>::decode(const QJsonValue& value, const JsonPath& path,
                                                       const GamepadCustomizationCoding& documents) {
    const ObjectReader reader(value, path);
    ControllerMessage m;
    m.type = reader.required<ControllerMessageType>(kType);
    m.button = reader.optional<GameButton>(kButton);
    m.elementID = reader.optional<QUuid>(kElementID);
    m.elementPart = reader.optional<KeypadElementInputPart>(kElementPart);
    m.state = reader.optional<ButtonPressState>(kState);
    // Read as a signed integer because button and element input messages may carry a negative
    // packed value, whose bits must arrive exactly.
    m.timestamp = reader.required<qint64>(kTimestamp);
    m.pairingCode = reader.optional<QString>(kPairingCode);
    m.clientName = reader.optional<QString>(kClientName);
    m.message = reader.optional<QString>(kMessage);
    m.realtimeToken = reader.optional<QString>(kRealtimeToken);
    m.authToken = reader.optional<QString>(kAuthToken);
    m.serverID = reader.optional<QString>(kServerID);
    if (reader.has(kGamepadCustomization)) {
        // documents.decode is a callable that may be unset, as in the two-argument decode
        // overload. The test must come before the call, and throwing makes the document's presence
        // an error instead of dropping it silently.
        if (!documents.decode)
            throw JsonDecodingError(path.child(kGamepadCustomization),
                                    QStringLiteral("keypad documents are not read by this decoder"));
        m.gamepadCustomization =
            documents.decode(reader.raw(kGamepadCustomization), path.child(kGamepadCustomization));
    }
    // Unlike the keypad document, setups are readable without any help: a null checkProfile merely
    // skips the deeper check, and the basic key checks still run.
    if (reader.has(kGamepadProfiles))
        m.gamepadProfiles = GamepadProfileListPayloadCodec::decode(
            reader.raw(kGamepadProfiles), path.child(kGamepadProfiles), documents.checkProfile);
    m.gamepadProfileID = reader.optional<QUuid>(kGamepadProfileID);
    m.defaultGamepadProfileID = reader.optional<QUuid>(kDefaultGamepadProfileID);
    m.clientDeviceInfo = reader.optional<ControllerClientDeviceInfo>(kClientDeviceInfo);
    m.pointerEvent = reader.optional<ControllerPointerEventKind>(kPointerEvent);
    m.pointerButton = reader.optional<ControllerPointerButton>(kPointerButton);
    m.deltaX = reader.optional<double>(kDeltaX);
    m.deltaY = reader.optional<double>(kDeltaY);
    m.analogStick = reader.optional<VirtualGamepadStick>(kAnalogStick);
    m.analogTrigger = reader.optional<VirtualGamepadTrigger>(kAnalogTrigger);
    m.analogX = reader.optional<double>(kAnalogX);
    m.analogY = reader.optional<double>(kAnalogY);
    m.analogValue = reader.optional<double>(kAnalogValue);
    m.analogSequence = reader.optional<quint64>(kAnalogSequence);
    return m;
}

// Keep "gamepadCustomization" ahead of "gamepadProfiles" when adding or moving keys.
// encodeWithProfileTexts searches the finished text for the document's empty object and relies on
// this order.
QJsonValue JsonCodec<ControllerMessage>::encode(const ControllerMessage& m) {
    ObjectWriter writer;
    writer.set(kType, m.type)
        .setOptional(kButton, m.button)
        .setOptional(kElementID, m.elementID)
        .setOptional(kElementPart, m.elementPart)
        .setOptional(kState, m.state)
        .set(kTimestamp, m.timestamp)
        .setOptional(kPairingCode, m.pairingCode)
        .setOptional(kClientName, m.clientName)
        .setOptional(kMessage, m.message)
        .setOptional(kRealtimeToken, m.realtimeToken)
        .setOptional(kAuthToken, m.authToken)
        .setOptional(kServerID, m.serverID)
        .setOptional(kGamepadCustomization, m.gamepadCustomization);
    // A present but empty list is written as [], while an absent one leaves the key out;
    // encodeWithProfileTexts needs that [] as the place to insert its texts. The codec is named
    // explicitly because a setup is only an alias of QJsonObject, so the type alone does not
    // select it.
    if (m.gamepadProfiles)
        writer.setWith<GamepadProfileListPayloadCodec>(kGamepadProfiles, *m.gamepadProfiles);
    writer.setOptional(kGamepadProfileID, m.gamepadProfileID)
        .setOptional(kDefaultGamepadProfileID, m.defaultGamepadProfileID)
        .setOptional(kClientDeviceInfo, m.clientDeviceInfo)
        .setOptional(kPointerEvent, m.pointerEvent)
        .setOptional(kPointerButton, m.pointerButton)
        .setOptional(kDeltaX, m.deltaX)
        .setOptional(kDeltaY, m.deltaY)
        .setOptional(kAnalogStick, m.analogStick)
        .setOptional(kAnalogTrigger, m.analogTrigger)
        .setOptional(kAnalogX, m.analogX)
        .setOptional(kAnalogY, m.analogY)
        .setOptional(kAnalogValue, m.analogValue)
        .setOptional(kAnalogSequence, m.analogSequence);
    return writer.take();
}
