/*
 * Checks the operations that decide what a button sends: switching the output mode, setting or
 * clearing one button's gamepad output, setting its shortcut, resetting it, and copying a binding
 * into the layout. The mode and button operations take a model state and give a ModelChange, so
 * several tests feed the next state of one call into the following call. One binding lives in
 * several places, the live table, the active setup's table and the layout, and the tests check
 * that these agree after an edit. The copy into the layout is a static function that changes the
 * layout it is given.
 */
#include <QTest>

#include "protocol/VirtualGamepadVocabulary.h"
#include "protocol/coding/JsonCoding.h"
#include "server/MacOutputOperations.h"
#include "server/ModelStateFixture.h"

using namespace tavelo;
using test::key;
using Fixture = test::ModelStateFixture;
using Store = ModelChange::Store;

class tst_MacOutputOperations : public QObject {
    Q_OBJECT

private slots:
    // Walks one setup through controller, custom and keyboard mode. Each switch starts from the
    // state the previous one produced, so the order of the calls is part of the test.
    void outputModeSwitchMirrorsEveryButtonIntoTheLayout() {
        Fixture f;
        const MacOutputOperations outputs(f.clock);
        const std::optional<ModelChange> change =
            outputs.setOutputMode(f.state, GamepadProfileOutputMode::controller);
        QVERIFY(change);
        const MacModelState& next = change->next;
        QCOMPARE(next.activeOutputMode(), GamepadProfileOutputMode::controller);
        QCOMPARE(next.outputBindings, MacControlOutputBinding::defaultControllerBindings());
        QCOMPARE(next.profileOutputBindings.at(f.alpha.id), next.outputBindings);
        QCOMPARE(change->releaseReason, std::optional(QStringLiteral("Switch output mode")));
        QCOMPARE(change->lastReceivedEvent, std::optional(QStringLiteral("Switched output to Controller")));
        // The switch has to reach the layout as well as the binding tables: jump's element carries
        // the controller map's gamepad buttons and no key.
        const auto jump = Fixture::outputOf(next.gamepadCustomization, GameButton::jump);
        QVERIFY(jump);
        QCOMPARE(jump->gamepadButtons,
                 MacControlOutputBinding::defaultControllerBindings().at(GameButton::jump).gamepadButtons);
        QVERIFY(!jump->keyboard);
        // The stored setup and the current document agree.
        QCOMPARE(
            Fixture::outputOf(f.setupNamed(next, QStringLiteral("Alpha")).customization, GameButton::jump),
            jump);
        QCOMPARE(change->message, PhoneSyncMessage::gamepadProfiles);
        QCOMPARE(change->persist,
                 (std::vector<Store>{Store::profileStore, Store::lastLayout, Store::bindings}));
        QCOMPARE(change->logEvent,
                 std::optional(QStringLiteral("output_mode profile=") + json::uuidText(f.alpha.id) +
                               QStringLiteral(" mode=controller")));

        // Custom starts from the controller map; keyboard derives from the keys again.
        const MacModelState custom = outputs.setOutputMode(next, GamepadProfileOutputMode::custom)->next;
        QCOMPARE(custom.outputBindings, MacControlOutputBinding::defaultControllerBindings());
        // The key table outlives the time spent in the other modes, which is why the keyboard
        // outputs can be rebuilt from it: jump returns to key 1, and a button without a key gets
        // no output.
        const MacModelState keyboard =
            outputs.setOutputMode(custom, GamepadProfileOutputMode::keyboard)->next;
        QCOMPARE(keyboard.outputBindings,
                 MacControlOutputBinding::outputBindingsFromKeyBindings(keyboard.keyBindings));
        QVERIFY(!Fixture::outputOf(keyboard.gamepadCustomization,
                                   GameButton::dash));  // Alpha has no key for dash
        QCOMPARE(Fixture::outputOf(keyboard.gamepadCustomization, GameButton::jump)->keyboard,
                 key(1).keypadKeyboardBinding());

        // Without an active setup there is nothing to switch.
        MacModelState orphan = f.state;
        // A fresh UUID matches no setup in the list, so the state has an active ID but no setup
        // behind it.
        orphan.activeGamepadProfileID = QUuid::createUuid();
        QVERIFY(!outputs.setOutputMode(orphan, GamepadProfileOutputMode::controller));
    }

