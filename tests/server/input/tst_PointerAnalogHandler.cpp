/*
 * Sends pointer and analog stick messages through the input path and checks the posted pointer
 * events, the gamepad state and the texts shown on screen. Repeats are caught in two ways: pointer
 * button events by a memory of the last two seconds, stick samples by the newest sequence number
 * of each control. The tests move the clock themselves, so time limits can be checked without real
 * waiting.
 */
#include <QTest>
#include <cmath>
#include <limits>

#include "server/input/InputPathFixture.h"

using namespace tavelo;
using namespace Qt::StringLiterals;
using namespace tavelo::testing;

// Lets an optional value be a test data column. The macro has to stand at global scope, before the
// type is used as one.
Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {

ControllerMessage pointerMessage(ControllerPointerEventKind kind, double dx = 0, double dy = 0) {
    ControllerMessage message;
    message.type = ControllerMessageType::pointer;
    message.pointerEvent = kind;
    message.deltaX = dx;
    message.deltaY = dy;
    return message;
}

ControllerMessage pointerButton(ControllerPointerButton button, ButtonPressState state, qint64 timestamp) {
    ControllerMessage message = pointerMessage(ControllerPointerEventKind::button);
    message.pointerButton = button;
    message.state = state;
    message.timestamp = timestamp;
    return message;
}

ControllerMessage stickSample(VirtualGamepadStick stick, std::optional<quint64> sequence, double x) {
    ControllerMessage message;
    message.type = ControllerMessageType::gamepadAnalog;
    message.analogStick = stick;
    message.analogX = x;
    message.analogY = 0;
    message.analogSequence = sequence;
    return message;
}

}  // namespace

class tst_PointerAnalogHandler : public QObject {
    Q_OBJECT

private slots:
    void scrollTurnsTheWheelAgainstTheFinger_data() {
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("dy");
        QTest::addColumn<QStringList>("events");
        // A unit is 12 wheel steps against the finger, so 3 gives -36. Rounding to whole units
        // comes first: 0.5 becomes one unit and -12, where multiplying first would give -6.
        QTest::newRow("three down") << 0.0 << 3.0 << QStringList{u"scroll -36 0"_s};
        QTest::newRow("below the threshold") << 0.0 << 0.005 << QStringList{};
        QTest::newRow("half a unit counts as one") << 0.0 << 0.5 << QStringList{u"scroll -12 0"_s};
        QTest::newRow("too small for a unit") << 0.02 << 0.0 << QStringList{};
        QTest::newRow("not a number")
            << std::nan("") << std::numeric_limits<double>::infinity() << QStringList{};
    }
    void scrollTurnsTheWheelAgainstTheFinger() {
        QFETCH(double, dx);
        QFETCH(double, dy);
        InputPathFixture f;
        f.input.handlePointerMessage(pointerMessage(ControllerPointerEventKind::scroll, dx, dy));
        QStringList events = f.poster->events();
        events.removeAll(QStringLiteral("sync"));
        QTEST(events, "events");
    }

    void duplicateButtonEventsPressOnce() {
        InputPathFixture f;
        const auto left = ControllerPointerButton::left;
        f.input.handlePointerMessage(pointerButton(left, ButtonPressState::down, 100));
        f.input.handlePointerMessage(pointerButton(left, ButtonPressState::down, 100));  // other lane
        f.advanceMs(1000);
        f.input.handlePointerMessage(pointerButton(left, ButtonPressState::up, 101));
        // The timestamp 102 is new, so this is not a repeat; it does nothing because the button is
        // already up.
        f.input.handlePointerMessage(pointerButton(left, ButtonPressState::up, 102));  // not down: nothing
        f.advanceMs(1500);
        // Same button, state and timestamp as the first down, but that one was acted on 2.5 s ago
        // and is forgotten, so this presses again.
        f.input.handlePointerMessage(pointerButton(left, ButtonPressState::down, 100));  // 2.5 s later: again
        QCOMPARE(f.poster->events(),
                 (QStringList{u"button left down"_s, u"button left up"_s, u"button left down"_s}));
        // Only acted-on events within the last 2 s are remembered.
        QCOMPARE(f.input.pointerAnalog().recentPointerButtonEventCount(), std::size_t(2));
    }

