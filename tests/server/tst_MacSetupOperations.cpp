/*
 * Runs setup operations on model states held in memory and checks the ModelChange that comes back:
 * the next state, together with the release reason, phone message, stores to save, log event and
 * similar effects it asks for. The tests start from a new fixture in which Alpha is the active
 * setup and Beta the second, under a clock that moves only when a test advances it. An operation
 * leaves the state it is given as it was, so tests feed `next` into the following call and still
 * compare with the earlier state. Where an operation returns an optional, an empty one means there
 * was nothing to change.
 */
#include <QTest>

#include "profiles/GamepadConfigurationProfilePersistence.h"
#include "protocol/coding/JsonCoding.h"
#include "server/MacOutputOperations.h"
#include "server/MacSetupOperations.h"
#include "server/ModelStateFixture.h"

using namespace tavelo;
using test::key;
using Fixture = test::ModelStateFixture;
using Store = ModelChange::Store;

// Qt Test runs the private slots as tests, except that a slot whose name ends in _data fills the
// table for the test named like it. The tests build their own fixtures, so none depends on what
// another left behind or on the order they run in.
class tst_MacSetupOperations : public QObject {
    Q_OBJECT

private slots:
    // The bindings of the active setup are held twice: in the live tables and under the setup's
    // identifier in the per-setup tables. A switch has to load the live tables from the target's
    // entry without losing the entry of the setup being left. Jump shows this on the way there and
    // back: missing in Alpha, key(11) in Beta, missing again in Alpha.
    void switchingSetupsKeepsEachSetupsOwnBindingsAndLayout() {
        Fixture f;
        const MacSetupOperations setups(f.clock);
        // Clear jump in Alpha: its own table no longer has it.
        MacModelState state =
            MacOutputOperations(f.clock).updateOutputBinding(f.state, {}, GameButton::jump).next;
        // Makes sure the starting point is right: if jump were still bound here, finding it
        // unbound or bound after the return to Alpha would say nothing about the switch.
        QVERIFY(!state.keyBindings.contains(GameButton::jump));
        // Moves the clock on by a second, so a stamp taken from it before the switch cannot pass
        // for the one the switch has to set.
        f.clock.advance(std::chrono::milliseconds(1000));

        const std::optional<ModelChange> toBeta =
            setups.selectGamepadProfile(state, f.beta.id, QStringLiteral("mac"));
        QVERIFY(toBeta);
        // A reference into toBeta, which stays valid because toBeta lives until the end of the
        // test. The state is used again below as the input for the way back.
        const MacModelState& beta = toBeta->next;
        QCOMPARE(beta.activeGamepadProfileID, f.beta.id);
        QCOMPARE(beta.keyBindings.at(GameButton::jump), key(11));
        QCOMPARE(Fixture::pauseLabel(beta.gamepadCustomization), QStringLiteral("Beta"));
        QCOMPARE(beta.gamepadCustomization.updatedAt, f.clock.millisecondsSince1970());
        // The live tables and the entries under the new active identifier must agree after a
        // switch, or the next switch would bring back bindings other than those in use.
        QCOMPARE(beta.profileKeyBindings.at(f.beta.id), beta.keyBindings);
        QCOMPARE(beta.profileOutputBindings.at(f.beta.id), beta.outputBindings);
        QCOMPARE(beta.gamepadProfiles, state.gamepadProfiles);  // the setups themselves stay as they are
        // Comparing whole optionals keeps both sides the same type and lets a missing reason fail
        // the comparison instead of being dereferenced.
        QCOMPARE(toBeta->releaseReason, std::optional(QStringLiteral("Switch keypad setup")));
        QCOMPARE(toBeta->lastReceivedEvent, std::optional(QStringLiteral("Switched keypad to Beta")));
        QCOMPARE(toBeta->message, PhoneSyncMessage::gamepadCustomization);
        // Vectors compare element by element, so this fixes the order of saving as well as the set
        // of stores. The outer parentheses keep the preprocessor from splitting the braced list at
        // its commas.
        QCOMPARE(toBeta->persist,
                 (std::vector<Store>{Store::profileStore, Store::lastLayout, Store::bindings}));
        QCOMPARE(toBeta->logEvent,
                 std::optional(QStringLiteral("gamepad_profile_selected source=mac profile=") +
                               json::uuidText(f.beta.id)));
        QCOMPARE(toBeta->virtualGamepadReason, std::optional(QStringLiteral("gamepad_profile_selected")));
        // The order counts here too: the new active identifier comes first, then the layout, then
        // the two binding tables that belong to it.
        QCOMPARE(toBeta->publishOrder,
                 (std::vector<MacModelField>{MacModelField::activeGamepadProfileID,
                                             MacModelField::gamepadCustomization, MacModelField::keyBindings,
                                             MacModelField::outputBindings}));

        // Back to Alpha: the cleared button stays cleared instead of taking Beta's binding.
        const MacModelState alpha =
            setups.selectGamepadProfile(beta, f.alpha.id, QStringLiteral("iphone"))->next;
        // A cleared button is one without an entry. If a missing entry were filled from the tables
        // live before the switch, jump would come back as Beta's key(11).
        QVERIFY(!alpha.keyBindings.contains(GameButton::jump));
        QVERIFY(!alpha.outputBindings.contains(GameButton::jump));
        QCOMPARE(alpha.keyBindings.at(GameButton::attack), key(2));
        QCOMPARE(Fixture::pauseLabel(alpha.gamepadCustomization), QStringLiteral("Alpha"));
        // Leaving Beta must not overwrite its entry with Alpha's tables, so key(11) is still found
        // under Beta's identifier while Alpha is active.
        QCOMPARE(alpha.profileKeyBindings.at(f.beta.id).at(GameButton::jump), key(11));
        QCOMPARE(alpha.profileOutputBindings.at(f.alpha.id), alpha.outputBindings);
    }

