/*
 * Drives the customization editor the way its host and user would, then reads the outcome from the
 * host's document and commits, the setup list, the store and the undo stack. Each test builds its
 * own EditorFixture, so nothing carries over between tests. Unless a test passes its own setups,
 * the list starts as A, B and C with the same layout and A selected. The fixture's id(i) and
 * profile(i) go by current position, so an index can mean another setup after a move or deletion.
 * Outside changes arrive through publishDocument for the document and setExternalSetups for the
 * list.
 */
#include <QSignalSpy>
#include <QTest>

#include "EditorTestSupport.h"
#include "profiles/GamepadStarterSetups.h"

using namespace tavelo;
using namespace tavelo::test;

// The selection columns hold these types and optionals of them, which QTest stores as meta-type
// values.
Q_DECLARE_METATYPE(tavelo::GamepadControlIdentity)
Q_DECLARE_METATYPE(std::optional<tavelo::GamepadControlIdentity>)
Q_DECLARE_METATYPE(std::optional<tavelo::GamepadControlIdentitySet>)
Q_DECLARE_METATYPE(tavelo::GamepadControlIdentitySet)

namespace {

// Serves both as a control id and as a setup id that nothing in these tests owns.
const QUuid kMissing = QUuid::fromString(QStringLiteral("{00000000-0000-4000-8000-0000000000aa}"));

// The rows name an edit instead of carrying a document, because the document to change belongs to
// the fixture, which exists only once the test function runs.
enum class Edit { none, normalisedAway, moveJump };

// Works on a copy, so the host's document still holds the old state when the editor compares the
// two.
GamepadCustomization edited(const GamepadCustomization& document, Edit edit) {
    switch (edit) {
        case Edit::none:
            return document;
        case Edit::normalisedAway: {
            // A rotation this close to 0 and a blank label override are both removed by normalisation.
            GamepadCustomization copy = document;
            GamepadButtonCustomization layout = copy.layout(GameButton::jump);
            layout.rotationDegrees = 0.0004;
            // Written straight into the maps, so the values reach the editor in their raw form and
            // its comparison has something to normalise away.
            copy.buttonCustomizations[GameButton::jump] = layout;
            copy.labelOverrides[GameButton::attack] = QStringLiteral("   ");
            return copy;
        }
        case Edit::moveJump:
            return withCenter(document, GameButton::jump, 0.3, 0.4);
    }
    // Reached only by a value outside the enumerators, and gives the function a result on that
    // path too.
    return document;
}

}  // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data isn't a test
// itself but supplies the rows for the slot with the same name without the ending.
class EditorTest : public QObject {
    Q_OBJECT

private slots:
    void writePathDecisions_data();
    void writePathDecisions();
    void writtenDocumentGoesIntoTheSelectedSetup();
    void deleteKeyUndoRedo();
    void elementUndoReturnsToItsOwnSetup();
    void elementUndoOfAVanishedSetupIsDropped();
    void elementUndoReturnsToItsOwnOrientation();
    void selectionRepairAfterOutsideChange();
    void deleteSetupsUndoRedo();
    void deletingEverySetupLeavesSetupOne();
    void hostRecordsSetupStepsWhenItCan();
    void duplicateTakesTheCanvasDocument();
    void addSelectMoveAndDrag();
    void commitKeepsTheDraftBeingTyped();
    void nameDraftCommit_data();
    void nameDraftCommit();
    void emptyHostListStartsOnStarterSetups();
    void hostSynchronisation();
    void phoneFrameAdoption();
    void canvasLayoutSize();
};

