/*
 * Sends a typed keypad document through the controller message codec and checks what comes out the
 * other end. Decoding is given gamepadCustomizationCoding(), which lets the codec read the nested
 * document; encoding takes the message alone, its document already wrapped by
 * makeGamepadCustomizationPayload. Some tests start from literal JSON, others build a message,
 * encode it, decode the bytes and compare with the original. The tests share nothing but one
 * constant message, so their order does not matter.
 */
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include "model/DocumentWithEveryField.h"
#include "model/GamepadCustomizationPayloadCoding.h"
#include "protocol/ControllerWireCodec.h"

using namespace tavelo;

namespace {

// labelOverrides is a flat array in which a key is followed by its value, so these two strings
// make one entry, jump to "  Fire  ". unknownKey must be skipped without an error. The same bytes
// are also decoded without the keypad coding below, so that failure cannot be blamed on malformed
// JSON.
const QByteArray kLayoutMessage = R"({"type":"gamepad_customization","timestamp":7,
    "gamepadCustomization":{"accentStyle":"pink","labelOverrides":["jump","  Fire  "],"unknownKey":1}})";

}  // namespace

// The keypad document travels typed inside a controller message, written and read with its own coding.
class tst_GamepadCustomizationPayload : public QObject {
    Q_OBJECT

private slots:
    void messageCarriesTheTypedDocument() {
        const Result<ControllerMessage> decoded =
            ControllerWireCodec::decode(kLayoutMessage, gamepadCustomizationCoding());
        QVERIFY2(decoded, qPrintable(decoded.error()));
        QVERIFY(decoded->gamepadCustomization);
        const GamepadCustomization& document = decoded->gamepadCustomization->document();
        QCOMPARE(document.accentStyle, GamepadAccentStyle::pink);
        QCOMPARE(document.labelOverrides.at(GameButton::jump), QStringLiteral("  Fire  "));  // not normalised
        // The JSON has no elements key, so an absent list reads as empty instead of failing the
        // message.
        QVERIFY(document.elements.empty());
    }

    void documentRoundTripsThroughTheWire() {
        GamepadCustomization document = GamepadCustomization::makeDefaultKeypad();
        document.addJoystick(QUuid::fromString(u"3F2504E0-4F89-11D3-9A0C-0305E82C3301"));
        // Normalising before the document is wrapped settles its form, so a difference found after
        // decoding points at the coding and not at a clean-up step.
        document = document.normalized();
        ControllerMessage message;
        message.type = ControllerMessageType::gamepadCustomization;
        message.timestamp = 5;
        message.gamepadCustomization = makeGamepadCustomizationPayload(document);

        const Result<QByteArray> bytes = ControllerWireCodec::encode(message);
        QVERIFY(bytes);
        const QJsonObject written = QJsonDocument::fromJson(*bytes).object();
        // The nested object must equal what the document's own codec writes, which rules out an
        // extra wrapper or renamed keys on the wire.
        QCOMPARE(written.value(u"gamepadCustomization").toObject(),
                 json::JsonCodec<GamepadCustomization>::encode(document).toObject());

        const Result<ControllerMessage> decoded =
            ControllerWireCodec::decode(*bytes, gamepadCustomizationCoding());
        QVERIFY2(decoded, qPrintable(decoded.error()));
        QCOMPARE(decoded->gamepadCustomization->document(), document);
        QCOMPARE(*decoded, message);

        // The copy differs from message in its document alone, so this fails if message equality
        // ignores the payload's content. It also needs message to keep its own document value: the
        // local one is recoloured after message was built.
        ControllerMessage other = message;
        document.accentStyle = GamepadAccentStyle::green;
        other.gamepadCustomization = makeGamepadCustomizationPayload(document);
        QVERIFY(!(other == message));
    }

