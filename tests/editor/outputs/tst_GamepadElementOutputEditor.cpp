/*
 * Drives the output editor of a keypad's custom controls through its widgets and checks what
 * reaches the stored controls, the undo steps and the visible texts. A test builds its own
 * OutputEditorFixture, points the view at a control with setElementID and then works the editor
 * for that control's kind: pickers by emitting their activated signal, toggles by mouse clicks,
 * sliders by simulated drags and the label by key presses. The element must be set first, because
 * the rows show and write that element. The last test saves pictures of the four editors in both
 * colour schemes and compares nothing.
 */
#include <QApplication>
#include <QDir>
#include <QTest>
#include <QVBoxLayout>

#include "../CustomControlsFixture.h"
#include "design/ColorSchemeSource.h"
#include "design/Geist.h"
#include "design/widgets/GeistCheckboxToggle.h"
#include "design/widgets/GeistMenuPicker.h"
#include "editor/GamepadCustomControlOutputs.h"
#include "editor/SliderTestSupport.h"
#include "editor/outputs/GamepadElementOutputEditor.h"
#include "editor/outputs/GamepadJoystickOutputEditor.h"
#include "editor/outputs/GamepadOutputLabelField.h"
#include "editor/outputs/GamepadOutputPickerRow.h"
#include "editor/outputs/GamepadShapeOutputEditor.h"
#include "editor/outputs/GamepadTrackpadOutputEditor.h"
#include "editor/outputs/GamepadTriggerOutputEditor.h"
#include "editor/views/GamepadSlider.h"
#include "editor/views/GamepadSliderRow.h"
#include "support/ReadableTexts.h"

using namespace tavelo;
using namespace tavelo::test;

namespace {

// A host's shortcut view that only remembers its slot.
class SlotProbe final : public GamepadShortcutSlotView {
public:
    // The slot given at construction is what button() returns until the editor calls setButton, so
    // a test can tell a view that was updated from one that still holds its first slot.
    SlotProbe(GameButton button, QWidget* parent) : GamepadShortcutSlotView(parent), m_button(button) {
        // A widget with neither layout nor size hint gives a layout nothing to reserve, so the
        // fixed height makes the probe take up a definite row.
        setFixedHeight(24);
    }
    GameButton button() const override { return m_button; }
    void setButton(GameButton button) override { m_button = button; }

private:
    GameButton m_button;
};

// A call of the returned factory makes a new probe and hands it to the parent it is given, which
// deletes it. The lambda captures nothing, so it stays valid after this function has returned.
GamepadShortcutSlotViewFactory probes() {
    return [](GameButton button, QWidget* parent) { return new SlotProbe(button, parent); };
}

// The keypad with one custom control of each kind, and the output editor on it.
struct OutputEditorFixture : CustomControlsFixture {
    // Declared before the view because members are destroyed in reverse order: the editor goes
    // first, while the scheme source it was given still exists. The base fixture with the edited
    // keypad goes last.
    ManualColorSchemeSource schemes;
    std::unique_ptr<GamepadElementOutputEditor> view;

    // The base fixture is complete before this body runs, so f->editor can be used here. Passing
    // an empty factory builds the editors without shortcut views. The view is shown at once
    // because isVisible() is false for any child of a hidden window, and many checks rely on it.
    explicit OutputEditorFixture(const GamepadShortcutSlotViewFactory& shortcutViews = probes()) {
        view = std::make_unique<GamepadElementOutputEditor>(*f->editor, schemes, shortcutViews);
        view->resize(300, 700);
        view->show();
    }
};

// value() gives an empty string for an index outside the list, such as -1, so a row without a
// selection fails its comparison instead of reading past the end.
QString shownText(GamepadOutputPickerRow* row) {
    return row->picker()->options().value(row->selectedIndex());
}

// A user's drag from the middle of the slider to one end.
void dragToEnd(GamepadSliderRow* row, bool maximum) {
    GamepadSlider* slider = row->slider();
    const double middle = (slider->minimum() + slider->maximum()) / 2;
    dragSlider(slider, {middle, maximum ? slider->maximum() : slider->minimum()});
}

}  // namespace