// Each row gives the selection before the call, the edit and the selection asked for, then the
// expected counts and selection. An empty optional means the caller asks for nothing in
// particular. The rows show that a changed document or a changed selection leads to a write, and
// that a step also needs a name.
void EditorTest::writePathDecisions_data() {
    QTest::addColumn<GamepadControlIdentity>("primaryBefore");
    QTest::addColumn<GamepadControlIdentitySet>("membersBefore");
    QTest::addColumn<int>("edit");
    QTest::addColumn<std::optional<GamepadControlIdentity>>("requestedPrimary");
    QTest::addColumn<std::optional<GamepadControlIdentitySet>>("requestedMembers");
    QTest::addColumn<bool>("named");
    QTest::addColumn<int>("writes");
    QTest::addColumn<int>("steps");
    QTest::addColumn<GamepadControlIdentity>("primaryAfter");
    QTest::addColumn<GamepadControlIdentitySet>("membersAfter");
    QTest::addColumn<bool>("activeAfter");

    const auto jump = builtin(GameButton::jump);
    const auto attack = builtin(GameButton::attack);
    const auto dash = builtin(GameButton::dash);
    using Primary = std::optional<GamepadControlIdentity>;
    using Members = std::optional<GamepadControlIdentitySet>;

    // The primary has to be in the member set for this to count as unchanged. With an empty set
    // the primary would move to jump, as in the last row.
    QTest::newRow("unchanged document and selection: nothing")
        << attack << GamepadControlIdentitySet{attack} << int(Edit::none) << Primary() << Members() << true
        << 0 << 0 << attack << GamepadControlIdentitySet{attack} << false;
    // The edited document differs in two raw values, but both vanish on normalisation, so it
    // compares equal and nothing is written.
    QTest::newRow("difference normalisation removes: nothing")
        << attack << GamepadControlIdentitySet{attack} << int(Edit::normalisedAway) << Primary() << Members()
        << true << 0 << 0 << attack << GamepadControlIdentitySet{attack} << false;
    QTest::newRow("moved control: one step, one write")
        << attack << GamepadControlIdentitySet{attack} << int(Edit::moveJump) << Primary() << Members()
        << true << 1 << 1 << attack << GamepadControlIdentitySet{attack} << false;
    // The name decides only about the undo step. The document is written either way.
    QTest::newRow("without a name: written, no step")
        << attack << GamepadControlIdentitySet{attack} << int(Edit::moveJump) << Primary() << Members()
        << false << 1 << 0 << attack << GamepadControlIdentitySet{attack} << false;
    // The unknown id gives way to jump. As no members were asked for, the set becomes that one
    // control and the selection turns active. The document is the same, but the new selection
    // alone earns a write and a step.
    QTest::newRow("missing primary selects the fallback alone")
        << attack << GamepadControlIdentitySet{} << int(Edit::none)
        << Primary(GamepadControlIdentity::custom(kMissing)) << Members() << true << 1 << 1 << jump
        << GamepadControlIdentitySet{jump} << true;
    // The unknown member is dropped and the primary added: {dash, missing} with primary attack
    // becomes {attack, dash}.
    QTest::newRow("primary joins the given set")
        << jump << GamepadControlIdentitySet{} << int(Edit::none) << Primary(attack)
        << Members(GamepadControlIdentitySet{dash, GamepadControlIdentity::custom(kMissing)}) << true << 1
        << 1 << attack << GamepadControlIdentitySet{attack, dash} << true;
    // Nothing is asked for, yet the empty set can't keep attack as primary. The move to jump is a
    // change of selection, so it costs one write and one step, while the set stays empty and
    // inactive.
    QTest::newRow("empty selection moves the primary to the fallback: a step")
        << attack << GamepadControlIdentitySet{} << int(Edit::none) << Primary() << Members() << true << 1
        << 1 << jump << GamepadControlIdentitySet{} << false;
}

void EditorTest::writePathDecisions() {
    QFETCH(GamepadControlIdentity, primaryBefore);
    QFETCH(GamepadControlIdentitySet, membersBefore);
    QFETCH(int, edit);
    QFETCH(std::optional<GamepadControlIdentity>, requestedPrimary);
    QFETCH(std::optional<GamepadControlIdentitySet>, requestedMembers);
    QFETCH(bool, named);
    QFETCH(int, writes);
    QFETCH(int, steps);
    QFETCH(GamepadControlIdentity, primaryAfter);
    QFETCH(GamepadControlIdentitySet, membersAfter);
    QFETCH(bool, activeAfter);

    EditorFixture f;
    // The selection starts inactive, so a true activeAfter has to come from the call under test.
    f.editor->setControlSelection({primaryBefore, membersBefore, false});
    // Read just before the call, so the difference below counts what this one change sends.
    const qsizetype commitsBefore = f.host.commits.size();
    f.editor->applyCustomizationChange(
        edited(f.host.document, Edit(edit)), requestedPrimary, requestedMembers,
        named ? std::optional<QString>(QStringLiteral("Edit Keypad")) : std::nullopt);

    QCOMPARE(f.host.documentWrites, writes);
    QCOMPARE(f.undo.stack().count(), steps);
    QCOMPARE(f.editor->selectedControlID(), primaryAfter);
    QCOMPARE(f.editor->selectedControlIDs(), membersAfter);
    QCOMPARE(f.editor->isControlSelectionActive(), activeAfter);
    // Only a changed document reaches the selected setup.
    QCOMPARE(qsizetype(f.host.commits.size()) - commitsBefore, Edit(edit) == Edit::moveJump ? 1 : 0);
    // With no step on the stack there is no text to compare.
    if (steps)
        QCOMPARE(f.undo.stack().undoText(), QStringLiteral("Edit Keypad"));
}

