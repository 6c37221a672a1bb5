/*
 * Checks the controller codec in both directions against fixed byte strings: the 14-byte binary
 * frame, the JSON that carries whatever does not fit one, and the numbers packed into a button's
 * timestamp. Most tests come in pairs, where a table slot supplies rows and the slot of the same
 * name without the suffix runs once per row. Expected messages are built by one small helper and
 * expected frames are written as hex, so the wire layout is pinned independently of the encoder.
 * The last tests feed malformed, random and mutated input to the decoder and fetch one ready-made
 * frame from several threads.
 */
#include <QRandomGenerator>
#include <QTest>
#include <atomic>
#include <limits>
#include <thread>
#include <vector>

#include "protocol/ControllerWireCodec.h"

using namespace tavelo;
namespace Codec = tavelo::ControllerWireCodec;

// Test tables pass their columns through Qt's type-erased storage, so the message type is declared
// to the meta-type system before a table uses it as a column.
Q_DECLARE_METATYPE(tavelo::ControllerMessage)

namespace {

// Characters that are not hex digits are skipped by fromHex rather than reported, so a typing slip
// gives a shorter array. The frame tests check for 14 bytes before decoding for this reason.
QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

// Copies the frame into a byte array of its own, so the result stays valid after a temporary frame
// is gone and a failed comparison can print it.
QByteArray bytesOf(const Codec::CompactFrame& frame) {
    return QByteArray(reinterpret_cast<const char*>(frame.data()), qsizetype(frame.size()));
}

// Sets only these four fields and leaves the others at their defaults. That matters for the
// encoding tests: a message made here carries nothing beyond what a frame has room for, until a
// test adds a further field itself.
ControllerMessage message(ControllerMessageType type, qint64 timestamp, std::optional<GameButton> button = {},
                          std::optional<ButtonPressState> state = {}) {
    ControllerMessage m;
    m.type = type;
    m.timestamp = timestamp;
    m.button = button;
    m.state = state;
    return m;
}

// Bit 63, press identifier 5 in bits 48-62, sequence 42 in bits 0-47.
constexpr qint64 kJumpTimestamp = qint64(0x8005'0000'0000'002Aull);

}  // namespace

// Qt Test finds the private slots by name through the meta-object and runs them one by one. They
// share no state, so a test can be run alone or moved without affecting the others.
class tst_ControllerWireCodec : public QObject {
    Q_OBJECT

private slots:
    // The rows spell out the layout: bytes 0-1 are 51 58, byte 2 is the version, byte 3 the kind,
    // bytes 4-11 the timestamp with its lowest byte first, byte 12 the button and byte 13 the
    // state. In the first row 2A 00 00 00 00 00 05 80 reads back as 0x800500000000002A, then 05 is
    // jump and 01 is down.
    void decodesFrames_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<ControllerMessage>("expected");

        QTest::newRow("button jump down, sequence 42, press 5")
            << hex("515801012A000000000005800501")
            << message(ControllerMessageType::button, kJumpTimestamp, GameButton::jump,
                       ButtonPressState::down);
        // Uses the highest button byte that decodes, 0x12 or 18, together with the higher of the
        // two state bytes.
        QTest::newRow("button custom8 up, time 0")
            << hex("5158010100000000000000001202")
            << message(ControllerMessageType::button, 0, GameButton::custom8, ButtonPressState::up);
        // FF in the button and state bytes stands for an absent value. The timestamp is the
        // largest signed 64-bit number, whose top byte 7F comes last on the wire.
        QTest::newRow("release_all") << hex("51580102FFFFFFFFFFFFFF7FFFFF")
                                     << message(ControllerMessageType::releaseAll,
                                                std::numeric_limits<qint64>::max());
        QTest::newRow("heartbeat") << hex("51580103E803000000000000FFFF")
                                   << message(ControllerMessageType::heartbeat, 1000);
        // Outside the button kind, a button or state byte out of range does not spoil the frame.
        // Here 0x13 is one past the last button and 3 one past the last state, and both come back
        // as absent.
        QTest::newRow("heartbeat reads odd bytes as none")
            << hex("5158010301000000000000001303") << message(ControllerMessageType::heartbeat, 1);
        QTest::newRow("heartbeat with button 0 and state 0")
            << hex("5158010301000000000000000000") << message(ControllerMessageType::heartbeat, 1);
        // Eight FF bytes are the timestamp -1, so the field is read as signed. Ping and pong carry
        // a button and a state through when the bytes are in range.
        QTest::newRow("ping keeps button and state")
            << hex("51580104FFFFFFFFFFFFFFFF0301")
            << message(ControllerMessageType::ping, -1, GameButton::left, ButtonPressState::down);
        QTest::newRow("pong") << hex("5158010500000000000000800102")
                              << message(ControllerMessageType::pong, std::numeric_limits<qint64>::min(),
                                         GameButton::up, ButtonPressState::up);
    }
    void decodesFrames() {
        QFETCH(QByteArray, bytes);
        QFETCH(ControllerMessage, expected);
        QCOMPARE(bytes.size(), 14);
        const Result<ControllerMessage> decoded = Codec::decode(bytes);
        QVERIFY2(decoded.ok(), qPrintable(decoded.error()));
        QVERIFY(*decoded == expected);
    }