    // A message with every field set (the document too) goes as JSON and comes back equal: no field is
    // dropped by the coding or squeezed into a compact frame.
    void messageWithEveryFieldSurvivesTheWire() {
        // Neighbouring fields get different values so that a swap shows up: scale is 3 but
        // nativeScale is 2.5, and the four insets all differ. The curly apostrophe in the name
        // takes non-ASCII text through the JSON.
        ControllerClientDeviceInfo phone;
        phone.deviceName = QStringLiteral("Ada’s Phone");
        phone.modelIdentifier = QStringLiteral("iPhone17,1");
        phone.systemName = QStringLiteral("iOS");
        phone.systemVersion = QStringLiteral("26.1");
        phone.screenBoundsWidth = 402;
        phone.screenBoundsHeight = 874;
        phone.nativeBoundsWidth = 1206;
        phone.nativeBoundsHeight = 2622;
        phone.scale = 3;
        phone.nativeScale = 2.5;
        phone.safeAreaInsets = ControllerClientDeviceInsets{62, 1, 34, 0.5};
        phone.interfaceOrientation = QStringLiteral("landscapeRight");

        ControllerMessage message;
        message.type = ControllerMessageType::gamepadCustomization;
        message.button = GameButton::attack;
        message.elementID = QUuid::fromString(u"E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
        message.elementPart = KeypadElementInputPart::joystickUp;
        message.state = ButtonPressState::up;
        // Too large for 32 bits (the unsigned limit is 4,294,967,295) yet below 2^53, so it stays
        // exact even if JSON holds it as a double.
        message.timestamp = 1'767'000'000'123;
        // The leading zero would be lost if the code were ever written as a number.
        message.pairingCode = QStringLiteral("042917");
        message.clientName = QStringLiteral("Ada");
        message.message = QStringLiteral("Hello");
        message.realtimeToken = QStringLiteral("realtime-token");
        message.authToken = QStringLiteral("auth-token");
        message.serverID = QStringLiteral("server-1");
        message.gamepadCustomization = makeGamepadCustomizationPayload(testing::documentWithEveryField());
        message.gamepadProfiles = std::vector<GamepadProfilePayload>{
            QJsonObject{{QStringLiteral("name"), QStringLiteral("Alpha")}}};
        message.gamepadProfileID = QUuid::fromString(u"3F2504E0-4F89-11D3-9A0C-0305E82C3301");
        message.defaultGamepadProfileID = QUuid::fromString(u"00000000-0000-0000-0000-000000000110");
        message.clientDeviceInfo = phone;
        message.pointerEvent = ControllerPointerEventKind::scroll;
        message.pointerButton = ControllerPointerButton::right;
        message.deltaX = 1.5;
        message.deltaY = -2.5;
        message.analogStick = VirtualGamepadStick::right;
        message.analogTrigger = VirtualGamepadTrigger::right;
        // Quarters and halves are exact in binary, so the final comparison needs no tolerance.
        message.analogX = 0.25;
        message.analogY = -0.5;
        message.analogValue = 0.75;
        message.analogSequence = 9;

        // The compact encoder has to decline this message; a frame that left fields out would lose
        // data silently.
        QVERIFY(!ControllerWireCodec::encodeCompactFrame(message));
        const Result<QByteArray> bytes = ControllerWireCodec::encode(message);
        QVERIFY2(bytes, qPrintable(bytes.error()));
        const Result<ControllerMessage> decoded =
            ControllerWireCodec::decode(*bytes, gamepadCustomizationCoding());
        QVERIFY2(decoded, qPrintable(decoded.error()));
        // The document is compared separately first, because the whole-message check below reports
        // no more than that something differs.
        QCOMPARE(decoded->gamepadCustomization->document(), message.gamepadCustomization->document());
        QVERIFY(*decoded == message);
    }

    // The error column holds the start of the expected text. Rows ending in a colon fix the path
    // to the bad field and leave the wording after it free. In the last row a single string has no
    // partner, so it cannot form a key and value pair.
    void unreadableDocumentFailsTheMessage_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("error");
        QTest::newRow("array")
            << QByteArray(R"({"type":"gamepad_customization","timestamp":1,"gamepadCustomization":[]})")
            << QStringLiteral("gamepadCustomization: expected an object");
        QTest::newRow("bad accent")
            << QByteArray(
                   R"({"type":"gamepad_customization","timestamp":1,"gamepadCustomization":{"accentStyle":"teal"}})")
            << QStringLiteral("gamepadCustomization.accentStyle:");
        QTest::newRow("odd label map")
            << QByteArray(
                   R"({"type":"gamepad_customization","timestamp":1,"gamepadCustomization":{"labelOverrides":["up"]}})")
            << QStringLiteral("gamepadCustomization.labelOverrides:");
    }
    void unreadableDocumentFailsTheMessage() {
        QFETCH(QByteArray, json);
        QFETCH(QString, error);
        const Result<ControllerMessage> decoded =
            ControllerWireCodec::decode(json, gamepadCustomizationCoding());
        QVERIFY(!decoded);
        // Matching from the start requires the path to begin at the outer key, so a bare
        // "accentStyle:" would not pass.
        QVERIFY2(decoded.error().startsWith(error), qPrintable(decoded.error()));
    }

    // Without the coding argument the whole message is refused; decoding must not succeed with the
    // document quietly left out.
    void documentNeedsTheKeypadCoding() {
        const Result<ControllerMessage> decoded = ControllerWireCodec::decode(kLayoutMessage);
        QVERIFY(!decoded);
        QVERIFY(decoded.error().contains(u"keypad documents are not read"));
    }
};

QTEST_GUILESS_MAIN(tst_GamepadCustomizationPayload)
#include "tst_GamepadCustomizationPayload.moc"
