/*
 * Runs the keypad editor against a live server with a scripted phone paired to it, and checks that
 * both ends and the stored data agree after each kind of change. Session builds the chain helper,
 * phone, host, editor, and each test starts one of its own. Phone changes travel over the socket,
 * so tests wait for them; editor changes show on the server as soon as the call returns, and only
 * the phone's copy is waited for. Message counts taken before an edit mark where its messages
 * begin, and one undo stack serves host and editor.
 */
#include <QSignalSpy>
#include <QTest>

#include "editor/GamepadCustomizationEditor.h"
#include "editor/GamepadEditorDesignerPort.h"
#include "editor/GamepadEditorServerHost.h"
#include "model/GamepadCustomizationPayloadCoding.h"
#include "profiles/GamepadConfigurationProfilePayloads.h"
#include "support/HelperUnderTest.h"

using namespace tavelo;
using namespace tavelo::test;

// The editor on the real server, with a paired phone on loopback: what the phone changes reaches the
// editor, and what the editor commits reaches the phone.
class EditorHostSessionTest : public QObject {
    Q_OBJECT

    struct Session {
        // Members are destroyed in reverse order: phone, editor, host, undo stack, helper. Each
        // object so goes before the ones it was built on, which is why the declarations must keep
        // this order.
        Helper helper{48351};
        GamepadEditorUndoStack undo;
        std::unique_ptr<GamepadEditorServerHost> host;
        std::unique_ptr<GamepadCustomizationEditor> editor;
        std::unique_ptr<ScriptedPhone> phone;

        // Returns false at the first step that fails, leaving host and editor null. The phone
        // pairs before the host and editor exist, so the editor starts with a phone already
        // connected.
        bool start() {
            if (!helper.startListening())
                return false;
            phone = std::make_unique<ScriptedPhone>(helper.server->port());
            if (!pairWithCode(helper, *phone))
                return false;
            host = std::make_unique<GamepadEditorServerHost>(*helper.server, &undo);
            GamepadCustomizationEditor::Dependencies dependencies;
            dependencies.host = host.get();
            // The server's store: the editor's commits and the server's saves share one storage queue.
            dependencies.profileStore = &helper.server->profileStore();
            dependencies.clock = &helper.clock;
            // Clock and defaults are the helper's own, so a test can open a second persistence
            // object over the same defaults and read what the editor and server wrote.
            dependencies.defaults = helper.defaults;
            dependencies.undoStack = &undo;
            // Host and editor need each other: the editor takes the host and its published setups
            // when built, and only then can the host be attached to the editor. Reordering these
            // lines leaves one side without the other.
            editor = std::make_unique<GamepadCustomizationEditor>(dependencies, host->publishedSetups());
            host->attach(*editor);
            editor->editorDidAppear();
            return true;
        }
        // This body runs before any member is destroyed, so the host is detached while the editor
        // still exists. The host is null when start() failed early.
        ~Session() {
            if (host)
                host->detach();
        }
    };

private slots:
    void phoneLayoutReachesTheEditor();
    void editorCommitsReachThePhone();
    void dragStepsEachReachThePhoneAndTheStoresEndWithTheLast();
    void aDragBurstReachesThePhoneAndTheStoresAsItsLatestStep();
    void setupDeletionIsUndoneOnTheServer();
};

void EditorHostSessionTest::phoneLayoutReachesTheEditor() {
    Session s;
    QVERIFY(s.start());
    // The spy has to be connected before the phone sends, or a quick change could be missed and
    // the wait below would run out.
    QSignalSpy changed(s.editor.get(), &GamepadCustomizationEditor::customizationChanged);
    GamepadCustomization layout = s.editor->customization();
    layout.setCenter(GamepadControlIdentity::builtin(GameButton::jump), 0.25, 0.75);
    ControllerMessage update;
    update.type = ControllerMessageType::gamepadCustomization;
    update.timestamp = 3;
    update.gamepadCustomization = makeGamepadCustomizationPayload(layout);
    s.phone->send(update);

    // The message crosses a socket, so this runs the event loop until the editor has signalled a
    // change. Reading the customization right after send() would still give the old layout.
    QTRY_VERIFY(!changed.isEmpty());
    QCOMPARE(s.editor->customization().layout(GameButton::jump).centerX, 0.25);
    // The server stored it in the active setup, and the editor's copy of the setups follows.
    QTRY_COMPARE(s.editor->setups().selectedProfile()->customization.layout(GameButton::jump).centerY, 0.75);
    QCOMPARE(s.editor->setups().profiles(), s.helper.server->gamepadProfiles());
}

