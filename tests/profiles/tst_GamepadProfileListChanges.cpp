/*
 * Checks the sentences that GamepadProfileListChanges::describe gives for the difference between a
 * stored list of setups and an edited one. Qt Test runs the test once for each row of its _data
 * companion: the row names an edit, the test body applies it to a copy of the stored profiles, and
 * the returned list is compared with the expected sentences. Order counts, since whole
 * QStringLists are compared.
 */
#include <QTest>

#include "profiles/GamepadProfileListChanges.h"
#include "support/SampleSetups.h"

using namespace tavelo;
using tavelo::testing::sampleSetup;

namespace {

const QUuid kRacing(QStringLiteral("11111111-1111-1111-1111-111111111111"));
const QUuid kDrive(QStringLiteral("22222222-2222-2222-2222-222222222222"));
const QUuid kNew(QStringLiteral("33333333-3333-3333-3333-333333333333"));

}  // namespace

class tst_GamepadProfileListChanges : public QObject {
    Q_OBJECT

private slots:
    // The stored list: Racing (active, default) and Drive. Each row edits a copy of it.
    void eachChangeIsToldInTheUsersWords_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QStringList>("told");
        QTest::newRow("nothing") << QStringLiteral("none") << QStringList{};
        // A new time stamp alone must say nothing, so a setup that was merely saved again is not
        // reported as edited.
        QTest::newRow("only the stamp") << QStringLiteral("stamp") << QStringList{};
        QTest::newRow("rename") << QStringLiteral("rename")
                                << QStringList{QStringLiteral("“Racing” renamed to “Rally”")};
        // The edit is told under the new name, “Rally”, and after the rename.
        QTest::newRow("rename and edit")
            << QStringLiteral("rename and edit")
            << QStringList{QStringLiteral("“Racing” renamed to “Rally”"), QStringLiteral("“Rally” edited")};
        QTest::newRow("edit") << QStringLiteral("edit") << QStringList{QStringLiteral("“Drive” edited")};
        QTest::newRow("add") << QStringLiteral("add") << QStringList{QStringLiteral("“Arcade” added")};
        QTest::newRow("delete") << QStringLiteral("delete") << QStringList{QStringLiteral("“Drive” deleted")};
        // One value is passed below as both the active and the default identifier, so this single
        // edit yields two sentences, the switch first.
        QTest::newRow("switch") << QStringLiteral("switch")
                                << QStringList{QStringLiteral("switched to “Drive”"),
                                               QStringLiteral("“Drive” made the default")};
        QTest::newRow("reorder") << QStringLiteral("reorder")
                                 << QStringList{QStringLiteral("setups reordered")};
    }
    void eachChangeIsToldInTheUsersWords() {
        QFETCH(QString, edit);
        GamepadStoredProfileRecord::StoredState stored;
        stored.profiles = {sampleSetup(kRacing, QStringLiteral("Racing")),
                           sampleSetup(kDrive, QStringLiteral("Drive"))};
        stored.activeProfileID = kRacing;
        stored.defaultProfileID = kRacing;
        std::vector<GamepadConfigurationProfile> current = stored.profiles;
        QUuid active = kRacing;
        if (edit == QLatin1String("stamp"))
            current[0].updatedAt = 5000;
        if (edit.startsWith(QLatin1String("rename")))
            current[0].name = QStringLiteral("Rally");
        // “edit” changes Drive at index 1, while “rename and edit” also ends in “edit” and changes
        // index 0, the setup just renamed.
        if (edit.endsWith(QLatin1String("edit")))
            current[edit == QLatin1String("edit") ? 1 : 0].outputMode = GamepadProfileOutputMode::controller;
        if (edit == QLatin1String("add"))
            current.push_back(sampleSetup(kNew, QStringLiteral("Arcade")));
        // This drops Drive, which is neither active nor default, so no switch is expected beside
        // the deletion.
        if (edit == QLatin1String("delete"))
            current.pop_back();
        if (edit == QLatin1String("switch"))
            active = kDrive;
        if (edit == QLatin1String("reorder"))
            std::swap(current[0], current[1]);
        QTEST(GamepadProfileListChanges::describe(stored, current, active, active), "told");
    }
};

QTEST_GUILESS_MAIN(tst_GamepadProfileListChanges)
#include "tst_GamepadProfileListChanges.moc"
