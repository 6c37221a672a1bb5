/*
 * Checks the Mac's output mode picker, the panel for one button's outputs and the shortcut
 * recorder against a real server object. A test builds a Panel, adds a widget to its window, shows
 * the window with the focus on a separate line edit, then clicks the widget and sends key events
 * to that edit. Changes go to the server and onto the undo stack, and the checks read them back
 * there and in the widget's texts. The recorder's time stands still until a test advances
 * recorderClock and calls commitIfDue.
 */
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "design/ColorSchemeSource.h"
#include "design/widgets/GeistButton.h"
#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistMenuPicker.h"
#include "design/widgets/GeistSegmentedControl.h"
#include "editor/GamepadEditorUndoStack.h"
#include "editor/GamepadOutputEditorTexts.h"
#include "editor/outputs/MacGamepadOutputModeInspector.h"
#include "editor/outputs/MacGamepadSelectedKeyBindingInspector.h"
#include "editor/outputs/MacKeyBindingRecorderField.h"
#include "protocol/ControllerWireCodec.h"
#include "support/HelperUnderTest.h"

using namespace tavelo;
using namespace tavelo::test;
using namespace std::chrono_literals;

namespace {

// Expected bindings are written in Mac modifiers while the key events carry Qt's. The rows below
// fix the translation: Ctrl is recorded as command and Meta as control.
const MacKeyModifiers command = MacKeyModifiers::command;
const MacKeyModifiers shift = MacKeyModifiers::shift;
const MacKeyModifiers control = MacKeyModifiers::control;

// The server (not listening) with the window's history, a scheme source and the recorder's own clock.
struct Panel {
    // The order of the members sets their lifetime. The window is destroyed before the clock,
    // scheme source, history and server, and the inspectors go with it as its children, so none of
    // them outlives what it refers to.
    Helper helper;
    GamepadEditorUndoStack undo;
    ManualColorSchemeSource schemes;
    ManualClock recorderClock;
    QWidget window;
    // Has to follow window, whose address it takes as parent. The window deletes it, so the panel
    // keeps a plain pointer.
    QLineEdit* elsewhere = new QLineEdit(&window);  // where key presses go while the recorder listens

    explicit Panel(quint16 portBase) : helper(portBase) {
        new QVBoxLayout(&window);
        window.layout()->addWidget(elsewhere);
    }
    MacControllerServer& server() { return *helper.server; }
    // Adding a widget to the layout makes the window its parent, which is why tests can create
    // their inspectors with new and never delete them.
    void add(QWidget* widget) { window.layout()->addWidget(widget); }
    // Returns false when the window does not become active or the line edit does not get the
    // focus. Callers verify the result, since key and focus checks would mean nothing without it.
    bool showWithFocusElsewhere() {
        window.resize(320, 480);
        window.show();
        QApplication::setActiveWindow(&window);
        elsewhere->setFocus();
        return QTest::qWaitForWindowActive(&window) && elsewhere->hasFocus();
    }
    // A button without an entry gives an empty optional. "Nothing stored" can therefore be
    // remembered and compared like any binding, for instance after an undo.
    std::optional<MacKeyBinding> storedBinding(GameButton button) {
        const auto found = server().keyBindings().find(button);
        return found == server().keyBindings().end() ? std::nullopt : std::optional(found->second);
    }
};

// A single shortcut leaves the list of strokes unset. A sequence fills it and repeats its first
// stroke there, as the two-stroke row below shows.
MacKeyBinding single(quint16 keyCode, MacKeyModifiers modifiers) {
    return MacKeyBinding{keyCode, modifiers, std::nullopt};
}

// Builds the message a phone sends for a button. The timestamp is packed from a sequence number
// and is not a time of day, so the caller has to pass rising numbers for successive frames, such
// as 1 for down and 2 for up.
ControllerMessage buttonFrame(GameButton button, ButtonPressState state, quint64 sequence) {
    ControllerMessage frame;
    frame.type = ControllerMessageType::button;
    frame.button = button;
    frame.state = state;
    frame.timestamp = ControllerWireCodec::packedButtonTimestamp(sequence, 1);
    return frame;
}

// One user action on the focused line edit while the recorder listens.
struct UserStep {
    // The kind decides which fields count: press and release use key and modifiers, wait uses
    // milliseconds, and click uses none of them.
    enum Kind { press, release, click, wait } kind;
    int key = 0;
    int modifiers = Qt::NoModifier;
    int milliseconds = 0;
};
using UserSteps = std::vector<UserStep>;
using Binding = std::optional<MacKeyBinding>;

}  // namespace

