/*
 * Checks the two text forms of a keypad input identifier, which pairs an element UUID with an
 * input part, and its use as a container key. Both forms accept a UUID in either letter case and
 * write it in upper case, but they differ over a bad part: a storage key falls back to the primary
 * part, while JSON decoding fails. Slots ending in `_data` fill a table, and Qt Test runs the slot
 * of the matching name once per row. The class has no members, so the tests share nothing but the
 * UUID constants and do not depend on their order.
 */
#include <QHash>
#include <QTest>
#include <map>

#include "protocol/GameButton.h"
#include "protocol/KeypadElementInputID.h"

using namespace tavelo;
using namespace tavelo::json;

namespace {

// The same UUID in both letter cases. QUuid::toString gives lower case, so output that matches
// kUpper shows that the code under test converts it.
const QString kUpper = QStringLiteral("E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
const QString kLower = QStringLiteral("e621e1f8-c36c-495a-93fc-0c247a3e6e5f");

// Malformed text would give a null QUuid rather than an error; the storage key comparison against
// kUpper would then fail.
QUuid elementUuid() {
    return QUuid::fromString(kUpper);
}

}  // namespace

class tst_KeypadElementInputID : public QObject {
    Q_OBJECT

private slots:
    // Raw values match case-sensitively: "custom8" is found, "Custom8" is not. The positions also
    // pin the enumerator values, so inserting a button ahead of custom8 moves it off 17 and fails
    // its row.
    void gameButtonRawValuesMatchExactly_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");  // -1: no button
        QTest::newRow("custom8") << QStringLiteral("custom8") << 17;
        QTest::newRow("up") << QStringLiteral("up") << 0;
        QTest::newRow("capital C") << QStringLiteral("Custom8") << -1;
        QTest::newRow("custom9") << QStringLiteral("custom9") << -1;
        QTest::newRow("empty") << QString() << -1;
    }
    void gameButtonRawValuesMatchExactly() {
        QFETCH(QString, text);
        QFETCH(int, position);
        const auto button = enumFromRawValue<GameButton>(text);
        QCOMPARE(button.has_value(), position >= 0);
        // The presence check above has already settled the -1 rows; only a button that was found
        // may be dereferenced.
        if (button)
            QCOMPARE(int(*button), position);
    }

    // The display label and the raw value are separate texts: triggerDigital is shown as "Trigger
    // Press" but has the raw value "trigger_digital".
    void partLabelsNameEachInput() {
        QCOMPARE(label(KeypadElementInputPart::primary), QStringLiteral("Press"));
        QCOMPARE(label(KeypadElementInputPart::joystickLeft), QStringLiteral("Joystick Left"));
        QCOMPARE(label(KeypadElementInputPart::triggerDigital), QStringLiteral("Trigger Press"));
        QCOMPARE(rawValue(KeypadElementInputPart::joystickRight), QStringLiteral("joystick_right"));
    }

    // The primary part adds no suffix, so its key is the bare UUID. Other parts append '#' and
    // their raw value.
    void storageKeyOfEachPart() {
        const KeypadElementInputID primary{elementUuid(), KeypadElementInputPart::primary};
        QCOMPARE(primary.storageKey(), kUpper);
        const KeypadElementInputID trigger{elementUuid(), KeypadElementInputPart::triggerDigital};
        QCOMPARE(trigger.storageKey(), kUpper + QStringLiteral("#trigger_digital"));

        // Every identifier survives its own key.
        for (const auto part : allCases<KeypadElementInputPart>()) {
            const KeypadElementInputID id{elementUuid(), part};
            // Comparing optionals lets a key that fails to parse show up as a mismatch instead of
            // dereferencing an empty result.
            QCOMPARE(KeypadElementInputID::fromStorageKey(id.storageKey()), std::optional(id));
        }
    }