    // A 14-byte buffer that is no frame goes to JSON decoding and fails there; no frame error exists.
    void rejectsNonFrames_data() {
        QTest::addColumn<QByteArray>("bytes");
        // Each row takes the valid frame for up, down and time 0 and spoils one byte, so a failure
        // points at a single check. Kinds 0 and 6 lie just outside the accepted 1 to 5.
        QTest::newRow("wrong magic") << hex("5159010100000000000000000101");
        QTest::newRow("version 2") << hex("5158020100000000000000000101");
        QTest::newRow("kind 0") << hex("5158010000000000000000000101");
        QTest::newRow("kind 6") << hex("5158010600000000000000000101");
        // A button frame must name both a button and a state. FF, which means absent in the other
        // kinds, is refused here, as are the values just outside the ranges 1 to 18 and 1 to 2.
        QTest::newRow("button byte FF") << hex("515801010000000000000000FF01");
        QTest::newRow("button byte 0") << hex("5158010100000000000000000001");
        QTest::newRow("button byte 19") << hex("5158010100000000000000001301");
        QTest::newRow("state byte 0") << hex("5158010100000000000000000100");
        QTest::newRow("state byte 3") << hex("5158010100000000000000000103");
        QTest::newRow("state byte FF") << hex("51580101000000000000000001FF");
    }
    void rejectsNonFrames() {
        QFETCH(QByteArray, bytes);
        QCOMPARE(bytes.size(), 14);
        const auto* raw = reinterpret_cast<const quint8*>(bytes.constData());
        // The frame decoder is asked directly as well as through decode, which shows that the
        // frame was turned down there and that the JSON error below comes from the second attempt.
        // The span only borrows the memory of bytes.
        QVERIFY(!Codec::decodeCompactFrame(std::span<const quint8, 14>(raw, 14)));
        const Result<ControllerMessage> decoded = Codec::decode(bytes);
        QVERIFY(!decoded.ok());
        QVERIFY2(decoded.error().startsWith(QStringLiteral("not valid JSON")), qPrintable(decoded.error()));
    }

    // Length alone must not decide the format. The object is 13 characters and the added space
    // makes it 14, the size of a frame; the error about the type value proves that it was parsed
    // as JSON and got as far as its fields.
    void jsonOfFourteenBytesIsStillJson() {
        const QByteArray fourteen = R"({"type":"ab"})"
                                    " ";
        QCOMPARE(fourteen.size(), 14);
        const auto decoded = Codec::decode(fourteen);
        QVERIFY(!decoded.ok());
        QVERIFY2(decoded.error().contains(QStringLiteral("type: \"ab\" is not a known value")),
                 qPrintable(decoded.error()));

        const QByteArray ping = R"({"type":"ping","timestamp":7})";
        const auto ok = Codec::decode(ping);
        QVERIFY(ok.ok());
        QVERIFY(*ok == message(ControllerMessageType::ping, 7));
    }