// QtTest keeps column values in QVariant, which needs these types registered. The macro must stand
// at global scope, hence after the unnamed namespace is closed.
Q_DECLARE_METATYPE(UserSteps)
Q_DECLARE_METATYPE(Binding)

class tst_MacOutputInspectors : public QObject {
    Q_OBJECT

private slots:
    // A skip in initTestCase skips the whole class, so without a session bus the tests are
    // reported as skipped and not as failed.
    void initTestCase() {
        if (!SessionBusNotificationCenter::isAvailable())
            QSKIP("no session bus");
    }

    // The mode picker follows the server, also after an undo or a change made elsewhere, and each choice
    // is one named step that undoes and redoes indefinitely.
    void outputModeChoiceIsOneUndoableStep() {
        Panel p(45531);
        auto* inspector = new MacGamepadOutputModeInspector(p.server(), &p.undo, p.schemes);
        p.add(inspector);
        QVERIFY(p.showWithFocusElsewhere());
        const GamepadProfileOutputMode initial = p.server().activeOutputMode();
        // A precondition for the click below: if the controller mode were active already, choosing
        // it would record nothing and the step count would stay 0.
        QVERIFY(initial != GamepadProfileOutputMode::controller);
        QCOMPARE(inspector->helpText()->text(), outputModeHelpText(initial));

        GeistSegmentedControl* modes = inspector->modePicker();
        // Clicking the middle of segment 1 goes through the control's own hit testing. Segment
        // numbers equal the numbers of the output modes, as the comparison with int(initial)
        // further down relies on.
        QTest::mouseClick(modes, Qt::LeftButton, {}, modes->segmentRect(1).center());
        QCOMPARE(p.server().activeOutputMode(), GamepadProfileOutputMode::controller);
        QCOMPARE(modes->currentIndex(), 1);
        QCOMPARE(inspector->helpText()->text(), outputModeHelpText(GamepadProfileOutputMode::controller));
        QCOMPARE(p.undo.stack().count(), 1);
        QCOMPARE(p.undo.stack().undoText(), QStringLiteral("Change Output Mode"));

        // A second round catches a step that works once and then loses the mode it has to restore,
        // or that records a new step while being undone or redone.
        for (int round = 0; round < 2; ++round) {
            p.undo.stack().undo();
            QCOMPARE(p.server().activeOutputMode(), initial);
            QCOMPARE(modes->currentIndex(), int(initial));
            QCOMPARE(inspector->helpText()->text(), outputModeHelpText(initial));
            QCOMPARE(p.server().lastReceivedEvent(), QStringLiteral("Change Output Mode"));
            p.undo.stack().redo();
            QCOMPARE(p.server().activeOutputMode(), GamepadProfileOutputMode::controller);
            QCOMPARE(p.undo.stack().undoText(), QStringLiteral("Change Output Mode"));
        }

        // Choosing the mode already active changes nothing and records nothing.
        QTest::mouseClick(modes, Qt::LeftButton, {}, modes->segmentRect(1).center());
        QCOMPARE(p.undo.stack().count(), 1);
        // A change from another screen shows at once.
        p.server().setOutputMode(GamepadProfileOutputMode::custom);
        // No click led here, so the picker can have learned of the new mode only from the server.
        // Its index 2 is the custom mode.
        QCOMPARE(modes->currentIndex(), 2);
        QCOMPARE(inspector->helpText()->text(), outputModeHelpText(GamepadProfileOutputMode::custom));
    }

