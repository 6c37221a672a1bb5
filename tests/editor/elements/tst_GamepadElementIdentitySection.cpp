/*
 * Checks the identity section: the label field, the rows that come and go with the kind of control
 * selected, the visibility, lock, reset and delete controls, and the picker that changes the
 * selection. Input goes into the section's widgets, and results are read back from the editor's
 * document, its selection and the undo stack. Selection changes and documents published by the
 * host travel the other way, from the editor into the widgets. The label tests depend on keyboard
 * focus, because a field being typed in is treated differently from one at rest.
 */
#include <QLabel>

#include "design/widgets/GeistButton.h"
#include "design/widgets/GeistCheckboxToggle.h"
#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistLineEdit.h"
#include "design/widgets/GeistMenuPicker.h"
#include "editor/elements/GamepadElementIdentitySection.h"
#include "editor/elements/SectionTestSupport.h"

using namespace tavelo;
using namespace tavelo::test;

using Fixture = SectionFixture<GamepadElementIdentitySection>;

class GamepadElementIdentitySectionTest : public QObject {
    Q_OBJECT

private slots:
    void typingALabelWritesEachKeystrokeAndKeepsTheField();
    void rowsFollowTheKindOfTheSelection_data();
    void rowsFollowTheKindOfTheSelection();
    void visibilityLockResetAndDeleteAreUndoSteps();
    void thePickerSelectsOneControl();
};

void GamepadElementIdentitySectionTest::typingALabelWritesEachKeystrokeAndKeepsTheField() {
    Fixture s(builtInKeypad(), {builtin(GameButton::up)});
    GeistLineEdit* field = s.section.labelField();
    QVERIFY(s.section.labelBlock()->isVisible());
    // With no override stored, the field stays empty and the recorded shortcut's label appears
    // only as its placeholder.
    QCOMPARE(field->placeholderText(), QStringLiteral("↑"));
    QCOMPARE(s.section.labelHelp()->text(),
             QStringLiteral("Leave blank to use the recorded shortcut label (↑)."));

    field->setFocus();
    // Focus may arrive only once events have been processed, so the test waits for it before
    // typing.
    QTRY_VERIFY(field->hasFocus());
    QTest::keyClicks(field, QStringLiteral("Fire"));
    // Four letters give four steps: typing is written key by key and not merged into one edit.
    QCOMPARE(s.f.steps(), 4);
    QCOMPARE(s.f.lastStepName(), QStringLiteral("Edit Keypad"));
    QCOMPARE(s.f.editor->customization().labelOverride(GameButton::up),
             std::optional(QStringLiteral("Fire")));

    // A change from the phone meanwhile leaves the text, the cursor and the focus alone.
    field->setCursorPosition(2);
    s.f.host.publishDocument(withCenter(s.f.editor->customization(), GameButton::down, 0.4, 0.4));
    QCOMPARE(field->text(), QStringLiteral("Fire"));
    QCOMPARE(field->cursorPosition(), 2);
    QVERIFY(field->hasFocus());

    // Back to the end of the text, so that the next keys append to it and do not land between its
    // letters.
    field->setCursorPosition(4);
    QTest::keyClicks(field, QStringLiteral("  ABCDEFGHI"));
    // Labels stop at 12 characters: the 4 of "Fire", 2 blanks and 9 letters would make 15, so GHI
    // is dropped. Blanks inside the label are kept and count.
    QCOMPARE(s.f.editor->customization().labelOverride(GameButton::up),
             std::optional(QStringLiteral("Fire  ABCDEF")));
    // Return brings the field in line with the label as stored.
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(field->text(), QStringLiteral("Fire  ABCDEF"));

    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    // An emptied field removes the override altogether; it does not store an empty label.
    QVERIFY(!s.f.editor->customization().labelOverride(GameButton::up));
    s.f.undo.stack().undo();
    // The text is compared once the focus has left, since a focused field may keep what was typed
    // while the document changes under it.
    s.moveFocusAway();
    QCOMPARE(field->text(), QStringLiteral("Fire  ABCDEF"));
}

// One row for each kind of control, and one for an identity the keypad does not hold. Only the
// built-in button has a label of its own to edit, only custom controls have an output and a Delete
// button, and the shortcut row appears for the built-in button and the shape.
void GamepadElementIdentitySectionTest::rowsFollowTheKindOfTheSelection_data() {
    QTest::addColumn<GamepadControlIdentity>("selected");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("label");
    QTest::addColumn<bool>("output");
    QTest::addColumn<QString>("deleteTitle");  // empty: no Delete button
    QTest::addColumn<bool>("shortcut");
    QTest::newRow("built-in") << builtin(GameButton::map) << QStringLiteral("Menu") << true << false
                              << QString() << true;
    QTest::newRow("shape") << customIdentity(1) << QStringLiteral("Shape") << false << true
                           << QStringLiteral("Delete Shape") << true;
    QTest::newRow("trigger") << customIdentity(2) << QStringLiteral("LT") << false << true
                             << QStringLiteral("Delete Trigger") << false;
    QTest::newRow("joystick") << customIdentity(3) << QStringLiteral("Left Stick") << false << true
                              << QStringLiteral("Delete Joystick") << false;
    QTest::newRow("trackpad") << customIdentity(4) << QStringLiteral("Trackpad") << false << true
                              << QStringLiteral("Delete Trackpad") << false;
    // Nothing in the keypad has identity 9, so each row must be hidden. The title is a filler
    // here: the check on the picker's options lets this row pass whatever it holds.
    QTest::newRow("a control that is gone")
        << customIdentity(9) << QStringLiteral("Shape") << false << false << QString() << false;
}