    void unknownIdentifiersChangeNothingAndTheDefaultChangesAlone() {
        Fixture f;
        const MacSetupOperations setups(f.clock);
        // A freshly created identifier matches no setup in the fixture. The result is then an
        // empty optional, so a caller has to test it before reading `next`.
        QVERIFY(!setups.selectGamepadProfile(f.state, QUuid::createUuid(), QStringLiteral("mac")));
        QVERIFY(!setups.setDefaultGamepadProfile(f.state, QUuid::createUuid(), QStringLiteral("mac")));

        const std::optional<ModelChange> change =
            setups.setDefaultGamepadProfile(f.state, f.beta.id, QStringLiteral("iphone"));
        QVERIFY(change);
        // Builds the expected state by changing one field in a copy. Comparing whole states then
        // shows that the active setup, the layout and the bindings did not move along with the
        // default.
        MacModelState expected = f.state;
        expected.defaultGamepadProfileID = f.beta.id;
        QCOMPARE(change->next, expected);
        QVERIFY(!change->releaseReason);  // nothing released
        QVERIFY(!change->virtualGamepadReason);
        QCOMPARE(change->lastReceivedEvent, std::optional(QStringLiteral("Updated default keypad setup")));
        QCOMPARE(change->persist, std::vector<Store>{Store::profileStore});
        QCOMPARE(change->message, PhoneSyncMessage::gamepadProfiles);
        QCOMPARE(change->logEvent,
                 std::optional(QStringLiteral("gamepad_default_profile_updated source=iphone profile=") +
                               json::uuidText(f.beta.id)));
    }

    void layoutUpdatesGoIntoTheActiveSetupsOrientation() {
        Fixture f;
        const MacSetupOperations setups(f.clock);
        // Same content, only a new time stamp: nothing happens.
        GamepadCustomization same = f.state.gamepadCustomization;
        same.updatedAt += 5000;
        QVERIFY(!setups.updateGamepadCustomization(f.state, same));

        // Two seconds pass before the real edit, so the stamps checked below have to come from
        // this update and not from the fixture's starting time.
        f.clock.advance(std::chrono::milliseconds(2000));
        GamepadCustomization portrait = f.state.gamepadCustomization;
        // The update takes no orientation argument. The frame named in the document is what marks
        // it as portrait and so decides which variant of the active setup receives it.
        portrait.deviceCanvas.frameID = Fixture::frameID(GamepadEditorDeviceOrientation::portrait);
        portrait.labelOverrides[GameButton::attack] = QStringLiteral("Hit");
        const std::optional<ModelChange> change = setups.updateGamepadCustomization(f.state, portrait);
        QVERIFY(change);

        const GamepadConfigurationProfile& active = f.setupNamed(change->next, QStringLiteral("Alpha"));
        QVERIFY(active.portraitCustomization);
        // Compared by content with the normalized document, because the update stores that form
        // and gives the layout a new time stamp, while `portrait` still carries the old one.
        QVERIFY(active.portraitCustomization->hasSameContent(portrait.normalized()));
        // The same document also becomes the setup's main layout, so one edit in portrait writes
        // two places in the setup.
        QVERIFY(active.customization.hasSameContent(portrait.normalized()));
        QCOMPARE(active.updatedAt, f.clock.millisecondsSince1970());
        QCOMPARE(change->next.gamepadCustomization.updatedAt, f.clock.millisecondsSince1970());
        QCOMPARE(change->next.keyBindings, f.state.keyBindings);
        // The other setups and every setup's tables stay shared with the state before: a layout edit (each
        // drag step is one) does no work for them.
        const std::size_t betaAt = *f.state.gamepadProfiles.indexOf(f.beta.id);
        // Beta's index is looked up in the earlier state and used in both lists, which relies on a
        // layout update keeping the setups in their order.
        QVERIFY(change->next.gamepadProfiles.shared(betaAt) == f.state.gamepadProfiles.shared(betaAt));
        QVERIFY(change->next.profileKeyBindings.sharesEntriesWith(f.state.profileKeyBindings));
        QVERIFY(change->next.profileOutputBindings.sharesEntriesWith(f.state.profileOutputBindings));
        QVERIFY(!change->releaseReason);
        QCOMPARE(change->lastReceivedEvent, std::optional(QStringLiteral("Updated iPhone keypad layout")));
        // The bindings store is absent because a layout edit leaves the tables alone. Compare the
        // switch between setups, which saves all three stores.
        QCOMPARE(change->persist, (std::vector<Store>{Store::profileStore, Store::lastLayout}));
        QCOMPARE(change->message, PhoneSyncMessage::gamepadCustomization);
        QCOMPARE(change->logEvent, std::optional(QStringLiteral("gamepad_customization_updated source=mac")));
    }