void EditorHostSessionTest::editorCommitsReachThePhone() {
    Session s;
    QVERIFY(s.start());
    // waitFor() takes a zero-based index among the messages of one type. With 3 layouts received
    // so far, index 3 is the fourth, which is the first one sent after this edit.
    const qsizetype layoutsBefore = s.phone->count(ControllerMessageType::gamepadCustomization);
    GamepadCustomization moved = s.editor->customization();
    moved.setCenter(GamepadControlIdentity::builtin(GameButton::attack), 0.6, 0.3);
    s.editor->applyCustomizationChange(moved, GamepadControlIdentity::builtin(GameButton::attack));

    const std::optional<ControllerMessage> sent =
        s.phone->waitFor(ControllerMessageType::gamepadCustomization, layoutsBefore);
    QVERIFY(sent && sent->gamepadCustomization);
    QCOMPARE(sent->gamepadCustomization->document().layout(GameButton::attack).centerX, 0.6);
    QCOMPARE(s.helper.server->gamepadCustomization().layout(GameButton::attack).centerY, 0.3);
    // The move must be in the active setup as well as in the server's current layout, so the setup
    // is found by the active id and not by its position in the list.
    const auto& active =
        *std::find_if(s.helper.server->gamepadProfiles().begin(), s.helper.server->gamepadProfiles().end(),
                      [&](const auto& p) { return p.id == s.helper.server->activeGamepadProfileID(); });
    QCOMPARE(active.customization.layout(GameButton::attack).centerX, 0.6);
    QCOMPARE(s.undo.stack().undoText(), QStringLiteral("Edit Keypad"));

    // The gesture's end leaves both stores holding the state it ended with.
    s.editor->gestureDidEnd();
    // A new persistence object over the same defaults reads what was really written, not what the
    // server or editor holds in memory.
    GamepadConfigurationProfilePersistence stored(s.helper.defaults, s.helper.clock);
    QCOMPARE(stored.loadStoredGamepadCustomization().layout(GameButton::attack).centerX, 0.6);
    const auto reloaded = stored.load(std::nullopt);
    QCOMPARE(reloaded.activeProfileID, s.helper.server->activeGamepadProfileID());
    QCOMPARE(reloaded.activeProfile()->customization.layout(GameButton::attack).centerX, 0.6);

    // Selecting another setup in the editor makes it the server's active setup.
    const GamepadConfigurationProfile second = s.editor->setups().profiles().at(1);
    // The setup is passed as a copy taken from the list, so its id stays valid for the checks
    // while the selection changes the setups. The test needs at least two setups for at(1).
    s.editor->setups().selectProfile(second, true, {});
    QCOMPARE(s.helper.server->activeGamepadProfileID(), second.id);
    QCOMPARE(s.editor->setups().selectedProfileID(), second.id);

    // Undo returns to the first setup and takes the move back there.
    s.undo.stack().undo();
    QCOMPARE(s.helper.server->activeGamepadProfileID(), s.editor->setups().profiles().front().id);
    // One undo() call has to cover both the selection and the move. The coordinate must be empty
    // again, so undo clears the position instead of writing another one.
    QVERIFY(!s.helper.server->gamepadCustomization().layout(GameButton::attack).centerX);
}