    // The gamepad picker and the Default button of one button, each change one named step; the panel
    // and its recorder record against targets of their own.
    void gamepadOutputAndDefault() {
        Panel p(45631);
        auto* inspector = new MacGamepadSelectedKeyBindingInspector(p.server(), &p.undo, p.recorderClock,
                                                                    p.schemes, GameButton::jump);
        p.add(inspector);
        QVERIFY(p.showWithFocusElsewhere());
        QVERIFY(p.server().isBindingDefault(GameButton::jump));
        // The Default button is enabled exactly when there is something to reset. The checks after
        // each change below follow it through on, off, on again by undo, and off for another
        // button.
        QVERIFY(!inspector->defaultButton()->isEnabled());
        QCOMPARE(inspector->gamepadPicker()->options(), gamepadOutputChoiceTitles());

        // Entry 0 of the picker means no gamepad output, so the entry of a gamepad button is its
        // number plus one. Leaving out the + 1 would select the button before it.
        emit inspector->gamepadPicker()->activated(int(VirtualGamepadButton::north) + 1);
        QCOMPARE(p.server().gamepadOutputButton(GameButton::jump),
                 std::optional(VirtualGamepadButton::north));
        // Choosing an output for a single button leaves the server in the custom mode, which holds
        // such individual choices.
        QCOMPARE(p.server().activeOutputMode(), GamepadProfileOutputMode::custom);
        QCOMPARE(inspector->gamepadPicker()->selectedIndex(), int(VirtualGamepadButton::north) + 1);
        QCOMPARE(p.undo.stack().undoText(), QStringLiteral("Change Gamepad Output"));
        QVERIFY(inspector->defaultButton()->isEnabled());

        QTest::mouseClick(inspector->defaultButton(), Qt::LeftButton);
        QVERIFY(p.server().isBindingDefault(GameButton::jump));
        QVERIFY(!inspector->defaultButton()->isEnabled());
        QCOMPARE(p.undo.stack().undoText(), QStringLiteral("Reset Shortcut"));
        // Undoing the reset must bring back the earlier choice, north, and not merely some state
        // that differs from the default.
        p.undo.stack().undo();
        QCOMPARE(p.server().gamepadOutputButton(GameButton::jump),
                 std::optional(VirtualGamepadButton::north));
        QVERIFY(inspector->defaultButton()->isEnabled());

        emit inspector->gamepadPicker()->activated(0);
        QCOMPARE(p.server().gamepadOutputButton(GameButton::jump), std::nullopt);
        QCOMPARE(inspector->gamepadPicker()->selectedIndex(), 0);
        // The first choice made 1 step and the reset 2. The undo moved back to 1, and the new
        // choice replaced the undone reset, so the stack again holds 2 steps and not 3.
        QCOMPARE(p.undo.stack().count(), 2);

        // A step recorded by the recorder is its own: removing the panel's steps keeps it.
        MacKeyBindingRecorderField* recorder = inspector->recorder();
        // The first click starts recording and the second ends it, storing the keys pressed in
        // between without any wait on the clock.
        QTest::mouseClick(recorder, Qt::LeftButton);
        QTest::keyClick(p.elsewhere, Qt::Key_J, Qt::ControlModifier);
        QTest::mouseClick(recorder, Qt::LeftButton);
        QCOMPARE(p.undo.stack().undoText(), QStringLiteral("Record Shortcut"));
        const int steps = p.undo.stack().count();
        p.undo.removeSteps(inspector);
        // Three steps stand on the stack: two recorded for the inspector and one for its recorder.
        // removeSteps(inspector) takes the first two, so 1 is left, and it is the recorder's.
        QCOMPARE(p.undo.stack().count(), steps - 2);
        QCOMPARE(p.undo.stack().undoText(), QStringLiteral("Record Shortcut"));

        // Following another button shows that button's outputs.
        inspector->setButton(GameButton::up);
        // The recorder inside the panel has to move along with it; otherwise the next recording
        // would go to the button shown before.
        QCOMPARE(recorder->button(), GameButton::up);
        QVERIFY(!inspector->defaultButton()->isEnabled());
        QCOMPARE(recorder->toolTip(), QStringLiteral("Click to record Up"));
    }

