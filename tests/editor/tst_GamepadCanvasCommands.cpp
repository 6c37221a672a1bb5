/*
 * Exercises the canvas commands of the gamepad editor: choosing tools, adding and hiding controls,
 * changing the device frame or orientation, and zooming. Each test builds its own editor fixture,
 * puts a commands object on top of it, and then reads the results back from the host's document,
 * the editor's view state and preferences, or the undo stack. The number of undo steps is a main
 * concern, since document edits should record one while tool choices, selection changes and
 * orientation switches record none. The motion test stands apart: it samples the lean animation as
 * a function of time, without an editor.
 */
#include <QTest>

#include "editor/EditorTestSupport.h"
#include "editor/GamepadCanvasCommands.h"
#include "editor/GamepadCanvasToolKeys.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/GamepadDeviceFrameMotion.h"
#include "editor/GamepadEditorAnimation.h"

using namespace tavelo;
using namespace tavelo::test;

// Lets Qt Test carry this type in a data column. The macro has to stand at global scope, outside
// the unnamed namespace.
Q_DECLARE_METATYPE(std::optional<GamepadCanvasTool>)

namespace {

// The resolved frame is dereferenced unchecked, so the id must be one that resolves.
GamepadEditorDeviceFrame frame(const char* id) {
    return *GamepadEditorDeviceFrame::resolve(QString::fromLatin1(id));
}

int steps(EditorFixture& f) {
    return f.undo.stack().count();
}

// Needs at least one recorded step, since an empty stack would give index -1. Callers check the
// step count first.
QString lastStep(EditorFixture& f) {
    return f.undo.stack().text(f.undo.stack().count() - 1);
}

}  // namespace

class GamepadCanvasCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void toolKeys_data();
    void toolKeys();
    void drawingToolKeysWaitForRoomForAShape();
    void layoutToolsAreEnabledWithinTheDocumentsLimits_data();
    void layoutToolsAreEnabledWithinTheDocumentsLimits();
    void hidingAndShowingBuiltInControlsKeepsTheirLayout();
    void addingAControlSelectsItUnderItsOwnName();
    void accentStyleRecordsAStepOnlyWhenItChanges();
    void deviceFrameInTheSameOrientationIsOneEdit();
    void orientationSwitchKeepsEachLayoutAndRecordsNothing();
    void turningLeansThePhoneTowardTheNewOrientation_data();
    void turningLeansThePhoneTowardTheNewOrientation();
    void leanSpringsOutAndBackToRest();
    void pinchZoomStaysWithinItsRange();
    void backgroundClickEndsTheSelectionOnlyWithTheSelectTool();
};

// The rows place each limit at its edge: one trackpad, two joysticks, two triggers and ten custom
// controls in all. A row that reaches a limit of one kind must leave the other kinds enabled as
// long as the total allows it.
void GamepadCanvasCommandsTest::layoutToolsAreEnabledWithinTheDocumentsLimits_data() {
    QTest::addColumn<int>("joysticks");
    QTest::addColumn<int>("triggers");
    QTest::addColumn<int>("trackpads");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<bool>("hideAll");         // the custom controls hidden: they still count
    QTest::addColumn<QList<bool>>("enabled");  // joystick, trigger, trackpad, shapes

    QTest::newRow("empty") << 0 << 0 << 0 << 0 << false << QList<bool>{true, true, true, true};
    QTest::newRow("one hidden trackpad") << 0 << 0 << 1 << 0 << true << QList<bool>{true, true, false, true};
    // Four controls are well below the total of ten, so the trackpad and the shapes stay available
    // while both full kinds close.
    QTest::newRow("two joysticks, two triggers")
        << 2 << 2 << 0 << 0 << false << QList<bool>{false, false, true, true};
    // Nine leave room for exactly one more, of whichever kind.
    QTest::newRow("nine custom controls") << 0 << 0 << 0 << 9 << false << QList<bool>{true, true, true, true};
    // Ten close every tool, even though none of the joystick, trigger or trackpad limits is
    // reached.
    QTest::newRow("ten custom controls, hidden")
        << 0 << 0 << 0 << 10 << true << QList<bool>{false, false, false, false};
}