// Waits for the phone after every step, so no step can be replaced by a later one before it is
// sent. The burst test below covers steps that come without such a pause.
void EditorHostSessionTest::dragStepsEachReachThePhoneAndTheStoresEndWithTheLast() {
    Session s;
    QVERIFY(s.start());
    const QUuid active = s.helper.server->activeGamepadProfileID();
    const GamepadControlIdentity jump = GamepadControlIdentity::builtin(GameButton::jump);
    const qsizetype layoutsBefore = s.phone->count(ControllerMessageType::gamepadCustomization);
    // The snapshot is registered once, before the first step. The setDesignerCustomization() calls
    // add none of their own, so the whole drag stays one undo step, as the count after the loop
    // checks.
    s.editor->registerUndoSnapshot(QStringLiteral("Move Key"));
    const std::vector<double> steps{0.31, 0.32, 0.33, 0.34};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        GamepadCustomization moved = s.editor->customization();
        moved.setCenter(jump, steps[i], 0.5);
        s.editor->setDesignerCustomization(moved);
        // The phone gets this very state, and the editor's setups stay the server's.
        const std::optional<ControllerMessage> sent =
            s.phone->waitFor(ControllerMessageType::gamepadCustomization, layoutsBefore + qsizetype(i));
        // One message carries both the layout and the list of setups. Both are checked, since a
        // phone that took the new layout with an older list would hold two different states.
        QVERIFY(sent && sent->gamepadCustomization && sent->gamepadProfiles);
        QCOMPARE(sent->gamepadCustomization->document().layout(GameButton::jump).centerX, steps[i]);
        const auto sentSetups = GamepadConfigurationProfilePayloads::decode(*sent->gamepadProfiles);
        QVERIFY(sentSetups);
        const auto sentActive = std::find_if(sentSetups->begin(), sentSetups->end(),
                                             [&](const auto& profile) { return profile.id == active; });
        QVERIFY(sentActive != sentSetups->end());
        QCOMPARE(sentActive->customization.layout(GameButton::jump).centerX, steps[i]);
        QCOMPARE(s.editor->setups().profiles(), s.helper.server->gamepadProfiles());
        QCOMPARE(s.editor->setups().selectedProfile()->customization.layout(GameButton::jump).centerX,
                 steps[i]);
    }
    QCOMPARE(s.undo.stack().count(), 1);

    // The gesture's end leaves both stores holding its last step.
    s.editor->gestureDidEnd();
    GamepadConfigurationProfilePersistence stored(s.helper.defaults, s.helper.clock);
    QCOMPARE(stored.loadStoredGamepadCustomization().layout(GameButton::jump).centerX, steps.back());
    const auto reloaded = stored.load(std::nullopt);
    QCOMPARE(reloaded.activeProfileID, active);
    QCOMPARE(reloaded.activeProfile()->customization.layout(GameButton::jump).centerX, steps.back());
}

