/*
 * Tests for the key that names a control, which is either a built-in button or a custom UUID. They
 * check that equality, order and hashes agree, so that each container type sees a control once.
 * The reading table runs JSON snippets through a helper that returns an empty optional for a
 * refused form. The last case writes identities in the object form and as text and reads both
 * back.
 */
#include <QSet>
#include <QTest>
#include <map>
#include <set>
#include <unordered_set>

#include "model/style/GamepadControlIdentity.h"

using namespace tavelo;

// The alias OptionalIdentity below names this same type, so the table columns that use it are
// covered by this registration.
Q_DECLARE_METATYPE(std::optional<tavelo::GamepadControlIdentity>)

namespace {

// Written in lower case on purpose: the text form uses upper case, so the comparisons below show
// that case does not matter to the value.
const QUuid someUuid = QUuid::fromString(u"0f8fad5b-d9cb-469f-a165-70867728950e");
const QUuid otherUuid = QUuid::fromString(u"7c9e6679-7425-40de-944b-e07fc1f90ae7");

using Identity = GamepadControlIdentity;
using OptionalIdentity = std::optional<GamepadControlIdentity>;

// Reads one JSON value of any kind (the document parser only takes objects and arrays at the top).
OptionalIdentity read(const QByteArray& jsonText) {
    // The snippet 3 becomes [3], and element 0 is the value under test. A snippet must therefore
    // hold exactly one JSON value.
    const auto wrapped = json::parseJson(QByteArray('[' + jsonText + ']'));
    // Broken JSON and a refused identity both end as an empty optional. A row that expects none
    // should therefore hold well-formed JSON, or it would pass without reaching the decoder.
    if (!wrapped)
        return std::nullopt;
    const auto decoded = json::decodeJsonValue<Identity>(wrapped->toArray().at(0));
    return decoded ? OptionalIdentity(*decoded) : std::nullopt;
}

}  // namespace

class tst_GamepadControlIdentity : public QObject {
    Q_OBJECT

private slots:
    void equalityOrderingAndHashing() {
        QCOMPARE(Identity::builtin(GameButton::jump), Identity::builtin(GameButton::jump));
        QVERIFY(Identity::builtin(GameButton::jump) != Identity::builtin(GameButton::dash));
        // The second identity is made from a copy of the UUID, so this checks comparison by value.
        QCOMPARE(Identity::custom(someUuid), Identity::custom(QUuid(someUuid)));
        QVERIFY(Identity::custom(someUuid) != Identity::custom(otherUuid));
        // Equal identities must hash alike under the same seed, or a lookup in a hashed container
        // would miss an entry that is there.
        QCOMPARE(qHash(Identity::custom(someUuid), 7), qHash(Identity::custom(QUuid(someUuid)), 7));

        // Every kind of container the editor keys by identity sees each control once.
        const std::vector<Identity> identities{
            Identity::builtin(GameButton::up),    Identity::custom(someUuid),
            Identity::builtin(GameButton::pause), Identity::custom(otherUuid),
            Identity::builtin(GameButton::up),    Identity::custom(someUuid)};
        // The containers rely on different operations: std::set on the order, std::unordered_set
        // on std::hash and QSet on qHash. Six entries with two repeats must come down to four in
        // each of them.
        std::set<Identity> ordered(identities.begin(), identities.end());
        std::unordered_set<Identity> hashed(identities.begin(), identities.end());
        QSet<Identity> qtSet(identities.begin(), identities.end());
        std::map<Identity, int> positions;
        // emplace ignores a key that is already present, so the size serves as the next free
        // index: up gets 0, someUuid 1, pause 2 and otherUuid 3.
        for (const auto& identity : identities)
            positions.emplace(identity, int(positions.size()));
        QCOMPARE(ordered.size(), std::size_t(4));
        QCOMPARE(hashed.size(), std::size_t(4));
        QCOMPARE(qtSet.size(), 4);
        QCOMPARE(positions.at(Identity::custom(otherUuid)), 3);
        // Built-in controls sort before custom ones, in button order.
        QCOMPARE(*ordered.begin(), Identity::builtin(GameButton::up));
        QCOMPARE(*std::next(ordered.begin()), Identity::builtin(GameButton::pause));
        // custom8 is a built-in button in spite of its name, so it still sorts before an identity
        // made from a UUID.
        QVERIFY(Identity::builtin(GameButton::custom8) < Identity::custom(someUuid));
    }

    void textForm() {
        QCOMPARE(Identity::builtin(GameButton::map).id(), QStringLiteral("builtin.map"));
        const auto fromLowerCase =
            Identity::custom(QUuid::fromString(u"0f8fad5b-d9cb-469f-a165-70867728950e"));
        QCOMPARE(fromLowerCase.id(), QStringLiteral("custom.0F8FAD5B-D9CB-469F-A165-70867728950E"));
        QCOMPARE(fromLowerCase.kind(), Identity::Kind::custom);
        // The kind decides which accessor holds a value: a custom identity has a UUID and an empty
        // button.
        QCOMPARE(fromLowerCase.uuid(), std::optional<QUuid>(someUuid));
        QCOMPARE(fromLowerCase.button(), std::optional<GameButton>());
    }