    void encodesFramesWhenMessagesFit_data() {
        QTest::addColumn<ControllerMessage>("message");
        QTest::addColumn<QByteArray>("frame");  // empty: goes as JSON

        QTest::newRow("button with packed time") << message(ControllerMessageType::button, kJumpTimestamp,
                                                            GameButton::jump, ButtonPressState::down)
                                                 << hex("515801012A000000000005800501");
        // Each timestamp byte has a different value, so a wrong byte order cannot go unnoticed:
        // 0x0102030405060708 is written as 08 07 06 05 04 03 02 01.
        QTest::newRow("heartbeat") << message(ControllerMessageType::heartbeat, 0x0102030405060708)
                                   << hex("515801030807060504030201FFFF");
        // Fields that are set are kept even on a kind that does not need them: pause is written as
        // 0A, while the absent state becomes FF.
        QTest::newRow("release_all keeps a button")
            << message(ControllerMessageType::releaseAll, 0, GameButton::pause)
            << hex("5158010200000000000000000AFF");
        QTest::newRow("pong keeps a state")
            << message(ControllerMessageType::pong, 0, std::nullopt, ButtonPressState::up)
            << hex("515801050000000000000000FF02");
        QTest::newRow("ping") << message(ControllerMessageType::ping, -2)
                              << hex("51580104FEFFFFFFFFFFFFFFFFFF");

        // A button message lacking either half goes as JSON. As a frame it would need FF in that
        // place, which the decoder refuses for this kind, so the receiver could not read it.
        QTest::newRow("button without state")
            << message(ControllerMessageType::button, 1, GameButton::up) << QByteArray();
        QTest::newRow("button without button")
            << message(ControllerMessageType::button, 1, std::nullopt, ButtonPressState::up) << QByteArray();
        // The following rows each set one field that has no place in the 14 bytes. Sending such a
        // message as a frame would silently drop the field, so its presence has to force JSON.
        ControllerMessage withPart =
            message(ControllerMessageType::button, 1, GameButton::up, ButtonPressState::down);
        withPart.elementPart = KeypadElementInputPart::primary;
        QTest::newRow("button with element part") << withPart << QByteArray();
        ControllerMessage withText =
            message(ControllerMessageType::button, 1, GameButton::up, ButtonPressState::down);
        // What counts is that the optional is set, not what it holds: an empty text, like the zero
        // analog sequence and zero delta below, is still data the frame cannot carry.
        withText.message = QString();
        QTest::newRow("button with empty message text") << withText << QByteArray();
        ControllerMessage withAnalog =
            message(ControllerMessageType::button, 1, GameButton::up, ButtonPressState::down);
        withAnalog.analogSequence = 0;
        QTest::newRow("button with analog sequence") << withAnalog << QByteArray();
        ControllerMessage heartbeatWithProfile = message(ControllerMessageType::heartbeat, 1);
        heartbeatWithProfile.gamepadProfileID = QUuid::createUuid();
        QTest::newRow("heartbeat with profile id") << heartbeatWithProfile << QByteArray();
        ControllerMessage pointer = message(ControllerMessageType::heartbeat, 1);
        pointer.deltaX = 0;
        QTest::newRow("heartbeat with delta") << pointer << QByteArray();
        ControllerMessage element =
            message(ControllerMessageType::elementInput, -1, std::nullopt, ButtonPressState::down);
        element.elementID = QUuid::createUuid();
        element.elementPart = KeypadElementInputPart::primary;
        QTest::newRow("element_input") << element << QByteArray();
        // With only a type and a timestamp everything would fit, yet there is no frame kind for
        // this type. The same holds for hello and error below.
        QTest::newRow("bare element_input")
            << message(ControllerMessageType::elementInput, 1) << QByteArray();
        QTest::newRow("hello") << message(ControllerMessageType::hello, 1) << QByteArray();
        QTest::newRow("error") << message(ControllerMessageType::error, 1) << QByteArray();
    }
    void encodesFramesWhenMessagesFit() {
        QFETCH(ControllerMessage, message);
        QFETCH(QByteArray, frame);
        // Both encoders are run on the same message, because encode has to agree with the frame
        // encoder on whether a frame is possible: the frame's exact bytes if it is, JSON
        // otherwise.
        const auto compact = Codec::encodeCompactFrame(message);
        const Result<QByteArray> encoded = Codec::encode(message);
        QVERIFY2(encoded.ok(), qPrintable(encoded.error()));
        if (frame.isEmpty()) {
            QVERIFY(!compact);
            // The first byte tells the two forms apart, since a frame begins with 51 and a JSON
            // message with a brace.
            QVERIFY(encoded->startsWith('{'));
        } else {
            QVERIFY(compact);
            QCOMPARE(bytesOf(*compact), frame);
            QCOMPARE(*encoded, frame);
        }
        // Whichever form it takes, the receiver gets the same message back.
        const auto decoded = Codec::decode(*encoded);
        QVERIFY2(decoded.ok(), qPrintable(decoded.error()));
        QVERIFY(*decoded == message);
    }

