/*
 * Feeds scripted key presses and modifier changes to a MacKeyBindingRecorder and compares the
 * delay it asks for, the binding it ends with and the text it shows. Table rows hold lists of
 * events, which play() passes on one by one. The recorder answers an event with an optional delay,
 * and the caller hands that delay back through scheduleCommit() together with the current time.
 * start() has to come before the events; finish() then ends the recording and returns the binding,
 * while stop() ends it and drops what was typed. Time is a value passed in, so deadlines are
 * compared to the nanosecond.
 */
#include <QTest>

#include "editor/MacKeyBindingRecorder.h"
#include "protocol/coding/Clock.h"

using namespace tavelo;
using namespace std::chrono_literals;

namespace {

const MacKeyModifiers none{};
const MacKeyModifiers command = MacKeyModifiers::command;
const MacKeyModifiers shift = MacKeyModifiers::shift;
const MacKeyModifiers option = MacKeyModifiers::option;
const MacKeyModifiers control = MacKeyModifiers::control;

// One input to the recorder: a key press (possibly repeated) or a modifier change.
struct RecorderEvent {
    enum Kind { keyDown, repeat, flags } kind;
    quint16 keyCode;
    // For a flags event this is the modifier set after the change, so press and release of one key
    // differ in this field alone: leftCommand with `command` is the press, leftCommand with `none`
    // the release.
    MacKeyModifiers modifiers;
};

using Events = std::vector<RecorderEvent>;
using Delay = std::optional<std::chrono::milliseconds>;
using Binding = std::optional<MacKeyBinding>;

// A binding of one stroke has no stroke list. A sequence has one, and it repeats the first stroke:
// command-K, control-B is {k, command} in the leading fields and both strokes in the list.
MacKeyBinding single(quint16 keyCode, MacKeyModifiers modifiers) {
    return MacKeyBinding{keyCode, modifiers, std::nullopt};
}

// Plays the events; returns the commit delay the last one asked for.
Delay play(MacKeyBindingRecorder& recorder, const Events& events) {
    // Overwritten by each event, also with an empty delay, so an earlier request does not show
    // through. An empty event list gives an empty delay.
    Delay last;
    for (const RecorderEvent& e : events) {
        last = e.kind == RecorderEvent::flags
                   ? recorder.modifiersChanged(e.keyCode, e.modifiers)
                   : recorder.keyDown(e.keyCode, e.modifiers, e.kind == RecorderEvent::repeat);
    }
    return last;
}

}  // namespace

Q_DECLARE_METATYPE(Events)
Q_DECLARE_METATYPE(Delay)
Q_DECLARE_METATYPE(Binding)
Q_DECLARE_METATYPE(std::vector<int>)

