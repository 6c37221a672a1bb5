#include <QTest>

#include "editor/MacKeyBindingRecorder.h"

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
    MacKeyModifiers modifiers;
};

using Events = std::vector<RecorderEvent>;
using Delay = std::optional<std::chrono::milliseconds>;
using Binding = std::optional<MacKeyBinding>;

MacKeyBinding single(quint16 keyCode, MacKeyModifiers modifiers) {
    return MacKeyBinding{keyCode, modifiers, std::nullopt};
}

// Plays the events; returns the commit delay the last one asked for.
Delay play(MacKeyBindingRecorder& recorder, const Events& events) {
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

class tst_MacKeyBindingRecorder : public QObject {
    Q_OBJECT

private slots:
    // Typed keys and modifier changes, what the last of them schedules and what ending the recording
    // then stores.
    void recordsWhatWasTyped_data() {
        QTest::addColumn<Events>("events");
        QTest::addColumn<Delay>("commitAfter");
        QTest::addColumn<Binding>("stored");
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
        QTest::newRow("command held with K, released later")
            << Events{{RecorderEvent::flags, leftCommand, command},
                      {RecorderEvent::keyDown, k, command},
                      {RecorderEvent::flags, leftCommand, none}}
            << Delay() << Binding(single(k, command));
        QTest::newRow("shift, then option, option released")
            << Events{{RecorderEvent::flags, leftShift, shift},
                      {RecorderEvent::flags, leftOption, shift | option},
                      {RecorderEvent::flags, leftOption, shift}}
            << Delay(150ms) << Binding(single(leftOption, none));
        QTest::newRow("release of a modifier that is not the held one")
            << Events{{RecorderEvent::flags, leftCommand, command},
                      {RecorderEvent::flags, leftShift, command | shift},
                      {RecorderEvent::flags, leftCommand, shift}}
            << Delay() << Binding(single(leftShift, none));
        QTest::newRow("caps lock is ignored")
            << Events{{RecorderEvent::flags, capsLock, none}} << Delay() << Binding();
        QTest::newRow("auto-repeat records once")
            << Events{{RecorderEvent::keyDown, a, none}, {RecorderEvent::repeat, a, none}} << Delay()
            << Binding(single(a, none));
        QTest::newRow("escape is a key like any other") << Events{{RecorderEvent::keyDown, escape, none}}
                                                        << Delay(850ms) << Binding(single(escape, none));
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
        QCOMPARE(recorder.finish(), stored);
        QVERIFY(!recorder.isRecording());
        // Ended: nothing more is recorded and finishing again stores nothing.
        QCOMPARE(recorder.keyDown(1, none, false), Delay());
        QCOMPARE(recorder.finish(), Binding());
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
        QCOMPARE(recorder.displayText(std::nullopt), single(40, command).displayText());

        // Starting again clears what was left over; stopping stores nothing.
        recorder.start();
        QVERIFY(recorder.showsPlaceholder());
        recorder.keyDown(40, command, false);
        recorder.stop();
        QCOMPARE(recorder.finish(), Binding());

        QCOMPARE(MacKeyBindingRecorder::toolTip(GameButton::up, true),
                 QStringLiteral("Recording shortcut for Up"));
        QCOMPARE(MacKeyBindingRecorder::toolTip(GameButton::jump, false),
                 QStringLiteral("Click to record Action 1"));
        QCOMPARE(MacKeyBindingRecorder::accessibleName(GameButton::jump),
                 QStringLiteral("Shortcut for Action 1"));
    }
};

QTEST_GUILESS_MAIN(tst_MacKeyBindingRecorder)
#include "tst_MacKeyBindingRecorder.moc"