    // JSON has no way to write infinity, and a pointer message has no frame form, so encode must
    // return the JSON error, starting with the field's name, instead of a damaged message.
    void encodePassesOnJsonErrors() {
        ControllerMessage pointer = message(ControllerMessageType::pointer, 1);
        pointer.deltaX = std::numeric_limits<double>::infinity();
        const auto encoded = Codec::encode(pointer);
        QVERIFY(!encoded.ok());
        QVERIFY(encoded.error().startsWith(QStringLiteral("deltaX")));
    }

    // The setups message written from its setups' texts is the codec's own bytes, also when a text of the
    // message or of a setup looks like the setups list; without a list to fill it fails.
    void writesSetupTextsAsTheCodecWritesTheSetups() {
        ControllerMessage setups = message(ControllerMessageType::gamepadProfiles, 0);
        setups.clientName = QStringLiteral("\"gamepadProfiles\":[]");
        setups.gamepadProfileID = QUuid::fromString(QStringLiteral("00000000-0000-4000-8000-000000000001"));
        // This setup has a key of its own named gamepadProfiles with an empty array, so its text
        // contains the very characters of an empty list in the outer message. A splice that
        // searched for them in the wrong place would insert the setups there.
        GamepadProfilePayload first{{QStringLiteral("id"), QStringLiteral("a")},
                                    {QStringLiteral("gamepadProfiles"), QJsonArray()},
                                    {QStringLiteral("name"), QStringLiteral("\"gamepadProfiles\":[]")}};
        GamepadProfilePayload second{{QStringLiteral("id"), QStringLiteral("b")}, {QStringLiteral("x"), 0.5}};
        for (const std::vector<GamepadProfilePayload>& payloads :
             {std::vector<GamepadProfilePayload>{}, std::vector{first}, std::vector{first, second}}) {
            setups.gamepadProfiles = payloads;
            // One text per setup, in the same order as the payloads, since the texts become the
            // list's elements and the result is compared byte for byte with the plain encoder's.
            std::vector<QByteArray> texts;
            for (const GamepadProfilePayload& payload : payloads)
                texts.push_back(json::compactJson(payload));
            const auto spliced = Codec::encodeWithProfileTexts(setups, texts);
            QVERIFY2(spliced.ok(), qPrintable(spliced.error()));
            QCOMPARE(*spliced, Codec::encode(setups).value());

            // Written into the memory of a message sent before: its own, when nothing else holds it and
            // it has room; a copy another holder keeps (as a connection does until the phone takes it)
            // stays as it was.
            QByteArray before = Codec::encode(message(ControllerMessageType::error, 1)).value();
            // The spare room rules out a lack of capacity as a reason for taking new memory, so
            // the address check below tests the reuse alone.
            before.reserve(spliced->size() + 64);
            // Built from pointer and length to get a real copy. A plain assignment would share the
            // memory with before and change along with it, hiding an overwrite.
            const QByteArray beforeBytes(before.constData(), before.size());
            // The test still holds before during this call, so its memory is in use elsewhere and
            // the message has to be written into other memory.
            const auto beside = Codec::encodeWithProfileTexts(setups, texts, {}, before);
            QCOMPARE(*beside, *spliced);
            QCOMPARE(before, beforeBytes);
            // Reading the address through constData does not detach the array. It has to be noted
            // now, because the next call takes the array away.
            const char* memory = before.constData();
            // The exchange hands the array over and leaves before empty, so no second holder
            // remains and the same memory must come back, now with the new message in it.
            const auto into = Codec::encodeWithProfileTexts(setups, texts, {}, std::exchange(before, {}));
            QCOMPARE(*into, *spliced);
            QVERIFY(into->constData() == memory);
        }
        // A ping has no setups list to put the texts in, so the call has to fail even with no
        // texts given.
        QVERIFY(!Codec::encodeWithProfileTexts(message(ControllerMessageType::ping, 1), {}).ok());
    }

