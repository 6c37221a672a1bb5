#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include "model/GamepadCustomizationPayloadCoding.h"
#include "protocol/ControllerWireCodec.h"

using namespace tavelo;

namespace {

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
        QVERIFY(document.elements.empty());
    }

    void documentRoundTripsThroughTheWire() {
        GamepadCustomization document = GamepadCustomization::makeDefaultKeypad();
        document.addJoystick(QUuid::fromString(u"3F2504E0-4F89-11D3-9A0C-0305E82C3301"));
        document = document.normalized();
        ControllerMessage message;
        message.type = ControllerMessageType::gamepadCustomization;
        message.timestamp = 5;
        message.gamepadCustomization = makeGamepadCustomizationPayload(document);

        const Result<QByteArray> bytes = ControllerWireCodec::encode(message);
        QVERIFY(bytes);
        const QJsonObject written = QJsonDocument::fromJson(*bytes).object();
        QCOMPARE(written.value(u"gamepadCustomization").toObject(),
                 json::JsonCodec<GamepadCustomization>::encode(document).toObject());

        const Result<ControllerMessage> decoded =
            ControllerWireCodec::decode(*bytes, gamepadCustomizationCoding());
        QVERIFY2(decoded, qPrintable(decoded.error()));
        QCOMPARE(decoded->gamepadCustomization->document(), document);
        QCOMPARE(*decoded, message);

        ControllerMessage other = message;
        document.accentStyle = GamepadAccentStyle::green;
        other.gamepadCustomization = makeGamepadCustomizationPayload(document);
        QVERIFY(!(other == message));
    }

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
        QVERIFY2(decoded.error().startsWith(error), qPrintable(decoded.error()));
    }

    void documentNeedsTheKeypadCoding() {
        const Result<ControllerMessage> decoded = ControllerWireCodec::decode(kLayoutMessage);
        QVERIFY(!decoded);
        QVERIFY(decoded.error().contains(u"keypad documents are not read"));
    }
};

QTEST_GUILESS_MAIN(tst_GamepadCustomizationPayload)
#include "tst_GamepadCustomizationPayload.moc"
