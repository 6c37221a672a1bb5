/*
 * Qt Test cases for what a keypad control is called, which shortcut it offers, and how it is
 * relabelled, reset and deleted. Apart from the kind defaults, which are applied to a plain
 * control value, the tests wrap a document in an ElementFixture, with a selection where the
 * command works on one, then call the commands or the editor. They judge the result by the
 * document, the selection and the undo steps read back from the fixture. Controls are numbered
 * from 1: customIdentity(n) names the nth control of mixedControls(), and customIdentity(9) names
 * none.
 */
#include <QTest>

#include "editor/ElementTestSupport.h"
#include "editor/GamepadElementIdentityCommands.h"
#include "editor/GamepadLayerCommands.h"

using namespace tavelo;
using namespace tavelo::test;

Q_DECLARE_METATYPE(GamepadCustomControlKind)

namespace {

// A shape on custom2 with a blank label, a left trigger with a blank label, a joystick with its own
// label, a trackpad, in that order (elementID(1) ... elementID(4)).
GamepadCustomization mixedControls() {
    GamepadCustomization document = GamepadCustomization().normalized();
    document.addCustomButton(elementID(1), GameButton::custom2);
    // customButtons.back() is the control added on the line before, so each label has to be
    // written before the next add.
    document.customButtons.back().label = QStringLiteral("  ");
    document.addTrigger(elementID(2), VirtualGamepadTrigger::left);
    document.customButtons.back().label.clear();
    document.addJoystick(elementID(3));
    // The padding is deliberate: the title test expects "Move", without the blanks.
    document.customButtons.back().label = QStringLiteral("  Move  ");
    document.addTrackpad(elementID(4));
    return document.normalized();
}

}  // namespace

// Qt Test runs the private slots. A slot whose name ends in _data fills a table first, and the
// slot it is named after then runs once per row.
class GamepadElementIdentityCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void titlesNeverAssumeTheControlExists_data();
    void titlesNeverAssumeTheControlExists();
    void theShortcutSlotBelongsToButtonsAndShapes_data();
    void theShortcutSlotBelongsToButtonsAndShapes();
    void labelEditsWriteEachKeystrokeCutTo12Characters();
    void kindDefaultsRebuildTheControl_data();
    void kindDefaultsRebuildTheControl();
    void resetReturnsTheSelectionToItsDefaults();
    void deleteSelectsTheJumpButtonAndUndoBringsTheControlBack();
};

void GamepadElementIdentityCommandsTest::titlesNeverAssumeTheControlExists_data() {
    QTest::addColumn<GamepadControlIdentity>("identity");
    QTest::addColumn<QString>("title");
    QTest::newRow("up") << builtin(GameButton::up) << QStringLiteral("Up");
    QTest::newRow("jump") << builtin(GameButton::jump) << QStringLiteral("Action 1");
    QTest::newRow("map") << builtin(GameButton::map) << QStringLiteral("Menu");
    // This control has only blanks as its label, so its title comes from the shortcut recorded for
    // custom2. That text is trimmed and then cut to 12 characters: "Space bar is long" becomes
    // "Space bar is".
    QTest::newRow("blank shape: the label of its slot")
        << customIdentity(1) << QStringLiteral("Space bar is");
    QTest::newRow("blank left trigger") << customIdentity(2) << QStringLiteral("LT");
    QTest::newRow("labelled joystick") << customIdentity(3) << QStringLiteral("Move");
    QTest::newRow("trackpad") << customIdentity(4) << QStringLiteral("Trackpad");
    // An identity that matches no control still gets a title, so a stale identity is harmless to a
    // caller that only wants a name to show.
    QTest::newRow("no such control") << customIdentity(9) << QStringLiteral("Shape");
}

void GamepadElementIdentityCommandsTest::titlesNeverAssumeTheControlExists() {
    QFETCH(GamepadControlIdentity, identity);
    QFETCH(QString, title);
    // No selection is passed, because controlTitle works from the identity it is given.
    ElementFixture f(mixedControls());
    // Recorded for every row, but only the blank shape mapped to custom2 shows it.
    f.host.recordedShortcuts[GameButton::custom2] = QStringLiteral("  Space bar is long  ");
    QCOMPARE(GamepadElementIdentityCommands(*f.editor).controlTitle(identity), title);
}

void GamepadElementIdentityCommandsTest::theShortcutSlotBelongsToButtonsAndShapes_data() {
    QTest::addColumn<GamepadControlIdentity>("identity");
    QTest::addColumn<std::optional<GameButton>>("button");
    // Qt Test checks a cell's type against its column, so both the filled and the empty cells have
    // to be std::optional<GameButton>, not a bare GameButton.
    QTest::newRow("built-in") << builtin(GameButton::dash) << std::optional(GameButton::dash);
    QTest::newRow("shape") << customIdentity(1) << std::optional(GameButton::custom2);
    QTest::newRow("trigger") << customIdentity(2) << std::optional<GameButton>();
    QTest::newRow("joystick") << customIdentity(3) << std::optional<GameButton>();
    QTest::newRow("trackpad") << customIdentity(4) << std::optional<GameButton>();
    QTest::newRow("no such control") << customIdentity(9) << std::optional<GameButton>();
}