// Keys and modifiers are stored as plain integers and turned back into Qt flags in the test. An
// empty tool means that the key press is not a tool key.
void GamepadCanvasCommandsTest::toolKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<std::optional<GamepadCanvasTool>>("tool");
    const auto none = std::optional<GamepadCanvasTool>();
    QTest::newRow("V") << int(Qt::Key_V) << 0 << std::optional(GamepadCanvasTool::select);
    QTest::newRow("R") << int(Qt::Key_R) << 0 << std::optional(GamepadCanvasTool::rectangle);
    QTest::newRow("O") << int(Qt::Key_O) << 0 << std::optional(GamepadCanvasTool::ellipse);
    // The keypad flag tells where a key sits and is not a held modifier, so it must not block the
    // shortcut.
    QTest::newRow("keypad flag alone")
        << int(Qt::Key_V) << int(Qt::KeypadModifier) << std::optional(GamepadCanvasTool::select);
    QTest::newRow("Shift+R") << int(Qt::Key_R) << int(Qt::ShiftModifier) << none;
    QTest::newRow("Ctrl+O") << int(Qt::Key_O) << int(Qt::ControlModifier) << none;
    QTest::newRow("Alt+V") << int(Qt::Key_V) << int(Qt::AltModifier) << none;
    QTest::newRow("Super+R") << int(Qt::Key_R) << int(Qt::MetaModifier) << none;
    QTest::newRow("polygon and star have none") << int(Qt::Key_P) << 0 << none;
}

void GamepadCanvasCommandsTest::toolKeys() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(std::optional<GamepadCanvasTool>, tool);
    QVERIFY(canvasToolForKeyPress(key, Qt::KeyboardModifiers(modifiers)) == tool);
}

// Two setups share one editor, one with no room for another custom control and one with plenty.
// Moving between them shows that the same commands object judges the room by the setup selected at
// the time.
void GamepadCanvasCommandsTest::drawingToolKeysWaitForRoomForAShape() {
    GamepadCustomization full = builtInKeypad();
    // Adds exactly the maximum, so the setup is full without exceeding the limit.
    for (std::size_t i = 0; i < GamepadCustomization::maximumCustomControls; ++i)
        full.addCustomButton(QUuid::createUuid());
    EditorFixture f(
        {setup(QStringLiteral("Full"), full.normalized()), setup(QStringLiteral("Room"), builtInKeypad())});
    GamepadCanvasCommands commands(*f.editor);
    // A refused key returns false and leaves the active tool as it was.
    QVERIFY(!selectCanvasToolFromKey(commands, GamepadCanvasTool::rectangle));
    QCOMPARE(commands.activeCanvasTool(), GamepadCanvasTool::select);

    f.editor->setups().selectProfile(f.profile(1), false, {});
    QVERIFY(selectCanvasToolFromKey(commands, GamepadCanvasTool::ellipse));
    QCOMPARE(commands.activeCanvasTool(), GamepadCanvasTool::ellipse);
    QVERIFY(selectCanvasToolFromKey(commands, GamepadCanvasTool::select));
    QCOMPARE(commands.activeCanvasTool(), GamepadCanvasTool::select);
    // Neither the tool changes nor the move to another setup counts as an edit.
    QCOMPARE(steps(f), 0);
}

void GamepadCanvasCommandsTest::layoutToolsAreEnabledWithinTheDocumentsLimits() {
    QFETCH(int, joysticks);
    QFETCH(int, triggers);
    QFETCH(int, trackpads);
    QFETCH(int, buttons);
    QFETCH(bool, hideAll);
    QFETCH(QList<bool>, enabled);

    GamepadCustomization document = builtInKeypad();
    // Every control needs an id of its own, so a fresh one is made for each.
    for (int i = 0; i < joysticks; ++i)
        document.addJoystick(QUuid::createUuid());
    for (int i = 0; i < triggers; ++i)
        document.addTrigger(QUuid::createUuid());
    for (int i = 0; i < trackpads; ++i)
        document.addTrackpad(QUuid::createUuid());
    for (int i = 0; i < buttons; ++i)
        document.addCustomButton(QUuid::createUuid());
    // Runs after all the additions so that it reaches them all. Trackpads are kept in this list as
    // well, which is what lets the single-trackpad row hide its control.
    for (GamepadCustomButton& control : document.customButtons)
        control.layout.isHidden = hideAll;
    EditorFixture f({setup(QStringLiteral("A"), document.normalized())});
    GamepadCanvasCommands commands(*f.editor);

    // The order here must match the order of the "enabled" column: joystick, trigger, trackpad,
    // shapes.
    QCOMPARE((QList<bool>{commands.canAddJoystick(), commands.canAddTrigger(), commands.canAddTrackpad(),
                          commands.canDrawShapes()}),
             enabled);
}

