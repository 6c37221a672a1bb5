/*
 * Runs the editor's setup list through deleting, undoing, reordering, adding, renaming, choosing a
 * default, resetting and keyboard commands. Apart from the drag payload check, a test builds its
 * own EditorFixture, acts through f.editor and then compares the editor's state with what the
 * memory host recorded and with the undo stack. Two helpers turn one-letter setup names into ids,
 * so a table cell such as "ABC" can stand for several setups. The order of steps matters, because
 * selection, draft name, undo steps and commit counts carry over from one call to the next.
 */
#include <QSignalSpy>
#include <QTest>

#include "EditorTestSupport.h"

using namespace tavelo;
using namespace Qt::StringLiterals;
using namespace tavelo::test;

namespace {

// The setups differ in name alone as far as the caller decides: all get the built-in keypad. List
// order follows the order of the names, which the tests rely on when they turn a letter into an
// index.
std::vector<GamepadConfigurationProfile> namedSetups(const QStringList& names) {
    std::vector<GamepadConfigurationProfile> setups;
    for (const QString& name : names)
        setups.push_back(setup(name, builtInKeypad()));
    return setups;
}

// Reads the names in list order, so one comparison checks order, count and naming together.
QStringList names(const GamepadCustomizationEditor& editor) {
    QStringList result;
    for (const GamepadConfigurationProfile& profile : editor.setups().profiles())
        result << profile.name;
    return result;
}

// Works for one-letter names: a setup matches when its whole name occurs in the letters, so "AC"
// picks A and C, while a setup called "Setup 1" is not found in "ABC". Empty letters pick nothing
// from such a list.
std::set<QUuid> idsNamed(const GamepadCustomizationEditor& editor, const QString& letters) {
    std::set<QUuid> ids;
    for (const GamepadConfigurationProfile& profile : editor.setups().profiles()) {
        if (letters.contains(profile.name))
            ids.insert(profile.id);
    }
    return ids;
}

// Gives the first match in list order, or a null id when no setup has the name. After a deletion
// this makes a comparison fail if the expected setup is gone, since a real setup's id is not null.
QUuid idNamed(const GamepadCustomizationEditor& editor, const QString& name) {
    for (const GamepadConfigurationProfile& profile : editor.setups().profiles()) {
        if (profile.name == name)
            return profile.id;
    }
    return {};
}

}  // namespace