    void malformedMessagesAreShownAtOnce() {
        InputPathFixture f;
        // Keyboard mode drops analog messages without a report, so another mode is needed to see
        // the malformed one shown.
        f.input.pointerAnalog().setRealtimeOutputMode(GamepadProfileOutputMode::controller);
        ControllerMessage noKind;
        noKind.type = ControllerMessageType::pointer;
        f.input.handlePointerMessage(noKind);
        f.input.handlePointerMessage(pointerMessage(ControllerPointerEventKind::button));
        ControllerMessage noAxis;
        noAxis.type = ControllerMessageType::gamepadAnalog;
        f.input.handleGamepadAnalogMessage(noAxis);
        f.input.pointerAnalog().setRealtimeOutputMode(GamepadProfileOutputMode::keyboard);
        f.input.handleGamepadAnalogMessage(noAxis);  // keyboard mode: dropped without a word
        QCOMPARE(f.delegate.screen, (QStringList{u"now: Ignored malformed pointer event"_s,
                                                 u"now: Ignored malformed pointer button event"_s,
                                                 u"now: Ignored malformed analog gamepad event"_s}));
    }

    void analogSamplesKeepOnlyTheNewest() {
        InputPathFixture f;
        auto& handler = f.input.pointerAnalog();
        handler.setRealtimeOutputMode(GamepadProfileOutputMode::custom);
        const auto left = VirtualGamepadStick::left;
        // The samples carry x = 0.5, 0.6 and 0.55. Number 11 comes after 12 and is dropped, so the
        // stick stays at 0.6.
        for (const quint64 sequence : {10, 12, 11})
            f.input.handleGamepadAnalogMessage(stickSample(left, sequence, double(sequence) / 20));
        // Each stick has its own newest number, so 5 is accepted although the left stick is at 12.
        f.input.handleGamepadAnalogMessage(stickSample(VirtualGamepadStick::right, 5, 1));
        const auto status = f.gamepad.status();
        QCOMPARE(status.leftStickX, 0.6);
        QCOMPARE(status.rightStickX, 1.0);
        QCOMPARE(f.hid->events().size(),
                 qsizetype(2 + 3));  // create and its first report, then 10, 12, right

        QVERIFY(handler.shouldAcceptAnalogSequence(std::nullopt, u"stick.left"_s));
        QVERIFY(!handler.shouldAcceptAnalogSequence(12, u"stick.left"_s));  // unnumbered changed nothing
        // A small step back, as from 12 to 11, marks an old sample, but a fall as large as the one
        // below is taken as a restart.
        QVERIFY(handler.shouldAcceptAnalogSequence(1'000'000'000'000'000, u"trigger.left"_s));
        QVERIFY(
            handler.shouldAcceptAnalogSequence(3, u"trigger.left"_s));  // the phone's counter started over
        f.input.releaseAll(QStringLiteral("test"));
        // The release forgets the newest numbers, so 1 is accepted where 12 stood before.
        QVERIFY(handler.shouldAcceptAnalogSequence(1, u"stick.left"_s));
    }

    // The accepted range is 0 to 9999 ms. For the smallest qint64 the difference from now does not
    // fit into 64 bits, so it must give an empty value and not a wrapped one.
    void latencyOnlyWithinTenSeconds_data() {
        QTest::addColumn<qint64>("timestamp");
        QTest::addColumn<std::optional<qint64>>("latency");
        const qint64 now = 1'700'000'000'000;
        QTest::newRow("42 ms") << now - 42 << std::optional<qint64>(42);
        QTest::newRow("now") << now << std::optional<qint64>(0);
        QTest::newRow("9999 ms") << now - 9999 << std::optional<qint64>(9999);
        QTest::newRow("10 s") << now - 10000 << std::optional<qint64>();
        QTest::newRow("future") << now + 1 << std::optional<qint64>();
        QTest::newRow("overflow") << std::numeric_limits<qint64>::min() << std::optional<qint64>();
    }
    void latencyOnlyWithinTenSeconds() {
        QFETCH(qint64, timestamp);
        // The clock must stand at the same instant as now in the data rows, which are offsets from
        // it.
        ManualClock clock(1'700'000'000'000);
        QTEST(PointerAnalogHandler::latencyMilliseconds(timestamp, clock), "latency");
    }
};

QTEST_GUILESS_MAIN(tst_PointerAnalogHandler)
#include "tst_PointerAnalogHandler.moc"