// The tests share no members: the fixture is a local of the test that needs it, so undo counts
// start afresh and the tests do not depend on their order.
class tst_GamepadElementOutputEditor : public QObject {
    Q_OBJECT

private slots:
    void showsTheEditorOfTheControlsKind() {
        OutputEditorFixture o;
        // The last id belongs to no control. It follows the trackpad, so the view has to switch
        // back to the shape editor, and it stays selected for the checks after the loop.
        const std::vector<std::pair<QUuid, QWidget*>> cases{
            {o.shape, o.view->shapeEditor()},
            {o.joystick, o.view->joystickEditor()},
            {o.trigger, o.view->triggerEditor()},
            {o.trackpad, o.view->trackpadEditor()},
            {QUuid::createUuid(), o.view->shapeEditor()},
        };
        for (const auto& [id, expected] : cases) {
            o.view->setElementID(id);
            QCOMPARE(o.view->currentEditor(), expected);
            // Looking at all four editors catches one left visible from the previous id, which
            // currentEditor() alone would not show. The casts give the list one element type,
            // without which it could not be deduced.
            for (QWidget* editor : {static_cast<QWidget*>(o.view->shapeEditor()),
                                    static_cast<QWidget*>(o.view->joystickEditor()),
                                    static_cast<QWidget*>(o.view->triggerEditor()),
                                    static_cast<QWidget*>(o.view->trackpadEditor())})
                QCOMPARE(editor->isVisible(), editor == expected);
        }
        // A missing control reads as the jump slot with an empty label; its rows change nothing.
        GamepadShapeOutputEditor* shape = o.view->shapeEditor();
        QCOMPARE(shownText(shape->sendsRow()), QStringLiteral("Action 1"));
        QCOMPARE(shape->labelField()->text(), QString());
        // Emitting activated stands for the user picking an entry, without opening a menu. The
        // rest of the test does the same wherever a picker is used.
        emit shape->sendsRow()->picker()->activated(3);
        QCOMPARE(o.steps(), 0);
    }

    // The shape's slot and label: one step per change, only that field changes, and the label's
    // placeholder is the text of the slot's recorded shortcut.
    void shapeEditorWritesSlotAndLabel() {
        OutputEditorFixture o;
        o.view->setElementID(o.shape);
        GamepadShapeOutputEditor* shape = o.view->shapeEditor();
        QCOMPARE(shownText(shape->sendsRow()), QStringLiteral("Custom Key 2"));
        const GamepadCustomButton before = o.stored(o.shape);

        // The slot's number serves as the picker index, so the options have to stand in the order
        // of GameButton. A reordered list would show another text in the check for "Up" below.
        emit shape->sendsRow()->picker()->activated(int(GameButton::up));
        // Comparing the whole control with a copy that differs in one field also catches a write
        // that disturbs some other field.
        GamepadCustomButton expected = before;
        expected.mappedButton = GameButton::up;
        QCOMPARE(o.stored(o.shape), expected);
        QCOMPARE(o.steps(), 1);
        QCOMPARE(o.undoName(), QStringLiteral("Edit Keypad"));
        QCOMPARE(shownText(shape->sendsRow()), QStringLiteral("Up"));
        // Picking the slot that is already stored must not add a step, so the count stays at 1.
        emit shape->sendsRow()->picker()->activated(int(GameButton::up));
        QCOMPARE(o.steps(), 1);

        // Clearing the label stores it empty; the placeholder shows what the slot's shortcut stands for.
        shape->labelField()->selectAll();
        // With the whole text selected, one Backspace empties the field in a single change. The
        // slot is Up by now, so the placeholder checked below is the up arrow and no longer
        // belongs to Custom Key 2.
        QTest::keyClick(shape->labelField(), Qt::Key_Backspace);
        QCOMPARE(o.stored(o.shape).label, QString());
        QCOMPARE(shape->labelField()->placeholderText(), QStringLiteral("\u2191"));
    }