    void readsPackedNumbers_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<qint64>("timestamp");
        QTest::addColumn<qint64>("sequence");    // -1: none
        QTest::addColumn<qint64>("identifier");  // -1: none
        const int button = int(ControllerMessageType::button);
        QTest::newRow("jump example") << button << kJumpTimestamp << qint64(42) << qint64(5);
        QTest::newRow("element input shares the packing")
            << int(ControllerMessageType::elementInput) << kJumpTimestamp << qint64(42) << qint64(5);
        // With all 64 bits set, each part reads as its largest value: 48 bits give 0xFFFFFFFFFFFF
        // and 15 bits give 0x7FFF.
        QTest::newRow("all bits") << button << qint64(-1) << qint64(0xFFFF'FFFF'FFFF) << qint64(0x7FFF);
        // Bit 63 only marks a timestamp as packed. Both numbers beneath it are 0 here, and 0 reads
        // as none for each of them separately, as the next row shows.
        QTest::newRow("bit 63 alone")
            << button << std::numeric_limits<qint64>::min() << qint64(-1) << qint64(-1);
        QTest::newRow("identifier without sequence")
            << button << qint64(0x8001'0000'0000'0000ull) << qint64(-1) << qint64(1);
        // Without bit 63 the value is an ordinary time, and its low bits must not be taken for a
        // sequence.
        QTest::newRow("positive timestamp")
            << button << qint64(1'767'000'000'000) << qint64(-1) << qint64(-1);
        QTest::newRow("zero") << button << qint64(0) << qint64(-1) << qint64(-1);
        // The sign alone is not enough either: a ping or pointer with a negative timestamp yields
        // no numbers, because only button and element input messages use the packing.
        QTest::newRow("ping with negative timestamp")
            << int(ControllerMessageType::ping) << qint64(-1) << qint64(-1) << qint64(-1);
        QTest::newRow("pointer with negative timestamp")
            << int(ControllerMessageType::pointer) << kJumpTimestamp << qint64(-1) << qint64(-1);
    }
    void readsPackedNumbers() {
        QFETCH(int, type);
        QFETCH(qint64, timestamp);
        QFETCH(qint64, sequence);
        QFETCH(qint64, identifier);
        // No button or state is set, so the two readers have to work from the type and the
        // timestamp alone.
        const ControllerMessage m = message(ControllerMessageType(type), timestamp);
        const auto toOptional = [](qint64 v) {
            return v < 0 ? std::optional<quint64>() : std::optional(quint64(v));
        };
        QCOMPARE(Codec::buttonSequence(m), toOptional(sequence));
        QCOMPARE(Codec::pressIdentifier(m), toOptional(identifier));
    }