    // A key splits at its first '#'. The text before it must be a plain UUID or there is no
    // identifier at all; the text after it selects the part, and primary stands in when that text
    // is empty or unknown.
    void parsesStorageKeys_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("parses");
        QTest::addColumn<int>("part");
        QTest::newRow("uuid alone") << kUpper << true << int(KeypadElementInputPart::primary);
        QTest::newRow("lower-case uuid") << kLower << true << int(KeypadElementInputPart::primary);
        QTest::newRow("joystick part")
            << kLower + QStringLiteral("#joystick_up") << true << int(KeypadElementInputPart::joystickUp);
        QTest::newRow("empty part") << kUpper + QStringLiteral("#") << true
                                    << int(KeypadElementInputPart::primary);
        // The part text here is "joystick_up#x", which is no raw value, so the result is primary
        // and not joystickUp.
        QTest::newRow("later hash stays in the part")
            << kUpper + QStringLiteral("#joystick_up#x") << true << int(KeypadElementInputPart::primary);
        QTest::newRow("unknown part")
            << kUpper + QStringLiteral("#Joystick_Up") << true << int(KeypadElementInputPart::primary);
        // A valid part does not make up for a bad UUID. The 0 in the last column is a filler,
        // since the test returns before comparing it.
        QTest::newRow("not a uuid") << QStringLiteral("jump#joystick_up") << false << 0;
        // QUuid::fromString accepts braces, so the parser has to be stricter than that function to
        // refuse this key.
        QTest::newRow("braced uuid") << QLatin1Char('{') + kUpper + QLatin1Char('}') << false << 0;
        QTest::newRow("empty") << QString() << false << 0;
        QTest::newRow("hash first") << QStringLiteral("#") + kUpper << false << 0;
    }
    void parsesStorageKeys() {
        QFETCH(QString, key);
        QFETCH(bool, parses);
        QFETCH(int, part);
        const auto id = KeypadElementInputID::fromStorageKey(key);
        QCOMPARE(id.has_value(), parses);
        if (!id)
            return;
        QCOMPARE(id->elementID, elementUuid());
        QCOMPARE(int(id->part), part);
        // Holds for the lower-case rows too, because the key is written afresh from the UUID. Only
        // the start is compared, as parts other than primary add a suffix.
        QVERIFY(id->storageKey().startsWith(kUpper));
    }

    // Unlike a storage key, JSON has no fallback: a part that is missing, null or unknown is an
    // error whose text starts with the key at fault.
    void jsonRequiresBothKeys_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("errorFragment");  // empty: decodes
        QTest::newRow("complete")
            << QByteArray(R"({"elementID":"e621e1f8-c36c-495a-93fc-0c247a3e6e5f","part":"primary"})")
            << QString();
        QTest::newRow("without part") << QByteArray(R"({"elementID":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F"})")
                                      << QStringLiteral("part: required key is missing");
        QTest::newRow("part null")
            << QByteArray(R"({"elementID":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","part":null})")
            << QStringLiteral("part: required key is missing");
        QTest::newRow("unknown part")
            << QByteArray(R"({"elementID":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","part":"stick"})")
            << QStringLiteral("part: \"stick\" is not a known value");
        // Only the key prefix is expected, which leaves the wording of the UUID error free to
        // change.
        QTest::newRow("bad uuid") << QByteArray(R"({"elementID":"E621E1F8","part":"primary"})")
                                  << QStringLiteral("elementID: ");
    }
    void jsonRequiresBothKeys() {
        QFETCH(QByteArray, json);
        QFETCH(QString, errorFragment);
        const auto result = decodeJson<KeypadElementInputID>(json);
        QCOMPARE(result.ok(), errorFragment.isEmpty());
        if (!result.ok())
            QVERIFY2(result.error().contains(errorFragment), qPrintable(result.error()));
    }

    void jsonRoundTripWritesUpperCaseUuid() {
        const KeypadElementInputID id{elementUuid(), KeypadElementInputPart::joystickDown};
        const auto bytes = encodeJson(id);
        QVERIFY(bytes.ok());
        // Searching for single members keeps the test independent of the order in which the keys
        // are written.
        QVERIFY(bytes->contains(R"("elementID":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F")"));
        QVERIFY(bytes->contains(R"("part":"joystick_down")"));
        const auto back = decodeJson<KeypadElementInputID>(*bytes);
        QVERIFY(back.ok());
        QCOMPARE(*back, id);
    }

    void servesAsMapAndHashKey() {
        const QUuid other = QUuid::fromString(QStringLiteral("00000000-0000-0000-0000-000000000101"));
        const KeypadElementInputID a{elementUuid(), KeypadElementInputPart::primary};
        const KeypadElementInputID b{elementUuid(), KeypadElementInputPart::joystickUp};
        const KeypadElementInputID c{other, KeypadElementInputPart::joystickUp};
        QVERIFY(a != b);
        // Exactly one direction may hold. If both were false, std::map would take a and b for the
        // same key and drop one of them.
        QVERIFY((a < b) != (b < a));
        std::map<KeypadElementInputID, int> ordered{{a, 1}, {b, 2}, {c, 3}};
        QCOMPARE(ordered.size(), std::size_t(3));
        // A separately built identifier equal to b must reach b's entry: the value goes from 2 to
        // 4 and the size stays 3.
        ordered[KeypadElementInputID{elementUuid(), KeypadElementInputPart::joystickUp}] = 4;
        QCOMPARE(ordered.size(), std::size_t(3));
        QCOMPARE(ordered.at(b), 4);

        // a and b share the UUID, b and c share the part, so three entries remain only if equality
        // looks at both fields.
        QHash<KeypadElementInputID, int> hashed{{a, 1}, {b, 2}, {c, 3}};
        QCOMPARE(hashed.size(), 3);
        QCOMPARE(hashed.value(KeypadElementInputID{other, KeypadElementInputPart::joystickUp}), 3);
    }
};

// The guiless main creates a QCoreApplication, so no display is needed. The .moc include below it
// is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(tst_KeypadElementInputID)
#include "tst_KeypadElementInputID.moc"