    // Choosing the mode in effect applies it again like any other: held input is released, the setup is
    // stamped and saved, the phone told, the change shown and logged.
    void outputModeInEffectIsAppliedAgain_data() {
        QTest::addColumn<GamepadProfileOutputMode>("mode");
        // The event text shows a capitalised name while the log uses the raw value, for example
        // Controller against controller, so the shown name needs its own column.
        QTest::addColumn<QString>("shown");
        QTest::newRow("keyboard") << GamepadProfileOutputMode::keyboard << QStringLiteral("Keyboard");
        QTest::newRow("controller") << GamepadProfileOutputMode::controller << QStringLiteral("Controller");
        QTest::newRow("custom") << GamepadProfileOutputMode::custom << QStringLiteral("Custom");
    }
    void outputModeInEffectIsAppliedAgain() {
        QFETCH(GamepadProfileOutputMode, mode);
        QFETCH(QString, shown);
        Fixture f;
        const MacOutputOperations outputs(f.clock);
        const std::optional<ModelChange> switched = outputs.setOutputMode(f.state, mode);
        QVERIFY(switched);
        // Without this step the first switch would already have left the same time stamp, and the
        // check on updatedAt would pass even if the second switch stamped nothing. It also shows
        // that the operations read the clock at each call, since they were built before it moved.
        f.clock.advance(std::chrono::minutes(5));
        const std::optional<ModelChange> again = outputs.setOutputMode(switched->next, mode);
        QVERIFY(again);
        QCOMPARE(again->next.activeOutputMode(), mode);
        QCOMPARE(again->next.outputBindings, switched->next.outputBindings);
        QCOMPARE(again->next.profileOutputBindings, switched->next.profileOutputBindings);
        QCOMPARE(again->next.profile(f.alpha.id)->updatedAt, f.clock.millisecondsSince1970());
        QCOMPARE(again->releaseReason, std::optional(QStringLiteral("Switch output mode")));
        QCOMPARE(again->lastReceivedEvent, std::optional(QStringLiteral("Switched output to ") + shown));
        QCOMPARE(again->logEvent,
                 std::optional(QStringLiteral("output_mode profile=") + json::uuidText(f.alpha.id) +
                               QStringLiteral(" mode=") + rawValue(mode)));
        QCOMPARE(again->message, PhoneSyncMessage::gamepadProfiles);
        // Only the presence of the store is checked here; the full list and its order are pinned
        // by the mode switch test above.
        QVERIFY(std::ranges::find(again->persist, ModelChange::Store::profileStore) != again->persist.end());
    }

    // The steps share one state variable, so later expectations rest on earlier edits: the north
    // button mapped to jump first is still expected when the shortcut is set further down.
    void perButtonEditsReleaseTheButtonAndLeaveTheSetupCustom() {
        Fixture f(GamepadProfileOutputMode::controller);
        const MacOutputOperations outputs(f.clock);

        // Controller mode with jump's key: the gamepad button joins the key binding.
        const ModelChange mapped =
            outputs.setGamepadOutputButton(f.state, VirtualGamepadButton::north, GameButton::jump);
        MacModelState state = mapped.next;
        // Jump starts with the controller map's output, which has no key, while the key table
        // holds key 1. Mapping north replaces the gamepad part and brings in that key, giving key
        // 1 plus north, a mix that is neither pure map, so the mode becomes custom.
        const MacControlOutputBinding expected{key(1), {VirtualGamepadButton::north}};
        QCOMPARE(state.outputBindings.at(GameButton::jump), expected);
        QCOMPARE(state.activeOutputMode(), GamepadProfileOutputMode::custom);
        QCOMPARE(MacOutputOperations::gamepadOutputButton(state, GameButton::jump),
                 VirtualGamepadButton::north);
        QCOMPARE(mapped.lastReceivedEvent, std::optional(QStringLiteral("Mapped Action 1 to ") +
                                                         shortLabel(VirtualGamepadButton::north)));
        // The edit lets go of the button, and the caller waits for that.
        QCOMPARE(mapped.releaseEditedButton, std::optional(GameButton::jump));
        QVERIFY(mapped.waitForNetworkStep);
        QVERIFY(!mapped.releaseReason);
        QCOMPARE(mapped.message, PhoneSyncMessage::gamepadProfiles);
        QCOMPARE(mapped.virtualGamepadReason, std::optional(QStringLiteral("output_binding")));

        // Clearing a gamepad-only output removes the button from both tables and from the layout.
        state = outputs
                    .updateOutputBinding(state,
                                         MacControlOutputBinding{std::nullopt, {VirtualGamepadButton::south}},
                                         GameButton::attack)
                    .next;
        const ModelChange cleared = outputs.setGamepadOutputButton(state, std::nullopt, GameButton::attack);
        state = cleared.next;
        QVERIFY(!state.outputBindings.contains(GameButton::attack));
        QVERIFY(!state.keyBindings.contains(GameButton::attack));
        QVERIFY(!Fixture::outputOf(state.gamepadCustomization, GameButton::attack));
        QCOMPARE(cleared.lastReceivedEvent,
                 std::optional(QStringLiteral("Cleared gamepad output for Action 2")));

        // A shortcut in custom mode keeps the button's gamepad part; its log names a sequence.
        const MacKeyBinding twoStrokes =
            MacKeyBinding::fromStrokes({MacKeyStroke{3, {}}, MacKeyStroke{4, {}}});
        const ModelChange shortcut = outputs.setKeyBinding(state, twoStrokes, GameButton::jump);
        state = shortcut.next;
        const MacControlOutputBinding withShortcut{twoStrokes, {VirtualGamepadButton::north}};
        QCOMPARE(state.outputBindings.at(GameButton::jump), withShortcut);
        QCOMPARE(Fixture::outputOf(state.gamepadCustomization, GameButton::jump)->keyboard,
                 twoStrokes.keypadKeyboardBinding());
        // The live key table and the active setup's own table must stay equal after an edit.
        QCOMPARE(state.profileKeyBindings.at(f.alpha.id), state.keyBindings);
        QVERIFY(shortcut.logEvent->endsWith(QStringLiteral(" mode=custom sequence=true")));
        // A shortcut edit leaves the gamepad part alone, so unlike the mapping above it gives no
        // virtual gamepad reason.
        QVERIFY(!shortcut.virtualGamepadReason);
        QCOMPARE(shortcut.releaseEditedButton, std::optional(GameButton::jump));

        // A reset of a button without a default does nothing at all.
        QVERIFY(!outputs.resetOutputBinding(state, GameButton::custom3));
        // The fixture began in controller mode, yet the reset takes jump's default from the
        // keyboard map. It replaces the whole output, so both the two strokes and north are gone.
        const ModelChange reset = *outputs.resetOutputBinding(state, GameButton::jump);
        QCOMPARE(reset.next.outputBindings.at(GameButton::jump),
                 MacControlOutputBinding::defaultKeyboardBindings().at(GameButton::jump));
        QCOMPARE(reset.lastReceivedEvent, std::optional(QStringLiteral("Reset output for Action 1")));
    }