    void packsAndClamps_data() {
        QTest::addColumn<quint64>("sequence");
        QTest::addColumn<qint64>("identifier");  // -1: absent
        QTest::addColumn<qint64>("packed");
        QTest::addColumn<quint64>("readSequence");
        QTest::addColumn<qint64>("readIdentifier");  // -1: none
        QTest::newRow("42 and 5") << quint64(42) << qint64(5) << kJumpTimestamp << quint64(42) << qint64(5);
        // Sequence 0 would read back as none, so packing raises it to 1. With no identifier, only
        // bit 63 and the lowest bit are set.
        QTest::newRow("sequence 0 becomes 1")
            << quint64(0) << qint64(-1) << qint64(0x8000'0000'0000'0001ull) << quint64(1) << qint64(-1);
        // Values too large are held at the limit, not wrapped: 2^48 + 5 becomes 2^48 - 1, where
        // cutting off high bits would give 5, and 40000 becomes 32767. Together they fill all the
        // bits, hence -1.
        QTest::newRow("both beyond their limits") << (quint64(1) << 48) + 5 << qint64(40000) << qint64(-1)
                                                  << quint64(0xFFFF'FFFF'FFFF) << qint64(0x7FFF);
        // Unlike the sequence, identifier 0 is not raised. It packs to the same bits as an absent
        // one, so the two cannot be told apart after the trip.
        QTest::newRow("identifier 0 reads as none")
            << quint64(7) << qint64(0) << qint64(0x8000'0000'0000'0007ull) << quint64(7) << qint64(-1);
        QTest::newRow("largest of 64 bits") << std::numeric_limits<quint64>::max() << qint64(0x7FFF)
                                            << qint64(-1) << quint64(0xFFFF'FFFF'FFFF) << qint64(0x7FFF);
    }
    void packsAndClamps() {
        QFETCH(quint64, sequence);
        QFETCH(qint64, identifier);
        QFETCH(qint64, packed);
        QFETCH(quint64, readSequence);
        QFETCH(qint64, readIdentifier);
        const std::optional<quint64> id = identifier < 0 ? std::nullopt : std::optional(quint64(identifier));
        QCOMPARE(Codec::packedButtonTimestamp(sequence, id), packed);

        // Reading the numbers back from the packed value shows that the clamped sequence and
        // identifier, not the ones passed in, are what a receiver sees.
        const ControllerMessage m =
            message(ControllerMessageType::button, packed, GameButton::dash, ButtonPressState::down);
        QCOMPARE(Codec::buttonSequence(m), std::optional(readSequence));
        QCOMPARE(Codec::pressIdentifier(m),
                 readIdentifier < 0 ? std::nullopt : std::optional(quint64(readIdentifier)));

        // The sender's frame helper applies the same clamps and writes the same bytes as the general encoder.
        const Codec::CompactFrame frame =
            Codec::buttonFrame(GameButton::dash, ButtonPressState::down, sequence, id);
        QCOMPARE(bytesOf(frame), bytesOf(*Codec::encodeCompactFrame(m)));
    }

    // Fixed bytes are compared first and the round trip afterwards, since an encoder and decoder
    // that shared a mistake would still agree with each other.
    void buildsButtonFramesByteForByte() {
        QCOMPARE(bytesOf(Codec::buttonFrame(GameButton::jump, ButtonPressState::down, 42, 5)),
                 hex("515801012A000000000005800501"));
        QCOMPARE(bytesOf(Codec::cachedButtonFrame(GameButton::custom8, ButtonPressState::up)),
                 hex("5158010100000000000000001202"));
        QCOMPARE(bytesOf(Codec::cachedButtonFrame(GameButton::up, ButtonPressState::down)),
                 hex("5158010100000000000000000101"));

        // Every ready-made frame decodes to its own button and state with timestamp 0.
        for (const auto state : allCases<ButtonPressState>()) {
            for (const auto button : allCases<GameButton>()) {
                const auto decoded = Codec::decodeCompactFrame(Codec::cachedButtonFrame(button, state));
                QVERIFY(decoded);
                QVERIFY(*decoded == message(ControllerMessageType::button, 0, button, state));
            }
        }
    }

    // Whatever arrives on the link gives a message or a readable error: never a crash, a hang or an
    // allocation out of proportion to the input.
    void survivesBadInput_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("decodes");
        const QByteArray frame = hex("515801012A000000000005800501");
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("one byte") << QByteArray("Q") << false;
        // One byte less or more than 14 takes the input out of the frame path. It is then tried as
        // JSON and fails, so two joined frames are not split either.
        QTest::newRow("truncated frame") << frame.left(13) << false;
        QTest::newRow("frame plus one byte") << frame + '\0' << false;
        QTest::newRow("two frames") << frame + frame << false;
        QTest::newRow("fourteen zero bytes") << QByteArray(14, '\0') << false;
        QTest::newRow("fourteen FF bytes") << QByteArray(14, '\xff') << false;
        QTest::newRow("100000 [") << QByteArray(100000, '[') << false;
        QTest::newRow("nested arrays closed") << QByteArray(5000, '[') + QByteArray(5000, ']') << false;
        QTest::newRow("nested objects") << QByteArray(R"({"type":"hello","timestamp":1,"clientDeviceInfo":)")
                                               .append(QByteArray(R"({"a":)").repeated(100000))
                                        << false;
        // Builds well-formed JSON in which each level adds an object and an array inside three
        // outer containers. Depth 400 therefore means 803 nested containers and must decode, while
        // 3000 means 6003 and must be refused; the two texts differ only in depth.
        const auto nestedSetup = [](int depth) -> QByteArray {
            return QByteArray(
                       R"({"type":"gamepad_profiles","timestamp":1,"gamepadProfiles":[{"customization":)") +
                   QByteArray(R"({"a":[)").repeated(depth) + "1" + QByteArray("]}").repeated(depth) + "}]}";
        };
        QTest::newRow("setup payload 400 deep") << nestedSetup(400) << true;
        QTest::newRow("setup payload 3000 deep") << nestedSetup(3000) << false;
        // 1e400 is beyond the range of a double, whereas the deltas of 1e308 further down are
        // still finite and are accepted.
        QTest::newRow("huge exponent") << QByteArray(R"({"type":"ping","timestamp":1e400})") << false;
        QTest::newRow("thousand digits")
            << R"({"type":"ping","timestamp":)" + QByteArray(1000, '9') + "}" << false;
        QTest::newRow("huge negative")
            << R"({"type":"ping","timestamp":-)" + QByteArray(400, '9') + "}" << false;
        QTest::newRow("huge delta")
            << QByteArray(R"({"type":"pointer","timestamp":1,"deltaX":1e308,"deltaY":-1e308})") << true;
        QTest::newRow("tiny delta") << QByteArray(R"({"type":"pointer","timestamp":1,"deltaX":4.9e-324})")
                                    << true;
        // C3 opens a two-byte UTF-8 sequence, but 28 cannot continue one. The text is refused as a
        // whole instead of being repaired with replacement characters.
        QTest::newRow("invalid utf-8 in value")
            << QByteArray("{\"type\":\"hello\",\"timestamp\":1,\"clientName\":\"\xc3\x28\"}") << false;
        QTest::newRow("invalid utf-8 in key")
            << QByteArray("{\"type\":\"ping\",\"timestamp\":1,\"\xff\xfe\":1}") << false;
        QTest::newRow("overlong encoding")
            << QByteArray("{\"type\":\"ping\",\"timestamp\":1,\"m\":\"\xc0\xaf\"}") << false;
        // The raw string keeps the backslash, so the bytes sent are plain ASCII and valid UTF-8.
        // Only the escape names half of a surrogate pair, and that is accepted.
        QTest::newRow("lone surrogate escape")
            << QByteArray(R"({"type":"error","timestamp":1,"message":"\ud800"})") << true;
        QTest::newRow("nul inside") << QByteArray("{\"type\":\"ping\",\0\"timestamp\":1}", 29) << false;
        QTest::newRow("trailing garbage") << QByteArray(R"({"type":"ping","timestamp":1}x)") << false;
        QTest::newRow("two objects") << QByteArray(R"({"type":"ping","timestamp":1}{})") << false;
        QTest::newRow("bare string") << QByteArray(R"("ping")") << false;
        QTest::newRow("bare number") << QByteArray("14") << false;
        QTest::newRow("null") << QByteArray("null") << false;
        QTest::newRow("array") << QByteArray(R"([{"type":"ping","timestamp":1}])") << false;
        QTest::newRow("type as array") << QByteArray(R"({"type":["ping"],"timestamp":1})") << false;
        QTest::newRow("timestamp as object") << QByteArray(R"({"type":"ping","timestamp":{}})") << false;
        QTest::newRow("timestamp as bool") << QByteArray(R"({"type":"ping","timestamp":true})") << false;
        QTest::newRow("device info as text")
            << QByteArray(R"({"type":"hello","timestamp":1,"clientDeviceInfo":"x"})") << false;
        QTest::newRow("device numbers as text")
            << QByteArray(
                   R"({"type":"hello","timestamp":1,"clientDeviceInfo":{"deviceName":"a","systemName":"b","systemVersion":"c","screenBoundsWidth":"1"}})")
            << false;
        QTest::newRow("profiles as number")
            << QByteArray(R"({"type":"gamepad_profiles","timestamp":1,"gamepadProfiles":5})") << false;
        QTest::newRow("profile id as number")
            << QByteArray(R"({"type":"gamepad_profile_selection","timestamp":1,"gamepadProfileID":5})")
            << false;
        QTest::newRow("pointer kind as object")
            << QByteArray(R"({"type":"pointer","timestamp":1,"pointerEvent":{}})") << false;
        QTest::newRow("analog sequence huge")
            << QByteArray(R"({"type":"gamepad_analog","timestamp":1,"analogSequence":1e30})") << false;
        // The same unknown key appears 20000 times, so neither unknown nor repeated keys may make
        // a message fail.
        QTest::newRow("many unknown keys") << QByteArray(R"({"type":"ping","timestamp":1,)") +
                                                  QByteArray(R"("k":0,)").repeated(20000) + R"("z":0})"
                                           << true;
        QTest::newRow("long text value")
            << "{\"type\":\"error\",\"timestamp\":1,\"message\":\"" + QByteArray(1 << 20, 'a') + "\"}"
            << true;
        QTest::newRow("unterminated string")
            << QByteArray("{\"type\":\"error\",\"timestamp\":1,\"message\":\"abc") << false;
        // A byte order mark in front of the object is tolerated, so the first byte of a valid JSON
        // message need not be a brace.
        QTest::newRow("byte order mark")
            << QByteArray("\xef\xbb\xbf{\"type\":\"ping\",\"timestamp\":1}") << true;
    }
    void survivesBadInput() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, decodes);
        const Result<ControllerMessage> result = Codec::decode(bytes);
        QCOMPARE(result.ok(), decodes);
        if (!result.ok())
            QVERIFY(!result.error().isEmpty());
    }

    // Every byte string of a deterministic random sweep, and every single-byte change of valid messages,
    // either decodes or fails with a message.
    void survivesRandomAndMutatedInput() {
        // The fixed seed makes each run produce the same inputs, so a failing round can be
        // repeated.
        QRandomGenerator random(20261214);
        const QByteArray frame = hex("515801012A000000000005800501");
        for (int round = 0; round < 4000; ++round) {
            // The upper bound is excluded, so lengths run from 0 to 39. The bytes start
            // uninitialized and the loop fills every one of them before use.
            QByteArray bytes(qsizetype(random.bounded(0, 40)), Qt::Uninitialized);
            for (char& c : bytes)
                c = char(random.bounded(256));
            // Purely random bytes would hardly ever get past the first frame checks. Every third
            // round therefore starts with a valid magic, version and button kind, if there is room
            // for them.
            if (round % 3 == 0 && bytes.size() >= 4)
                bytes.replace(0, 4, frame.left(4));
            // Every fifth round discards the random bytes and changes one byte of a valid frame
            // instead. In rounds divisible by 15 this replaces the prefix set just above.
            if (round % 5 == 0)
                bytes = frame, bytes[random.bounded(14)] = char(random.bounded(256));
            const Result<ControllerMessage> result = Codec::decode(bytes);
            QVERIFY(result.ok() || !result.error().isEmpty());
        }
        const QByteArray json =
            R"({"type":"hello","timestamp":12,"clientName":"P","clientDeviceInfo":{"deviceName":"a",)"
            R"("systemName":"b","systemVersion":"c","screenBoundsWidth":1,"screenBoundsHeight":2,)"
            R"("nativeBoundsWidth":3,"nativeBoundsHeight":4,"scale":2,"nativeScale":2,)"
            R"("safeAreaInsets":{"top":1,"leading":0,"bottom":0,"trailing":0}},)"
            R"("gamepadProfiles":[{"id":"3F2504E0-4F89-11D3-9A0C-0305E82C3301","updatedAt":5}]})";
        // The unchanged text has to decode first; otherwise the mutations would only exercise
        // input that was already broken.
        QVERIFY(Codec::decode(json).ok());
        for (qsizetype i = 0; i < json.size(); ++i) {
            // The replacements are bytes that matter to a JSON parser: a NUL, a quote, brackets, a
            // comma, a digit that can alter a number, and FF, which is not valid in UTF-8.
            for (const char replacement : {'\0', '"', '{', ']', '9', '\xff', ','}) {
                QByteArray mutated = json;
                mutated[i] = replacement;
                const Result<ControllerMessage> result = Codec::decode(mutated);
                QVERIFY(result.ok() || !result.error().isEmpty());
            }
        }
    }

    void cachedFramesAreBuiltOnceAcrossThreads() {
        // The vector has its full size before the threads start, and each thread writes only its
        // own slot, so no lock is needed and no element moves.
        std::vector<const Codec::CompactFrame*> seen(8, nullptr);
        std::atomic<bool> go{false};
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < seen.size(); ++i) {
            threads.emplace_back([&, i] {
                // The threads wait here until all of them exist, which makes their calls overlap
                // instead of running one after another.
                while (!go.load())
                    std::this_thread::yield();
                seen[i] = &Codec::cachedButtonFrame(GameButton::focus, ButtonPressState::up);
            });
        }
        go.store(true);
        // Joining comes before any check: it makes the stored pointers visible to this thread, and
        // a failed comparison returns at once, which would destroy threads still running and end
        // the program.
        for (auto& thread : threads)
            thread.join();
        // Addresses are compared, not contents, so a separate frame with equal bytes would fail.
        // The reference must also outlive the thread that asked for it, as it is read after the
        // join.
        for (const auto* frame : seen)
            QCOMPARE(frame, seen.front());
        QCOMPARE(bytesOf(*seen.front()), hex("5158010100000000000000000802"));
    }
};

// Runs the tests with a core application and no GUI. The include below it is needed because the
// class with Q_OBJECT is declared in a source file, so its generated meta-object code has to be
// compiled here.
QTEST_GUILESS_MAIN(tst_ControllerWireCodec)
#include "tst_ControllerWireCodec.moc"
