/*
 * Feeds button and element edges into the input router and checks the far end: key events, gamepad
 * reports, screen texts and log lines. Outputs are counted by how many inputs hold them, so a
 * shared key or gamepad button goes down with its first holder and up with its last. A press keeps
 * the binding it used until its release, even if the setup changes in between. The take functions
 * empty the recorder, so each comparison sees what happened since the previous one.
 */
#include <linux/input-event-codes.h>

#include <QTest>

#include "model/GamepadCustomization.h"
#include "server/input/ElementInputBindings.h"
#include "server/input/InputPathFixture.h"

using namespace tavelo;
using namespace Qt::StringLiterals;
using namespace tavelo::testing;

Q_DECLARE_METATYPE(std::optional<tavelo::MacControlOutputBinding>)

namespace {

constexpr auto down = ButtonPressState::down;
constexpr auto up = ButtonPressState::up;
// Source name passed with each edge; the router puts it in front of the screen text.
const QString src = QStringLiteral("iPhone");

// Builds the same text as the key poster's record, for example "key 30 down" for KEY_A.
QString key(int code, bool isDown) {
    return QStringLiteral("key %1 %2").arg(code).arg(isDown ? u"down" : u"up");
}

}  // namespace

class tst_InputOutputRouter : public QObject {
    Q_OBJECT

private slots:
    void sharedKeyGoesDownOnceAndUpAtTheLastRelease() {
        InputPathFixture f;
        // Key code 0 is the A key, not an empty value: it comes out as KEY_A.
        f.bindKey(GameButton::jump, 0);
        f.bindKey(GameButton::attack, 0);
        auto& router = f.input.router();
        router.applyButtonEdge(GameButton::jump, down, src);
        router.applyButtonEdge(GameButton::attack, down, src);
        QCOMPARE(f.takeKeyEvents(), QStringList{key(KEY_A, true)});
        // The count for the key drops from two to one, so nothing is posted. The second release
        // brings it to zero and lifts the key.
        router.applyButtonEdge(GameButton::jump, up, src);
        QCOMPARE(f.takeKeyEvents(), QStringList{});
        router.applyButtonEdge(GameButton::attack, up, src);
        QCOMPARE(f.takeKeyEvents(), QStringList{key(KEY_A, false)});
        // An entry that reaches zero is removed, not kept with a count of 0.
        QVERIFY(router.heldBindingCounts().empty());
    }

    // The binding of a held button changes (another setup became active) while it is down: its release
    // undoes the binding it pressed, whatever the new one is.
    void heldModifierKeyIsAddedAndTheReleaseUndoesThePressedBinding_data() {
        // An empty optional means that the binding is removed altogether. That differs from the
        // first row, where a binding exists but has no output.
        QTest::addColumn<std::optional<MacControlOutputBinding>>("changedTo");
        QTest::newRow("unusable") << std::optional(MacControlOutputBinding{});
        QTest::newRow("absent") << std::optional<MacControlOutputBinding>();
        QTest::newRow("another usable key")
            << std::optional(MacControlOutputBinding{MacKeyBinding{11, {}, std::nullopt}, {}});
    }
    void heldModifierKeyIsAddedAndTheReleaseUndoesThePressedBinding() {
        QFETCH(std::optional<MacControlOutputBinding>, changedTo);
        InputPathFixture f;
        f.bindKey(GameButton::jump, 56);   // Shift
        f.bindKey(GameButton::attack, 0);  // A
        auto& router = f.input.router();
        router.applyButtonEdge(GameButton::jump, down, src);
        router.applyButtonEdge(GameButton::attack, down, src);
        const MacKeyBinding shiftedA{0, MacKeyModifiers::shift, std::nullopt};
        // The held Shift has become part of the binding stored for attack. This stored copy, not
        // the one in the setup, is what the release works from.
        QCOMPARE(router.activeBinding(GameButton::attack)->keyboard, std::optional(shiftedA));
        if (changedTo)
            f.bind(GameButton::attack, *changedTo);
        else
            f.unbind(GameButton::attack);
        // Jump lets go of Shift first, but the stored Shift+A still holds it. Only the release of
        // attack lifts A and then Shift, hence the order of the four events below.
        router.applyButtonEdge(GameButton::jump, up, src);
        router.applyButtonEdge(GameButton::attack, up, src);
        QCOMPARE(f.takeKeyEvents(), (QStringList{key(KEY_LEFTSHIFT, true), key(KEY_A, true),
                                                 key(KEY_A, false), key(KEY_LEFTSHIFT, false)}));
        QVERIFY(router.heldBindingCounts().empty());
        QVERIFY(router.inputPressedButtons().empty());
        QCOMPARE(f.delegate.screen.last(), QStringLiteral("later: iPhone: attack up (⇧A) pressed=[]"));
    }

