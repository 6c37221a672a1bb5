#include <QTest>

#include "profiles/GamepadProfileListRules.h"
#include "support/SampleSetups.h"

using namespace tavelo;

namespace {

const QUuid kFirst(QStringLiteral("11111111-1111-1111-1111-111111111111"));
const QUuid kSecond(QStringLiteral("22222222-2222-2222-2222-222222222222"));
const QUuid kMissing(QStringLiteral("99999999-9999-9999-9999-999999999999"));

using testing::sampleSetup;

}  // namespace

Q_DECLARE_METATYPE(std::vector<tavelo::GamepadConfigurationProfile>)

class TestGamepadProfileListRules : public QObject {
    Q_OBJECT

private slots:
    void existingProfileIDNeedsAMatch() {
        const std::vector profiles{sampleSetup(kFirst, QStringLiteral("One"))};
        QCOMPARE(GamepadProfileListRules::existingProfileID(std::nullopt, profiles), std::nullopt);
        QCOMPARE(GamepadProfileListRules::existingProfileID(kMissing, profiles), std::nullopt);
        QCOMPARE(GamepadProfileListRules::existingProfileID(kFirst, profiles), kFirst);
    }

    // A start normalises the list it decoded in place: the same list the rules give from a copy, and
    // whether that differs from what was decoded (only then is the store written back).
    void aDecodedListNormalisedInPlaceIsTheRulesList_data() {
        QTest::addColumn<std::vector<GamepadConfigurationProfile>>("decoded");
        QTest::addColumn<bool>("changed");
        const auto one = sampleSetup(kFirst, QStringLiteral("One"));
        const auto two = sampleSetup(kSecond, QStringLiteral("Two"));
        QTest::newRow("normalised already") << std::vector{one, two} << false;
        QTest::newRow("a padded name")
            << std::vector{one, sampleSetup(kSecond, QStringLiteral(" Two\t"))} << true;
        QTest::newRow("a blank name") << std::vector{sampleSetup(kFirst, QStringLiteral(" ")), two} << true;
        QTest::newRow("an identifier twice")
            << std::vector{one, two, sampleSetup(kFirst, QStringLiteral("Three"))} << true;
        QTest::newRow("a later copy before a blank name")
            << std::vector{one, sampleSetup(kFirst, QStringLiteral("One")), sampleSetup(kSecond, QString())}
            << true;
        QTest::newRow("none") << std::vector<GamepadConfigurationProfile>{} << false;
    }
    void aDecodedListNormalisedInPlaceIsTheRulesList() {
        QFETCH(std::vector<GamepadConfigurationProfile>, decoded);
        QFETCH(bool, changed);
        const std::vector<GamepadConfigurationProfile> expected =
            GamepadProfileListRules::normalizedProfiles(decoded);
        std::vector<GamepadConfigurationProfile> inPlace = decoded;
        QCOMPARE(GamepadProfileListRules::normalizeDecodedProfiles(inPlace), changed);
        QVERIFY(inPlace == expected);
    }

    // A list normalised against the list before gives the same list as the rules from scratch. What needs
    // no change, because the list before holds it or because it is normalised already, stays shared with
    // the list given, so the next list from the same source is equal by pointer; the rest is normalised.
    void aListNormalisedAgainstTheOneBeforeSharesWhatNeedsNoChange() {
        const GamepadProfileList before(GamepadProfileListRules::normalizedProfiles(std::vector{
            sampleSetup(kFirst, QStringLiteral("One")), sampleSetup(kSecond, QStringLiteral("Two"))}));
        GamepadProfileList working = before;
        working.replace(1, sampleSetup(kSecond, QStringLiteral(" Two\t")));
        working.push_back(sampleSetup(kFirst, QStringLiteral("One again")));

        const GamepadProfileList normalized = GamepadProfileListRules::normalizedProfiles(working, before);
        QVERIFY(normalized == GamepadProfileListRules::normalizedProfiles(working.toVector()));
        QCOMPARE(normalized.size(), std::size_t(2));
        QVERIFY(normalized.shared(0) == before.shared(0));
        QCOMPARE(normalized[1].name, QStringLiteral("Two"));
        QVERIFY(normalized.shared(1) != working.shared(1));

        // Equal setups held apart, against the list before or against none, are taken from the list given.
        const GamepadProfileList copies(before.toVector());
        for (const GamepadProfileList& against : {before, GamepadProfileList()}) {
            const GamepadProfileList again = GamepadProfileListRules::normalizedProfiles(copies, against);
            QVERIFY(again == before);
            QVERIFY(again.shared(0) == copies.shared(0) && again.shared(1) == copies.shared(1));
        }
    }
};

QTEST_GUILESS_MAIN(TestGamepadProfileListRules)
#include "tst_GamepadProfileListRules.moc"