    // The column value picks the branch in the test. The last branch is a plain else, so a further
    // row needs a branch of its own or it would run as the unknown identifiers case.
    void setupStateCommitsRepairAndPrune_data() {
        QTest::addColumn<QString>("commit");
        QTest::newRow("delete the active setup") << QStringLiteral("delete");
        QTest::newRow("empty list") << QStringLiteral("empty");
        QTest::newRow("unknown identifiers") << QStringLiteral("unknown");
    }
    void setupStateCommitsRepairAndPrune() {
        QFETCH(QString, commit);
        Fixture f;
        const MacSetupOperations setups(f.clock);
        std::optional<ModelChange> change;
        if (commit == QLatin1String("delete")) {
            // The deletion is expressed as a list without Alpha, while both identifiers still name
            // Alpha. Neither can be kept, so active and default both become Beta, the only setup
            // left.
            change = setups.applyGamepadProfileState(f.state, {f.beta}, f.alpha.id, f.alpha.id);
            const MacModelState& next = change->next;
            QCOMPARE(next.activeGamepadProfileID, f.beta.id);
            QCOMPARE(next.defaultGamepadProfileID, f.beta.id);
            // Tables whose setup is gone are dropped with it, both for keys and for outputs, so no
            // entry is left that no setup owns.
            QVERIFY(!next.profileKeyBindings.contains(f.alpha.id));
            QVERIFY(!next.profileOutputBindings.contains(f.alpha.id));
            QCOMPARE(next.keyBindings.at(GameButton::jump), key(11));
            QCOMPARE(Fixture::pauseLabel(next.gamepadCustomization), QStringLiteral("Beta"));
            // The setups are stored before the new active setup's last layout.
            QCOMPARE(change->persist,
                     (std::vector<Store>{Store::profileStore, Store::lastLayout, Store::bindings}));
        } else if (commit == QLatin1String("empty")) {
            change = setups.applyGamepadProfileState(f.state, {}, f.alpha.id, f.alpha.id);
            const MacModelState& next = change->next;
            // An empty list is not kept empty: a new setup takes its place and becomes both active
            // and default, so code that reads the active setup still finds one.
            QCOMPARE(next.gamepadProfiles.front().name, QStringLiteral("Current Setup"));
            QCOMPARE(next.activeGamepadProfileID, next.gamepadProfiles.front().id);
            QCOMPARE(next.defaultGamepadProfileID, next.activeGamepadProfileID);
            // The same document in content: the layout is kept as it is, time stamp included, and not saved.
            QCOMPARE(next.gamepadCustomization, f.state.gamepadCustomization);
            QCOMPARE(change->persist, (std::vector<Store>{Store::profileStore, Store::bindings}));
            // Only the new setup's table remains; whatever was stored for Alpha and Beta is pruned
            // because the list given no longer names them.
            QCOMPARE(next.profileKeyBindings.size(), std::size_t(1));
        } else {
            // Both identifiers are new and differ from each other, yet active and default both
            // come out as Alpha, which heads the list.
            change = setups.applyGamepadProfileState(f.state, {f.alpha, f.beta}, QUuid::createUuid(),
                                                     QUuid::createUuid());
            QCOMPARE(change->next.activeGamepadProfileID, f.alpha.id);
            QCOMPARE(change->next.defaultGamepadProfileID, f.alpha.id);
        }
        QVERIFY(!change->releaseReason);  // a commit releases nothing
        QVERIFY(!change->lastReceivedEvent);
        QVERIFY(!change->logEvent);
        // Only a commit that changes the active layout also sends the phone the layout message.
        QCOMPARE(change->message, commit == QLatin1String("delete")
                                      ? PhoneSyncMessage::gamepadProfilesAndCustomization
                                      : PhoneSyncMessage::gamepadProfiles);
        QCOMPARE(change->virtualGamepadReason, std::optional(QStringLiteral("gamepad_profile_state")));
        // Holds for all three rows: whichever setup ends up active, the table stored for it equals
        // the live one.
        QCOMPARE(change->next.profileKeyBindings.at(change->next.activeGamepadProfileID),
                 change->next.keyBindings);
    }