    void multiStrokeIsTappedAndGamepadButtonsAreHeld() {
        InputPathFixture f;
        // A binding with several strokes cannot be held, so the press plays all of them, each with
        // its ups: Ctrl+K, then C. The command modifier comes out as the left Ctrl key.
        MacKeyBinding twoStrokes{40, MacKeyModifiers::command,
                                 std::vector<MacKeyStroke>{{40, MacKeyModifiers::command}, {8, {}}}};
        f.bind(GameButton::jump, {twoStrokes, {VirtualGamepadButton::south}});
        f.bind(GameButton::attack, {std::nullopt, {VirtualGamepadButton::south}});
        auto& router = f.input.router();
        router.applyButtonEdge(GameButton::jump, down, src);
        router.applyButtonEdge(GameButton::attack, down, src);
        QCOMPARE(f.takeKeyEvents(),
                 (QStringList{key(KEY_LEFTCTRL, true), key(KEY_K, true), key(KEY_K, false),
                              key(KEY_LEFTCTRL, false), key(KEY_C, true), key(KEY_C, false)}));
        router.applyButtonEdge(GameButton::jump, up, src);
        // The gamepad is created on first use and starts with an empty report. South is reported
        // once for its two holders, and the release of jump adds no report because attack still
        // holds it.
        QCOMPARE(f.hid->takeEvents(), (QStringList{QStringLiteral("create"), InputPathFixture::report({}),
                                                   InputPathFixture::report({VirtualGamepadButton::south})}));
        router.applyButtonEdge(GameButton::attack, up, src);
        QCOMPARE(f.hid->takeEvents(), QStringList{InputPathFixture::report({})});
        // The strokes were completed at the press, so neither release has a key to lift.
        QCOMPARE(f.takeKeyEvents(), QStringList{});
    }

    // A binding without any output is treated like no binding: the button is not tracked as
    // pressed, and its release is not counted as an orphan.
    void unusableBindingDoesNothing() {
        InputPathFixture f;
        f.bind(GameButton::jump, MacControlOutputBinding{});
        auto& router = f.input.router();
        router.applyButtonEdge(GameButton::jump, down, src);
        router.applyButtonEdge(GameButton::jump, up, src);
        router.applyButtonEdge(GameButton::attack, up, src);  // no binding at all
        QVERIFY(router.inputPressedButtons().empty());
        QCOMPARE(router.ignoredButtonEdgeCount(), 0);
        QVERIFY(f.delegate.screen.isEmpty());
        QVERIFY(f.delegate.log.isEmpty());
        QCOMPARE(f.poster->events(), QStringList{});
    }

    void edgesThatDoNotFitAreCountedShownAndLogged() {
        InputPathFixture f;
        f.bindKey(GameButton::jump, 36);
        auto& router = f.input.router();
        router.applyButtonEdge(GameButton::jump, down, src);
        // Removes the text of the valid press, so that just the refused edges are left to compare.
        f.delegate.screen.clear();
        router.applyButtonEdge(GameButton::jump, down, src);
        router.applyButtonEdge(GameButton::attack, up, src);  // unbound: no effect at all
        // From here attack has a binding, so the same release that was passed over a moment ago
        // now counts as an orphan.
        f.bindKey(GameButton::attack, 0);
        router.applyButtonEdge(GameButton::attack, up, src);
        QCOMPARE(f.delegate.screen,
                 (QStringList{
                     QStringLiteral("ignored=1: Ignored jump down (duplicate_down); total ignored 1"),
                     QStringLiteral("ignored=2: Ignored attack up (orphan_up); total ignored 2"),
                 }));
        QCOMPARE(
            f.delegate.log,
            (QStringList{
                QStringLiteral(
                    "ignored_button_edge reason=duplicate_down button=jump state=down pressed=[\"jump\"]"),
                QStringLiteral(
                    "ignored_button_edge reason=orphan_up button=attack state=up pressed=[\"jump\"]"),
            }));
        // One down in total: the duplicate press was counted but did not post the key a second
        // time.
        QCOMPARE(f.takeKeyEvents(), QStringList{key(KEY_ENTER, true)});
    }