    // Real key events (sent to another widget: the recorder listens to the whole application) recorded
    // on the recorder's clock; the timer only asks whether the moment has come.
    void recorderRecordsKeyEvents_data() {
        // Column names must match those fetched in the test, and the values in a row follow the
        // order of the columns. A stored value of Binding() says that nothing may be recorded.
        QTest::addColumn<UserSteps>("actions");
        QTest::addColumn<int>("commitAfterMilliseconds");  // after the last action; -1: at once
        QTest::addColumn<Binding>("stored");
        const int ctrl = Qt::ControlModifier, ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        // A stroke is stored 850 ms after the last action. The test also checks 1 ms earlier, so
        // the number is an exact limit and not merely long enough.
        QTest::newRow("Ctrl+K") << UserSteps{{UserStep::press, Qt::Key_K, ctrl}} << 850
                                << Binding(single(40, command));
        QTest::newRow("Ctrl+Shift+K") << UserSteps{{UserStep::press, Qt::Key_K, ctrlShift}} << 850
                                      << Binding(single(40, command | shift));
        // The pause of 800 ms is under 850, so the recorder is still listening when B arrives. B
        // starts the wait afresh: the sequence is stored 1650 ms after K, not 850.
        QTest::newRow("two strokes within the wait make a sequence")
            << UserSteps{{UserStep::press, Qt::Key_K, ctrl},
                         {UserStep::wait, 0, 0, 800},
                         {UserStep::press, Qt::Key_B, int(Qt::MetaModifier)}}
            << 850
            << Binding(MacKeyBinding{40, command, std::vector<MacKeyStroke>{{40, command}, {11, control}}});
        // A modifier pressed and released by itself becomes the shortcut, stored as a key code
        // with no modifiers. Its release settles the matter, so the wait is 150 ms and not 850.
        QTest::newRow("ctrl alone, released")
            << UserSteps{{UserStep::press, Qt::Key_Control, 0}, {UserStep::release, Qt::Key_Control, ctrl}}
            << 150 << Binding(single(55, {}));
        // Once K has been pressed, Ctrl counts as its modifier. The later release must neither add
        // a stroke of its own nor shorten the wait to 150 ms.
        QTest::newRow("ctrl held while K is pressed, released later")
            << UserSteps{{UserStep::press, Qt::Key_Control, 0},
                         {UserStep::press, Qt::Key_K, ctrl},
                         {UserStep::release, Qt::Key_Control, ctrl}}
            << 850 << Binding(single(40, command));
        // Escape is a shortcut like any other here. It does not cancel the recording; a click on
        // the field ends it.
        QTest::newRow("escape is recorded")
            << UserSteps{{UserStep::press, Qt::Key_Escape, 0}} << 850 << Binding(single(53, {}));
        // The click ends the recording while Alt is still down, so the key held at that moment is
        // stored at once, with no release and no wait.
        QTest::newRow("a click with a modifier held stores it")
            << UserSteps{{UserStep::press, Qt::Key_Alt, 0}, {UserStep::click}} << -1
            << Binding(single(58, {}));
        QTest::newRow("a click before any key stores nothing")
            << UserSteps{{UserStep::click}} << -1 << Binding();
    }
    // Plays a row's actions against a recorder for Up, then checks both sides of the moment of
    // storing, the single undo step and that typing works again afterwards. Rows that expect no
    // binding check that neither the server nor the history has changed.
    void recorderRecordsKeyEvents() {
        QFETCH(UserSteps, actions);
        QFETCH(int, commitAfterMilliseconds);
        QFETCH(Binding, stored);
        Panel p(45731);
        auto* field =
            new MacKeyBindingRecorderField(p.server(), &p.undo, p.recorderClock, p.schemes, GameButton::up);
        p.add(field);
        QVERIFY(p.showWithFocusElsewhere());
        // Remembered so that "not stored yet", "nothing stored" and "undone" can all be checked
        // against the same value, whatever binding Up starts with.
        const std::optional<MacKeyBinding> before = p.storedBinding(GameButton::up);

        QTest::mouseClick(field, Qt::LeftButton);
        QVERIFY(field->isRecording());
        QCOMPARE(field->displayText(), QStringLiteral("Press shortcut\u2026"));
        QCOMPARE(field->toolTip(), QStringLiteral("Recording shortcut for Up"));
        p.elsewhere->setFocus();
        for (const UserStep& action : actions) {
            switch (action.kind) {
                case UserStep::press:
                    QTest::keyPress(p.elsewhere, Qt::Key(action.key),
                                    Qt::KeyboardModifiers(action.modifiers));
                    break;
                case UserStep::release:
                    QTest::keyRelease(p.elsewhere, Qt::Key(action.key),
                                      Qt::KeyboardModifiers(action.modifiers));
                    break;
                case UserStep::click:
                    QTest::mouseClick(field, Qt::LeftButton);
                    break;
                case UserStep::wait:
                    p.recorderClock.advance(std::chrono::milliseconds(action.milliseconds));
                    // Asking right after the pause proves that the wait had not run out, so the
                    // next key belongs to the same recording.
                    field->commitIfDue();
                    QVERIFY(field->isRecording());
                    break;
            }
        }
        // The recorder swallowed every key: nothing was typed into the line edit.
        QCOMPARE(p.elsewhere->text(), QString());

        if (commitAfterMilliseconds >= 0) {
            QVERIFY(field->commitTimer().isActive());
            // Stops 1 ms short of the limit, at 849 for a wait of 850 or 149 for 150, where the
            // recorder must still listen and the stored binding be unchanged. The last millisecond
            // then has to end it.
            p.recorderClock.advance(std::chrono::milliseconds(commitAfterMilliseconds) - 1ms);
            field->commitIfDue();
            QVERIFY(field->isRecording());
            QCOMPARE(p.storedBinding(GameButton::up), before);
            p.recorderClock.advance(1ms);
            field->commitIfDue();
        }
        QVERIFY(!field->isRecording());
        // A timer left running would go on asking a recorder that has nothing left to store.
        QVERIFY(!field->commitTimer().isActive());
        if (stored) {
            QCOMPARE(p.storedBinding(GameButton::up), stored);
            QCOMPARE(p.undo.stack().count(), 1);
            QCOMPARE(p.undo.stack().undoText(), QStringLiteral("Record Shortcut"));
            QCOMPARE(field->displayText(), stored->displayText());
            p.undo.stack().undo();
            QCOMPARE(p.storedBinding(GameButton::up), before);
        } else {
            QCOMPARE(p.storedBinding(GameButton::up), before);
            QCOMPARE(p.undo.stack().count(), 0);
        }
        // Keys reach the application again once recording has ended.
        QTest::keyClick(p.elsewhere, Qt::Key_A);
        QCOMPARE(p.elsewhere->text(), QStringLiteral("a"));
    }