class tst_MacKeyBindingRecorder : public QObject {
    Q_OBJECT

private slots:
    // Typed keys and modifier changes, what the last of them schedules and what ending the recording
    // then stores.
    void recordsWhatWasTyped_data() {
        QTest::addColumn<Events>("events");
        QTest::addColumn<Delay>("commitAfter");
        QTest::addColumn<Binding>("stored");
        // These are macOS virtual key codes. `a` is 0, so zero is an ordinary key and cannot stand
        // for "no key"; the auto-repeat row stores it.
        const quint16 k = 40, b = 11, a = 0, escape = 53, leftCommand = 55, leftShift = 56, capsLock = 57,
                      leftOption = 58;
        QTest::newRow("command-K") << Events{{RecorderEvent::keyDown, k, command}} << Delay(850ms)
                                   << Binding(single(k, command));
        QTest::newRow("two strokes make a sequence")
            << Events{{RecorderEvent::keyDown, k, command}, {RecorderEvent::keyDown, b, control}}
            << Delay(850ms)
            << Binding(MacKeyBinding{k, command, std::vector<MacKeyStroke>{{k, command}, {b, control}}});
        QTest::newRow("command alone, released")
            << Events{{RecorderEvent::flags, leftCommand, command}, {RecorderEvent::flags, leftCommand, none}}
            << Delay(150ms) << Binding(single(leftCommand, none));
        // Once K is typed, command belongs to that stroke. Its release must neither add a second
        // stroke nor ask for the short wait of a lone modifier, so the last event gives no delay.
        QTest::newRow("command held with K, released later")
            << Events{{RecorderEvent::flags, leftCommand, command},
                      {RecorderEvent::keyDown, k, command},
                      {RecorderEvent::flags, leftCommand, none}}
            << Delay() << Binding(single(k, command));
        // The modifier pressed last becomes the held one. Releasing option stores option by
        // itself, although shift is still down and was pressed first.
        QTest::newRow("shift, then option, option released")
            << Events{{RecorderEvent::flags, leftShift, shift},
                      {RecorderEvent::flags, leftOption, shift | option},
                      {RecorderEvent::flags, leftOption, shift}}
            << Delay(150ms) << Binding(single(leftOption, none));
        // Shift took over as the held modifier, so the release of command schedules nothing.
        // finish() then stores shift, which is still held.
        QTest::newRow("release of a modifier that is not the held one")
            << Events{{RecorderEvent::flags, leftCommand, command},
                      {RecorderEvent::flags, leftShift, command | shift},
                      {RecorderEvent::flags, leftCommand, shift}}
            << Delay() << Binding(single(leftShift, none));
        QTest::newRow("caps lock is ignored")
            << Events{{RecorderEvent::flags, capsLock, none}} << Delay() << Binding();
        // The first press asks for 850 ms, but the repeat asks for nothing, and the repeat is the
        // last event. The expected delay is therefore empty while the binding is there.
        QTest::newRow("auto-repeat records once")
            << Events{{RecorderEvent::keyDown, a, none}, {RecorderEvent::repeat, a, none}} << Delay()
            << Binding(single(a, none));
        QTest::newRow("escape is a key like any other") << Events{{RecorderEvent::keyDown, escape, none}}
                                                        << Delay(850ms) << Binding(single(escape, none));
        // No delay is asked for while the modifier is down, yet finish() still turns it into a
        // binding, with its own key code and no modifiers.
        QTest::newRow("a modifier still held when recording ends")
            << Events{{RecorderEvent::flags, leftCommand, command}} << Delay()
            << Binding(single(leftCommand, none));
        QTest::newRow("nothing typed") << Events{} << Delay() << Binding();
    }
    void recordsWhatWasTyped() {
        QFETCH(Events, events);
        QFETCH(Delay, commitAfter);
        QFETCH(Binding, stored);
        MacKeyBindingRecorder recorder;
        recorder.start();
        QCOMPARE(play(recorder, events), commitAfter);
        // No commit was scheduled in this test: finish() gives the binding at once and does not
        // depend on a deadline having passed.
        QCOMPARE(recorder.finish(), stored);
        QVERIFY(!recorder.isRecording());
        // Ended: nothing more is recorded and finishing again stores nothing.
        QCOMPARE(recorder.keyDown(1, none, false), Delay());
        QCOMPARE(recorder.finish(), Binding());
    }