// A canvas gesture's steps come faster than the phone and the disk need them: the phone gets fewer layouts
// than steps, and the gesture's end leaves the phone's last layout and both stores with the last step, also
// when the end comes while a message or a write is still on its way or owed.
void EditorHostSessionTest::aDragBurstReachesThePhoneAndTheStoresAsItsLatestStep() {
    struct Case {
        const char* name;
        // The end comes once the phone holds the gesture's first layout, so later steps wait for their turn.
        bool endAfterFirstLayout;
    };
    // Each case gets its own Session, destroyed at the end of the loop body, so message counts,
    // stores and the undo stack start fresh for the second case.
    for (const Case& c : {Case{"ended at once", false}, Case{"ended with a layout owed", true}}) {
        Session s;
        QVERIFY2(s.start(), c.name);
        const QUuid active = s.helper.server->activeGamepadProfileID();
        const GamepadControlIdentity jump = GamepadControlIdentity::builtin(GameButton::jump);
        const qsizetype layoutsBefore = s.phone->count(ControllerMessageType::gamepadCustomization);
        GamepadEditorDesignerPort port(*s.editor);
        port.beginUndoableChange(QStringLiteral("Move Key"));
        constexpr int steps = 40;
        double last = 0;
        for (int step = 1; step <= steps; ++step) {
            GamepadCustomization moved = port.customization();
            // The positions run from 0.31 at step 1 to 0.70 at step 40. No two are equal, so the
            // value alone tells which step a layout came from.
            last = 0.3 + 0.01 * step;
            moved.setCenter(jump, last, 0.5);
            port.writeCustomization(moved.normalized());
            // In the second case the loop stops at step 20 until the gesture's first layout has
            // arrived, then makes 20 more steps. In the first case nothing in the loop waits for
            // the phone.
            if (c.endAfterFirstLayout && step == steps / 2)
                QVERIFY2(s.phone->waitFor(ControllerMessageType::gamepadCustomization, layoutsBefore),
                         c.name);
        }
        port.gestureDidEnd();

        // The stores hold the last step when the end returns.
        GamepadConfigurationProfilePersistence stored(s.helper.defaults, s.helper.clock);
        QCOMPARE(stored.loadStoredGamepadCustomization().layout(GameButton::jump).centerX, last);
        const auto reloaded = stored.load(std::nullopt);
        QCOMPARE(reloaded.activeProfileID, active);
        QCOMPARE(reloaded.activeProfile()->customization.layout(GameButton::jump).centerX, last);

        // The phone's last layout is the last step, in the document and in the active setup it carries.
        const auto lastLayout = [&]() -> std::optional<ControllerMessage> {
            // An unchanged count means that nothing from this gesture has arrived, so an older
            // layout is not taken for one of its steps. Otherwise count - 1 is the index of the
            // newest layout.
            const qsizetype count = s.phone->count(ControllerMessageType::gamepadCustomization);
            if (count == layoutsBefore)
                return std::nullopt;
            return s.phone->waitFor(ControllerMessageType::gamepadCustomization, count - 1);
        };
        // How many layouts will come is not known, so no fixed index can be waited for. The newest
        // one is polled until it equals the last step; the comparison is exact, so the number must
        // survive normalising and payload coding unchanged.
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         const std::optional<ControllerMessage> latest = lastLayout();
                         return latest && latest->gamepadCustomization &&
                                latest->gamepadCustomization->document().layout(GameButton::jump).centerX ==
                                    last;
                     },
                     ScriptedPhone::kWaitMs),
                 c.name);
        const std::optional<ControllerMessage> latest = lastLayout();
        QVERIFY(latest && latest->gamepadProfiles);
        const auto sentSetups = GamepadConfigurationProfilePayloads::decode(*latest->gamepadProfiles);
        QVERIFY(sentSetups);
        const auto sentActive = std::find_if(sentSetups->begin(), sentSetups->end(),
                                             [&](const auto& profile) { return profile.id == active; });
        QVERIFY(sentActive != sentSetups->end());
        QCOMPARE(sentActive->customization.layout(GameButton::jump).centerX, last);
        const qsizetype received =
            s.phone->count(ControllerMessageType::gamepadCustomization) - layoutsBefore;
        // Only an upper limit is tested, because the real number depends on timing: 3 layouts
        // would pass, 40 would mean that every step was sent. The message prints the number
        // received.
        QVERIFY2(received < steps,
                 qPrintable(QStringLiteral("%1: %2 layouts").arg(QLatin1StringView(c.name)).arg(received)));
        QCOMPARE(s.undo.stack().count(), 1);
    }
}

void EditorHostSessionTest::setupDeletionIsUndoneOnTheServer() {
    Session s;
    QVERIFY(s.start());
    const std::size_t count = s.helper.server->gamepadProfiles().size();
    const QUuid doomed = s.editor->setups().profiles().back().id;
    // Setup lists are a message type of their own with their own count, apart from the layouts
    // counted in the other tests.
    const qsizetype listsBefore = s.phone->count(ControllerMessageType::gamepadProfiles);
    s.editor->setups().deleteProfiles({doomed});
    QCOMPARE(s.helper.server->gamepadProfiles().size(), count - 1);
    QCOMPARE(s.editor->setups().profiles().size(), count - 1);
    QVERIFY(s.phone->waitFor(ControllerMessageType::gamepadProfiles, listsBefore));
    QCOMPARE(s.undo.stack().undoText(), QStringLiteral("Delete Setup"));

    s.undo.stack().undo();
    QCOMPARE(s.helper.server->gamepadProfiles().size(), count);
    QCOMPARE(s.helper.server->lastReceivedEvent(), QStringLiteral("Delete Setup"));
    QCOMPARE(s.editor->setups().profiles().size(), count);
    // The deletion's list has index listsBefore and the undo's list the one after it. This holds
    // as long as the deletion sends exactly one list; a second one would be taken for the restored
    // list and fail the size check.
    const std::optional<ControllerMessage> restored =
        s.phone->waitFor(ControllerMessageType::gamepadProfiles, listsBefore + 1);
    QVERIFY(restored && restored->gamepadProfiles);
    QCOMPARE(restored->gamepadProfiles->size(), count);
    s.undo.stack().redo();
    QCOMPARE(s.helper.server->gamepadProfiles().size(), count - 1);
}

// Starts a QCoreApplication, which gives the sockets and waits an event loop without a display.
// The moc include below is needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(EditorHostSessionTest)
#include "tst_EditorHostSession.moc"