    // In controller mode a shortcut is only stored in the key table: dash gets key 40 there, but
    // the outputs stay the controller defaults and the mode does not turn custom. Mapping a
    // gamepad button in the same mode does turn it custom.
    void shortcutsInControllerModeKeepTheOutputs() {
        Fixture f(GamepadProfileOutputMode::controller);
        const ModelChange change =
            MacOutputOperations(f.clock).setKeyBinding(f.state, key(40), GameButton::dash);
        QCOMPARE(change.next.keyBindings.at(GameButton::dash), key(40));
        QCOMPARE(change.next.outputBindings, MacControlOutputBinding::defaultControllerBindings());
        QCOMPARE(change.next.activeOutputMode(), GamepadProfileOutputMode::controller);
        QCOMPARE(change.lastReceivedEvent,
                 std::optional(QStringLiteral("Saved keyboard shortcut for Action 3")));
        QVERIFY(change.logEvent->endsWith(QStringLiteral(" mode=controller sequence=false")));
    }

    // An element can stand for a button in two ways, as its built-in button or through its legacy
    // slot. Both must receive the binding, while outputs set for single parts of an element must
    // survive.
    void mirrorWritesEveryElementThatStandsForTheButton() {
        GamepadCustomization layout = GamepadCustomization().normalized();
        const KeypadElementOutputBinding part{std::nullopt, {VirtualGamepadButton::east}};
        std::optional<QUuid> otherID;
        bool jumpFound = false;
        layout.elements.edit([&](std::vector<KeypadElement>& elements) {
            for (KeypadElement& element : elements) {
                if (element.builtInButton == GameButton::jump) {
                    // This part output sends east, unlike the south written below, so an overwrite
                    // by the sync would show.
                    element.partOutputs[KeypadElementInputPart{}] = part;
                    jumpFound = true;
                } else if (element.builtInButton == GameButton::attack) {
                    element.legacySlot = GameButton::jump;  // stands for jump as well
                    otherID = element.id;
                }
            }
        });
        // Guards the setup: if the default layout had no jump or attack element, the checks
        // further down would have nothing to test.
        QVERIFY(jumpFound && otherID);
        layout = layout.normalized();

        const KeypadKeyboardBinding keyboard = key(7).keypadKeyboardBinding();
        MacOutputOperations::syncBindingIntoLayout(layout, GameButton::jump, keyboard,
                                                   std::set{VirtualGamepadButton::south});
        // The checks in the loop run only for matching elements and would pass silently if none
        // matched. The count of 2, the jump element and the attack element with the legacy slot,
        // rules that out.
        int written = 0;
        for (const KeypadElement& element : layout.elements) {
            if (element.builtInButton == GameButton::jump || element.id == otherID) {
                QCOMPARE(element.output,
                         (KeypadElementOutputBinding{keyboard, {VirtualGamepadButton::south}}));
                ++written;
            }
            if (element.builtInButton == GameButton::jump)
                QCOMPARE(element.partOutputs.at(KeypadElementInputPart{}), part);
        }
        QCOMPARE(written, 2);

        // No binding, or an empty one, clears the output.
        MacOutputOperations::syncBindingIntoLayout(layout, GameButton::jump, std::nullopt,
                                                   std::set<VirtualGamepadButton>{});
        QVERIFY(!Fixture::outputOf(layout, GameButton::jump));

        // A document with nothing standing for the button is left exactly as it was.
        GamepadCustomization untouched = layout;
        // A recognisable time stamp makes the comparison catch a sync that writes no output but
        // still stamps or rebuilds the document.
        untouched.updatedAt = 42;
        const GamepadCustomization copy = untouched;
        MacOutputOperations::syncBindingIntoLayout(untouched, GameButton::custom8, keyboard, std::nullopt);
        QCOMPARE(untouched, copy);
    }
};

QTEST_GUILESS_MAIN(tst_MacOutputOperations)
#include "tst_MacOutputOperations.moc"