    // Traced in ms: jump down at 0 is shown, attack down at 50 and attack up at 60 are not, and
    // jump up, also at 60, is shown because no button is left down. Without that exception the
    // screen would go on showing jump as pressed.
    void buttonTextsAreLimitedWhileButtonsStayDown() {
        InputPathFixture f;
        f.bindKey(GameButton::jump, 36);
        f.bindKey(GameButton::attack, 0);
        auto& router = f.input.router();
        router.applyButtonEdge(GameButton::jump, down, src);
        f.advanceMs(50);
        router.applyButtonEdge(GameButton::attack, down, src);  // within 100 ms, buttons down: no text
        f.advanceMs(10);
        router.applyButtonEdge(GameButton::attack, up, src);  // still jump down: no text
        router.applyButtonEdge(GameButton::jump, up, src);    // nothing left down: always shown
        QCOMPARE(f.delegate.screen,
                 (QStringList{QStringLiteral("later: iPhone: jump down (Return) pressed=[\"jump\"]"),
                              QStringLiteral("later: iPhone: jump up (Return) pressed=[]")}));
    }

    void releaseAllPostsOneUpPerHeldOutput() {
        InputPathFixture f;
        f.bindKey(GameButton::jump, 0);
        f.bindKey(GameButton::attack, 0);
        f.bind(GameButton::dash, {std::nullopt, {VirtualGamepadButton::east}});
        auto& router = f.input.router();
        router.applyButtonEdge(GameButton::jump, down, src);
        router.applyButtonEdge(GameButton::attack, down, src);
        router.applyButtonEdge(GameButton::dash, down, src);
        // Marks the middle button as held directly in the router, without a pointer message, so
        // releaseAll has a third kind of output to undo.
        router.insertPointerButton(ControllerPointerButton::middle);
        // Discards what the presses produced; the comparisons below are to contain the releases
        // alone.
        f.poster->takeEvents();
        f.hid->takeEvents();
        f.delegate.screen.clear();
        f.input.releaseAll(QStringLiteral("release_all from iPhone"));
        // Jump and attack share the A key, yet it goes up once. This list comes from the poster
        // itself and therefore also shows the sync that takeKeyEvents leaves out.
        QCOMPARE(f.poster->takeEvents(), (QStringList{key(KEY_A, false), QStringLiteral("sync"),
                                                      QStringLiteral("button middle up")}));
        QCOMPARE(f.hid->takeEvents(), QStringList{InputPathFixture::report({})});
        QCOMPARE(f.delegate.screen, QStringList{QStringLiteral("now: release_all from iPhone pressed=[]")});
        QCOMPARE(f.delegate.log.last(),
                 QStringLiteral("release_all reason=release_all from iPhone pressed=[]"));
        QVERIFY(router.inputPressedButtons().empty() && router.heldBindingCounts().empty() &&
                router.heldGamepadButtonCounts().empty() && router.activePointerButtons().empty());
        // The releases that follow find nothing held and post nothing.
        router.applyButtonEdge(GameButton::jump, up, src);
        QCOMPARE(f.takeKeyEvents(), QStringList{});

        // Nothing held: the gamepad is reset, nothing is shown or logged, the tracker is re-armed.
        f.delegate.screen.clear();
        f.delegate.log.clear();
        f.input.releaseAll(QStringLiteral("again"));
        QVERIFY(f.delegate.screen.isEmpty());
        QVERIFY(f.delegate.log.isEmpty());
        // The sequence tracker is reset even though there was nothing to release, so this part of
        // releaseAll must not depend on held outputs.
        QCOMPARE(f.input.sequencer().tracker(), ButtonSequenceTracker::rearmed());
    }