void GamepadCanvasCommandsTest::hidingAndShowingBuiltInControlsKeepsTheirLayout() {
    // Moving one control away first gives the layout something of its own to lose, so showing the
    // controls again can be told apart from resetting them.
    EditorFixture f({setup(QStringLiteral("A"), withCenter(builtInKeypad(), GameButton::dash, 0.3, 0.7))});
    GamepadCanvasCommands commands(*f.editor);
    // A copy taken before any change, to compare the restored controls against.
    const GamepadCustomization shown = f.host.document;
    const GamepadControlIdentity jump = builtin(GameButton::jump);

    commands.showDefaultControls();  // every one already shown: nothing to record, jump still selected
    QCOMPARE(steps(f), 0);
    QCOMPARE(f.editor->controlSelection(), (GamepadControlSelection{jump, {jump}, true}));

    commands.hideBuiltInControls();
    // Hiding the whole set is one step, not one for each control.
    QCOMPARE(steps(f), 1);
    QCOMPARE(lastStep(f), QStringLiteral("Edit Keypad"));
    QVERIFY(f.host.document.layout(GameButton::up).isHidden);

    commands.showDefaultControls();
    // Showing the controls again is a new edit on top of the hiding, not an undo of it, so the
    // count rises to 2.
    QCOMPARE(steps(f), 2);
    QCOMPARE(f.host.document.buttonCustomizations, shown.buttonCustomizations);
}

void GamepadCanvasCommandsTest::addingAControlSelectsItUnderItsOwnName() {
    // The commands take their ids from a function, so a fixed one makes the new control's identity
    // known in advance.
    const QUuid id = QUuid::fromString(u"00000000-0000-4000-8000-0000000000AA");
    EditorFixture f;
    GamepadCanvasCommands commands(*f.editor, [id] { return id; });

    commands.addTrackpadControl();

    QCOMPARE(steps(f), 1);
    QCOMPARE(lastStep(f), QStringLiteral("Add Trackpad"));
    QCOMPARE(f.host.document.customButtons.size(), std::size_t(1));
    QCOMPARE(f.editor->selectedControlID(), GamepadControlIdentity::custom(id));
    // The one trackpad that a layout may hold is now in use.
    QVERIFY(!commands.canAddTrackpad());
}

void GamepadCanvasCommandsTest::accentStyleRecordsAStepOnlyWhenItChanges() {
    EditorFixture f;
    GamepadCanvasCommands commands(*f.editor);
    // Recording a step here relies on the fixture starting with a style other than amber.
    commands.applyAccentStyle(GamepadAccentStyle::amber);
    QCOMPARE(f.host.document.accentStyle, GamepadAccentStyle::amber);
    QCOMPARE(steps(f), 1);
    commands.applyAccentStyle(GamepadAccentStyle::amber);
    QCOMPARE(steps(f), 1);
}

// Choosing a phone changes more than the document: the canvas takes that phone's size, and the
// preferences keep its id and note that the choice was made by hand. All of it must still amount
// to one undo step.
void GamepadCanvasCommandsTest::deviceFrameInTheSameOrientationIsOneEdit() {
    EditorFixture f;
    GamepadCanvasCommands commands(*f.editor);
    const GamepadEditorDeviceFrame max = frame("iphone-17-pro-max-landscape");

    commands.applyDeviceFrame(max);

    QCOMPARE(commands.currentFrame(), max);
    QCOMPARE(steps(f), 1);
    QCOMPARE(lastStep(f), QStringLiteral("Edit Keypad"));
    QCOMPARE(f.editor->currentCanvasLayoutSize(), max.canvasSize());
    QCOMPARE(f.editor->preferences().deviceFrameRawValue(), max.id());
    QVERIFY(f.editor->preferences().didChooseDeviceFrameManually());
}

