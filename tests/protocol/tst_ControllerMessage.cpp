/*
 * Checks the JSON coding of controller messages in both directions, and their time stamps.
 * Messages built from base() are encoded, decoded again and compared, while hand-written JSON
 * shows what the decoder accepts and which error text it gives. The error names the key by its
 * path, so the tables pin the place and often the reason. Type and timestamp are required and the
 * other fields optional; an absent field is left out of the output, and null reads as absent.
 * Setups inside a message stay raw JSON objects, with their known keys checked by kind.
 */
#include <QDateTime>
#include <QJsonDocument>
#include <QTest>
#include <cmath>
#include <limits>

#include "protocol/ControllerMessage.h"

using namespace tavelo;
using namespace tavelo::json;

Q_DECLARE_METATYPE(tavelo::ControllerMessage)

namespace {

const QUuid kElement = QUuid::fromString(QStringLiteral("E621E1F8-C36C-495A-93FC-0C247A3E6E5F"));
const QUuid kProfileA = QUuid::fromString(QStringLiteral("3F2504E0-4F89-11D3-9A0C-0305E82C3301"));
const QUuid kProfileB = QUuid::fromString(QStringLiteral("00000000-0000-0000-0000-000000000110"));

// Starts a message with its two required fields; the others stay absent, so a test sets just what
// it is about. It also serves as the expected value for a decoded message that must hold nothing
// else.
ControllerMessage base(ControllerMessageType type, qint64 timestamp = 1'767'000'000'123) {
    ControllerMessage message;
    message.type = type;
    message.timestamp = timestamp;
    return message;
}

// Sets the optional fields too, and other tests rely on that: one resets three of them and counts
// the remaining keys, another writes through safeAreaInsets without a check, which needs it to be
// present.
ControllerClientDeviceInfo phoneDescription() {
    ControllerClientDeviceInfo info;
    info.deviceName = QStringLiteral("Mia’s Phone");
    info.modelIdentifier = QStringLiteral("iPhone17,1");
    info.systemName = QStringLiteral("iOS");
    info.systemVersion = QStringLiteral("26.1");
    info.screenBoundsWidth = 402;
    info.screenBoundsHeight = 874;
    info.nativeBoundsWidth = 1206;
    info.nativeBoundsHeight = 2622;
    info.scale = 3;
    info.nativeScale = 3;
    info.safeAreaInsets = ControllerClientDeviceInsets{62, 0, 34, 0.5};
    info.interfaceOrientation = QStringLiteral("landscapeRight");
    return info;
}

// Holds nesting, a fraction, a null and an unknown key, since a setup must come through the round
// trip with its contents unchanged. The line break inside the raw string is plain JSON whitespace.
QJsonObject keypadDocument() {
    return QJsonDocument::fromJson(R"({"layoutMode":"standard","labelOverrides":["jump","A"],
        "elements":[{"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","nested":{"deep":[1,2.5,null,true]}}],
        "unknownFutureKey":{"x":1},"updatedAt":1767000000000})")
        .object();
}

// Builds a setup as the raw object that travels in gamepadProfiles. Its values have the kinds the
// decoder checks: a UUID text, a plain text, objects, a known output mode and a whole number. A
// wrong kind here would make the round trip fail at decoding.
QJsonObject setup(const QUuid& id, const QString& name) {
    QJsonObject object{{QStringLiteral("id"), uuidText(id)},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("customization"), keypadDocument()},
                       {QStringLiteral("outputMode"), QStringLiteral("controller")},
                       {QStringLiteral("updatedAt"), qint64(1'767'000'000'001)},
                       {QStringLiteral("launchTarget"),
                        QJsonObject{{QStringLiteral("bundleIdentifier"), QStringLiteral("x")}}}};
    return object;
}

}  // namespace

