// No press allocates between its arrival and its output (the key call, or the gamepad report), on both
// lanes and for every kind of binding, once the path has run a few presses. This suite counts the
// allocations of its own thread with a replacement of operator new.

#include <QTest>

#include "server/input/ControllerMessageDispatchTarget.h"
#include "server/input/ControllerMessageDispatcher.h"
#include "server/input/ElementInputBindings.h"
#include "server/input/InputPathFixture.h"
#include "support/ThreadAllocationCount.h"

using namespace tavelo;
using namespace tavelo::testing;

namespace {

constexpr ConnectionId kPhone = 3;

// This thread's allocation count at the first output of each message: a key call or a gamepad report.
struct OutputProbe {
    quint64 atOutput = 0;
    int outputs = 0;

    void note() {
        if (outputs++ == 0)
            atOutput = test::threadAllocations.load();
    }
};

class CountingPoster final : public InputEventPoster {
public:
    explicit CountingPoster(OutputProbe& probe) : m_probe(probe) {}
    QString name() const override { return QStringLiteral("counting"); }
    bool isAvailable() const override { return true; }
    void postKeyActions(std::span<const KeyAction>) override { m_probe.note(); }
    void moveBy(double, double) override {}
    void postButton(ControllerPointerButton, bool) override {}
    void scroll(qint32, qint32) override {}

private:
    OutputProbe& m_probe;
};

class CountingHidDevice final : public VirtualHidDevice {
public:
    explicit CountingHidDevice(OutputProbe& probe) : m_probe(probe) {}
    int sendInputReport(std::span<const quint8>) override {
        m_probe.note();
        return 0;
    }

private:
    OutputProbe& m_probe;
};

class PairedPhone final : public ControllerMessageDispatchTarget {
public:
    ConnectionId realtimeConnection() const override { return kPhone; }
    bool isPairedConnection(ConnectionId connection) const override { return connection == kPhone; }
    void handlePairingMessage(ConnectionId, const ControllerMessage&) override {}
    void applyClientActivity(ConnectionId, qint64) override {}
    void recordHeartbeat(qint64, ConnectionId) override {}
    void send(const ControllerMessage&, ConnectionId) override {}
    void sendGamepadCustomization() override {}
    void applyLayoutFromIPhone(std::optional<QUuid>, GamepadCustomizationPayload) override {}
    void sendGamepadProfiles() override {}
    void selectGamepadProfile(QUuid) override {}
    void setDefaultGamepadProfile(QUuid) override {}
    void launchAttachedApplication(std::optional<QUuid>) override {}
};

// What the pressed control is: a built-in button, an element input with a binding of its own, or an
// element input that takes the binding of its legacy slot.
enum class Control { button, elementOwnBinding, elementLegacySlot };

const QUuid kElement = QUuid::fromString(QStringLiteral("{6C1B3D1E-0000-4000-8000-000000000001}"));

MacControlOutputBinding plainKey() {
    return {MacKeyBinding{36, {}, std::nullopt}, {}};
}
MacControlOutputBinding twoStrokes() {
    return {MacKeyBinding{40, MacKeyModifiers::command,
                          std::vector<MacKeyStroke>{{40, MacKeyModifiers::command}, {8, {}}}},
            {}};
}
MacControlOutputBinding gamepadButtons() {
    return {std::nullopt, {VirtualGamepadButton::south, VirtualGamepadButton::dpadUp}};
}
MacControlOutputBinding keyAndGamepad() {
    return {MacKeyBinding{0, MacKeyModifiers::command, std::nullopt}, {VirtualGamepadButton::east}};
}

// The input path over counting back-ends, driven through the dispatcher as the phone's lanes drive it.
struct CountingPath {
    OutputProbe probe;
    ManualClock clock{1'700'000'000'000, std::chrono::seconds(100)};
    KeyboardInjector keyboard{std::make_shared<CountingPoster>(probe)};
    PointerInjector pointer{std::make_shared<CountingPoster>(probe)};
    VirtualGamepadInjector gamepad{[this]() -> Result<std::unique_ptr<VirtualHidDevice>> {
        return std::unique_ptr<VirtualHidDevice>(new CountingHidDevice(probe));
    }};
    RecordingInputDelegate delegate;
    InputPath input{keyboard, pointer, gamepad, clock, delegate};
    PairedPhone phone;
    ControllerMessageDispatcher dispatcher{phone, input, clock, delegate};
    quint64 sequence = 0;

    // The allocations before the first output of the message; quint64(-1) when it posted nothing.
    // A button arrives as the compact frame and is decoded in the count; an element input's message is
    // made beforehand (it only comes as JSON, whose decoding is not part of the input path).
    quint64 deliver(bool datagram, const ControllerMessage& ready, bool fromFrame) {
        const quint64 before = test::threadAllocations.load();
        probe.outputs = 0;
        std::optional<ControllerMessage> decoded;
        if (fromFrame) {
            const ControllerWireCodec::CompactFrame bytes = ControllerWireCodec::buttonFrame(
                *ready.button, *ready.state, ++sequence, ControllerWireCodec::pressIdentifier(ready));
            decoded = ControllerWireCodec::decodeCompactFrame(bytes);
        }
        const ControllerMessage& message = fromFrame ? *decoded : ready;
        if (datagram)
            dispatcher.handleDatagramMessage(message, kPhone);
        else
            dispatcher.handleMessage(message, kPhone);
        clock.advance(std::chrono::milliseconds(3));
        return probe.outputs > 0 ? probe.atOutput - before : quint64(-1);
    }

