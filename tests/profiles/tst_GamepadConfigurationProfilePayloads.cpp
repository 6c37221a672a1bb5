#include <QTest>

#include "model/GamepadCustomizationPayloadCoding.h"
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
        profile = profile.normalized();

        ControllerMessage message;
        message.type = ControllerMessageType::gamepadProfiles;
        message.gamepadProfiles = *GamepadConfigurationProfilePayloads::encode({profile});
        const auto received =
            ControllerWireCodec::decode(*ControllerWireCodec::encode(message), gamepadCustomizationCoding());
        QVERIFY2(received, qPrintable(received.error()));
        const auto profiles = GamepadConfigurationProfilePayloads::decode(*received->gamepadProfiles);
        QVERIFY2(profiles, qPrintable(profiles.error()));
        QCOMPARE(profiles->size(), std::size_t(1));
        QCOMPARE(profiles->front(), profile);
    }

    // The message layer checks only the outline of a setup; a launch target without its time passes there
    // and fails here, taking the list with it.
    void oneUnreadableSetupRejectsTheList() {
        const QByteArray text =
            R"({"type":"gamepad_profiles","timestamp":0,"gamepadProfiles":[{"name":"Fine"},
            {"name":"Broken","launchTarget":{"kind":"application","displayName":"Game"}}]})";
        const auto received = ControllerWireCodec::decode(text, gamepadCustomizationCoding());
        QVERIFY2(received, qPrintable(received.error()));
        const auto profiles = GamepadConfigurationProfilePayloads::decode(*received->gamepadProfiles);
        QVERIFY(!profiles);
        QVERIFY2(profiles.error().startsWith(QStringLiteral("gamepadProfiles[1].launchTarget.attachedAt")),
                 qPrintable(profiles.error()));
    }
};

QTEST_GUILESS_MAIN(TestGamepadConfigurationProfilePayloads)
#include "tst_GamepadConfigurationProfilePayloads.moc"