    // Typing writes every keystroke cleaned, while the field keeps what was typed, its cursor and its
    // focus through the refreshes; leaving it shows the stored label.
    void labelFieldKeepsWhatIsTyped() {
        OutputEditorFixture o;
        o.view->setElementID(o.trackpad);
        QApplication::setActiveWindow(o.view.get());
        // Keyboard focus needs an active window. Without this wait hasFocus() could still be
        // false, and the test would fail for a reason that has nothing to do with the field.
        QVERIFY(QTest::qWaitForWindowActive(o.view.get()));
        GamepadOutputLabelField* field = o.view->trackpadEditor()->labelField();
        QCOMPARE(field->placeholderText(), QStringLiteral("Trackpad"));
        field->setFocus();
        QVERIFY(field->hasFocus());
        // The first typed blank replaces the selected text, so the stored label is built from the
        // new keystrokes alone.
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral(" Pad "));
        QCOMPARE(o.stored(o.trackpad).label, QStringLiteral("Pad"));
        QCOMPARE(field->text(), QStringLiteral(" Pad "));
        // The five characters are blank, P, a, d and blank. A refresh that put the trimmed "Pad"
        // into the field would move the cursor to 3 at most.
        QCOMPARE(field->cursorPosition(), 5);
        QVERIFY(field->hasFocus());
        QCOMPARE(o.undoName(), QStringLiteral("Edit Keypad"));
        // " " clears the label, which a trackpad stores as its default "Trackpad" (no change); " P", " Pa"
        // and " Pad" change it; the trailing blank changes nothing.
        QCOMPARE(o.steps(), 3);

