#include <QTest>

#include "EnginePartsFixture.h"

using namespace tavelo;
using namespace tavelo::test;

// The keyboard commands driven alone, on a canvas of a size the test chooses.
class tst_GamepadEditorKeyboardCommands : public QObject {
    Q_OBJECT

private slots:
    void nudge_data() {
        QTest::addColumn<GamepadCanvasTool>("tool");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<QPointF>("offset");  // points
        QTest::newRow("moves") << GamepadCanvasTool::select << false << true << QPointF(0, -10);
        QTest::newRow("locked control") << GamepadCanvasTool::select << true << true << QPointF();
        QTest::newRow("drawing tool") << GamepadCanvasTool::rectangle << false << false << QPointF();
    }
    // Shift+Up moves the selection 10 points of the canvas shown (here 800 by 400), one undo step. A
    // selection that cannot move still takes the key, so the page behind does not scroll, and records
    // nothing; while a drawing tool is active the arrows are the window's.
    void nudge() {
        QFETCH(GamepadCanvasTool, tool);
        QFETCH(bool, locked);
        QFETCH(bool, handled);
        QFETCH(QPointF, offset);
        MemoryEditorHost host;
        const std::vector<GamepadConfigurationProfile> profiles{setup(QStringLiteral("A"), builtInKeypad())};
        GamepadCustomization document =
            withCenter(profiles.front().customization, GameButton::jump, 0.5, 0.5);
        GamepadButtonCustomization jumpLayout = document.layout(GameButton::jump);
        jumpLayout.isLocationLocked = locked;
        document.setLayout(jumpLayout, GameButton::jump);
        host.document = document.normalized();
        EngineParts parts(host, profiles);
        parts.canvasSize = QSizeF(800, 400);
        parts.viewState.activeCanvasTool = tool;
        const GamepadControlIdentity jump = builtin(GameButton::jump);
        parts.selection.set({jump, {jump}, true});

        QCOMPARE(parts.keys->handleKeyboardCommand(
                     {GamepadEditorKeyboardCommand::Kind::nudge, GamepadEditorNudgeDirection::up, true}),
                 handled);

        const bool moves = !offset.isNull();
        QCOMPARE(parts.undo.stack().count(), moves ? 1 : 0);
        const GamepadButtonCustomization layout = host.document.layout(GameButton::jump);
        QCOMPARE(*layout.centerX, 0.5 + offset.x() / 800);
        QCOMPARE(*layout.centerY, 0.5 + offset.y() / 400);
        if (moves)
            QCOMPARE(parts.undo.stack().text(0), QStringLiteral("Move Selection"));
    }

    // Escape lets go of an active selection (the primary stays for the inspector to fall back on) and
    // records no step; with nothing selected the key is the window's.
    void clearSelection() {
        MemoryEditorHost host;
        const std::vector<GamepadConfigurationProfile> profiles{setup(QStringLiteral("A"), builtInKeypad())};
        host.document = profiles.front().customization.normalized();
        EngineParts parts(host, profiles);
        const GamepadControlIdentity jump = builtin(GameButton::jump);
        const GamepadControlIdentity dash = builtin(GameButton::dash);
        parts.selection.set({jump, {jump, dash}, true});
        const GamepadEditorKeyboardCommand escape{GamepadEditorKeyboardCommand::Kind::clearSelection};

        QVERIFY(parts.keys->handleKeyboardCommand(escape));
        QVERIFY(!parts.selection.selection().isActive);
        QVERIFY(parts.selection.selection().members.empty());
        QCOMPARE(parts.selection.selection().primary, jump);
        QCOMPARE(parts.undo.stack().count(), 0);
        QVERIFY(!parts.keys->handleKeyboardCommand(escape));
    }
};

QTEST_GUILESS_MAIN(tst_GamepadEditorKeyboardCommands)
#include "tst_GamepadEditorKeyboardCommands.moc"