    void readsEveryAcceptedForm_data() {
        QTest::addColumn<QByteArray>("jsonText");
        QTest::addColumn<OptionalIdentity>("expected");
        const OptionalIdentity none;
        const OptionalIdentity up = Identity::builtin(GameButton::up);
        const OptionalIdentity custom3 = Identity::builtin(GameButton::custom3);
        const OptionalIdentity jump = Identity::builtin(GameButton::jump);
        const OptionalIdentity some = Identity::custom(someUuid);
        QTest::newRow("prefixed button") << QByteArray(R"("builtin.up")") << up;
        QTest::newRow("bare button") << QByteArray(R"("up")") << up;
        QTest::newRow("button is case-sensitive") << QByteArray(R"("Up")") << none;
        QTest::newRow("prefixed button case") << QByteArray(R"("builtin.Up")") << none;
        // The slot custom3 belongs to the buttons. Only the prefix "custom." with its dot
        // announces a UUID, so the two must not be confused.
        QTest::newRow("prefixed slot") << QByteArray(R"("builtin.custom3")") << custom3;
        QTest::newRow("bare slot") << QByteArray(R"("custom3")") << custom3;
        QTest::newRow("prefixed lower-case uuid")
            << QByteArray(R"("custom.0f8fad5b-d9cb-469f-a165-70867728950e")") << some;
        QTest::newRow("bare uuid") << QByteArray(R"("0F8FAD5B-D9CB-469F-A165-70867728950E")") << some;
        // QUuid::fromString accepts braces, so this row holds only as long as the reader checks
        // the form itself.
        QTest::newRow("braced uuid") << QByteArray(R"("{0F8FAD5B-D9CB-469F-A165-70867728950E}")") << none;
        QTest::newRow("prefixed nonsense") << QByteArray(R"("custom.xyz")") << none;
        QTest::newRow("prefix alone") << QByteArray(R"("builtin.")") << none;
        // A prefix fixes the kind for good. What follows it is not tried as the other kind,
        // although the same UUID is accepted bare.
        QTest::newRow("uuid after builtin prefix")
            << QByteArray(R"("builtin.0F8FAD5B-D9CB-469F-A165-70867728950E")") << none;
        QTest::newRow("empty string") << QByteArray(R"("")") << none;
        QTest::newRow("object builtin") << QByteArray(R"({"kind":"builtin","button":"up"})") << up;
        // The kind selects the one key that matters. The other is ignored even when it is
        // nonsense, such as the id "zzz" here or the numeric button in the next row.
        QTest::newRow("object builtin ignores id")
            << QByteArray(R"({"kind":"builtin","button":"jump","id":"zzz"})") << jump;
        QTest::newRow("object custom")
            << QByteArray(R"({"kind":"custom","id":"0f8fad5b-d9cb-469f-a165-70867728950e","button":7})")
            << some;
        QTest::newRow("object custom without id") << QByteArray(R"({"kind":"custom","button":"up"})") << none;
        QTest::newRow("object builtin without button") << QByteArray(R"({"kind":"builtin"})") << none;
        QTest::newRow("object without kind") << QByteArray(R"({"button":"up"})") << none;
        // The kind is matched with its exact case, as button names are.
        QTest::newRow("object unknown kind") << QByteArray(R"({"kind":"Builtin","button":"up"})") << none;
        QTest::newRow("object bad button") << QByteArray(R"({"kind":"builtin","button":"UP"})") << none;
        QTest::newRow("number") << QByteArray("3") << none;
        QTest::newRow("null") << QByteArray("null") << none;
        QTest::newRow("array") << QByteArray(R"(["up"])") << none;
    }
    void readsEveryAcceptedForm() {
        QFETCH(QByteArray, jsonText);
        QFETCH(OptionalIdentity, expected);
        QCOMPARE(read(jsonText), expected);
    }

    void writesTheObjectFormAndReadsItBack() {
        // The texts are compared byte for byte. QJsonObject keeps its keys sorted, so "button" and
        // "id" come before "kind".
        QCOMPARE(*json::encodeJson(Identity::builtin(GameButton::jump)),
                 QByteArray(R"({"button":"jump","kind":"builtin"})"));
        QCOMPARE(*json::encodeJson(Identity::custom(someUuid)),
                 QByteArray(R"({"id":"0F8FAD5B-D9CB-469F-A165-70867728950E","kind":"custom"})"));
        // Going through allCases means that a button added there is tested at once, both in the
        // object form and in the text form.
        for (const GameButton button : allCases<GameButton>()) {
            const auto identity = Identity::builtin(button);
            QCOMPARE(read(*json::encodeJson(identity)), OptionalIdentity(identity));
            QCOMPARE(Identity::fromText(identity.id()), OptionalIdentity(identity));
        }
        // The null UUID is a valid identity too. QUuid::fromString also returns it for text it
        // cannot read, so a reader cannot take a null result alone as failure: "custom.xyz" must
        // fail while this one succeeds.
        for (const QUuid& uuid : {someUuid, otherUuid, QUuid()}) {
            const auto identity = Identity::custom(uuid);
            QCOMPARE(read(*json::encodeJson(identity)), OptionalIdentity(identity));
            QCOMPARE(Identity::fromText(identity.id()), OptionalIdentity(identity));
        }
    }
};

QTEST_APPLESS_MAIN(tst_GamepadControlIdentity)
#include "tst_GamepadControlIdentity.moc"