        // A change from elsewhere while typing does not overwrite the field.
        updateTrackpadSettings(o.editor(), o.trackpad,
                               [](GamepadTrackpadSettings& s) { s.tapToClick = false; });
        QCOMPARE(field->text(), QStringLiteral(" Pad "));
        // Losing the focus ends the typing, and from here on the field follows the stored label,
        // first to "Pad" and after the undo to "Pa".
        field->clearFocus();
        QCOMPARE(field->text(), QStringLiteral("Pad"));
        o.f->undo.stack().undo();  // the gesture setting
        // This takes back the last label step, from "Pa" to "Pad". Nothing was recorded for the
        // trailing blank, so one undo is enough to reach "Pa".
        o.f->undo.stack().undo();
        QCOMPARE(field->text(), QStringLiteral("Pa"));
    }

    // Walks the joystick's rows in an order that matters: the starting values first, then the
    // refusal to turn directions off, then an analog stick that permits it, and the direction
    // slots last. The later checks count on directions being on again.
    void joystickEditorRows() {
        OutputEditorFixture o;
        o.view->setElementID(o.joystick);
        GamepadJoystickOutputEditor* joystick = o.view->joystickEditor();
        QCOMPARE(joystick->labelField()->placeholderText(), QStringLiteral("Joystick"));
        QCOMPARE(shownText(joystick->analogRow()), QStringLiteral("Digital directions"));
        QVERIFY(joystick->directionsToggle()->isChecked());
        QCOMPARE(joystick->deadZoneRow()->valueText(), QStringLiteral("12%"));
        QCOMPARE(joystick->sensitivityRow()->valueText(), QStringLiteral("1.0x"));
        for (GeistCheckboxToggle* toggle :
             {joystick->invertXToggle(), joystick->invertYToggle(), joystick->snapToggle()})
            QVERIFY(!toggle->isChecked());
        const QStringList directionSlots{QStringLiteral("Up"), QStringLiteral("Down"), QStringLiteral("Left"),
                                         QStringLiteral("Right")};
        // Direction numbers 0 to 3 mean up, down, left and right. The slots a joystick starts with
        // have the same numbers, which is why the shortcut view's slot can be compared with the
        // loop counter.
        for (int direction = 0; direction < 4; ++direction) {
            QCOMPARE(shownText(joystick->directionRow(direction)), directionSlots.at(direction));
            QCOMPARE(joystick->directionRow(direction)->picker()->accessibleName(),
                     directionSlots.at(direction) + QStringLiteral(" sends"));
            QCOMPARE(int(joystick->shortcutView(direction)->button()), direction);
        }
        QVERIFY(joystick->shortcutList()->isVisible());

        // Without an analog stick the joystick must send directions: turning them off records nothing.
        const int steps = o.steps();
        // The click must leave the toggle checked, so the visible state agrees with the stored one
        // after a refused change.
        QTest::mouseClick(joystick->directionsToggle(), Qt::LeftButton);
        QVERIFY(joystick->directionsToggle()->isChecked());
        QCOMPARE(o.steps(), steps);

        // With the left stick as target the joystick has another output, so this time the
        // directions can be turned off, and the shortcut list goes with them.
        emit joystick->analogRow()->picker()->activated(int(GamepadJoystickAnalogTarget::leftStick));
        QTest::mouseClick(joystick->directionsToggle(), Qt::LeftButton);
        QVERIFY(!joystick->directionsToggle()->isChecked());
        QVERIFY(!o.stored(o.joystick).joystickOutputSettings->sendsDigitalDirections);
        QVERIFY(!joystick->shortcutList()->isVisible());
        // Removing the stick has to bring the directions back without a click, or the joystick
        // would be left with no output at all.
        emit joystick->analogRow()->picker()->activated(int(GamepadJoystickAnalogTarget::none));
        QVERIFY(joystick->directionsToggle()->isChecked());
        QVERIFY(joystick->shortcutList()->isVisible());

        dragToEnd(joystick->deadZoneRow(), true);
        QCOMPARE(joystick->deadZoneRow()->valueText(), QStringLiteral("85%"));
        // The row shows a percentage while the setting is a fraction: 85% is stored as 0.85.
        // QCOMPARE allows a tiny relative difference between floating-point values, so slider
        // arithmetic need not be exact to the last bit.
        QCOMPARE(o.stored(o.joystick).joystickOutputSettings->deadZone, 0.85);
        dragToEnd(joystick->sensitivityRow(), false);
        QCOMPARE(joystick->sensitivityRow()->valueText(), QStringLiteral("0.2x"));
        dragToEnd(joystick->sensitivityRow(), true);
        QCOMPARE(joystick->sensitivityRow()->valueText(), QStringLiteral("3.0x"));
        QTest::mouseClick(joystick->invertYToggle(), Qt::LeftButton);
        QVERIFY(o.stored(o.joystick).joystickOutputSettings->invertY);

        // Up moves the control's slot with it and the Up shortcut view follows; Down changes only itself.
        emit joystick->directionRow(0)->picker()->activated(int(GameButton::custom6));
        QCOMPARE(o.stored(o.joystick).mappedButton, GameButton::custom6);
        QCOMPARE(joystick->shortcutView(0)->button(), GameButton::custom6);
        emit joystick->directionRow(1)->picker()->activated(int(GameButton::custom7));
        // Down is written to the joystick's mapping alone. The control's own slot keeps custom6,
        // which it took over from Up.
        QCOMPARE(o.stored(o.joystick).joystickMapping->down, GameButton::custom7);
        QCOMPARE(o.stored(o.joystick).mappedButton, GameButton::custom6);
        QCOMPARE(shownText(joystick->directionRow(1)), QStringLiteral("Custom Key 7"));
        QCOMPARE(o.undoName(), QStringLiteral("Edit Keypad"));
    }

    // An empty factory stands for a host that offers no shortcut views. The accessors then return
    // null, so code using them has to check first. The trigger editor can be asked although a
    // joystick is selected, because it exists whether or not it is the current one.
    void joystickWithoutHostViewsHasNoShortcutList() {
        OutputEditorFixture o{GamepadShortcutSlotViewFactory{}};
        o.view->setElementID(o.joystick);
        QVERIFY(!o.view->joystickEditor()->shortcutList());
        QVERIFY(!o.view->triggerEditor()->shortcutView());
    }

    // Follows the trigger's button output through on and off again. Each stage builds on the
    // values left by the one before, so steps cannot be moved freely.
    void triggerEditorRows() {
        OutputEditorFixture o;
        o.view->setElementID(o.trigger);
        GamepadTriggerOutputEditor* trigger = o.view->triggerEditor();
        QCOMPARE(textsNamingMac(readableTexts(*trigger)), QStringList());
        QCOMPARE(shownText(trigger->targetRow()), QStringLiteral("Right Trigger"));
        QCOMPARE(shownText(trigger->orientationRow()), QStringLiteral("Vertical"));
        QCOMPARE(trigger->deadZoneRow()->valueText(), QStringLiteral("3%"));
        QCOMPARE(trigger->sensitivityRow()->valueText(), QStringLiteral("1.0x"));
        QCOMPARE(trigger->labelField()->placeholderText(), QStringLiteral("RT"));
        QVERIFY(!trigger->digitalToggle()->isChecked());
        for (QWidget* row :
             {static_cast<QWidget*>(trigger->digitalSlotRow()),
              static_cast<QWidget*>(trigger->thresholdRow()), static_cast<QWidget*>(trigger->shortcutView())})
            QVERIFY(!row->isVisible());

        QTest::mouseClick(trigger->digitalToggle(), Qt::LeftButton);
        // Default settings with one field changed describe the result completely: the click must
        // turn on the button and leave dead zone, sensitivity, threshold and orientation at their
        // defaults.
        GamepadTriggerSettings expected;
        expected.sendsDigitalButton = true;
        QCOMPARE(o.stored(o.trigger).triggerSettings, std::optional(expected));
        QVERIFY(trigger->digitalSlotRow()->isVisible());
        QCOMPARE(trigger->thresholdRow()->valueText(), QStringLiteral("50%"));
        QVERIFY(trigger->shortcutView()->isVisible());
        QCOMPARE(trigger->shortcutView()->button(), o.stored(o.trigger).mappedButton);

        // The lower end is 1% and not 0%. The drag to the top comes second on purpose, because the
        // check after switching off expects the threshold to have stayed at 1.0.
        dragToEnd(trigger->thresholdRow(), false);
        QCOMPARE(trigger->thresholdRow()->valueText(), QStringLiteral("1%"));
        dragToEnd(trigger->thresholdRow(), true);
        QCOMPARE(trigger->thresholdRow()->valueText(), QStringLiteral("100%"));
        emit trigger->digitalSlotRow()->picker()->activated(int(GameButton::pause));
        QCOMPARE(o.stored(o.trigger).mappedButton, GameButton::pause);
        QCOMPARE(trigger->shortcutView()->button(), GameButton::pause);

        // Off hides the rows and keeps the threshold and the slot.
        QTest::mouseClick(trigger->digitalToggle(), Qt::LeftButton);
        QVERIFY(!trigger->thresholdRow()->isVisible());
        QCOMPARE(o.stored(o.trigger).triggerSettings->digitalThreshold, 1.0);
        QCOMPARE(o.stored(o.trigger).mappedButton, GameButton::pause);

        // Changing the trigger's target changes the placeholder from RT to LT but must not write
        // that text into the stored label.
        const QString label = o.stored(o.trigger).label;
        emit trigger->targetRow()->picker()->activated(0);
        QCOMPARE(trigger->labelField()->placeholderText(), QStringLiteral("LT"));
        QCOMPARE(o.stored(o.trigger).label, label);
        emit trigger->orientationRow()->picker()->activated(1);
        QCOMPARE(o.stored(o.trigger).triggerSettings->orientation, GamepadTriggerOrientation::horizontal);
    }

    // Checks the trackpad's starting values, then that one toggle changes one setting, and finally
    // that a drag counts as one undo step however many values it writes.
    void trackpadEditorRows() {
        OutputEditorFixture o;
        o.view->setElementID(o.trackpad);
        GamepadTrackpadOutputEditor* trackpad = o.view->trackpadEditor();
        QCOMPARE(textsNamingMac(readableTexts(*trackpad)), QStringList());
        QCOMPARE(trackpad->cursorRow()->valueText(), QStringLiteral("1.2x"));
        QCOMPARE(trackpad->scrollRow()->valueText(), QStringLiteral("0.8x"));
        for (GeistCheckboxToggle* toggle : {trackpad->tapToClickToggle(), trackpad->twoFingerScrollToggle(),
                                            trackpad->naturalScrollingToggle()})
            QVERIFY(toggle->isChecked());

        QTest::mouseClick(trackpad->twoFingerScrollToggle(), Qt::LeftButton);
        GamepadTrackpadSettings expected;
        expected.twoFingerScroll = false;
        QCOMPARE(o.stored(o.trackpad).trackpadSettings, std::optional(expected));
        // Switching two-finger scrolling off does not reset the natural scrolling choice, which is
        // still there when scrolling is switched on again.
        QVERIFY(trackpad->naturalScrollingToggle()->isChecked());

        // A drag writes every value it passes and leaves one step.
        const int steps = o.steps();
        dragToEnd(trackpad->cursorRow(), false);
        QCOMPARE(trackpad->cursorRow()->valueText(), QStringLiteral("0.2x"));
        QCOMPARE(o.steps(), steps + 1);
        dragToEnd(trackpad->cursorRow(), true);
        QCOMPARE(trackpad->cursorRow()->valueText(), QStringLiteral("4.0x"));
        dragToEnd(trackpad->scrollRow(), false);
        QCOMPARE(trackpad->scrollRow()->valueText(), QStringLiteral("0.1x"));
        QCOMPARE(o.stored(o.trackpad).trackpadSettings->scrollSensitivity, 0.1);
        QCOMPARE(o.undoName(), QStringLiteral("Edit Keypad"));
    }

    // Saves one picture per control kind and scheme, eight in all, for a person to look at. A test
    // failure here means that a file could not be written.
    void writesPictures() {
        for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
            OutputEditorFixture o;
            o.schemes.setColorScheme(scheme);
            const std::vector<std::pair<QString, QUuid>> controls{
                {QStringLiteral("shape"), o.shape},
                {QStringLiteral("joystick"), o.joystick},
                {QStringLiteral("trigger"), o.trigger},
                {QStringLiteral("trackpad"), o.trackpad},
            };
            for (const auto& [name, id] : controls) {
                // The frame has to be declared before the view. The layout makes the frame the
                // parent of a view that also lives on the stack, so the view must be destroyed
                // first and detach itself; otherwise the frame would delete an object it does not
                // own.
                QWidget frame;
                frame.setAutoFillBackground(true);
                QPalette palette = frame.palette();
                palette.setColor(QPalette::Window, Geist::color(Geist::ColorToken::background100, scheme));
                frame.setPalette(palette);
                auto* layout = new QVBoxLayout(&frame);
                layout->setContentsMargins(16, 16, 16, 16);
                GamepadElementOutputEditor view(o.editor(), o.schemes, probes());
                view.setElementID(id);
                layout->addWidget(&view);
                // The stretch takes the spare height, so the rows keep their natural spacing at
                // the top of the tall frame.
                layout->addStretch(1);
                frame.resize(300, 760);
                frame.show();
                const QString file = QStringLiteral("output-editor-%1-%2.png")
                                         .arg(name, scheme == ColorScheme::dark ? QStringLiteral("dark")
                                                                                : QStringLiteral("light"));
                // save() returns false when the file cannot be written. The names are made of kind
                // and scheme, as in output-editor-shape-light.png, so the next run overwrites
                // them.
                QVERIFY(
                    frame.grab().toImage().save(QDir(QCoreApplication::applicationDirPath()).filePath(file)));
            }
        }
    }
};

// Supplies main() with an application object. The .moc include after it is needed because the
// Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(tst_GamepadElementOutputEditor)
#include "tst_GamepadElementOutputEditor.moc"
