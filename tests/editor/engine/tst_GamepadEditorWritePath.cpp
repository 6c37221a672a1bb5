#include <QTest>

#include "EnginePartsFixture.h"

using namespace tavelo;
using namespace tavelo::test;

// The write path driven alone over a memory host.
class tst_GamepadEditorWritePath : public QObject {
    Q_OBJECT

private slots:
    // The window's history outlives an editor closed with its page: the steps of a write path that has
    // gone must leave the history with it, or Undo would replay into freed memory. Steps of other owners
    // stay.
    void itsStepsLeaveTheHistoryWithIt() {
        MemoryEditorHost host;
        const std::vector<GamepadConfigurationProfile> profiles = setupsShownBy(host, {"A"});
        EngineParts parts(host, profiles);
        parts.writePath->applyCustomizationChange(withCenter(host.document, GameButton::jump, 0.2, 0.2));
        parts.writePath->applyCustomizationChange(withCenter(host.document, GameButton::jump, 0.6, 0.6));
        parts.writePath->registerProfileDeletionUndo(QStringLiteral("Delete Setup"), {});
        QCOMPARE(parts.undo.stack().count(), 3);

        GamepadEditorWritePath other(
            {&host, &parts.store, &parts.gate, &parts.selection, parts.setups.get(), &parts.undo});
        other.registerUndoSnapshot(QStringLiteral("Edit Keypad"));
        parts.writePath.reset();

        QCOMPARE(parts.undo.stack().count(), 1);
        parts.undo.stack().undo();
        QCOMPARE(parts.undo.stack().index(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_GamepadEditorWritePath)
#include "tst_GamepadEditorWritePath.moc"