class tst_ControllerMessage : public QObject {
    Q_OBJECT

private slots:
    // One message of every type, filled as the helper or the phone sends it.
    void roundTripsEveryMessageType_data() {
        QTest::addColumn<ControllerMessage>("message");

        ControllerMessage hello = base(ControllerMessageType::hello);
        hello.clientName = QStringLiteral("Mia’s Phone");
        hello.clientDeviceInfo = phoneDescription();
        hello.authToken = QStringLiteral("token-with-\"quotes\"");
        hello.serverID = QStringLiteral("server-1");
        QTest::newRow("hello") << hello;

        ControllerMessage helloCode = base(ControllerMessageType::hello);
        // Text, not a number: the leading zero would be lost otherwise.
        helloCode.pairingCode = QStringLiteral("012345");
        QTest::newRow("hello with code") << helloCode;

        ControllerMessage request = base(ControllerMessageType::pairingRequest);
        request.clientName = QStringLiteral("Phone");
        QTest::newRow("pairing_request") << request;

        ControllerMessage challenge = base(ControllerMessageType::pairingChallenge);
        challenge.message = QStringLiteral("Enter the code shown on the Mac");
        challenge.serverID = QStringLiteral("server-1");
        QTest::newRow("pairing_challenge") << challenge;

        ControllerMessage accepted = base(ControllerMessageType::pairingAccepted);
        accepted.message = QStringLiteral("Paired");
        accepted.realtimeToken = QStringLiteral("rt");
        accepted.authToken = QStringLiteral("auth");
        accepted.serverID = QStringLiteral("server-1");
        // The second setup is empty. No key in a setup is required, so it must survive as an empty
        // object and keep its place in the list.
        accepted.gamepadProfiles = std::vector{setup(kProfileA, QStringLiteral("Racing")), QJsonObject{}};
        accepted.gamepadProfileID = kProfileA;
        accepted.defaultGamepadProfileID = kProfileB;
        QTest::newRow("pairing_accepted") << accepted;

        // The timestamp is -9223372036854775766. A double near that size steps by 1024 and would
        // turn it into the minimum itself, dropping the 42, so the codec has to keep whole numbers
        // as 64-bit integers throughout.
        ControllerMessage button =
            base(ControllerMessageType::button, std::numeric_limits<qint64>::min() + 42);
        button.button = GameButton::custom8;
        button.state = ButtonPressState::up;
        QTest::newRow("button") << button;

        ControllerMessage element = base(ControllerMessageType::elementInput, -1);
        element.elementID = kElement;
        element.elementPart = KeypadElementInputPart::joystickLeft;
        element.state = ButtonPressState::down;
        QTest::newRow("element_input") << element;

        ControllerMessage pointer = base(ControllerMessageType::pointer);
        pointer.pointerEvent = ControllerPointerEventKind::button;
        pointer.pointerButton = ControllerPointerButton::middle;
        pointer.state = ButtonPressState::down;
        pointer.deltaX = -0.125;
        pointer.deltaY = 1e-300;
        QTest::newRow("pointer") << pointer;

        ControllerMessage stick = base(ControllerMessageType::gamepadAnalog);
        stick.analogStick = VirtualGamepadStick::right;
        stick.analogX = -1;
        // Sixteen digits, so output shortened by even a few would come back as another double.
        stick.analogY = 0.3333333333333333;
        // The largest signed 64-bit value, although the field is unsigned. As a double it would
        // round up to 9223372036854775808, one more than it is.
        stick.analogSequence = quint64(std::numeric_limits<qint64>::max());
        QTest::newRow("gamepad_analog stick") << stick;

        ControllerMessage trigger = base(ControllerMessageType::gamepadAnalog);
        trigger.analogTrigger = VirtualGamepadTrigger::left;
        trigger.analogValue = 0.75;
        // Zero is a real sequence number and must be written, not mistaken for an absent field.
        trigger.analogSequence = 0;
        QTest::newRow("gamepad_analog trigger") << trigger;

        // These rows carry nothing beyond the required fields, so one loop covers them. The row
        // name is the wire text of the type; newRow reads it as a C string, so that text has to
        // end in a null byte.
        for (const auto type : {ControllerMessageType::releaseAll, ControllerMessageType::heartbeat,
                                ControllerMessageType::ping, ControllerMessageType::pong})
            QTest::newRow(rawValueView(type).data()) << base(type);

        ControllerMessage layout = base(ControllerMessageType::gamepadCustomization, 0);
        layout.gamepadProfiles = std::vector{setup(kProfileB, QStringLiteral("Default"))};
        layout.gamepadProfileID = kProfileB;
        layout.defaultGamepadProfileID = kProfileB;
        QTest::newRow("gamepad_customization") << layout;

        ControllerMessage profiles = base(ControllerMessageType::gamepadProfiles, 0);
        // An empty list is a value and absence is another: this row must come back as a present,
        // empty list, while the next one has no list at all.
        profiles.gamepadProfiles = std::vector<QJsonObject>{};
        QTest::newRow("gamepad_profiles empty list") << profiles;
        QTest::newRow("gamepad_profiles request") << base(ControllerMessageType::gamepadProfiles);

        ControllerMessage selection = base(ControllerMessageType::gamepadProfileSelection);
        selection.gamepadProfileID = kProfileA;
        QTest::newRow("gamepad_profile_selection") << selection;

        ControllerMessage launch = base(ControllerMessageType::launchProfileTarget);
        launch.gamepadProfileID = kProfileA;
        QTest::newRow("launch_profile_target") << launch;

        ControllerMessage defaultProfile = base(ControllerMessageType::gamepadDefaultProfile);
        defaultProfile.defaultGamepadProfileID = kProfileA;
        QTest::newRow("gamepad_default_profile") << defaultProfile;

        ControllerMessage error = base(ControllerMessageType::error);
        // An accented letter followed by a combining accent, then an emoji that takes a surrogate
        // pair in QString. Both must return code unit for code unit, so no step may normalise the
        // text.
        error.message = QStringLiteral("Pairing code did not match \u00e9\u0301 \U0001F3AE");
        QTest::newRow("error") << error;
    }
    void roundTripsEveryMessageType() {
        QFETCH(ControllerMessage, message);
        const Result<QByteArray> bytes = encodeJson(message);
        QVERIFY2(bytes.ok(), qPrintable(bytes.error()));
        // The output is one compact line; a line break inside a text would appear escaped, as a
        // backslash and n.
        QVERIFY(!bytes->contains('\n'));
        const Result<ControllerMessage> back = decodeJson<ControllerMessage>(*bytes);
        QVERIFY2(back.ok(), qPrintable(back.error()));
        QVERIFY(*back == message);
    }

