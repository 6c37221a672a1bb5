/*
 * Checks how the stored record of setups is read, written and judged at a restart. Records are
 * built as JSON text by recordText(), with single setups spoiled on purpose, and given to the full
 * reading, to the shorter readings that work from the text, and to the decoding that also reports
 * problems. The shorter readings are held to the full one: where they answer at all, they must
 * name the same active setup. The remaining tests cover the round trip through encodeStoredState
 * and the sharing of equal documents after a reading.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>
#include <tuple>

#include "profiles/GamepadStoredProfileRecord.h"
#include "support/SampleSetups.h"

using namespace tavelo;

namespace {

using Record = GamepadStoredProfileRecord;

const QUuid kFirst(QStringLiteral("11111111-1111-1111-1111-111111111111"));
const QUuid kSecond(QStringLiteral("22222222-2222-2222-2222-222222222222"));

// Built by the real encoder from a sample setup, so the object has the shape a stored setup has
// and a test can then alter one key of it.
QJsonObject setupObject(const QUuid& id, const QString& name) {
    return json::encodeJsonValue(testing::sampleSetup(id, name))->toObject();
}

// The object stays valid JSON with its identifier and name intact, and only the output mode holds
// a word the decoder does not accept. The full reading therefore skips this one setup, while a
// reading of the text alone can still see its identifier and name.
QJsonObject unreadableSetup(const QUuid& id) {
    QJsonObject broken = setupObject(id, QStringLiteral("Broken"));
    broken.insert(QStringLiteral("outputMode"), QStringLiteral("hologram"));
    return broken;
}

// An argument left at Undefined leaves its key out of the record altogether. That differs from
// passing a JSON null, which would write the key with a null value.
QByteArray recordText(const QJsonArray& profiles, const QJsonValue& active = QJsonValue::Undefined,
                      const QJsonValue& defaultID = QJsonValue::Undefined) {
    QJsonObject object;
    object.insert(QStringLiteral("profiles"), profiles);
    if (!active.isUndefined())
        object.insert(QStringLiteral("activeProfileID"), active);
    if (!defaultID.isUndefined())
        object.insert(QStringLiteral("defaultProfileID"), defaultID);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

}  // namespace

class TestGamepadStoredProfileRecord : public QObject {
    Q_OBJECT

private slots:
    // What a record reads as, and the setup a restart makes active, from the decoded record and from its
    // text alone: the two must agree, since a save trusts the text when it cannot decode the record.
    void readingAndTheActiveSetupAtRestart_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<int>("setups");
        QTest::addColumn<int>("skipped");
        QTest::addColumn<std::optional<QUuid>>("active");

        const QJsonObject one = setupObject(kFirst, QStringLiteral("One"));
        const QJsonObject two = setupObject(kSecond, QStringLiteral("Two"));
        const QString second = json::uuidText(kSecond);
        QTest::newRow("active named")
            << recordText({one, two}, second) << true << 2 << 0 << std::optional(kSecond);
        QTest::newRow("no active: the first")
            << recordText({one, two}) << true << 2 << 0 << std::optional(kFirst);
        // The unreadable setup stands first, so this row shows that “the first” means the first
        // setup that could be read: kSecond is skipped and kFirst becomes active.
        QTest::newRow("one setup unreadable")
            << recordText({unreadableSetup(kSecond), one}) << true << 1 << 1 << std::optional(kFirst);
        // An empty list is still a readable record, unlike the rows below where the list is
        // missing or of another kind; it just has no setup to make active.
        QTest::newRow("no setups") << recordText({}) << true << 0 << 0 << std::optional<QUuid>();
        QTest::newRow("profiles missing")
            << QByteArray(R"({"activeProfileID":null})") << false << 0 << 0 << std::optional<QUuid>();
        QTest::newRow("profiles not a list")
            << QByteArray(R"({"profiles":{}})") << false << 0 << 0 << std::optional<QUuid>();
        QTest::newRow("not JSON") << QByteArray("{\"profiles\":[") << false << 0 << 0
                                  << std::optional<QUuid>();
        QTest::newRow("not an object") << QByteArray("[]") << false << 0 << 0 << std::optional<QUuid>();
    }
    void readingAndTheActiveSetupAtRestart() {
        QFETCH(QByteArray, data);
        QFETCH(bool, readable);
        QFETCH(int, setups);
        QFETCH(int, skipped);
        QFETCH(std::optional<QUuid>, active);

        const auto reading = Record::readStoredState(data);
        QCOMPARE(bool(reading), readable);
        // Stays empty when the record cannot be read, so activeAtRestart is also tried without any
        // state, and those rows expect no active setup.
        std::optional<Record::StoredState> state;
        if (reading) {
            QCOMPARE(int(reading->state.profiles.size()), setups);
            QCOMPARE(int(reading->skipped.size()), skipped);
            state = reading->state;
        }
        QCOMPARE(Record::activeAtRestart(state), active);
        // The text is compared only where every setup decodes. With a skipped setup the two may
        // part: the text still lists a setup that the full reading has dropped, as in the row
        // whose first setup is unreadable.
        if (readable && skipped == 0)
            QCOMPARE(Record::activeAtRestartInText(data), active);
    }

    // A start reads the active setup alone only from a record whose rules change nothing that start
    // shows: its active setup then is the one the whole reading makes active, and the names are every
    // setup's. Any other record is left to the whole reading.
    void theStartReadsTheActiveSetupAloneOnlyWhereTheWholeReadingAgrees_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("names");  // -1: the whole reading decides

        const QJsonObject one = setupObject(kFirst, QStringLiteral("One"));
        const QJsonObject two = setupObject(kSecond, QStringLiteral("Two"));
        const QString first = json::uuidText(kFirst);
        const QString second = json::uuidText(kSecond);
        const QUuid third(QStringLiteral("33333333-3333-3333-3333-333333333333"));
        // The padded setup is not the active one in its row. It still sends the record to the
        // whole reading, because trimming would change a name the start shows.
        QJsonObject padded = two;
        padded.insert(QStringLiteral("name"), QStringLiteral(" Two "));
        QTest::newRow("active and default alike") << recordText({one, two}, second, second) << 2;
        // Two names are expected although the full reading decodes only one of these setups, since
        // the names are gathered for the unreadable setup as well.
        QTest::newRow("another setup unreadable")
            << recordText({unreadableSetup(kFirst), two}, second, second) << 2;
        // The full reading would fall back to the first setup here, but the short one does not
        // apply that fallback and gives no answer.
        QTest::newRow("no identifiers") << recordText({one, two}) << -1;
        QTest::newRow("no default") << recordText({one, two}, second) << -1;
        QTest::newRow("default another setup") << recordText({one, two}, second, first) << -1;
        QTest::newRow("active names no setup")
            << recordText({one, two}, json::uuidText(third), json::uuidText(third)) << -1;
        QTest::newRow("an identifier twice")
            << recordText({one, setupObject(kFirst, QStringLiteral("Again"))}, first, first) << -1;
        QTest::newRow("a name to trim") << recordText({one, padded}, first, first) << -1;
        QTest::newRow("active setup unreadable")
            << recordText({one, unreadableSetup(kSecond)}, second, second) << -1;
        QTest::newRow("not JSON") << QByteArray("{\"profiles\":[") << -1;
    }
    void theStartReadsTheActiveSetupAloneOnlyWhereTheWholeReadingAgrees() {
        QFETCH(QByteArray, data);
        QFETCH(int, names);

        const std::optional<Record::StartReading> start = Record::readStartSetup(data);
        QCOMPARE(start.has_value(), names >= 0);
        // Rows expecting -1 end here. The checks below compare with the whole reading and need a
        // start reading to compare.
        if (!start)
            return;
        QCOMPARE(int(start->names.size()), names);
        const auto whole = Record::readStoredState(data);
        QVERIFY(whole);
        const std::optional<QUuid> active = Record::activeAtRestart(whole->state);
        // If the whole reading had no active setup, the identifier would equal none of the setups
        // and the check below would fail, so the match is dereferenced only when it exists.
        const auto match = std::find_if(whole->state.profiles.begin(), whole->state.profiles.end(),
                                        [&](const auto& setup) { return setup.id == active; });
        QVERIFY(match != whole->state.profiles.end());
        QCOMPARE(start->start, *match);
        // The check goes one way only: every setup the whole reading holds must be among the
        // names, but the names may hold more, namely those of setups that cannot be decoded.
        for (const GamepadConfigurationProfile& setup : whole->state.profiles)
            QVERIFY(std::find(start->names.begin(), start->names.end(),
                              Record::SetupName{setup.id, setup.name}) != start->names.end());
    }

    void anIdentifierOfTheWrongKindReadsAsAbsent() {
        // Besides keeping the expected warning out of the log, this makes the test fail if no
        // warning that matches is printed, so it also checks that the bad identifier is reported.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("ignoring the stored")));
        const auto reading =
            Record::readStoredState(recordText({setupObject(kFirst, QStringLiteral("One"))}, QJsonValue(7)));
        QVERIFY(reading);
        // A number where the active identifier belongs costs only that identifier: it reads as
        // absent and the setup beside it is kept.
        QCOMPARE(reading->state.activeProfileID, std::nullopt);
        QCOMPARE(reading->state.profiles.size(), std::size_t(1));
    }

    // A record read in part is set aside with a description that says the rest loads; one with nothing
    // readable with the key's own description.
    void aRecordReadInPartIsSetAsideWithWhatLoads() {
        const QJsonObject one = setupObject(kFirst, QStringLiteral("One"));
        const auto whole = Record::decodedStoredState(recordText({one}));
        QVERIFY(whole.value && !whole.problem && !whole.description);

        // One good setup and one bad one give a value, a problem and a description together, and
        // the problem text opens with the number of setups skipped, here 1.
        const auto part = Record::decodedStoredState(recordText({one, unreadableSetup(kSecond)}));
        QVERIFY(part.value);
        QVERIFY(part.problem && part.problem->startsWith(QStringLiteral("1 stored setups cannot be read: ")));
        QVERIFY(part.description);
        QCOMPARE(part.description->subject, QStringLiteral("Some of your setups"));

        // With its only setup unreadable the record still gives a value, an empty list, and the
        // missing description leaves the wording to the key. The “[]” case below differs in having
        // no value at all, as it is not a record.
        const auto none = Record::decodedStoredState(recordText({unreadableSetup(kSecond)}));
        QVERIFY(none.value && none.value->profiles.empty() && none.problem && !none.description);

        const auto unreadable = Record::decodedStoredState("[]");
        QVERIFY(!unreadable.value && unreadable.problem);
    }

    void whatIsEncodedReadsBack() {
        GamepadConfigurationProfile profile;
        profile.id = kFirst;
        profile.name = QStringLiteral("One");
        // Normalised before it is stored, so the comparison after reading does not depend on
        // whether the reading normalises what it decodes.
        profile.customization = GamepadCustomization::makeDefaultKeypad().normalized();
        // The default identifier is left empty on purpose, to show that an absent one comes back
        // absent and is not filled in from the active one.
        const Record::StoredState state{{profile}, kFirst, std::nullopt};
        const auto encoded = Record::encodeStoredState(state);
        QVERIFY(encoded);
        const auto reading = Record::readStoredState(*encoded);
        QVERIFY(reading && reading->skipped.isEmpty());
        QCOMPARE(reading->state.profiles, state.profiles);
        QCOMPARE(reading->state.activeProfileID, state.activeProfileID);
        QCOMPARE(reading->state.defaultProfileID, std::nullopt);
    }

    // Setups made the same way hold documents equal in content: read from a record, such documents share
    // their parts, each keeping its own time stamp; a document that differs keeps parts of its own.
    void equalDocumentsReadFromARecordShareTheirParts() {
        // Builds each document from scratch, so equal ones share nothing through copying and any
        // sharing found later comes from the reading. The stamp is set last, so the document
        // carries exactly the value given.
        const auto document = [](qint64 stamp, double jumpX) {
            GamepadCustomization made = GamepadCustomization::makeDefaultKeypad();
            made.setCenter(GamepadControlIdentity::builtin(GameButton::jump), jumpX, 0.5);
            made = made.normalized();
            made.updatedAt = stamp;
            return made;
        };
        std::vector<GamepadConfigurationProfile> setups;
        // One and Two place the jump button at 0.3 and Moved places it at 0.6, so only the first
        // two have equal main documents. The landscape documents all use 0.8 and are equal across
        // the three setups, with stamps one above the main ones: 1001, 2001 and 3001.
        for (const auto& [name, stamp, jumpX] :
             {std::tuple{"One", 1000, 0.3}, std::tuple{"Two", 2000, 0.3}, std::tuple{"Moved", 3000, 0.6}}) {
            GamepadConfigurationProfile setup =
                testing::sampleSetup(QUuid::createUuid(), QString::fromLatin1(name));
            setup.customization = document(stamp, jumpX);
            setup.landscapeCustomization = document(stamp + 1, 0.8);
            setups.push_back(setup);
        }
        const auto encoded = Record::encodeStoredState({setups, std::nullopt, std::nullopt});
        QVERIFY(encoded);
        const auto reading = Record::readStoredState(*encoded);
        QVERIFY(reading && reading->skipped.isEmpty());
        const std::vector<GamepadConfigurationProfile>& read = reading->state.profiles;
        QCOMPARE(read, setups);  // time stamps included

        // Two documents count as sharing when their button entries are held in common and their
        // elements are too. A document without elements has nothing to share there, so the entries
        // alone decide.
        const auto shares = [](const GamepadCustomization& a, const GamepadCustomization& b) {
            return a.buttonCustomizations.sharesEntriesWith(b.buttonCustomizations) &&
                   (a.elements.empty() || a.elements.sharesElementsWith(b.elements));
        };
        QVERIFY(shares(read[0].customization, read[1].customization));
        QVERIFY(shares(*read[0].landscapeCustomization, *read[1].landscapeCustomization));
        // Sharing is settled per document, not per setup: Moved has a main document of its own but
        // still shares its landscape parts with One.
        QVERIFY(shares(*read[0].landscapeCustomization, *read[2].landscapeCustomization));
        QVERIFY(!shares(read[0].customization, read[2].customization));
        // Both documents belong to the same setup, yet 0.3 and 0.8 differ, so they must keep
        // separate parts.
        QVERIFY(!shares(read[0].customization, *read[0].landscapeCustomization));
        // Sharing must not carry over the stamp of the document read first: Two keeps 2000
        // although its parts are shared with One, which has 1000.
        QCOMPARE(read[1].customization.updatedAt, qint64(2000));
        QCOMPARE(read[2].landscapeCustomization->updatedAt, qint64(3001));
    }
};

QTEST_GUILESS_MAIN(TestGamepadStoredProfileRecord)
#include "tst_GamepadStoredProfileRecord.moc"