void EditorTest::writtenDocumentGoesIntoTheSelectedSetup() {
    EditorFixture f;
    // Normalised up front, because the setup holds the normalised form and is compared with this
    // value directly.
    const GamepadCustomization moved = withCenter(f.host.document, GameButton::jump, 0.3, 0.4).normalized();
    // A time other than the fixture's starting 1'000, so updatedAt shows that the write took the
    // clock's current value.
    f.clock.setWall(5'000);
    f.editor->applyCustomizationChange(moved);

    QCOMPARE(f.profile(0).customization, moved);
    QCOMPARE(f.profile(0).updatedAt, 5'000);
    // Setup B must come through untouched: an edit belongs to the selected setup alone.
    QCOMPARE(f.profile(1), f.initial[1].normalized());
    // Stored before the host hears of it.
    const auto stored = f.store.load(std::nullopt);
    QCOMPARE(stored.profiles.front().customization, moved);
    // A commit carries the whole setup list, not just the setup that changed.
    QCOMPARE(f.host.commits.back().profiles, f.editor->setups().profiles());
}

// Deleting a built-in key only sets isHidden in its layout, so undo can show it again with its
// place and size intact.
void EditorTest::deleteKeyUndoRedo() {
    EditorFixture f;
    f.editor->setControlSelection({builtin(GameButton::dash), {builtin(GameButton::dash)}, true});
    QVERIFY(f.editor->hideBuiltInControl(GameButton::dash));
    QVERIFY(f.host.document.layout(GameButton::dash).isHidden);
    QCOMPARE(f.undo.stack().undoText(), QStringLiteral("Delete Key"));
    // Hiding a key that is already hidden returns false and must not add a second step, or one
    // undo would appear to do nothing.
    QVERIFY(!f.editor->hideBuiltInControl(GameButton::dash));
    QCOMPARE(f.undo.stack().count(), 1);

    f.undo.stack().undo();
    QVERIFY(!f.host.document.layout(GameButton::dash).isHidden);
    // The host's document and the selected setup each hold the layout, so undo has to restore
    // both.
    QVERIFY(!f.profile(0).customization.layout(GameButton::dash).isHidden);
    // The step also carries the selection from before the deletion, including that it was active.
    QCOMPARE(f.editor->controlSelection(),
             (GamepadControlSelection{builtin(GameButton::dash), {builtin(GameButton::dash)}, true}));
    QCOMPARE(f.undo.stack().redoText(), QStringLiteral("Delete Key"));

    f.undo.stack().redo();
    QVERIFY(f.host.document.layout(GameButton::dash).isHidden);
    // A second round trip shows that the step still holds both states after being used once, and
    // that replaying it adds no further step.
    f.undo.stack().undo();
    f.undo.stack().redo();
    QVERIFY(f.host.document.layout(GameButton::dash).isHidden);
    QCOMPARE(f.undo.stack().count(), 1);
}

void EditorTest::elementUndoReturnsToItsOwnSetup() {
    EditorFixture f;
    const GamepadCustomization original = f.host.document;
    // No name is passed, yet this call records a step, as the count of 2 below shows. An explicit
    // nullopt, as in writePathDecisions, records none.
    f.editor->applyCustomizationChange(withCenter(original, GameButton::jump, 0.3, 0.4));
    const GamepadCustomization movedInA = f.profile(0).customization;

    f.editor->setups().selectProfile(f.profile(1), true, {});
    f.editor->applyCustomizationChange(withCenter(f.host.document, GameButton::up, 0.7, 0.2));
    const GamepadCustomization movedInB = f.profile(1).customization;
    // C is selected before the first undo, so the step of B has to switch setups to reach its own.
    // Selecting a setup isn't a step, which is why the count stays at 2.
    f.editor->setups().selectProfile(f.profile(2), true, {});
    QCOMPARE(f.undo.stack().count(), 2);

    // The step of B goes back to B and leaves C alone.
    f.undo.stack().undo();
    QCOMPARE(f.editor->setups().selectedProfileID(), f.id(1));
    QCOMPARE(f.profile(1).customization, original);
    QCOMPARE(f.profile(2).customization, original);
    QCOMPARE(f.host.document, original);
    // The host has to hear of the switch as well, or its active setup would differ from the
    // editor's.
    QCOMPARE(f.host.commits.back().selectedProfileID, f.id(1));

    // The step of A goes back to A.
    f.undo.stack().undo();
    QCOMPARE(f.editor->setups().selectedProfileID(), f.id(0));
    QCOMPARE(f.profile(0).customization, original);
    QCOMPARE(f.profile(1).customization, original);

    // A is already selected here, so this redo changes the layout alone. The next one also has to
    // switch to B.
    f.undo.stack().redo();
    QCOMPARE(f.profile(0).customization, movedInA);
    f.undo.stack().redo();
    QCOMPARE(f.editor->setups().selectedProfileID(), f.id(1));
    QCOMPARE(f.profile(1).customization, movedInB);
    QCOMPARE(f.profile(0).customization, movedInA);
}

void EditorTest::elementUndoOfAVanishedSetupIsDropped() {
    EditorFixture f;
    f.editor->applyCustomizationChange(withCenter(f.host.document, GameButton::jump, 0.3, 0.4));
    // With B selected, the removal of A below leaves the current setup and its document alone.
    f.editor->setups().selectProfile(f.profile(1), true, {});
    const GamepadCustomization documentOfB = f.host.document;
    // Another process removes setup A.
    std::vector<GamepadConfigurationProfile> remaining{f.profile(1), f.profile(2)};
    f.editor->setExternalSetups({remaining, remaining.front().id, remaining.front().id});
    // Counted after the outside change, so any further write would come from the undo.
    const qsizetype writes = f.host.documentWrites;

    f.undo.stack().undo();
    // The step leaves the stack for good instead of moving to the redo side. Applying it would
    // have put the layout of A into B, which is what the document check below rules out.
    QCOMPARE(f.undo.stack().count(), 0);
    QCOMPARE(f.host.documentWrites, writes);
    QCOMPARE(f.host.document, documentOfB);
    QCOMPARE(f.editor->setups().profiles().size(), std::size_t(2));
}

// One setup holds a layout for each orientation, so a step has to remember the orientation as well
// as the setup.
void EditorTest::elementUndoReturnsToItsOwnOrientation() {
    EditorFixture f;
    const GamepadCustomization landscape = f.host.document;
    f.editor->applyCustomizationChange(withCenter(landscape, GameButton::jump, 0.3, 0.4));
    const GamepadEditorDeviceFrame portraitFrame =
        *GamepadEditorDeviceFrame::resolve(QStringLiteral("iphone-17-pro-portrait"));
    f.editor->switchProfileOrientation(GamepadEditorDeviceOrientation::portrait, portraitFrame);
    QCOMPARE(f.editor->setups().selectedProfileOrientation(), GamepadEditorDeviceOrientation::portrait);
    // Read after the switch, when the host's document is the portrait layout. The last check uses
    // it to show that the undo left that layout alone.
    const GamepadCustomization portrait = f.host.document;
    // Switching orientation adds no step of its own, so the next undo reaches the landscape edit.
    QCOMPARE(f.undo.stack().count(), 1);

    // The landscape step brings the landscape layout back, not its document into the portrait layout.
    f.undo.stack().undo();
    QCOMPARE(f.editor->setups().selectedProfileOrientation(), GamepadEditorDeviceOrientation::landscape);
    QCOMPARE(f.host.document, landscape);
    QCOMPARE(f.profile(0).customizationForOrientation(GamepadEditorDeviceOrientation::landscape), landscape);
    QCOMPARE(f.profile(0).customizationForOrientation(GamepadEditorDeviceOrientation::portrait), portrait);
}

// Each part publishes a document from outside and checks how the editor repairs a selection that
// no longer fits it.
void EditorTest::selectionRepairAfterOutsideChange() {
    GamepadCustomization withCustom = builtInKeypad();
    const QUuid first = QUuid::createUuid();
    const QUuid second = QUuid::createUuid();
    withCustom.addCustomButton(first);
    withCustom.addCustomButton(second);
    // A single setup with two extra custom controls. The ids can be random, as the test uses them
    // only to tell the two apart.
    EditorFixture f({setup(QStringLiteral("A"), withCustom.normalized())});
    const auto custom = [](const QUuid& id) { return GamepadControlIdentity::custom(id); };

    // The primary goes but another selected control stays: that one becomes the primary.
    f.editor->setControlSelection({custom(first), {custom(first), custom(second)}, true});
    GamepadCustomization without = f.host.document;
    without.removeCustomControl(first);
    f.host.publishDocument(without);
    // The removed id leaves the set, and the selection stays active because one member is left.
    QCOMPARE(f.editor->controlSelection(), (GamepadControlSelection{custom(second), {custom(second)}, true}));

    // Every selected control goes: empty, inactive, the primary on the fallback.
    without.removeCustomControl(second);
    f.host.publishDocument(without);
    QCOMPARE(f.editor->controlSelection(), (GamepadControlSelection{builtin(GameButton::jump), {}, false}));

    // Every built-in hidden: built-in controls are no longer selectable.
    f.editor->setControlSelection({builtin(GameButton::up), {builtin(GameButton::up)}, true});
    GamepadCustomization hidden = f.host.document;
    // Both added custom controls are gone by now, so the selection can't move to one of them once
    // the built-ins are hidden.
    for (GameButton button : GamepadCustomization::builtInButtons()) {
        GamepadButtonCustomization layout = hidden.layout(button);
        layout.isHidden = true;
        hidden.setLayout(layout, button);
    }
    f.host.publishDocument(hidden);
    QVERIFY(f.editor->selectedControlIDs().empty());
    QVERIFY(!f.editor->hasSelectedElement());
}

void EditorTest::deleteSetupsUndoRedo() {
    EditorFixture f;
    // B is selected with B and C in the multi-selection, so the snapshot comparison after undo
    // covers both kinds of selection.
    f.editor->setups().selectProfile(f.profile(1), false, {f.id(1), f.id(2)});
    // This edit makes B differ from the other setups, so a restore with the wrong document would
    // show. It also puts a step on the stack, and the undo below must take back the deletion
    // without touching it.
    f.editor->applyCustomizationChange(withCenter(f.host.document, GameButton::jump, 0.2, 0.2),
                                       builtin(GameButton::jump));
    // Taken right before the deletion. Comparing whole snapshots checks the state they hold in one
    // go.
    const GamepadEditorProfileUndoSnapshot before = f.editor->makeProfileUndoSnapshot();

    f.editor->setups().deleteProfiles({f.id(1), f.id(2)});
    QCOMPARE(f.undo.stack().undoText(), QStringLiteral("Delete Setups"));
    QCOMPARE(f.editor->setups().profiles().size(), std::size_t(1));
    // The selected setup was among those deleted, so the selection moves to A, and the canvas
    // takes over its document.
    QCOMPARE(f.editor->setups().selectedProfileID(), f.id(0));
    QCOMPARE(f.host.document, f.profile(0).customization);

    f.undo.stack().undo();
    QCOMPARE(f.editor->makeProfileUndoSnapshot(), before);
    QCOMPARE(f.host.document, before.editorSnapshot.customization);
    // Undo has to reach the store too, or the deleted setups would be missing at the next load.
    QCOMPARE(f.store.load(std::nullopt).profiles.size(), std::size_t(3));
    QCOMPARE(f.host.commits.back().selectedProfileID, before.selectedProfileID);
    QCOMPARE(f.undo.stack().redoText(), QStringLiteral("Delete Setups"));

    f.undo.stack().redo();
    QCOMPARE(f.editor->setups().profiles().size(), std::size_t(1));
    // The second undo must give the same state as the first, so redo may not alter what the step
    // remembers.
    f.undo.stack().undo();
    QCOMPARE(f.editor->makeProfileUndoSnapshot(), before);
}

void EditorTest::deletingEverySetupLeavesSetupOne() {
    EditorFixture f;
    f.editor->setups().deleteProfiles({f.id(0)});
    QCOMPARE(f.undo.stack().undoText(), QStringLiteral("Delete Setup"));
    // Position 0 was deleted above, so id(0) and id(1) now mean B and C, the whole list. The step
    // name was singular for one setup.
    f.editor->setups().deleteProfiles({f.id(0), f.id(1)});
    QCOMPARE(f.editor->setups().profiles().size(), std::size_t(1));
    // The list is never left empty here: a fresh setup with the default keypad takes over as
    // selected and default, and the canvas shows it.
    QCOMPARE(f.profile(0).name, QStringLiteral("Setup 1"));
    QCOMPARE(f.editor->setups().selectedProfileID(), f.id(0));
    QCOMPARE(f.editor->setups().defaultProfileID(), f.id(0));
    QCOMPARE(f.editor->setups().selectedProfileNameDraft(), QStringLiteral("Setup 1"));
    QCOMPARE(f.host.document, GamepadCustomization::makeDefaultKeypad().normalized());
    // Unknown ids alone leave nothing to delete, but one known id is enough, even when it is the
    // last setup.
    QVERIFY(!f.editor->setups().canDeleteProfiles({kMissing}));
    QVERIFY(f.editor->setups().canDeleteProfiles({kMissing, f.id(0)}));
}

void EditorTest::hostRecordsSetupStepsWhenItCan() {
    EditorFixture f;
    // With this set, the host is given the step's name and the editor's own stack stays empty, so
    // one deletion isn't recorded in two places.
    f.host.recordsProfileSteps = true;
    f.editor->setups().deleteProfiles({f.id(2)});
    QCOMPARE(f.host.profileStepNames, QStringList{QStringLiteral("Delete Setup")});
    QCOMPARE(f.undo.stack().count(), 0);
}

void EditorTest::duplicateTakesTheCanvasDocument() {
    EditorFixture f;
    // The canvas shows a change the setup does not hold yet.
    f.host.document = withCenter(f.host.document, GameButton::jump, 0.6, 0.6).normalized();
    // The host's document was assigned directly rather than published, so setup A still has the
    // old layout when it is duplicated.
    f.clock.setWall(9'000);
    // The copies go to the end in list order: A, B, C becomes A, B, C, A Copy, C Copy.
    f.editor->setups().duplicateProfiles({f.id(0), f.id(2)});

    QCOMPARE(f.editor->setups().profiles().size(), std::size_t(5));
    QCOMPARE(f.profile(3).name, QStringLiteral("A Copy"));
    QCOMPARE(f.profile(4).name, QStringLiteral("C Copy"));
    // The selected setup is copied from the host's document rather than from its stored layout, so
    // the unsaved move to 0.6, 0.6 ends up in the copy.
    QCOMPARE(f.profile(3).customization, f.host.document);
    QCOMPARE(f.profile(3).updatedAt, 9'000);
    QVERIFY(f.profile(3).id != f.id(0));
    // The first copy becomes the selected setup, and the multi-selection holds the copies instead
    // of the originals.
    QCOMPARE(f.editor->setups().selectedProfileID(), f.id(3));
    QCOMPARE(f.editor->setups().selectedProfileIDs(), (std::set<QUuid>{f.id(3), f.id(4)}));
    QCOMPARE(f.undo.stack().count(), 0);
}

void EditorTest::addSelectMoveAndDrag() {
    EditorFixture f;
    GamepadCustomization other = withCenter(builtInKeypad(), GameButton::up, 0.9, 0.9).normalized();
    const GamepadConfigurationProfile added = setup(QStringLiteral("D"), other);
    f.editor->setControlSelection({builtin(GameButton::up), {builtin(GameButton::up)}, true});
    // Adding also selects: D becomes the current setup, its layout goes to the host, its name
    // fills the draft, and the element selection ends because it belonged to the previous layout.
    f.editor->setups().addProfile(added);
    QCOMPARE(f.editor->setups().selectedProfileID(), added.id);
    QCOMPARE(f.host.document, other);
    QVERIFY(!f.editor->isControlSelectionActive());
    QCOMPARE(f.editor->setups().selectedProfileNameDraft(), QStringLiteral("D"));

    // Moving before a target and to the end.
    f.editor->setups().moveProfiles({added.id}, f.id(0));
    QCOMPARE(f.profile(0).id, added.id);
    // The list is now D, A, B, C, so positions 1 and 2 are A and B. No target means the end, which
    // gives D, C, A, B.
    f.editor->setups().moveProfiles({f.id(1), f.id(2)}, std::nullopt);
    QCOMPARE(f.profile(2).name, QStringLiteral("A"));
    QCOMPARE(f.profile(3).name, QStringLiteral("B"));

    // Moved setups stay in the multi-selection; a plain selection empties it.
    QCOMPARE(f.editor->setups().selectedProfileIDs(), (std::set<QUuid>{added.id, f.id(2), f.id(3)}));
    // D from the first move and A and B from the second were all in the set. An empty set passed
    // here clears them.
    f.editor->setups().selectProfile(f.profile(0), false, {});
    QVERIFY(f.editor->setups().selectedProfileIDs().empty());

    // A drag inside the multi-selection carries all of it in list order; outside, it selects the row.
    f.editor->setups().toggleProfileSelection(f.id(3));
    // Position 3 was toggled before position 1, yet the drag below returns 1 and then 3: list
    // order counts, not click order. The unknown id toggled next has no effect.
    f.editor->setups().toggleProfileSelection(f.id(1));
    f.editor->setups().toggleProfileSelection(kMissing);
    QCOMPARE(f.editor->setups().dragProfileIDs(f.profile(3)), (std::vector<QUuid>{f.id(1), f.id(3)}));
    // Set to true first, so the check below can see that dragging another row collapses the
    // selected one.
    f.editor->setups().setSelectedProfileExpanded(true);
    QCOMPARE(f.editor->setups().dragProfileIDs(f.profile(2)), std::vector<QUuid>{f.id(2)});
    QCOMPARE(f.editor->setups().selectedProfileID(), f.id(2));
    QVERIFY(!f.editor->setups().isSelectedProfileExpanded());
    // Ids that aren't in the list are dropped. If none remain, the selected id is used, and if
    // that is missing from the list too, the first setup is, as the next check shows.
    QCOMPARE(normalizedControlSelection({kMissing}, f.id(2), GamepadProfileList{f.profile(0), f.profile(2)}),
             std::set<QUuid>{f.id(2)});
    QCOMPARE(normalizedControlSelection({}, kMissing, GamepadProfileList{f.profile(0)}),
             std::set<QUuid>{f.id(0)});
}

void EditorTest::commitKeepsTheDraftBeingTyped() {
    EditorFixture f;
    // Focus marks the draft as being typed. Until it is given up, neither a commit nor a list from
    // the host may replace the text.
    f.editor->setups().setProfileNameFieldFocused(true);
    f.editor->setups().setSelectedProfileNameDraft(QStringLiteral("Half typ"));
    f.editor->setups().commitProfiles();
    QCOMPARE(f.editor->setups().selectedProfileNameDraft(), QStringLiteral("Half typ"));
    // The host rewrites the list for the same setup: the typed draft stays.
    f.editor->setExternalSetups(
        {std::vector<GamepadConfigurationProfile>{f.profile(0), f.profile(1)}, f.id(0), f.id(0)});
    QCOMPARE(f.editor->setups().selectedProfileNameDraft(), QStringLiteral("Half typ"));
    // Losing focus is what commits the draft, so the name changes at this point without an
    // explicit commit call.
    f.editor->setups().setProfileNameFieldFocused(false);
    QCOMPARE(f.profile(0).name, QStringLiteral("Half typ"));
}

void EditorTest::nameDraftCommit_data() {
    QTest::addColumn<QString>("draft");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("commits");
    QTest::newRow("new name") << QStringLiteral("  Racing ") << QStringLiteral("Racing") << true;
    // A draft of only spaces trims to nothing and becomes "Untitled". That differs from "A", so it
    // still counts as a change and is committed.
    QTest::newRow("only spaces") << QStringLiteral("   ") << QStringLiteral("Untitled") << true;
    // The draft equals the current name, so nothing is sent and updatedAt keeps its old value.
    QTest::newRow("unchanged") << QStringLiteral("A") << QStringLiteral("A") << false;
}

void EditorTest::nameDraftCommit() {
    QFETCH(QString, draft);
    QFETCH(QString, name);
    QFETCH(bool, commits);
    EditorFixture f;
    // Differs from the fixture's starting time of 1'000, so updatedAt tells a renamed setup from
    // an untouched one.
    f.clock.setWall(7'000);
    f.editor->setups().setSelectedProfileNameDraft(draft);
    f.editor->setups().commitProfileNameDraft();
    QCOMPARE(f.profile(0).name, name);
    // The draft takes on the final name, so the field shows "Racing" rather than the spaces that
    // were typed.
    QCOMPARE(f.editor->setups().selectedProfileNameDraft(), name);
    // An absolute count works because neither building the fixture nor setting a draft commits
    // anything.
    QCOMPARE(f.host.commits.size(), std::size_t(commits ? 1 : 0));
    QCOMPARE(f.profile(0).updatedAt, commits ? 7'000 : 1'000);
}

void EditorTest::emptyHostListStartsOnStarterSetups() {
    EditorFixture f;
    GamepadCustomizationEditor::Dependencies dependencies;
    dependencies.host = &f.host;
    dependencies.profileStore = &f.store;
    dependencies.clock = &f.clock;
    dependencies.defaults = f.defaults;
    // A second editor on the fixture's host, store and clock, started with an empty list and with
    // ids that match no setup.
    GamepadCustomizationEditor editor(dependencies,
                                      {std::vector<GamepadConfigurationProfile>{}, kMissing, kMissing});
    QCOMPARE(editor.setups().profiles().size(), GamepadStarterSetups::starterSetupCount());
    QCOMPARE(editor.setups().profiles().front().name, QStringLiteral("Current Setup"));
    // The first starter setup takes the host's current document, so the canvas stays as it was.
    // The others come from the starter list.
    QCOMPARE(editor.setups().profiles().front().customization, f.host.document);
    // The ids passed in match nothing, so the first setup becomes both the selected and the
    // default one.
    QCOMPARE(editor.setups().selectedProfileID(), editor.setups().profiles().front().id);
    QCOMPARE(editor.setups().defaultProfileID(), editor.setups().selectedProfileID());
    QCOMPARE(editor.setups().selectedProfileNameDraft(), QStringLiteral("Current Setup"));
    QCOMPARE(editor.currentCanvasLayoutSize(), QSizeF(874, 402));
}

void EditorTest::hostSynchronisation() {
    EditorFixture f;
    // Named setups like the editor's accessor, but this is the spy that counts setupsChanged.
    QSignalSpy setups(f.editor.get(), &GamepadCustomizationEditor::setupsChanged);
    // The host publishes what the editor holds: nothing changes.
    f.editor->setups().setSelectedProfileNameDraft(QStringLiteral("typed"));
    // Cleared after the draft is set, so the count covers the outside update alone.
    setups.clear();
    f.editor->setExternalSetups({f.editor->setups().profiles(), f.id(0), f.id(0)});
    QCOMPARE(setups.count(), 0);
    QCOMPARE(f.editor->setups().selectedProfileNameDraft(), QStringLiteral("typed"));

    // The host switches the active setup.
    f.editor->setups().toggleProfileSelection(f.id(2));
    // The multi-selection, the collapsed row and the active element are each set to the opposite
    // of what the switch should leave, so each reset can be seen.
    f.editor->setups().setSelectedProfileExpanded(false);
    f.editor->setControlSelection({builtin(GameButton::up), {builtin(GameButton::up)}, true});
    // The selected id comes second and the default id third. The unknown default gives way to the
    // selected setup, B.
    f.editor->setExternalSetups({f.editor->setups().profiles(), f.id(1), kMissing});
    QCOMPARE(f.editor->setups().selectedProfileID(), f.id(1));
    QCOMPARE(f.editor->setups().defaultProfileID(), f.id(1));
    QVERIFY(f.editor->setups().selectedProfileIDs().empty());
    QVERIFY(f.editor->setups().isSelectedProfileExpanded());
    QCOMPARE(f.editor->setups().selectedProfileNameDraft(), QStringLiteral("B"));
    QVERIFY(!f.editor->hasSelectedElement());
    // The host's switch never writes the document.
    QCOMPARE(f.host.documentWrites, 0);
}

void EditorTest::phoneFrameAdoption() {
    EditorFixture f;
    ControllerClientDeviceInfo phone;
    phone.modelIdentifier = QStringLiteral("iPhone18,2");
    // Reporting a phone moves its frame into the host's document, the preferences, the canvas size
    // and the selected setup, and the checks below go through all four.
    f.editor->setConnectedDeviceInfo(phone);
    QCOMPARE(f.host.document.deviceCanvas.frameID, QStringLiteral("iphone-17-pro-max-landscape"));
    QCOMPARE(f.editor->preferences().deviceFrameRawValue(), QStringLiteral("iphone-17-pro-max-landscape"));
    QCOMPARE(f.editor->currentCanvasLayoutSize(), QSizeF(956, 440));
    QCOMPARE(f.profile(0).customization.deviceCanvas.frameID, QStringLiteral("iphone-17-pro-max-landscape"));
    // The frame came from the connected phone and not from an edit, so there is no step to undo.
    QCOMPARE(f.undo.stack().count(), 0);

    // Another frame in the document, or a frame the user chose, is kept.
    phone.modelIdentifier = QStringLiteral("iPhone18,5");
    // The first phone already changed the frame in the document, so this other model finds a frame
    // it has to leave in place.
    f.editor->setConnectedDeviceInfo(phone);
    QCOMPARE(f.host.document.deviceCanvas.frameID, QStringLiteral("iphone-17-pro-max-landscape"));
}

void EditorTest::canvasLayoutSize() {
    EditorFixture f;
    QSignalSpy changed(f.editor.get(), &GamepadCustomizationEditor::canvasLayoutSizeChanged);
    // The canvas starts at 874 by 402. A width that is off by 0.4 doesn't count as a change, so no
    // signal is sent.
    f.editor->updateCanvasLayoutSize(874.4, 402);
    QCOMPARE(changed.count(), 0);
    // Zero and NaN both become 1, which keeps the size positive and finite for code that divides
    // by it.
    f.editor->updateCanvasLayoutSize(0, std::numeric_limits<double>::quiet_NaN());
    QCOMPARE(f.editor->currentCanvasLayoutSize(), QSizeF(1, 1));
    // Each side is handled alone: the infinite width becomes 1 while the height of 300 passes
    // through.
    f.editor->updateCanvasLayoutSize(std::numeric_limits<double>::infinity(), 300);
    QCOMPARE(f.editor->currentCanvasLayoutSize(), QSizeF(1, 300));
    // The two signals belong to the steps to 1 by 1 and then to 1 by 300.
    QCOMPARE(changed.count(), 2);
}

// Starts a QCoreApplication without a GUI, so a test added here can't use anything that needs a
// QGuiApplication. The moc output follows because the class is defined in this .cpp file.
QTEST_GUILESS_MAIN(EditorTest)
#include "tst_GamepadCustomizationEditor.moc"