    ControllerMessage elementMessage(ButtonPressState state, quint64 press) {
        ControllerMessage message;
        message.type = ControllerMessageType::elementInput;
        message.elementID = kElement;
        message.elementPart = KeypadElementInputPart::primary;
        message.state = state;
        message.timestamp = ControllerWireCodec::packedButtonTimestamp(++sequence, press);
        return message;
    }
    static ControllerMessage buttonMessage(GameButton button, ButtonPressState state, quint64 press) {
        return InputPathFixture::buttonMessage(button, state, 1, press);
    }
};

}  // namespace

Q_DECLARE_METATYPE(Control)
Q_DECLARE_METATYPE(tavelo::MacControlOutputBinding)

class tst_InputPathAllocations : public QObject {
    Q_OBJECT

private slots:
    void aPressAllocatesNothingBeforeItsOutput_data() {
        QTest::addColumn<bool>("datagram");
        QTest::addColumn<Control>("control");
        QTest::addColumn<MacControlOutputBinding>("binding");
        QTest::addColumn<bool>("releasePosts");  // a tapped binding has nothing to release
        const struct {
            const char* name;
            Control control;
            MacControlOutputBinding binding;
            bool releasePosts;
        } kinds[] = {
            {"button, plain key", Control::button, plainKey(), true},
            {"button, multi-stroke", Control::button, twoStrokes(), false},
            {"button, gamepad buttons", Control::button, gamepadButtons(), true},
            {"button, key and gamepad", Control::button, keyAndGamepad(), true},
            {"element, own multi-stroke", Control::elementOwnBinding, twoStrokes(), false},
            {"element, own key and gamepad", Control::elementOwnBinding, keyAndGamepad(), true},
            {"element, legacy slot's key", Control::elementLegacySlot, plainKey(), true},
        };
        for (const bool datagram : {true, false})
            for (const auto& kind : kinds)
                QTest::addRow("%s lane: %s", datagram ? "datagram" : "WebSocket", kind.name)
                    << datagram << kind.control << kind.binding << kind.releasePosts;
    }
    void aPressAllocatesNothingBeforeItsOutput() {
        QFETCH(bool, datagram);
        QFETCH(Control, control);
        QFETCH(MacControlOutputBinding, binding);
        QFETCH(bool, releasePosts);
        CountingPath path;

        // Shift held on attack across every press below, so each keyboard press adds it.
        MacModelState state;
        state.outputBindings[GameButton::attack] = {MacKeyBinding{56, {}, std::nullopt}, {}};
        KeypadElement element;
        element.id = kElement;
        element.label = QStringLiteral("Fire");
        switch (control) {
            case Control::button:
            case Control::elementLegacySlot:
                state.outputBindings[GameButton::jump] = binding;
                element.legacySlot = GameButton::jump;
                break;
            case Control::elementOwnBinding:
                element.output = KeypadElementOutputBinding{
                    binding.keyboard ? std::optional(binding.keyboard->keypadKeyboardBinding())
                                     : std::nullopt,
                    binding.gamepadButtons};
                break;
        }
        path.input.router().setModelState(std::make_shared<const MacModelState>(state));
        GamepadCustomization layout;
        layout.elements.push_back(element);
        path.input.router().setElementBindings(std::make_shared<const ElementInputBindings>(layout));

        const bool isButton = control == Control::button;
        const auto press = [&](ButtonPressState edge, quint64 identifier) {
            return isButton
                       ? path.deliver(datagram,
                                      CountingPath::buttonMessage(GameButton::jump, edge, identifier), true)
                       : path.deliver(datagram, path.elementMessage(edge, identifier), false);
        };
        const auto shift = [&](ButtonPressState edge) {
            return path.deliver(datagram, CountingPath::buttonMessage(GameButton::attack, edge, 1), true);
        };
        // The first presses size what is reused afterwards (the key action list, the held lists) and
        // start the gamepad device.
        for (quint64 round = 0; round < 3; ++round) {
            shift(ButtonPressState::down);
            press(ButtonPressState::down, 2);
            press(ButtonPressState::up, 2);
            shift(ButtonPressState::up);
        }
        QCOMPARE(shift(ButtonPressState::down), quint64(0));
        const quint64 noOutput = quint64(-1);
        for (quint64 identifier = 2; identifier < 40; ++identifier) {
            QCOMPARE(press(ButtonPressState::down, identifier), quint64(0));
            QCOMPARE(press(ButtonPressState::up, identifier), releasePosts ? quint64(0) : noOutput);
        }
        QCOMPARE(shift(ButtonPressState::up), quint64(0));
        QVERIFY(path.input.router().heldBindingCounts().empty());
        QVERIFY(path.input.router().inputPressedButtons().empty());
        QVERIFY(path.input.router().heldElementInputs().empty());
        QVERIFY(path.input.router().heldGamepadButtonCounts().empty());
    }
};

QTEST_GUILESS_MAIN(tst_InputPathAllocations)
#include "tst_InputPathAllocations.moc"