    void undoSnapshotsRestoreExactly() {
        Fixture f;
        const MacSetupOperations setups(f.clock);
        const MacOutputOperations outputs(f.clock);
        const MacModelState before = f.state;
        // Setting the output mode returns an optional, hence the arrow, while the two binding
        // edits below return a change directly. Together they alter several parts of the state
        // that the restore has to bring back.
        MacModelState state = outputs.setOutputMode(before, GamepadProfileOutputMode::custom)->next;
        state = outputs.setGamepadOutputButton(state, VirtualGamepadButton::west, GameButton::dash).next;
        state = outputs.setKeyBinding(state, key(30), GameButton::jump).next;
        // Removes Beta by committing a list with Alpha alone. Alpha is read from the edited state,
        // since f.alpha is the setup as it was before these edits.
        state = setups
                    .applyGamepadProfileState(state, {f.setupNamed(state, QStringLiteral("Alpha"))},
                                              f.alpha.id, f.alpha.id)
                    .next;
        QVERIFY(!state.profileKeyBindings.contains(f.beta.id));
        // Without a real difference here, finding the restored state equal to `before` would prove
        // nothing.
        QVERIFY(state != before);

        f.clock.advance(std::chrono::milliseconds(3000));
        // The current state is not passed in, so the result comes from the snapshot, the title and
        // the clock, and edits made since the snapshot are given up. The title serves as both
        // release reason and last event.
        const ModelChange change = setups.restoreEditorUndoSnapshot(before, QStringLiteral("Set Output"));
        QCOMPARE(change.releaseReason, std::optional(QStringLiteral("Set Output")));
        QCOMPARE(change.lastReceivedEvent, std::optional(QStringLiteral("Set Output")));
        QCOMPARE(change.message, PhoneSyncMessage::gamepadProfiles);
        QCOMPARE(change.persist,
                 (std::vector<Store>{Store::profileStore, Store::lastLayout, Store::bindings}));
        QVERIFY(!change.logEvent);
        MacModelState restored = change.next;
        // Only the document's stamp is new.
        QCOMPARE(restored.gamepadCustomization.updatedAt, f.clock.millisecondsSince1970());
        // Puts the old stamp back into a copy so that a single comparison covers everything else
        // in the state.
        restored.gamepadCustomization.updatedAt = before.gamepadCustomization.updatedAt;
        QCOMPARE(restored, before);
        QCOMPARE(restored.activeOutputMode(), GamepadProfileOutputMode::keyboard);
    }

