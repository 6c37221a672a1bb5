/*
 * Checks that gamepad setups survive a trip inside a controller message and that one bad setup
 * fails the message. The first test encodes a setup into a message, turns it into text and back
 * with the wire codec, and decodes the payload again. The second starts from hand-written text, to
 * reach states the encoder would not produce. Both hand the wire codec the payloads' own message
 * coding, through which a setup's error surfaces while the message is decoded.
 */
#include <QTest>

#include "profiles/GamepadConfigurationProfilePayloads.h"
#include "protocol/ControllerWireCodec.h"

using namespace tavelo;

class TestGamepadConfigurationProfilePayloads : public QObject {
    Q_OBJECT

private slots:
    void setupsTravelThroughAMessage() {
        GamepadConfigurationProfile profile;
        profile.name = QStringLiteral("Racing");
        profile.customization = GamepadCustomization::makeDefaultKeypad();
        profile.customization.addJoystick(QUuid::createUuid());
        profile.outputMode = GamepadProfileOutputMode::controller;
        profile.updatedAt = 1'700'000'000'000;
        // The last check compares whole values, so the setup is put into normal form first;
        // tidying on the way then cannot count as a difference.
        profile = profile.normalized();

        ControllerMessage message;
        message.type = ControllerMessageType::gamepadProfiles;
        message.gamepadProfiles = *GamepadConfigurationProfilePayloads::encode({profile});
        const auto received = ControllerWireCodec::decode(
            *ControllerWireCodec::encode(message), GamepadConfigurationProfilePayloads::messageCoding());
        QVERIFY2(received, qPrintable(received.error()));
        const auto profiles = GamepadConfigurationProfilePayloads::decode(*received->gamepadProfiles);
        QVERIFY2(profiles, qPrintable(profiles.error()));
        QCOMPARE(profiles->size(), std::size_t(1));
        QCOMPARE(profiles->front(), profile);
    }

    // A setup its own decoder rejects fails the whole message that carries it, however sound its outline.
    void oneUnreadableSetupRejectsTheMessage_data() {
        // Each row pairs one bad setup with the path its error must name.
        QTest::addColumn<QByteArray>("setup");
        QTest::addColumn<QString>("error");
        QTest::newRow("launch target without its time")
            << QByteArray(R"({"name":"Broken","launchTarget":{"kind":"application","displayName":"Game"}})")
            << QStringLiteral("gamepadProfiles[1].launchTarget.attachedAt");
        QTest::newRow("keypad document of the wrong kinds")
            << QByteArray(R"({"name":"Broken","customization":{"showsButtonLabels":"yes"}})")
            << QStringLiteral("gamepadProfiles[1].customization.showsButtonLabels");
        QTest::newRow("orientation variant of the wrong kinds")
            << QByteArray(R"({"name":"Broken","portraitCustomization":{"customButtons":{}}})")
            << QStringLiteral("gamepadProfiles[1].portraitCustomization.customButtons");
    }
    void oneUnreadableSetupRejectsTheMessage() {
        QFETCH(QByteArray, setup);
        QFETCH(QString, error);
        // The bad setup follows a sound one, hence index 1 in each expected path.
        const QByteArray text =
            R"({"type":"gamepad_profiles","timestamp":0,"gamepadProfiles":[{"name":"Fine"},)" + setup + "]}";
        const auto received =
            ControllerWireCodec::decode(text, GamepadConfigurationProfilePayloads::messageCoding());
        QVERIFY(!received);
        // Only the path at the start is fixed; the wording after it may change.
        QVERIFY2(received.error().startsWith(error), qPrintable(received.error()));
        // The same setups, each sound, pass.
        const auto sound = ControllerWireCodec::decode(
            R"({"type":"gamepad_profiles","timestamp":0,"gamepadProfiles":[{"name":"Fine"},{}]})",
            GamepadConfigurationProfilePayloads::messageCoding());
        QVERIFY2(sound, qPrintable(sound.error()));
    }
};

QTEST_GUILESS_MAIN(TestGamepadConfigurationProfilePayloads)
#include "tst_GamepadConfigurationProfilePayloads.moc"
