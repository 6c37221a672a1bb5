#include <QTest>

#include "EnginePartsFixture.h"

using namespace tavelo;
using namespace tavelo::test;

// The setups working copy driven alone, with a host that keeps the setups itself (as the server does) or
// does not.
class tst_GamepadEditorSetups : public QObject {
    Q_OBJECT

private slots:
    void hostHeldSetup_data() {
        QTest::addColumn<bool>("hostHoldsSetups");
        QTest::addColumn<GamepadEditorDeviceOrientation>("hostOrientation");
        QTest::addColumn<bool>("committedAgain");
        QTest::newRow("host holds the document for the edited orientation")
            << true << GamepadEditorDeviceOrientation::landscape << false;
        QTest::newRow("host holds it for the other orientation")
            << true << GamepadEditorDeviceOrientation::portrait << true;
        QTest::newRow("host keeps no setups") << false << GamepadEditorDeviceOrientation::landscape << true;
    }
    // Every write of the document is copied into the edited setup. Where the host has done that already
    // for the edited orientation, its copy is taken and the setups are not stored and published a second
    // time; where its copy holds the document for another orientation, taking it would lose the edit from
    // the edited layout, so the working copy commits as usual.
    void hostHeldSetup() {
        QFETCH(bool, hostHoldsSetups);
        QFETCH(GamepadEditorDeviceOrientation, hostOrientation);
        QFETCH(bool, committedAgain);
        HoldingEditorHost host;
        host.holdsSetups = hostHoldsSetups;
        host.orientation = hostOrientation;
        const std::vector<GamepadConfigurationProfile> profiles = setupsShownBy(host, {"A", "B"});
        EngineParts parts(host, profiles);
        parts.setups->commitProfiles();
        const int commitsBefore = host.publishedCommits;
        parts.clock.advance(std::chrono::seconds(5));

        const GamepadCustomization moved = withCenter(host.document, GameButton::jump, 0.3, 0.4).normalized();
        parts.writePath->applyCustomizationChange(moved);

        QCOMPARE(host.publishedCommits - commitsBefore, committedAgain ? 1 : 0);
        const GamepadConfigurationProfile& edited = parts.setups->profiles().front();
        QVERIFY(edited.landscapeCustomization);
        QVERIFY2(edited.landscapeCustomization->hasSameContent(moved), "the edit is missing from its layout");
        QVERIFY(edited.customization.hasSameContent(moved));
        if (!committedAgain) {
            QCOMPARE(edited, *host.heldProfile(edited.id));
            // Taken shared: the host's next published list is the working copy's without a look inside.
            QVERIFY(parts.setups->profiles().shared(0) == host.heldProfile(edited.id));
        }
    }
};

QTEST_GUILESS_MAIN(tst_GamepadEditorSetups)
#include "tst_GamepadEditorSetups.moc"