    // The edited setup deleted, another setup's binding changed, the deletion undone: the deleted setup
    // comes back with its own bindings and layout, edited again, and the later binding stays.
    void undoingADeletionKeepsLaterEditsAndBringsBackTheSetupsBindings() {
        Fixture f;
        const MacSetupOperations setups(f.clock);
        // The pair holds the change in `first` and, in `second`, what a later restore needs to
        // bring the deleted setups back.
        auto deletion = setups.deleteGamepadProfiles(f.state, {f.alpha.id}, QStringLiteral("Delete Setup"));
        QVERIFY(deletion);
        MacModelState state = deletion->first.next;
        QCOMPARE(state.gamepadProfiles.size(), std::size_t(1));
        QCOMPARE(state.activeGamepadProfileID, f.beta.id);
        QCOMPARE(state.defaultGamepadProfileID, f.beta.id);
        QCOMPARE(state.keyBindings.at(GameButton::jump), key(11));
        QCOMPARE(Fixture::pauseLabel(state.gamepadCustomization), QStringLiteral("Beta"));
        QVERIFY(!state.profileKeyBindings.contains(f.alpha.id));
        // Beta is active after the deletion, so this binding goes into Beta's tables. It stands
        // for an edit made between the deletion and its undoing.
        state = MacOutputOperations(f.clock).setKeyBinding(state, key(40), GameButton::dash).next;

        // Takes the current state as well as the deletion record, unlike the snapshot restore
        // above. The deleted setup is merged into what exists now, which is how Beta's key(40)
        // survives.
        const ModelChange undo =
            setups.restoreDeletedGamepadProfiles(state, deletion->second, QStringLiteral("Delete Setup"));
        const MacModelState& restored = undo.next;
        QCOMPARE(restored.gamepadProfiles.size(), std::size_t(2));
        // Alpha returns to its old first place instead of being added after Beta, and is equal to
        // the setup that was deleted.
        QCOMPARE(restored.gamepadProfiles.front(), f.alpha);
        QCOMPARE(restored.activeGamepadProfileID, f.alpha.id);
        QCOMPARE(restored.defaultGamepadProfileID, f.alpha.id);
        // Alpha is active again, so the live table is Alpha's and does not show the later edit.
        // That one is found under Beta's identifier, where dash is key(40).
        QCOMPARE(restored.keyBindings, f.state.keyBindings);
        QCOMPARE(restored.profileOutputBindings.at(f.alpha.id), f.state.profileOutputBindings.at(f.alpha.id));
        QCOMPARE(Fixture::pauseLabel(restored.gamepadCustomization), QStringLiteral("Alpha"));
        QCOMPARE(restored.profileKeyBindings.at(f.beta.id).at(GameButton::dash), key(40));
        QCOMPARE(undo.releaseReason, std::optional(QStringLiteral("Delete Setup")));
        QCOMPARE(undo.message, PhoneSyncMessage::gamepadProfilesAndCustomization);

        // Redone: out again, the later binding still there.
        const auto redo =
            setups.deleteGamepadProfiles(restored, {f.alpha.id}, QStringLiteral("Delete Setup"));
        QVERIFY(redo);
        QCOMPARE(redo->first.next.activeGamepadProfileID, f.beta.id);
        QCOMPARE(redo->first.next.keyBindings.at(GameButton::dash), key(40));
        // Alpha is already gone from this state, so deleting it once more finds nothing to do and
        // returns an empty optional.
        QVERIFY(
            !setups.deleteGamepadProfiles(redo->first.next, {f.alpha.id}, QStringLiteral("Delete Setup")));
    }

    void restoringRepairsABrokenSnapshot() {
        Fixture f;
        MacModelState broken = f.state;
        broken.gamepadProfiles.clear();
        // Adds a table that no setup owns. With the list cleared as well, the active and default
        // identifiers also point at setups that no longer exist, and the restore has to repair all
        // of it at once.
        broken.profileKeyBindings.emplace(QUuid::createUuid(), KeyBindingTable{});
        const MacModelState next = MacSetupOperations(f.clock)
                                       .restoreEditorUndoSnapshot(broken, QStringLiteral("Delete Setup"))
                                       .next;
        QCOMPARE(next.gamepadProfiles.front().name, QStringLiteral("Current Setup"));
        QCOMPARE(next.activeGamepadProfileID, next.gamepadProfiles.front().id);
        QCOMPARE(next.defaultGamepadProfileID, next.activeGamepadProfileID);
        QCOMPARE(next.profileKeyBindings.size(), std::size_t(1));
    }

    // Alpha's main layout keeps the pause label "Alpha" and only its portrait variant says
    // "Upright". The snapshot's active document has a portrait frame, so the restore must end with
    // "Upright"; taking the main layout would give "Alpha".
    void restoringTakesTheVariantOfTheSnapshotsOrientation() {
        Fixture f;
        MacModelState snapshot = f.state;
        GamepadCustomization portrait = f.state.gamepadCustomization;
        portrait.deviceCanvas.frameID = Fixture::frameID(GamepadEditorDeviceOrientation::portrait);
        portrait.labelOverrides[GameButton::pause] = QStringLiteral("Upright");
        GamepadConfigurationProfile first = snapshot.gamepadProfiles.front();
        first.portraitCustomization = portrait.normalized();
        snapshot.gamepadProfiles.replace(0, first);
        snapshot.gamepadCustomization = portrait.normalized();
        const MacModelState next =
            MacSetupOperations(f.clock).restoreEditorUndoSnapshot(snapshot, QStringLiteral("Undo")).next;
        QCOMPARE(Fixture::pauseLabel(next.gamepadCustomization), QStringLiteral("Upright"));
    }
};

// Runs with a core application object only, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(tst_MacSetupOperations)
#include "tst_MacSetupOperations.moc"