void GamepadElementIdentitySectionTest::rowsFollowTheKindOfTheSelection() {
    QFETCH(GamepadControlIdentity, selected);
    QFETCH(QString, title);
    QFETCH(bool, label);
    QFETCH(bool, output);
    QFETCH(QString, deleteTitle);
    QFETCH(bool, shortcut);
    // Starts on the jump button, so that choosing the row's control is a real change of selection
    // for a section already built.
    Fixture s(everyKindKeypad(), {builtin(GameButton::jump)});
    QStringList shortcutsAskedFor;
    // The section asks this callback for the shortcut widget of a button, and the list records
    // each request. Setting it asks at once for the jump button; a second request comes only if
    // the new selection shows a shortcut, hence 2 or 1 below.
    s.section.setKeyBindingContent([&](GameButton button) {
        shortcutsAskedFor.append(defaultLabel(button));
        return new QLabel(defaultLabel(button));
    });
    s.f.editor->setControlSelection(GamepadControlSelection{selected, {selected}, true});
    // isVisibleTo asks whether the row would show if the section did, so the answer does not
    // depend on the window being on screen.
    QCOMPARE(s.section.labelBlock()->isVisibleTo(&s.section), label);
    QCOMPARE(s.section.outputEditorHost()->isVisibleTo(&s.section), output);
    QCOMPARE(s.section.deleteButton()->isVisibleTo(&s.section), !deleteTitle.isEmpty());
    if (!deleteTitle.isEmpty())
        QCOMPARE(s.section.deleteButton()->text(), deleteTitle);
    QCOMPARE(s.section.keyBindingSlot()->isVisibleTo(&s.section), shortcut);
    QCOMPARE(shortcutsAskedFor.size(), shortcut ? 2 : 1);  // the jump button's first
    // A control that is gone leaves the picker without a selected entry, so its index is negative.
    QCOMPARE(s.section.elementPicker()->selectedIndex() >= 0, selected != customIdentity(9));
    QVERIFY(s.section.elementPicker()->options().contains(title) || selected == customIdentity(9));
}

void GamepadElementIdentitySectionTest::visibilityLockResetAndDeleteAreUndoSteps() {
    Fixture s(everyKindKeypad(), {builtin(GameButton::jump)});
    QVERIFY(s.section.showOnKeypad()->isChecked());
    QTest::mouseClick(s.section.showOnKeypad(), Qt::LeftButton);
    QVERIFY(s.f.editor->customization().layout(GameButton::jump).isHidden);
    QVERIFY(!s.section.showOnKeypad()->isChecked());
    QTest::mouseClick(s.section.showOnKeypad(), Qt::LeftButton);
    // Showing the button again puts its layout back to the default, and the whole entry goes with
    // it: a hide followed by a show leaves no trace in the document.
    QVERIFY(!s.f.editor->customization().buttonCustomizations.contains(GameButton::jump));
    QTest::mouseClick(s.section.lockPosition(), Qt::LeftButton);
    QVERIFY(s.f.editor->customization().layout(GameButton::jump).isLocationLocked);
    // Hide, show and lock are one step each; the reset that follows is the fourth.
    QCOMPARE(s.f.steps(), 3);
    QTest::mouseClick(s.section.resetButton(), Qt::LeftButton);
    QVERIFY(!s.section.lockPosition()->isChecked());
    QCOMPARE(s.f.steps(), 4);
    QCOMPARE(s.f.lastStepName(), QStringLiteral("Edit Keypad"));

    s.f.editor->setControlSelection(GamepadControlSelection{customIdentity(3), {customIdentity(3)}, true});
    QTest::mouseClick(s.section.deleteButton(), Qt::LeftButton);
    // The step has one name for all kinds, although the button itself reads Delete Joystick.
    QCOMPARE(s.f.lastStepName(), QStringLiteral("Delete Key"));
    // The selection moves to a control that still exists. As that one is built in, the Delete
    // button disappears.
    QCOMPARE(s.f.editor->selectedControlID(), builtin(GameButton::jump));
    QVERIFY(!s.section.deleteButton()->isVisibleTo(&s.section));
    s.f.undo.stack().undo();
    // Undo restores the selection along with the control, and the button gets its title for the
    // kind back.
    QCOMPARE(s.f.editor->selectedControlID(), customIdentity(3));
    QCOMPARE(s.section.deleteButton()->text(), QStringLiteral("Delete Joystick"));
}

void GamepadElementIdentitySectionTest::thePickerSelectsOneControl() {
    // Three controls are selected at first, so the pick has to narrow the selection as well as
    // move it.
    Fixture s(everyKindKeypad(), {builtin(GameButton::jump), builtin(GameButton::up), customIdentity(2)});
    GeistMenuPicker* picker = s.section.elementPicker();
    QCOMPARE(picker->options().first(), QStringLiteral("Up"));
    // The custom controls come after the ten entries at 0 to 9, in document order, which puts LT
    // at index 11.
    QCOMPARE(picker->options().mid(10),
             (QStringList{QStringLiteral("Shape"), QStringLiteral("LT"), QStringLiteral("Left Stick"),
                          QStringLiteral("Trackpad")}));
    const qsizetype trigger = picker->options().indexOf(QStringLiteral("LT"));
    emit picker->activated(int(trigger));
    QCOMPARE(s.f.editor->selectedControlID(), customIdentity(2));
    QCOMPARE(s.f.editor->selectedControlIDs(), GamepadControlIdentitySet{customIdentity(2)});
    QCOMPARE(picker->selectedIndex(), int(trigger));
    // Selecting is not an edit of the document, so it must leave nothing to undo.
    QCOMPARE(s.f.steps(), 0);
}

QTEST_MAIN(GamepadElementIdentitySectionTest)
#include "tst_GamepadElementIdentitySection.moc"
