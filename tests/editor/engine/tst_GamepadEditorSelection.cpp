#include <QTest>

#include "editor/GamepadEditorSelection.h"

using namespace tavelo;

namespace {

GamepadControlIdentity builtin(GameButton button) {
    return GamepadControlIdentity::builtin(button);
}

}  // namespace

// The selection alone: it tells its views only about real changes, and answers whether an element is
// selected against the document it is given.
class tst_GamepadEditorSelection : public QObject {
    Q_OBJECT

private slots:
    // Views rebuild on every notice, so a write that leaves the selection as it was must not send one;
    // clearing keeps the primary, and clearing what is clear already says nothing.
    void tellsOnlyRealChanges() {
        int notices = 0;
        GamepadEditorSelection selection([&] { ++notices; });
        const GamepadControlIdentity attack = builtin(GameButton::attack);
        const GamepadControlSelection chosen{attack, {attack}, true};
        selection.set(chosen);
        selection.set(chosen);
        QCOMPARE(notices, 1);
        selection.reconcile(GamepadCustomization().normalized());
        QCOMPARE(notices, 1);
        selection.clear();
        QCOMPARE(notices, 2);
        QCOMPARE(selection.selection(), (GamepadControlSelection{attack, {}, false}));
        selection.clear();
        QCOMPARE(notices, 2);
    }

    void hasSelectedElement_data() {
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("primaryIsMember");
        QTest::addColumn<bool>("controlOnKeypad");
        QTest::addColumn<bool>("expected");
        QTest::newRow("active member on the keypad") << true << true << true << true;
        QTest::newRow("inactive") << false << true << true << false;
        QTest::newRow("primary outside the members") << true << false << true << false;
        QTest::newRow("control gone from the document") << true << true << false << false;
    }
    // The delete key and the inspector ask this: a selection that names a control the document no longer
    // has (removed by the phone, say, before the selection was repaired) selects nothing.
    void hasSelectedElement() {
        QFETCH(bool, active);
        QFETCH(bool, primaryIsMember);
        QFETCH(bool, controlOnKeypad);
        QFETCH(bool, expected);
        GamepadCustomization document = GamepadCustomization().normalized();
        const QUuid id = QUuid::createUuid();
        document.addCustomButton(id, GameButton::jump);
        const GamepadControlIdentity custom = GamepadControlIdentity::custom(id);
        GamepadEditorSelection selection([] {});
        selection.set(GamepadControlSelection{custom,
                                              primaryIsMember
                                                  ? GamepadControlIdentitySet{custom}
                                                  : GamepadControlIdentitySet{builtin(GameButton::attack)},
                                              active});
        if (!controlOnKeypad)
            document.removeCustomControl(id);
        QCOMPARE(selection.hasSelectedElement(document.normalized()), expected);
    }
};

QTEST_GUILESS_MAIN(tst_GamepadEditorSelection)
#include "tst_GamepadEditorSelection.moc"