    void writesUuidsUpperCaseAndOnlyPresentKeys() {
        ControllerMessage selection = base(ControllerMessageType::gamepadProfileSelection, 7);
        // Given in lower case, so the upper-case text expected below has to come from the
        // encoding.
        selection.gamepadProfileID =
            QUuid::fromString(QStringLiteral("3f2504e0-4f89-11d3-9a0c-0305e82c3301"));
        const QJsonObject object = QJsonDocument::fromJson(*encodeJson(selection)).object();
        // QJsonObject returns its keys sorted, so the list is alphabetical and says nothing about
        // the order of the fields.
        QCOMPARE(object.keys(), (QStringList{QStringLiteral("gamepadProfileID"), QStringLiteral("timestamp"),
                                             QStringLiteral("type")}));
        QCOMPARE(object.value(QStringLiteral("gamepadProfileID")).toString(),
                 QStringLiteral("3F2504E0-4F89-11D3-9A0C-0305E82C3301"));
        QCOMPARE(object.value(QStringLiteral("type")).toString(),
                 QStringLiteral("gamepad_profile_selection"));

        // A message with nothing but its two required fields writes exactly those two keys.
        QCOMPARE(*encodeJson(base(ControllerMessageType::ping, -5)),
                 QByteArray(R"({"timestamp":-5,"type":"ping"})"));

        // The device description writes its optional keys only when present.
        ControllerClientDeviceInfo bare = phoneDescription();
        bare.modelIdentifier.reset();
        bare.safeAreaInsets.reset();
        bare.interfaceOrientation.reset();
        const QJsonObject info = encodeJsonValue(bare)->toObject();
        // The full description has twelve keys; without the three reset above, nine are left.
        QCOMPARE(info.size(), 9);
        QVERIFY(!info.contains(QStringLiteral("safeAreaInsets")));
    }

    // Each row pairs a JSON text with a piece of the error it must cause, and an empty piece means
    // the text must decode. Where the piece is just a key and a colon, the row fixes the place of
    // the error and leaves the wording open.
    void decodesAndRejects_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("errorFragment");  // empty: decodes