// The setup actions of the sidebar, the compact panel and their menus, and the keyboard commands, on the
// editor core with a memory host and a real profile store.
class tst_EditorSetupActions : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before the test of the same name without the suffix and then runs that
    // test once per row, with a new fixture each time. The columns "edited" and "defaultSetup"
    // describe the state before the deletion; the "After" columns describe the state it must
    // leave.
    void deletionPicksTheNextEditedSetup_data() {
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QString>("defaultSetup");
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<QString>("editedAfter");
        QTest::addColumn<QString>("defaultAfter");
        // B stands at index 1. Without it the list is A, C, D, and index 1 is now C.
        QTest::newRow("edited in the middle: the one that followed")
            << u"B"_s << u"A"_s << u"B"_s << u"C"_s << u"A"_s;
        // D stood at index 3, which no longer exists in A, B, C, so the edit moves to the last
        // one, C.
        QTest::newRow("edited last: the new last") << u"D"_s << u"A"_s << u"D"_s << u"C"_s << u"A"_s;
        // Only D survives, so it takes over both roles: the edited C and the default A are deleted
        // in one call.
        QTest::newRow("edited with setups above it: its former place")
            << u"C"_s << u"A"_s << u"ABC"_s << u"D"_s << u"D"_s;
        QTest::newRow("default deleted: the edited one becomes default")
            << u"B"_s << u"D"_s << u"D"_s << u"B"_s << u"B"_s;
        // One successor fills both roles: C follows B in the list and also becomes the default.
        QTest::newRow("edited and default deleted together")
            << u"B"_s << u"B"_s << u"B"_s << u"C"_s << u"C"_s;
        QTest::newRow("neither: nothing moves") << u"A"_s << u"B"_s << u"C"_s << u"A"_s << u"B"_s;
    }
    void deletionPicksTheNextEditedSetup() {
        QFETCH(QString, edited);
        QFETCH(QString, defaultSetup);
        QFETCH(QString, deleted);
        QFETCH(QString, editedAfter);
        QFETCH(QString, defaultAfter);
        EditorFixture f(namedSetups({u"A"_s, u"B"_s, u"C"_s, u"D"_s}));
        // The letter's position in "ABCD" equals the setup's index, because the fixture was built
        // in that order and nothing has been moved yet: "C" gives 2.
        f.editor->setups().selectProfile(f.profile(QStringLiteral("ABCD").indexOf(edited)), false, {});
        f.editor->setups().makeSelectedProfileDefault();
        // The default can be set just for the selected setup, so the future default has to be
        // selected first. The last such call decides, and the edited setup is selected again
        // afterwards.
        f.editor->setups().selectProfile(f.profile(QStringLiteral("ABCD").indexOf(defaultSetup)), false, {});
        f.editor->setups().makeSelectedProfileDefault();
        f.editor->setups().selectProfile(f.profile(QStringLiteral("ABCD").indexOf(edited)), false, {});
        // Closes the details beforehand, so that finding them open after the deletion proves that
        // the deletion opened them.
        f.editor->setups().setSelectedProfileExpanded(false);

        f.editor->setups().deleteProfiles(idsNamed(*f.editor, deleted));
        // The pointer is checked before it is used: a failing QVERIFY leaves the test function at
        // once.
        const GamepadConfigurationProfile* selected = f.editor->setups().selectedProfile();
        QVERIFY(selected);
        QCOMPARE(selected->name, editedAfter);
        QCOMPARE(f.editor->setups().defaultProfileID(), idNamed(*f.editor, defaultAfter));
        // The new default must also have reached the host, not just the editor's own list.
        QCOMPARE(f.host.commits.back().defaultProfileID, idNamed(*f.editor, defaultAfter));
        QCOMPARE(f.editor->setups().selectedProfileNameDraft(), editedAfter);
        // Open details are required just when the edited setup was among the deleted ones. The
        // rows that keep it leave this state unchecked.
        if (deleted.contains(edited))
            QVERIFY(f.editor->setups().isSelectedProfileExpanded());
        QCOMPARE(f.undo.stack().undoText(),
                 deleted.size() == 1 ? QStringLiteral("Delete Setup") : QStringLiteral("Delete Setups"));
    }

    // The list does not stay empty: deleting all three setups leaves one fresh keyboard setup,
    // which is the default too. A single undo brings the three back and commits them to the host.
    void deletingEverySetupAndUndoing() {
        EditorFixture f;
        f.editor->setups().deleteProfiles(idsNamed(*f.editor, QStringLiteral("ABC")));
        QCOMPARE(names(*f.editor), QStringList{QStringLiteral("Setup 1")});
        QCOMPARE(f.profile(0).outputMode, GamepadProfileOutputMode::keyboard);
        QCOMPARE(f.editor->setups().defaultProfileID(), f.id(0));
        f.undo.stack().undo();
        // The inner parentheses are needed: the macro would otherwise take the commas in the
        // braces as separators between its own arguments.
        QCOMPARE(names(*f.editor), (QStringList{u"A"_s, u"B"_s, u"C"_s}));
        QCOMPARE(f.host.commits.back().profiles.size(), std::size_t(3));
    }

    // The dragged setups are taken out and put back in front of the target. "committed" tells
    // whether the order changed and therefore had to reach the host.
    void reordering_data() {
        QTest::addColumn<QString>("multiSelected");
        QTest::addColumn<QString>("dragged");
        QTest::addColumn<QString>("target");  // empty: the free space of the list
        QTest::addColumn<QString>("order");
        QTest::addColumn<bool>("committed");
        // A is in front of B already, so putting it there changes nothing.
        QTest::newRow("onto the one below: no change") << u""_s << u"A"_s << u"B"_s << u"ABCDE"_s << false;
        // Taking A out leaves B, C, D, E; in front of C gives B, A, C, D, E.
        QTest::newRow("two rows down: one place down") << u""_s << u"A"_s << u"C"_s << u"BACDE"_s << true;
        QTest::newRow("upwards: in front of the target") << u""_s << u"D"_s << u"B"_s << u"ADBCE"_s << true;
        QTest::newRow("free space: to the end") << u""_s << u"B"_s << u""_s << u"ACDEB"_s << true;
        // Grabbing E takes A and C along. B and D remain, and the three go in front of B as A, C,
        // E, in list order and not in the order the cell spells them.
        QTest::newRow("scattered selection gathers in list order")
            << u"AEC"_s << u"E"_s << u"B"_s << u"ACEBD"_s << true;
        // The target D is itself being dragged, so there is no place outside the group to put it
        // in front of.
        QTest::newRow("onto its own member: no change") << u"BD"_s << u"B"_s << u"D"_s << u"ABCDE"_s << false;
        // The question mark is not a setup name; the test replaces it with a new random id that no
        // setup has.
        QTest::newRow("target gone: to the end") << u""_s << u"A"_s << u"?"_s << u"BCDEA"_s << true;
    }
    void reordering() {
        QFETCH(QString, multiSelected);
        QFETCH(QString, dragged);
        QFETCH(QString, target);
        QFETCH(QString, order);
        QFETCH(bool, committed);
        EditorFixture f(namedSetups({u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s}));
        // The set hands out ids in its own sort order, which need not be the order of the letters
        // or of the list. With an empty cell nothing is toggled.
        for (const QUuid& id : idsNamed(*f.editor, multiSelected))
            f.editor->setups().toggleProfileSelection(id);
        // Remembered before the drag starts, because starting one outside the multi-selection
        // moves the selection.
        const QUuid edited = f.editor->setups().selectedProfileID();
        // A copy, so its id can still be compared at the end, after the list has been rearranged.
        const GamepadConfigurationProfile draggedSetup = f.profile(QStringLiteral("ABCDE").indexOf(dragged));
        const std::vector<QUuid> ids = f.editor->setups().beginProfileDrag(draggedSetup);
        QCOMPARE(f.editor->setups().draggingProfileIDs(), ids);
        // Counted after the drag has begun, so a commit made while starting it is not taken for
        // one made by the drop.
        const std::size_t commits = f.host.commits.size();

        // Stays empty for a drop on the free space, which is a different case from an id that
        // matches nothing, though both move the setups to the end.
        std::optional<QUuid> targetID;
        if (target == QStringLiteral("?"))
            targetID = QUuid::createUuid();
        else if (!target.isEmpty())
            targetID = idNamed(*f.editor, target);
        // The drop counts as accepted even in the rows where the order stays as it was; the commit
        // count below tells the two apart.
        QVERIFY(f.editor->setups().performProfileDrop(targetID));
        QCOMPARE(names(*f.editor).join(QString()), order);
        QCOMPARE(f.host.commits.size() > commits, committed);
        QVERIFY(f.editor->setups().draggingProfileIDs().empty());
        // After a real move the dragged setups form the multi-selection, even when a single one
        // was dragged.
        if (committed) {
            for (const QUuid& id : ids)
                QVERIFY(f.editor->setups().selectedProfileIDs().contains(id));
        }
        // A drag from outside the multi-selection selects the setup it started on; none changes the default.
        QCOMPARE(f.editor->setups().selectedProfileID(),
                 multiSelected.contains(dragged) ? edited : draggedSetup.id);
        QCOMPARE(f.editor->setups().defaultProfileID(), idNamed(*f.editor, QStringLiteral("A")));
        // Reordering leaves no undo step, whether or not it was committed.
        QCOMPARE(f.undo.stack().count(), 0);
        // Nothing being dragged: the drop is refused.
        QVERIFY(!f.editor->setups().performProfileDrop(std::nullopt));
    }

    // The payload is plain text: ids in upper case, without braces, one per line and no newline at
    // the end. The given order is kept, although the second id would sort before the first.
    void dragPayload() {
        const QUuid first = QUuid::fromString(QStringLiteral("{6f1e2a3b-0000-4000-8000-00000000abcd}"));
        const QUuid second = QUuid::fromString(QStringLiteral("{00000000-1111-4000-8000-0000000000ef}"));
        QCOMPARE(GamepadEditorSetups::profileDragPayload({first, second}),
                 QByteArray("6F1E2A3B-0000-4000-8000-00000000ABCD\n00000000-1111-4000-8000-0000000000EF"));
    }

    // Follows one list through several additions, so the indices depend on all earlier steps.
    void creatingSetups() {
        EditorFixture f;
        f.editor->setups().setSelectedProfileNameDraft(QStringLiteral("Renamed"));
        f.editor->setups().setProfileNameFieldFocused(true);
        // Gives the addition a multi-selection to clear, as checked below.
        f.editor->setups().toggleProfileSelection(f.id(1));
        // Fixes the wall clock, so that the new setup's time stamp has a known value.
        f.clock.setWall(5'000);
        f.editor->setups().addNewProfile();
        // The half-typed name was saved first; the new name counts the setups, unchecked for clashes.
        QCOMPARE(names(*f.editor), (QStringList{u"Renamed"_s, u"B"_s, u"C"_s, u"Setup 4"_s}));
        const GamepadConfigurationProfile& added = f.profile(3);
        QCOMPARE(added.outputMode, GamepadProfileOutputMode::keyboard);
        QCOMPARE(added.updatedAt, 5'000);
        QCOMPARE(added.customization, GamepadCustomization::makeDefaultKeypad().normalized());
        QCOMPARE(f.editor->setups().selectedProfileID(), added.id);
        QVERIFY(f.editor->setups().selectedProfileIDs().empty());
        QVERIFY(f.editor->setups().isSelectedProfileExpanded());
        QCOMPARE(f.host.commits.back().selectedProfileID, added.id);

        // Removing B leaves Renamed, C and Setup 4. Three setups make the next number 4, so the
        // list now holds two setups called "Setup 4".
        f.editor->setups().deleteProfiles({f.id(1)});
        // The deletion left an undo step. Clearing it lets the count at the end show that adding
        // setups leaves none.
        f.undo.stack().clear();
        f.editor->setups().addNewProfile();
        QCOMPARE(f.profile(3).name, QStringLiteral("Setup 4"));

        f.editor->setups().addProfileFromTemplate(GamepadControllerTemplate::snes);
        f.editor->setups().addProfileFromTemplate(GamepadControllerTemplate::snes);
        QCOMPARE(f.profile(4).name, QStringLiteral("Super Nintendo"));
        QCOMPARE(f.profile(5).name, QStringLiteral("Super Nintendo"));
        // Equal names are allowed because the id is what tells setups apart.
        QVERIFY(f.profile(4).id != f.profile(5).id);
        QCOMPARE(f.editor->setups().selectedProfileID(), f.id(5));
        // The host's document must be the setup just added, in the orientation being edited, and
        // not the one edited before.
        QCOMPARE(f.host.document,
                 f.profile(5).customizationForOrientation(f.editor->setups().selectedProfileOrientation()));
        QCOMPARE(f.undo.stack().count(), 0);
    }

    void menusAndActionsActOnTheRightSetups() {
        EditorFixture f;
        // Right-click outside the multi-selection: that setup alone.
        f.editor->setups().toggleProfileSelection(f.id(1));
        f.editor->setups().toggleProfileSelection(f.id(2));
        // The same multi-selection gives two answers: A lies outside it and stands alone, while B
        // belongs to it and brings C along.
        QCOMPARE(f.editor->setups().contextMenuProfileIDs(f.profile(0)), std::set<QUuid>{f.id(0)});
        QCOMPARE(f.editor->setups().contextMenuProfileIDs(f.profile(1)), (std::set<QUuid>{f.id(1), f.id(2)}));
        QCOMPARE(f.editor->setups().effectiveSelectedProfileIDs(), (std::set<QUuid>{f.id(1), f.id(2)}));
        // Rename does nothing with two setups in the effective selection.
        QSignalSpy focus(f.editor.get(), &GamepadCustomizationEditor::profileNameFieldFocusRequested);
        f.editor->setups().renameSelectedProfile();
        // A focus request is sent a turn later, so the count would be zero here even after a wrong
        // request. Processing events first makes the check mean something.
        QCoreApplication::processEvents();
        QCOMPARE(focus.count(), 0);

        // Rename on another setup selects it with its details open, then focuses the field a turn later.
        f.editor->setups().beginRenamingProfile(f.profile(2));
        QCOMPARE(f.editor->setups().selectedProfileID(), f.id(2));
        QVERIFY(f.editor->setups().selectedProfileIDs().empty());
        QVERIFY(f.editor->setups().isSelectedProfileExpanded());
        QCOMPARE(focus.count(), 0);
        // Runs the event loop until the request arrives or the wait times out.
        QTRY_COMPARE(focus.count(), 1);

        f.editor->setups().makeSelectedProfileDefault();
        QCOMPARE(f.editor->setups().defaultProfileID(), f.id(2));
        QCOMPARE(f.host.commits.back().defaultProfileID, f.id(2));
        // Changing the default is committed to the host but leaves no undo step.
        QCOMPARE(f.undo.stack().count(), 0);

        // The chevron of the edited row opens and closes its details; another row's selects it, open.
        f.editor->setups().toggleProfileDetails(f.profile(2));
        QVERIFY(!f.editor->setups().isSelectedProfileExpanded());
        // The details were closed by the call before, so finding them open shows that selecting
        // another row does not carry the closed state over.
        f.editor->setups().toggleProfileDetails(f.profile(0));
        QCOMPARE(f.editor->setups().selectedProfileID(), f.id(0));
        QVERIFY(f.editor->setups().isSelectedProfileExpanded());
    }

    void resetKeepsTheOrientationBeingEdited() {
        GamepadCustomization portrait = builtInKeypad();
        portrait.deviceCanvas.frameID = QStringLiteral("iphone-17-pro-portrait");
        // Moves Jump, so the document differs from the default and the first reset has something
        // to change.
        portrait = withCenter(portrait, GameButton::jump, 0.5, 0.2).normalized();
        EditorFixture f({setup(u"Tall"_s, portrait)});
        GamepadCustomizationEditor& editor = *f.editor;
        MemoryEditorHost& host = f.host;
        QCOMPARE(editor.setups().selectedProfileOrientation(), GamepadEditorDeviceOrientation::portrait);

        editor.resetCurrentSetup();
        QCOMPARE(host.document.deviceCanvas.frameID, QStringLiteral("iphone-17-pro-portrait"));
        QCOMPARE(editor.setups().selectedProfileOrientation(), GamepadEditorDeviceOrientation::portrait);
        // The reset must reach the stored setup's portrait layout as well as the host's document.
        QCOMPARE(editor.setups().selectedProfile()->customizationForOrientation(
                     GamepadEditorDeviceOrientation::portrait),
                 host.document);
        QCOMPARE(f.undo.stack().undoText(), QStringLiteral("Reset Keypad"));
        QCOMPARE(editor.selectedControlID(), builtin(GameButton::jump));
        QVERIFY(editor.isControlSelectionActive());
        QCOMPARE(host.resets.size(), std::size_t(1));
        QCOMPARE(host.resets.front(), host.document);

        // Again on the default document: no second step, but the selection and the host call happen.
        editor.clearControlSelection();
        editor.resetCurrentSetup();
        QCOMPARE(f.undo.stack().count(), 1);
        QVERIFY(editor.isControlSelectionActive());
        QCOMPARE(host.resets.size(), std::size_t(2));
    }

    void keyboardCommands() {
        using Command = GamepadEditorKeyboardCommand;
        EditorFixture f;
        // Nothing selected: every command passes on.
        QVERIFY(!f.editor->handleKeyboardCommand(Command{Command::Kind::deleteSelection}));
        QVERIFY(!f.editor->handleKeyboardCommand(
            Command{Command::Kind::nudge, GamepadEditorNudgeDirection::right}));

        // Shift+Right moves the selection 10 points as one "Move Selection" step; Right 1 point.
        // Jump alone on the canvas, so nothing stands in its way.
        GamepadCustomization document = GamepadCustomization::makeDefaultKeypad();
        // A local copy: the change to it takes effect on the document through setLayout.
        GamepadButtonCustomization jump = document.layout(GameButton::jump);
        jump.isHidden = false;
        document.setLayout(jump, GameButton::jump);
        document = withCenter(document, GameButton::jump, 0.5, 0.5).normalized();
        // Naming Jump as the control to select is what gives the following commands a selection to
        // act on.
        f.editor->applyCustomizationChange(document, builtin(GameButton::jump));
        const QSizeF canvas = f.editor->currentCanvasLayoutSize();
        // The stored centre is a fraction of the canvas width. Reading the host's document anew on
        // each call and scaling to points lets the nudges be checked as distances: on a canvas 800
        // points wide, 10 points are 0.0125.
        const auto centreX = [&] {
            return *f.host.document.layout(GameButton::jump).centerX * canvas.width();
        };
        const double start = centreX();
        QVERIFY(f.editor->handleKeyboardCommand(
            Command{Command::Kind::nudge, GamepadEditorNudgeDirection::right, true}));
        QCOMPARE(qRound(centreX() - start), 10);
        QCOMPARE(f.undo.stack().undoText(), QStringLiteral("Move Selection"));
        QVERIFY(f.editor->handleKeyboardCommand(
            Command{Command::Kind::nudge, GamepadEditorNudgeDirection::left}));
        // Ten points right and one point left leave 9 from the start.
        QCOMPARE(qRound(centreX() - start), 9);

        // Another canvas tool leaves the arrows to the window.
        f.editor->updateViewState(
            [](GamepadEditorViewState& s) { s.activeCanvasTool = GamepadCanvasTool::rectangle; });
        QVERIFY(
            !f.editor->handleKeyboardCommand(Command{Command::Kind::nudge, GamepadEditorNudgeDirection::up}));
        // Puts the select tool back, since the deletion commands further down need the editor to
        // take keys again.
        f.editor->updateViewState(
            [](GamepadEditorViewState& s) { s.activeCanvasTool = GamepadCanvasTool::select; });

        // Each nudge is its own step on the window's history.
        f.undo.stack().undo();
        // Undo takes back just the last nudge, from 9 to 10 points, and redo applies it again.
        QCOMPARE(qRound(centreX() - start), 10);
        f.undo.stack().redo();
        QCOMPARE(qRound(centreX() - start), 9);

        // Delete hides a built-in control once; the second press finds nothing visible to hide.
        QVERIFY(f.editor->handleKeyboardCommand(Command{Command::Kind::deleteSelection}));
        // A built-in control stays in the document with its layout and is marked hidden.
        QVERIFY(f.host.document.layout(GameButton::jump).isHidden);
        QCOMPARE(f.undo.stack().undoText(), QStringLiteral("Delete Key"));

        // A custom control is removed.
        GamepadCustomization withCustom = f.host.document;
        const QUuid custom = QUuid::createUuid();
        withCustom.addCustomButton(custom);
        f.editor->applyCustomizationChange(withCustom, GamepadControlIdentity::custom(custom));
        QVERIFY(f.editor->hasSelectedElement());
        QVERIFY(f.editor->handleKeyboardCommand(Command{Command::Kind::deleteSelection}));
        QVERIFY(f.host.document.customButtons.empty());
        // The button is gone already, so a second removal reports false.
        QVERIFY(!f.editor->deleteCustomButton(custom));
    }
};

QTEST_GUILESS_MAIN(tst_EditorSetupActions)
#include "tst_EditorSetupActions.moc"