// The first switch to portrait starts from the landscape layout; coming back brings that layout back as
// it was left, and neither switch is an undo step.
void GamepadCanvasCommandsTest::orientationSwitchKeepsEachLayoutAndRecordsNothing() {
    // The control is placed at 0.2, 0.3 so that the landscape layout can be recognised after the
    // round trip.
    EditorFixture f({setup(QStringLiteral("A"), withCenter(builtInKeypad(), GameButton::map, 0.2, 0.3))});
    GamepadCanvasCommands commands(*f.editor);
    const GamepadCustomization landscape = f.host.document;

    commands.setCanvasOrientation(GamepadEditorDeviceOrientation::portrait);
    QCOMPARE(commands.canvasOrientation(), GamepadEditorDeviceOrientation::portrait);
    QCOMPARE(f.host.document.deviceCanvas.frameID, QStringLiteral("iphone-17-pro-portrait"));
    QCOMPARE(f.host.document.layout(GameButton::map).centerX, landscape.layout(GameButton::map).centerX);
    // Makes the two layouts differ: the control is at 0.6 across in portrait and must return to
    // 0.2 in landscape. If both orientations shared one layout, the edit would carry over.
    f.editor->applyCustomizationChange(withCenter(f.host.document, GameButton::map, 0.6, 0.6));

    commands.setCanvasOrientation(GamepadEditorDeviceOrientation::landscape);
    QCOMPARE(f.host.document.layout(GameButton::map).centerX, landscape.layout(GameButton::map).centerX);
    QCOMPARE(steps(f), 1);  // only the edit made in portrait
}

void GamepadCanvasCommandsTest::turningLeansThePhoneTowardTheNewOrientation_data() {
    QTest::addColumn<bool>("reduceMotion");
    QTest::addColumn<double>("portraitDegrees");
    QTest::addColumn<QSizeF>("portraitOffset");
    // The sideways shift is -2.5 times the rotation: 4 degrees give -10. With reduced motion both
    // are zero, so a turn leaves the picture still.
    QTest::newRow("motion") << false << 4.0 << QSizeF(-10, 6);
    QTest::newRow("reduce motion") << true << 0.0 << QSizeF(0, 0);
}

// A turn leans the phone picture toward the new orientation until the column settles it; a new phone in
// the same orientation does not lean it.
void GamepadCanvasCommandsTest::turningLeansThePhoneTowardTheNewOrientation() {
    QFETCH(bool, reduceMotion);
    QFETCH(double, portraitDegrees);
    QFETCH(QSizeF, portraitOffset);
    EditorFixture f;
    f.editor->setAccessibilityReduceMotion(reduceMotion);
    GamepadCanvasCommands commands(*f.editor);
    // Reads the view state anew on each call, so the same helper serves before and after every
    // command.
    const auto lean = [&] {
        return std::pair{f.editor->viewState().deviceFrameMotionRotationDegrees,
                         f.editor->viewState().deviceFrameMotionOffset};
    };

    commands.applyDeviceFrame(frame("iphone-17-pro-max-landscape"));
    QCOMPARE(lean(), std::pair(0.0, QSizeF(0, 0)));

    commands.setCanvasOrientation(GamepadEditorDeviceOrientation::portrait);
    QCOMPARE(lean(), std::pair(portraitDegrees, portraitOffset));
    // The lean stays in the view state until this call clears it; switching orientation does not
    // reset it.
    commands.settleDeviceFrameMotion();
    QCOMPARE(lean(), std::pair(0.0, QSizeF(0, 0)));

    commands.setCanvasOrientation(GamepadEditorDeviceOrientation::landscape);
    // Turning back leans the other way by the same amount: -4 degrees and an offset of (10, -6) in
    // the motion row.
    QCOMPARE(lean(), std::pair(-portraitDegrees, portraitOffset * -1));
}