        // Shared part of a device description. It leaves out systemVersion, which is required, so
        // a row adds it to get a valid device or goes without to get the missing-key error.
        const QByteArray device =
            R"("deviceName":"P","systemName":"iOS","screenBoundsWidth":1,"screenBoundsHeight":2,)"
            R"("nativeBoundsWidth":3,"nativeBoundsHeight":4,"scale":2,"nativeScale":2)";
        QTest::newRow("type and timestamp only")
            << QByteArray(R"({"type":"heartbeat","timestamp":1})") << QString();
        QTest::newRow("negative timestamp")
            << QByteArray(R"({"type":"button","timestamp":-9223372036854775808})") << QString();
        // For an optional key null means the same as leaving it out; for a required one, as in the
        // timestamp row below, it is reported as missing.
        QTest::newRow("null optional")
            << QByteArray(R"({"type":"button","timestamp":1,"button":null,"state":null})") << QString();
        QTest::newRow("unknown keys")
            << QByteArray(R"({"type":"ping","timestamp":1,"extra":{"a":[1]}})") << QString();
        QTest::newRow("device without insets")
            << QByteArray(R"({"type":"hello","timestamp":1,"clientDeviceInfo":{)" + device +
                          R"(,"systemVersion":"1"}})")
            << QString();
        // Null is also accepted for keys inside a setup, where a text or number of the wrong kind
        // is not.
        QTest::newRow("setup with only nulls")
            << QByteArray(
                   R"({"type":"gamepad_profiles","timestamp":1,"gamepadProfiles":[{"id":null,"outputMode":null}]})")
            << QString();