void GamepadElementIdentityCommandsTest::theShortcutSlotBelongsToButtonsAndShapes() {
    QFETCH(GamepadControlIdentity, identity);
    QFETCH(std::optional<GameButton>, button);
    // selectedKeyBindingButton takes no argument, so the row's identity has to be the fixture's
    // selection. For 9 the selection names a control that is not in the document, and the answer
    // is empty.
    ElementFixture f(mixedControls(), {identity});
    GamepadElementIdentityCommands commands(*f.editor);
    QCOMPARE(commands.selectedKeyBindingButton(), button);
}

void GamepadElementIdentityCommandsTest::labelEditsWriteEachKeystrokeCutTo12Characters() {
    ElementFixture f(builtInKeypad(), {builtin(GameButton::up)});
    GamepadElementIdentityCommands commands(*f.editor);
    // labelText reports only an override. The button still shows its built-in "↑", as the end of
    // this test confirms.
    QCOMPARE(commands.labelText(GameButton::up), QString());

    const QString typed = QStringLiteral("ABCDEFGHIJKLM");
    // Types the text as a field would, passing the whole text so far each time: "A", "AB", up to
    // all 13 letters. Call 13 is cut to the same 12 letters that call 12 stored, so it adds no
    // undo step.
    for (qsizetype n = 1; n <= typed.size(); ++n)
        commands.setLabelText(GameButton::up, typed.left(n));
    QCOMPARE(commands.labelText(GameButton::up), QStringLiteral("ABCDEFGHIJKL"));
    QCOMPARE(f.steps(), 12);  // the 13th character changed nothing
    QCOMPARE(f.lastStepName(), QStringLiteral("Edit Keypad"));

    // An empty text removes the override instead of storing an empty label, which lets the
    // built-in "↑" show again.
    commands.setLabelText(GameButton::up, QString());
    QVERIFY(!f.editor->customization().labelOverride(GameButton::up));
    QCOMPARE(f.editor->customization().elementForIdentity(builtin(GameButton::up))->label,
             QStringLiteral("↑"));
}

void GamepadElementIdentityCommandsTest::kindDefaultsRebuildTheControl_data() {
    // The number counts from 1 in the order of mixedControls(); the test subtracts 1 to index the
    // list.
    QTest::addColumn<int>("control");
    QTest::addColumn<QString>("label");
    QTest::addColumn<double>("centerY");
    // The width of the QSizeF holds the expected widthScale and its height the expected
    // heightScale.
    QTest::addColumn<QSizeF>("scales");
    QTest::addColumn<GamepadButtonShapeStyle>("shape");
    QTest::addColumn<std::optional<double>>("cornerRadius");
    QTest::newRow("shape") << 1 << QStringLiteral("Shape") << 0.5 << QSizeF(1, 1)
                           << GamepadButtonShapeStyle::roundedRectangle << std::optional<double>();
    QTest::newRow("left trigger") << 2 << QStringLiteral("LT") << 0.14 << QSizeF(1.08, 0.42)
                                  << GamepadButtonShapeStyle::capsule << std::optional<double>();
    QTest::newRow("joystick") << 3 << QStringLiteral("Joystick") << 0.5 << QSizeF(1.35, 1.35)
                              << GamepadButtonShapeStyle::circle << std::optional<double>();
    QTest::newRow("trackpad") << 4 << QStringLiteral("Trackpad") << 0.58 << QSizeF(1.25, 1)
                              << GamepadButtonShapeStyle::roundedRectangle << std::optional<double>(18);
}