    // A screen reader reads the shortcut as the recorder's value (its text) and the help as its description,
    // and hears the new shortcut once it is recorded.
    void recorderGivesItsShortcutAsItsValue() {
        Panel p(45877);
        auto* field =
            new MacKeyBindingRecorderField(p.server(), &p.undo, p.recorderClock, p.schemes, GameButton::up);
        p.add(field);
        QVERIFY(p.showWithFocusElsewhere());
        // Qt keeps and owns the accessible interface, so the test must not delete it. The same
        // pointer is used before and after recording, which shows that the value is read from the
        // field anew.
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(field);
        QCOMPARE(iface->role(), QAccessible::Button);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Shortcut for Up"));
        const QString before = iface->text(QAccessible::Value);
        QCOMPARE(before, field->displayText());

        QTest::mouseClick(field, Qt::LeftButton);
        // The click may have moved the focus to the recorder, so it goes back to the line edit
        // before the key is sent.
        p.elsewhere->setFocus();
        QTest::keyPress(p.elsewhere, Qt::Key_K, Qt::ControlModifier);
        p.recorderClock.advance(850ms);
        field->commitIfDue();
        QVERIFY(!field->isRecording());
        // The command sign followed by K: Ctrl+K is spoken of in the Mac's notation, the same that
        // displayText() uses.
        QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("\u2318K"));
        QAccessibleTextInterface* text = iface->textInterface();
        // Stops the test when the field offers no text interface, since the next line would
        // otherwise call through a null pointer.
        QVERIFY(text);
        QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("\u2318K"));
        QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("Click to record Up"));
    }

    // Recording the shortcut a button already has changes nothing but the setups' time stamps: no step,
    // and the redo step stays.
    void recordingTheStoredShortcutAgainRecordsNothing() {
        Panel p(45851);
        auto* recorder =
            new MacKeyBindingRecorderField(p.server(), &p.undo, p.recorderClock, p.schemes, GameButton::jump);
        p.add(recorder);
        QVERIFY(p.showWithFocusElsewhere());
        // Records one Ctrl shortcut from start to end. The closing click stores it at once, so the
        // recorder's clock need not move between two calls.
        const auto record = [&](Qt::Key key) {
            QTest::mouseClick(recorder, Qt::LeftButton);
            QTest::keyClick(p.elsewhere, key, Qt::ControlModifier);
            QTest::mouseClick(recorder, Qt::LeftButton);
        };
        record(Qt::Key_J);
        record(Qt::Key_K);
        QCOMPARE(p.undo.stack().count(), 2);
        // Leaves J stored and K waiting as the redo step, which is the state that recording J
        // again must not disturb.
        p.undo.stack().undo();
        QCOMPARE(p.storedBinding(GameButton::jump), std::optional(single(38, command)));

        // Moves the server's clock, not the recorder's, so that storing J again happens at a later
        // time than the first. A difference in time alone must not count as a change.
        p.helper.clock.advance(std::chrono::seconds(5));
        record(Qt::Key_J);
        QCOMPARE(p.storedBinding(GameButton::jump), std::optional(single(38, command)));
        QCOMPARE(p.undo.stack().count(), 2);
        // The count cannot decide this by itself: a new step would replace the undone K and again
        // give 2. That redo is still possible, and leads back to K, is what proves that nothing
        // was recorded.
        QVERIFY(p.undo.stack().canRedo());
        p.undo.stack().redo();
        QCOMPARE(p.storedBinding(GameButton::jump), std::optional(single(40, command)));
    }

    // A shortcut recorded for a button reaches the paired phone's labels, and the phone's press of that
    // button posts it through the output router.
    void recordedShortcutReachesThePhoneAndTheOutput() {
        Panel p(45831);
        // The server has to listen before the phone connects to its port, and the phone has to be
        // paired before the shortcut is recorded, so that the change reaches it as an update.
        QVERIFY(p.helper.startListening());
        ScriptedPhone phone(p.server().port());
        const std::optional<ControllerMessage> accepted = pairWithCode(p.helper, phone);
        QVERIFY(accepted && accepted->realtimeToken);
        auto* inspector = new MacGamepadSelectedKeyBindingInspector(p.server(), &p.undo, p.recorderClock,
                                                                    p.schemes, GameButton::jump);
        p.add(inspector);
        QVERIFY(p.showWithFocusElsewhere());

        QTest::mouseClick(inspector->recorder(), Qt::LeftButton);
        QTest::keyClick(p.elsewhere, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
        p.recorderClock.advance(850ms);
        inspector->recorder()->commitIfDue();
        const MacKeyBinding recorded = single(40, command | shift);
        QCOMPARE(p.storedBinding(GameButton::jump), std::optional(recorded));
        QCOMPARE(recorded.displayText(), QStringLiteral("\u21e7\u2318K"));
        QVERIFY(inspector->defaultButton()->isEnabled());

        // The newest setups message carries the layout with the shortcut's text on the button.
        const auto phoneShowsShortcut = [&] {
            // Reads the newest message by its index, count minus one. With none received that
            // index would be -1, so the lambda gives up early. Returning false for a missing
            // message, layout or label lets QTRY_VERIFY ask again until the update arrives.
            const qsizetype received = phone.count(ControllerMessageType::gamepadProfiles);
            const std::optional<ControllerMessage> newest =
                received > 0 ? phone.waitFor(ControllerMessageType::gamepadProfiles, received - 1)
                             : std::nullopt;
            if (!newest || !newest->gamepadCustomization)
                return false;
            const auto& labels = newest->gamepadCustomization->document().labelOverrides;
            const auto jump = labels.find(GameButton::jump);
            return jump != labels.end() && jump->second.contains(recorded.displayText());
        };
        QTRY_VERIFY(phoneShowsShortcut());

        // Takes away whatever was posted so far, so the events counted below come from this press
        // alone.
        p.helper.poster->takeEvents();
        phone.send(buttonFrame(GameButton::jump, ButtonPressState::down, 1));
        phone.send(buttonFrame(GameButton::jump, ButtonPressState::up, 2));
        // Ctrl (29) and Shift (42) go down before K (37) and come up after it.
        QTRY_COMPARE(p.helper.poster->events().count(QStringLiteral("key 37 up")), 1);
        QStringList keys = p.helper.poster->events();
        // Sync entries stand between key events, and without them an index is simply the position
        // among the keys. Three keys going down and coming up make 6.
        keys.removeAll(QStringLiteral("sync"));
        QCOMPARE(keys.size(), 6);
        QCOMPARE(keys.indexOf(QStringLiteral("key 37 down")), 2);
        QCOMPARE(keys.indexOf(QStringLiteral("key 37 up")), 3);
        // The two modifiers may go down in either order, so the check asks for a position before
        // K's 2 and not for an exact one.
        for (const char* modifier : {"key 29 down", "key 42 down"})
            QVERIFY(keys.indexOf(QString::fromLatin1(modifier)) < 2);
    }

    // Saves one picture per scheme with the mode picker, a button's panel and a second recorder
    // that is listening, so idle and recording looks stand side by side. The window uses the
    // scheme's own background colour.
    void writesPictures() {
        for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
            Panel p(45931);
            p.schemes.setColorScheme(scheme);
            p.window.setAutoFillBackground(true);
            QPalette palette = p.window.palette();
            palette.setColor(QPalette::Window, Geist::color(Geist::ColorToken::background100, scheme));
            p.window.setPalette(palette);
            // The line edit serves the key tests and has no place in the picture; a hidden widget
            // takes no room in the layout.
            p.elsewhere->hide();
            p.add(new MacGamepadOutputModeInspector(p.server(), &p.undo, p.schemes));
            auto* selected = new MacGamepadSelectedKeyBindingInspector(p.server(), &p.undo, p.recorderClock,
                                                                       p.schemes, GameButton::jump);
            p.add(selected);
            auto* recording = new MacKeyBindingRecorderField(p.server(), &p.undo, p.recorderClock, p.schemes,
                                                             GameButton::up);
            p.add(recording);
            // layout() returns the base type, which has no addStretch. The cast holds because the
            // Panel constructor installs a QVBoxLayout.
            static_cast<QVBoxLayout*>(p.window.layout())->addStretch(1);
            p.window.layout()->setContentsMargins(16, 16, 16, 16);
            p.window.layout()->setSpacing(16);
            p.window.resize(300, 520);
            p.window.show();
            // Clicked after show(), once the layout has given the recorder its place, and before
            // the grab, so the picture shows it waiting for a shortcut.
            QTest::mouseClick(recording, Qt::LeftButton);
            const QString name = scheme == ColorScheme::dark
                                     ? QStringLiteral("mac-output-inspectors-dark.png")
                                     : QStringLiteral("mac-output-inspectors-light.png");
            QVERIFY(
                p.window.grab().toImage().save(QDir(QCoreApplication::applicationDirPath()).filePath(name)));
            // The recorder swallows keys for the whole application while it listens, so it is
            // stopped before the next pass builds another panel.
            recording->stopRecording();
        }
    }
};

QTEST_MAIN(tst_MacOutputInspectors)
#include "tst_MacOutputInspectors.moc"