        QTest::newRow("no timestamp")
            << QByteArray(R"({"type":"ping"})") << QStringLiteral("timestamp: required key is missing");
        QTest::newRow("timestamp null") << QByteArray(R"({"type":"ping","timestamp":null})")
                                        << QStringLiteral("timestamp: required key is missing");
        QTest::newRow("timestamp text") << QByteArray(R"({"type":"ping","timestamp":"1"})")
                                        << QStringLiteral("timestamp: expected a whole number");
        QTest::newRow("timestamp fraction")
            << QByteArray(R"({"type":"ping","timestamp":1.5})")
            << QStringLiteral("timestamp: expected a whole number, found a fraction");
        // One above the largest qint64, 9223372036854775807. It has to be refused, not rounded or
        // wrapped to a nearby value.
        QTest::newRow("timestamp beyond 64 bits")
            << QByteArray(R"({"type":"ping","timestamp":9223372036854775808})")
            << QStringLiteral("timestamp: whole number does not fit 64 bits");
        QTest::newRow("no type") << QByteArray(R"({"timestamp":1})")
                                 << QStringLiteral("type: required key is missing");
        QTest::newRow("type case differs") << QByteArray(R"({"type":"Ping","timestamp":1})")
                                           << QStringLiteral("type: \"Ping\" is not a known value");
        QTest::newRow("type camelCase")
            << QByteArray(R"({"type":"releaseAll","timestamp":1})") << QStringLiteral("type: ");
        QTest::newRow("unknown button") << QByteArray(R"({"type":"button","timestamp":1,"button":"custom9"})")
                                        << QStringLiteral("button: \"custom9\" is not a known value");
        QTest::newRow("state as number") << QByteArray(R"({"type":"button","timestamp":1,"state":1})")
                                         << QStringLiteral("state: expected text, found a number");
        QTest::newRow("element id not a uuid")
            << QByteArray(R"({"type":"element_input","timestamp":1,"elementID":"abc"})")
            << QStringLiteral("elementID: \"abc\" is not a UUID");
        QTest::newRow("client name as number")
            << QByteArray(R"({"type":"hello","timestamp":1,"clientName":5})")
            << QStringLiteral("clientName: expected text");
        QTest::newRow("delta as text") << QByteArray(R"({"type":"pointer","timestamp":1,"deltaX":"1"})")
                                       << QStringLiteral("deltaX: expected a number");
        // The field is unsigned: a plain cast would turn -1 into 18446744073709551615, so the sign
        // has to be checked first.
        QTest::newRow("negative analog sequence")
            << QByteArray(R"({"type":"gamepad_analog","timestamp":1,"analogSequence":-1})")
            << QStringLiteral("analogSequence: ");
        QTest::newRow("fractional analog sequence")
            << QByteArray(R"({"type":"gamepad_analog","timestamp":1,"analogSequence":2.5})")
            << QStringLiteral("analogSequence: ");
        QTest::newRow("stick unknown")
            << QByteArray(R"({"type":"gamepad_analog","timestamp":1,"analogStick":"center"})")
            << QStringLiteral("analogStick: ");
        // The keypad model supplies the document's coding; a decoder without it reads no document.
        QTest::newRow("document without the keypad coding")
            << QByteArray(R"({"type":"gamepad_customization","timestamp":1,"gamepadCustomization":{}})")
            << QStringLiteral("gamepadCustomization: keypad documents are not read by this decoder");
        QTest::newRow("device without systemVersion")
            << QByteArray(R"({"type":"hello","timestamp":1,"clientDeviceInfo":{)" + device + R"(}})")
            << QStringLiteral("clientDeviceInfo.systemVersion: required key is missing");
        // Nested keys are joined by dots, so the error leads to the one missing inset.
        QTest::newRow("insets incomplete")
            << QByteArray(R"({"type":"hello","timestamp":1,"clientDeviceInfo":{)" + device +
                          R"(,"systemVersion":"1","safeAreaInsets":{"top":1,"leading":0,"bottom":0}}})")
            << QStringLiteral("clientDeviceInfo.safeAreaInsets.trailing: required key is missing");
        QTest::newRow("not an object")
            << QByteArray(R"(["type","ping"])") << QStringLiteral("root: expected an object");
    }
    void decodesAndRejects() {
        QFETCH(QByteArray, json);
        QFETCH(QString, errorFragment);
        const Result<ControllerMessage> result = decodeJson<ControllerMessage>(json);
        // Success must go with an empty fragment, so neither an unexpected error nor an unexpected
        // success passes. contains() then lets the fragment be a part of the full text.
        QCOMPARE(result.ok(), errorFragment.isEmpty());
        if (!result.ok())
            QVERIFY2(result.error().contains(errorFragment), qPrintable(result.error()));
    }

    // The null button must leave no trace: the result equals a message with just type and
    // timestamp.
    void minimalMessageHasEveryOptionalFieldAbsent() {
        const auto result =
            decodeJson<ControllerMessage>(R"({"type":"heartbeat","timestamp":-3,"button":null})");
        QVERIFY(result.ok());
        QVERIFY(*result == base(ControllerMessageType::heartbeat, -3));
    }

    // Setups travel as they are, but each key a setup knows must have the kind the setup reads, so a
    // message accepted now stays accepted once setups are decoded into their own type.
    void checksSetupKeysByKind_data() {
        // The setup under test is placed second, after an empty one, which is why the expected
        // paths say gamepadProfiles[1]; an index stuck at 0 would show.
        QTest::addColumn<QByteArray>("setupJson");
        QTest::addColumn<QString>("errorFragment");  // empty: decodes
        QTest::newRow("empty setup") << QByteArray("{}") << QString();
        // Kinds are checked here, not contents: a blank name, a lower-case id, empty objects and a
        // zero updatedAt are accepted.
        QTest::newRow("all keys")
            << QByteArray(R"({"id":"3f2504e0-4f89-11d3-9a0c-0305e82c3301","name":"  ","customization":{},)"
                          R"("landscapeCustomization":{},"portraitCustomization":{"a":1},)"
                          R"("outputMode":"keyboard","updatedAt":0,"launchTarget":{}})")
            << QString();
        QTest::newRow("custom mode") << QByteArray(R"({"outputMode":"custom"})") << QString();
        QTest::newRow("id not a uuid") << QByteArray(R"({"id":"setup-1"})")
                                       << QStringLiteral("gamepadProfiles[1].id: \"setup-1\" is not a UUID");
        QTest::newRow("name as number")
            << QByteArray(R"({"name":3})") << QStringLiteral("gamepadProfiles[1].name: expected text");
        QTest::newRow("customization as text")
            << QByteArray(R"({"customization":"x"})")
            << QStringLiteral("gamepadProfiles[1].customization: expected an object");
        QTest::newRow("portrait as array")
            << QByteArray(R"({"portraitCustomization":[]})")
            << QStringLiteral("gamepadProfiles[1].portraitCustomization: expected an object");
        QTest::newRow("mode case differs")
            << QByteArray(R"({"outputMode":"Keyboard"})")
            << QStringLiteral("gamepadProfiles[1].outputMode: \"Keyboard\" is not a known value");
        QTest::newRow("mode as number") << QByteArray(R"({"outputMode":1})")
                                        << QStringLiteral("gamepadProfiles[1].outputMode: expected text");
        QTest::newRow("updatedAt as text")
            << QByteArray(R"({"updatedAt":"now"})")
            << QStringLiteral("gamepadProfiles[1].updatedAt: expected a whole number");
        QTest::newRow("updatedAt fraction")
            << QByteArray(R"({"updatedAt":1.5})")
            << QStringLiteral("gamepadProfiles[1].updatedAt: expected a whole number");
        QTest::newRow("launch target as text")
            << QByteArray(R"({"launchTarget":"Safari"})")
            << QStringLiteral("gamepadProfiles[1].launchTarget: expected an object");
        QTest::newRow("setup not an object")
            << QByteArray("[]") << QStringLiteral("gamepadProfiles[1]: expected an object");
    }
    void checksSetupKeysByKind() {
        QFETCH(QByteArray, setupJson);
        QFETCH(QString, errorFragment);
        const QByteArray json =
            R"({"type":"gamepad_profiles","timestamp":0,"gamepadProfiles":[{},)" + setupJson + "]}";
        const Result<ControllerMessage> result = decodeJson<ControllerMessage>(json);
        QCOMPARE(result.ok(), errorFragment.isEmpty());
        if (!result.ok()) {
            QVERIFY2(result.error().contains(errorFragment), qPrintable(result.error()));
            return;
        }
        QCOMPARE(result->gamepadProfiles->size(), std::size_t(2));
        // The decoded setup equals the JSON that went in, with nothing normalised: the lower-case
        // id in the row with all keys stays lower case, unlike a UUID field written by the
        // encoder.
        QCOMPARE(QJsonValue(result->gamepadProfiles->at(1)), QJsonDocument::fromJson(setupJson).object());
    }

    // A wrong kind in an optional field fails the whole message; it is not treated as absent.
    void profilesAsObjectRejectTheMessage() {
        const auto result = decodeJson<ControllerMessage>(
            R"({"type":"gamepad_profiles","timestamp":0,"gamepadProfiles":{}})");
        QVERIFY(!result.ok());
        QVERIFY2(result.error().contains(QStringLiteral("gamepadProfiles: expected an array")),
                 qPrintable(result.error()));
    }

    // JSON has no form for NaN or infinity, so the encoder has to report an error instead of
    // writing a number or null in their place.
    void nonFiniteNumberFailsEncoding_data() {
        QTest::addColumn<ControllerMessage>("message");
        QTest::addColumn<QString>("key");
        ControllerMessage pointer = base(ControllerMessageType::pointer);
        pointer.deltaY = std::nan("");
        QTest::newRow("deltaY NaN") << pointer << QStringLiteral("deltaY");
        ControllerMessage analog = base(ControllerMessageType::gamepadAnalog);
        analog.analogValue = -std::numeric_limits<double>::infinity();
        QTest::newRow("analogValue -inf") << analog << QStringLiteral("analogValue");
        ControllerMessage hello = base(ControllerMessageType::hello);
        hello.clientDeviceInfo = phoneDescription();
        // Sits two objects deep, so the error has to carry the full path. Writing through the
        // insets needs them present, which phoneDescription ensures.
        hello.clientDeviceInfo->safeAreaInsets->bottom = std::numeric_limits<double>::infinity();
        QTest::newRow("inset inf") << hello << QStringLiteral("clientDeviceInfo.safeAreaInsets.bottom");
    }
    void nonFiniteNumberFailsEncoding() {
        QFETCH(ControllerMessage, message);
        QFETCH(QString, key);
        const Result<QByteArray> bytes = encodeJson(message);
        QVERIFY(!bytes.ok());
        // The key and its colon must open the text, so an error in a nested field cannot be
        // reported under a shorter path.
        QVERIFY2(bytes.error().startsWith(key + QStringLiteral(": ")), qPrintable(bytes.error()));
    }

    void stampsWithTheClock() {
        // A clock with a fixed reading gives an exact value to compare, including the 999
        // milliseconds that a cut to seconds would lose.
        ManualClock clock(1'767'225'600'999);
        QCOMPARE(ControllerMessage::currentTimestampMilliseconds(clock), qint64(1'767'225'600'999));
        const ControllerMessage message = ControllerMessage::stamped(ControllerMessageType::heartbeat, clock);
        QVERIFY(message == base(ControllerMessageType::heartbeat, 1'767'225'600'999));

        const SystemClock system;
        // The real clock cannot be held still, so its reading is bracketed by two others; the
        // check assumes the system time is not set back in between.
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        const qint64 now = ControllerMessage::currentTimestampMilliseconds(system);
        QVERIFY(now >= before && now <= QDateTime::currentMSecsSinceEpoch());
    }
};

QTEST_GUILESS_MAIN(tst_ControllerMessage)
#include "tst_ControllerMessage.moc"