// The picture springs toward the lean, starts back after 0.12 s and comes to rest.
void GamepadCanvasCommandsTest::leanSpringsOutAndBackToRest() {
    namespace Motion = GamepadDeviceFrameMotion;
    const Motion::Pose lean = Motion::tilt(GamepadEditorDeviceOrientation::portrait, false);
    // The movement starts from rest, so nothing jumps in the first frame.
    QCOMPARE(Motion::poseAt(lean, 0), Motion::Pose{});
    double largest = 0;
    double largestAt = 0;
    // Samples the whole movement every 5 ms. Dividing by 1000.0 rather than 1000 keeps the time
    // fractional; integer division would turn most samples into zero.
    for (int ms = 0; ms <= int(Motion::durationSeconds * 1000); ms += 5) {
        // The offset check below adds 1 to both sides because qFuzzyCompare is unsuited to values
        // at or near zero, which the pose has at its start and end. For a rotation of 2 degrees it
        // compares 1 - 5 with 1 - 2.5 * 2, both -4.
        const Motion::Pose pose = Motion::poseAt(lean, ms / 1000.0);
        // The absolute value also limits any swing past rest to the other side.
        QVERIFY(std::abs(pose.rotationDegrees) <= 4);
        // The offset follows the rotation.
        QVERIFY(qFuzzyCompare(1 + pose.offset.width(), 1 - 2.5 * pose.rotationDegrees));
        // The strict comparison keeps the earliest time at which the peak is reached.
        if (pose.rotationDegrees > largest) {
            largest = pose.rotationDegrees;
            largestAt = ms / 1000.0;
        }
    }
    // The peak stays short of the full 4 degrees because the return begins before the spring has
    // arrived.
    QVERIFY(largest > 1 && largest < 4);
    // The picture is still on its way out when the return begins, so the peak cannot come before
    // that moment.
    QVERIFY(largestAt >= Motion::settleDelaySeconds && largestAt < 0.3);
    QVERIFY(std::abs(Motion::poseAt(lean, Motion::durationSeconds).rotationDegrees) < 0.01);
    // Times before the start count as no progress, and after two seconds the spring has
    // practically arrived at 1.
    QCOMPARE(GamepadEditorAnimation::springProgress(-1), 0.0);
    QVERIFY(std::abs(GamepadEditorAnimation::springProgress(2) - 1) < 1e-6);
}

void GamepadCanvasCommandsTest::pinchZoomStaysWithinItsRange() {
    EditorFixture f;
    GamepadCanvasCommands commands(*f.editor);
    // The factors are relative to the zoom at the start of the pinch, so a later one replaces the
    // earlier one and does not multiply it. The factor 4 runs into the upper limit of 2.25.
    commands.canvasZoomPinchChanged(1.5);
    commands.canvasZoomPinchChanged(4);  // from the zoom at the start of the pinch, not the last step
    QCOMPARE(f.editor->preferences().canvasZoomValue(), 2.25);
    // Ending the pinch makes the stored zoom the next starting point: 2.25 * 0.5 gives 1.125.
    commands.canvasZoomPinchEnded();
    commands.canvasZoomPinchChanged(0.5);  // a second pinch starts from what the first stored
    QCOMPARE(f.editor->preferences().canvasZoomValue(), 1.125);
    // Still the second pinch, so the start is 2.25 and not 1.125: 2.25 * 0.01 is 0.0225, which is
    // raised to the lower limit of 0.5.
    commands.canvasZoomPinchChanged(0.01);
    QCOMPARE(f.editor->preferences().canvasZoomValue(), 0.5);
}

void GamepadCanvasCommandsTest::backgroundClickEndsTheSelectionOnlyWithTheSelectTool() {
    EditorFixture f;
    GamepadCanvasCommands commands(*f.editor);
    const GamepadControlIdentity up = builtin(GameButton::up);
    const GamepadControlIdentity down = builtin(GameButton::down);
    f.editor->setControlSelection({up, {up, down}, true});

    // While a drawing tool is active, a click on the background must leave the selection alone.
    commands.selectCanvasTool(GamepadCanvasTool::star);
    commands.canvasBackgroundTapped();
    QCOMPARE(f.editor->controlSelection(), (GamepadControlSelection{up, {up, down}, true}));

    commands.selectCanvasTool(GamepadCanvasTool::select);
    commands.canvasBackgroundTapped();
    // The set empties and the flag drops, but the first field still names the control that was
    // selected before.
    QCOMPARE(f.editor->controlSelection(), (GamepadControlSelection{up, {}, false}));
    QCOMPARE(steps(f), 0);
}

// No window is opened here, so the tests run on a core application without a display.
QTEST_GUILESS_MAIN(GamepadCanvasCommandsTest)
#include "tst_GamepadCanvasCommands.moc"