    void elementInputsUseTheirOwnOrTheirSlotsBinding() {
        InputPathFixture f;
        f.bindKey(GameButton::left, 123);  // ←
        auto layout = std::make_shared<GamepadCustomization>();
        KeypadElement stick;
        stick.id = QUuid::fromString(QStringLiteral("{6C1B3D1E-0000-4000-8000-000000000001}"));
        stick.label = QStringLiteral("Stick");
        stick.joystickMapping = GamepadJoystickMapping::standard();
        // Only the upward part gets an output of its own. The left part has none and falls back on
        // the binding of the game button left, key code 123.
        stick.partOutputs[KeypadElementInputPart::joystickUp] =
            KeypadElementOutputBinding{std::nullopt, {VirtualGamepadButton::north}};
        // Stores a copy, so the stick has to be complete before this line. The bindings are then
        // built from the finished layout.
        layout->elements.push_back(stick);
        f.input.router().setElementBindings(std::make_shared<const ElementInputBindings>(*layout));
        auto& router = f.input.router();

        const KeypadElementInputID left{stick.id, KeypadElementInputPart::joystickLeft};
        const KeypadElementInputID upPart{stick.id, KeypadElementInputPart::joystickUp};
        const KeypadElementInputID primary{stick.id, KeypadElementInputPart::primary};
        // An id that no element in the layout has.
        const KeypadElementInputID missing{
            QUuid::fromString(QStringLiteral("{6C1B3D1E-0000-4000-8000-000000000002}")),
            KeypadElementInputPart::primary};
        router.applyElementInputEdge(left, down, src);
        router.applyElementInputEdge(upPart, down, src);
        router.applyElementInputEdge(primary, down, src);  // no output, no legacy slot: nothing
        router.applyElementInputEdge(missing, down, src);
        router.applyElementInputEdge(left, down, src);  // duplicate: dropped silently
        router.applyElementInputEdge(left, up, src);
        router.applyElementInputEdge(upPart, up, src);
        router.applyElementInputEdge(upPart, up, src);  // orphan: dropped silently
        QCOMPARE(f.takeKeyEvents(), (QStringList{key(KEY_LEFT, true), key(KEY_LEFT, false)}));
        // pressed stays empty even while the left part uses the binding of the game button left:
        // element inputs are tracked apart from game buttons.
        QCOMPARE(f.delegate.screen,
                 (QStringList{QStringLiteral("later: iPhone: Stick Joystick Left down (←) pressed=[]"),
                              QStringLiteral("later: iPhone: Stick Joystick Up down (Y) pressed=[]"),
                              QStringLiteral("later: iPhone: Stick Joystick Left up (←) pressed=[]"),
                              QStringLiteral("later: iPhone: Stick Joystick Up up (Y) pressed=[]")}));
        // Unlike button edges, a duplicate or orphan from an element does not raise this counter.
        QCOMPARE(router.ignoredButtonEdgeCount(), 0);
        // Without an element to take a label from, the storage key serves as the name.
        QCOMPARE(router.elementInputLabel(missing), missing.storageKey());
        QVERIFY(router.heldElementInputs().empty());
    }

    void nothingIsPostedWithoutTrustButCountsAreKept() {
        InputPathFixture f;
        f.poster->setAvailable(false);
        // Both outputs refresh their trust after the poster has become unavailable and before the
        // first edge, so the press already runs without access.
        f.keyboard.refreshAccessibilityTrust();
        f.pointer.refreshAccessibilityTrust();
        f.bindKey(GameButton::jump, 0);
        auto& router = f.input.router();
        router.applyButtonEdge(GameButton::jump, down, src);
        // The press is counted although no key was posted. The release can then clear the hold in
        // the usual way, and nothing stays behind in the counts.
        QCOMPARE(router.heldBindingCounts().size(), std::size_t(1));
        f.input.releaseAll(QStringLiteral("Client disconnected"));
        QCOMPARE(f.poster->events(), QStringList{});
        QVERIFY(router.heldBindingCounts().empty());
    }
};

QTEST_GUILESS_MAIN(tst_InputOutputRouter)
#include "tst_InputOutputRouter.moc"