void GamepadElementIdentityCommandsTest::kindDefaultsRebuildTheControl() {
    QFETCH(int, control);
    QFETCH(QString, label);
    QFETCH(double, centerY);
    QFETCH(QSizeF, scales);
    QFETCH(GamepadButtonShapeStyle, shape);
    QFETCH(std::optional<double>, cornerRadius);
    // This is a copy, so it stays valid after the temporary document is gone. Control 3, the
    // joystick, is at index 2.
    GamepadCustomButton original = mixedControls().customButtons.at(control - 1);
    // A reference, so the changes below alter original itself before reset is copied from it.
    GamepadButtonCustomization& look = original.layout;
    look.centerX = 0.1;
    look.rotationDegrees = 40;
    look.isHidden = look.isLocationLocked = true;
    look.hapticStyle = GamepadHapticStyle::heavy;
    look.icon = GamepadControlIcon::textIcon(QStringLiteral("A"), GamepadControlIconPlacement::center);
    look.shadowStrength = 0.2;
    if (original.trackpadSettings)
        original.trackpadSettings->sensitivity = 3;
    if (original.joystickOutputSettings)
        original.joystickOutputSettings->invertX = true;

    // The defaults are applied to a second copy, which leaves original as the reference for what
    // must survive: the ID, the mapped button, the kind and the joystick's output.
    GamepadCustomButton reset = original;
    GamepadElementIdentityCommands::applyControlKindDefaults(reset, original.controlKind);
    // Starts from a default layout and sets only what differs by kind. Comparing whole layouts
    // then also proves that the rotation, hiding, lock, haptics, icon and shadow set above are
    // gone.
    GamepadButtonCustomization expected;
    expected.centerX = 0.5;
    expected.centerY = centerY;
    expected.widthScale = scales.width();
    expected.heightScale = scales.height();
    expected.shape = shape;
    expected.cornerRadius = cornerRadius;
    QCOMPARE(reset.layout, expected);
    QCOMPARE(reset.label, label);
    QCOMPARE(reset.id, original.id);
    QCOMPARE(reset.mappedButton, original.mappedButton);
    QCOMPARE(reset.controlKind, original.controlKind);
    // A joystick keeps what it sends; a trigger keeps its side only; a trackpad gets its defaults back.
    QCOMPARE(reset.joystickMapping, original.joystickMapping);
    QCOMPARE(reset.joystickOutputSettings, original.joystickOutputSettings);
    if (original.controlKind == GamepadCustomControlKind::trigger) {
        QCOMPARE(reset.triggerSettings->target, VirtualGamepadTrigger::left);
        QCOMPARE(reset.triggerSettings->orientation, GamepadTriggerOrientation::horizontal);
    }
    if (original.controlKind == GamepadCustomControlKind::trackpad)
        QCOMPARE(reset.trackpadSettings, GamepadTrackpadSettings::defaultSettings());
}

void GamepadElementIdentityCommandsTest::resetReturnsTheSelectionToItsDefaults() {
    GamepadCustomization document = mixedControls();
    // layout() is changed here as a copy, so it has to be written back with setLayout to reach the
    // document.
    GamepadButtonCustomization jump = document.layout(GameButton::jump);
    jump.centerX = 0.3;
    jump.isLocationLocked = true;
    jump.shape = GamepadButtonShapeStyle::star;
    document.setLayout(jump, GameButton::jump);
    document.setLabelOverride(QStringLiteral("Go"), GameButton::jump);
    document.customButtons[2].joystickMapping = GamepadJoystickMapping::secondStick();
    {
        ElementFixture f(document.normalized(), {builtin(GameButton::jump)});
        GamepadElementIdentityCommands(*f.editor).resetSelectedElement();
        // A built-in button returns to a default layout in full, including its position and its
        // location lock, and loses its label override.
        QCOMPARE(f.editor->customization().layout(GameButton::jump), GamepadButtonCustomization());
        QVERIFY(!f.editor->customization().labelOverride(GameButton::jump));
        QCOMPARE(f.lastStepName(), QStringLiteral("Edit Keypad"));
    }
    {
        ElementFixture f(document.normalized(), {customIdentity(3)});
        GamepadElementIdentityCommands(*f.editor).resetSelectedElement();
        QCOMPARE(f.custom(3).label, QStringLiteral("Joystick"));
        // Resetting the joystick replaces the label "Move" but keeps the stick it sends, and both
        // facts belong to one undo step.
        QCOMPARE(f.custom(3).joystickMapping, GamepadJoystickMapping::secondStick());
        QCOMPARE(f.steps(), 1);
    }
    {
        // The selection names a control that does not exist, so the reset must leave the history
        // empty.
        ElementFixture f(document.normalized(), {customIdentity(9)});
        GamepadElementIdentityCommands(*f.editor).resetSelectedElement();
        QCOMPARE(f.steps(), 0);
    }
}

void GamepadElementIdentityCommandsTest::deleteSelectsTheJumpButtonAndUndoBringsTheControlBack() {
    ElementFixture f(mixedControls(), {customIdentity(2)});
    QVERIFY(f.editor->deleteCustomButton(elementID(2)));
    QCOMPARE(f.lastStepName(), QStringLiteral("Delete Key"));
    QCOMPARE(f.editor->selectedControlID(), builtin(GameButton::jump));
    QVERIFY(!f.editor->customization().elementForIdentity(customIdentity(2)));
    f.undo.stack().undo();
    QVERIFY(f.editor->customization().elementForIdentity(customIdentity(2)));
    // The selection is restored together with the control; without that, undo would leave the jump
    // button selected.
    QCOMPARE(f.editor->selectedControlID(), customIdentity(2));
    QVERIFY(!f.editor->deleteCustomButton(elementID(9)));
    // The undone delete still counts, because an undone step stays in the stack until something
    // new is recorded.
    QCOMPARE(f.steps(), 1);
}

// The Q_OBJECT class is defined in this .cpp, so its generated meta-object code has to be included
// here, after the class.
QTEST_GUILESS_MAIN(GamepadElementIdentityCommandsTest)
#include "tst_GamepadElementIdentityCommands.moc"