    // When the recording is stored, on a manual clock: each scheduled wait replaces the one before, so a
    // second stroke within 0.85 s restarts it; ending the recording drops the wait.
    void commitsWhenItsMomentComes_data() {
        QTest::addColumn<Events>("events");
        QTest::addColumn<std::vector<int>>("atMilliseconds");
        QTest::addColumn<int>("dueAtMilliseconds");
        const quint16 k = 40, b = 11, leftCommand = 55;
        // The stroke comes at 100 ms and waits 850 ms: 100 + 850 = 950.
        QTest::newRow("one stroke") << Events{{RecorderEvent::keyDown, k, command}} << std::vector<int>{100}
                                    << 950;
        // The first stroke would be due at 850 ms. The second comes at 800, just before that, and
        // moves the deadline to 800 + 850 = 1650.
        QTest::newRow("a second stroke restarts the wait")
            << Events{{RecorderEvent::keyDown, k, command}, {RecorderEvent::keyDown, b, control}}
            << std::vector<int>{0, 800} << 1650;
        // The press asks for no wait; the release at 400 ms asks for 150, which makes 550.
        QTest::newRow("a lone modifier released")
            << Events{{RecorderEvent::flags, leftCommand, command}, {RecorderEvent::flags, leftCommand, none}}
            << std::vector<int>{0, 400} << 550;
        // The release at 10 ms sets a deadline of 160. K arrives at 100, before it, and replaces
        // it with 100 + 850 = 950.
        QTest::newRow("a key after a lone modifier's release waits the longer delay")
            << Events{{RecorderEvent::flags, leftCommand, command},
                      {RecorderEvent::flags, leftCommand, none},
                      {RecorderEvent::keyDown, k, none}}
            << std::vector<int>{0, 10, 100} << 950;
    }
    void commitsWhenItsMomentComes() {
        QFETCH(Events, events);
        QFETCH(std::vector<int>, atMilliseconds);
        QFETCH(int, dueAtMilliseconds);
        ManualClock clock;
        MacKeyBindingRecorder recorder;
        recorder.start();
        QVERIFY(!recorder.commitDeadline());
        for (std::size_t i = 0; i < events.size(); ++i) {
            // The table gives absolute times but advance() takes a step, hence the subtraction:
            // going from 0 to 800 steps by 800. The times need one entry for each event, in rising
            // order.
            clock.advance(std::chrono::milliseconds(atMilliseconds[i]) - clock.monotonicNow());
            // Events are played singly so that each delay is scheduled at the time of its own
            // event. An event that asks for none leaves the deadline as it was.
            if (const Delay delay = play(recorder, {events[i]}))
                recorder.scheduleCommit(clock.monotonicNow(), *delay);
        }
        const std::chrono::nanoseconds due = std::chrono::milliseconds(dueAtMilliseconds);
        QCOMPARE(recorder.commitDeadline(), std::optional(due));
        // The deadline itself already counts as due; one nanosecond earlier does not.
        QVERIFY(!recorder.isCommitDue(due - 1ns));
        QVERIFY(recorder.isCommitDue(due));
        recorder.stop();
        QVERIFY(!recorder.commitDeadline());
        QVERIFY(!recorder.isCommitDue(due));
        // A wait noted while not recording is ignored.
        recorder.scheduleCommit(due, 850ms);
        QVERIFY(!recorder.commitDeadline());
    }

    // What the field shows in each state, and its help texts.
    void showsItsState() {
        MacKeyBindingRecorder recorder;
        const Binding stored = single(40, command);
        QCOMPARE(recorder.displayText(std::nullopt), QStringLiteral("Unmapped"));
        QCOMPARE(recorder.displayText(stored), stored->displayText());
        QVERIFY(!recorder.showsPlaceholder());

        recorder.start();
        QCOMPARE(recorder.displayText(stored), QStringLiteral("Press shortcut\u2026"));
        QVERIFY(recorder.showsPlaceholder());
        recorder.modifiersChanged(55, command);
        QCOMPARE(recorder.displayText(stored), QStringLiteral("Command"));
        QVERIFY(!recorder.showsPlaceholder());
        recorder.keyDown(40, command, false);
        // The argument is the stored binding, which is shown while not recording. Passing none
        // here proves that the text comes from the stroke just typed.
        QCOMPARE(recorder.displayText(std::nullopt), single(40, command).displayText());

        // Starting again clears what was left over; stopping stores nothing.
        recorder.start();
        QVERIFY(recorder.showsPlaceholder());
        recorder.keyDown(40, command, false);
        recorder.stop();
        QCOMPARE(recorder.finish(), Binding());

        QCOMPARE(MacKeyBindingRecorder::toolTip(GameButton::up, true),
                 QStringLiteral("Recording shortcut for Up"));
        // The texts use the button's display name, not its enumerator: `jump` reads "Action 1".
        QCOMPARE(MacKeyBindingRecorder::toolTip(GameButton::jump, false),
                 QStringLiteral("Click to record Action 1"));
        QCOMPARE(MacKeyBindingRecorder::accessibleName(GameButton::jump),
                 QStringLiteral("Shortcut for Action 1"));
    }
};

QTEST_GUILESS_MAIN(tst_MacKeyBindingRecorder)
#include "tst_MacKeyBindingRecorder.moc"
