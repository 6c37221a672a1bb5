#include <QTest>

#include "profiles/GamepadProfileListRules.h"
#include "support/SampleSetups.h"

using namespace tavelo;

namespace {

const QUuid kFirst(QStringLiteral("11111111-1111-1111-1111-111111111111"));
const QUuid kMissing(QStringLiteral("99999999-9999-9999-9999-999999999999"));

using testing::sampleSetup;

}  // namespace

class TestGamepadProfileListRules : public QObject {
    Q_OBJECT

private slots:
    void existingProfileIDNeedsAMatch() {
        const std::vector profiles{sampleSetup(kFirst, QStringLiteral("One"))};
        QCOMPARE(GamepadProfileListRules::existingProfileID(std::nullopt, profiles), std::nullopt);
        QCOMPARE(GamepadProfileListRules::existingProfileID(kMissing, profiles), std::nullopt);
        QCOMPARE(GamepadProfileListRules::existingProfileID(kFirst, profiles), kFirst);
    }
};

QTEST_GUILESS_MAIN(TestGamepadProfileListRules)
#include "tst_GamepadProfileListRules.moc"
