// A press of a built-in button allocates nothing between its arrival and its key call, on both lanes,
// once the path has run a few presses. This suite counts the allocations of its own thread with a
// replacement of operator new.

#include <QTest>

#include "server/input/ControllerMessageDispatchTarget.h"
#include "server/input/ControllerMessageDispatcher.h"
#include "server/input/InputPathFixture.h"
#include "support/ThreadAllocationCount.h"

using namespace tavelo;
using namespace tavelo::testing;

namespace {

constexpr ConnectionId kPhone = 3;

// Notes this thread's allocation count at every key call.
class CountingPoster final : public InputEventPoster {
public:
    QString name() const override { return QStringLiteral("counting"); }
    bool isAvailable() const override { return true; }
    void postKeyActions(std::span<const KeyAction>) override {
        atKeyCall = test::threadAllocations.load();
        ++keyCalls;
    }
    void moveBy(double, double) override {}
    void postButton(ControllerPointerButton, bool) override {}
    void scroll(qint32, qint32) override {}

    quint64 atKeyCall = 0;
    int keyCalls = 0;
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

}  // namespace

class tst_InputPathAllocations : public QObject {
    Q_OBJECT

private slots:
    void aPressAllocatesNothingBeforeItsKeyCall_data() {
        QTest::addColumn<bool>("datagram");
        QTest::newRow("datagram lane") << true;
        QTest::newRow("WebSocket lane") << false;
    }
    void aPressAllocatesNothingBeforeItsKeyCall() {
        QFETCH(bool, datagram);
        InputPathFixture f;
        auto poster = std::make_shared<CountingPoster>();
        f.keyboard.setPoster(poster);
        PairedPhone phone;
        ControllerMessageDispatcher dispatcher(phone, f.input, f.clock, f.delegate);
        f.bindKey(GameButton::jump, 36);
        f.bindKey(GameButton::attack, 56);  // Shift, held across the jumps below
        f.bindKey(GameButton::dash, 40, MacKeyModifiers::command);

        // Frames as the phone sends them: attack (Shift) held, jump and dash pressed and released under it,
        // with press identifiers, numbered in order, a few milliseconds apart. `deliver` gives the
        // allocations before the frame's key call (all ones: no key call).
        quint64 sequence = 0;
        const auto frame = [&](GameButton button, ButtonPressState state, quint64 press) {
            return ControllerWireCodec::buttonFrame(button, state, ++sequence, press);
        };
        const auto deliver = [&](const ControllerWireCodec::CompactFrame& bytes) -> quint64 {
            const quint64 before = test::threadAllocations.load();
            const int calls = poster->keyCalls;
            Result<ControllerMessage> message = ControllerWireCodec::decode(
                QByteArrayView(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
            if (datagram)
                dispatcher.handleDatagramMessage(*message, kPhone);
            else
                dispatcher.handleMessage(*message, kPhone);
            f.advanceMs(3);
            return poster->keyCalls > calls ? poster->atKeyCall - before : quint64(-1);
        };
        // The first presses size what is reused afterwards (the key action list, the held keys).
        for (int round = 0; round < 3; ++round) {
            deliver(frame(GameButton::attack, ButtonPressState::down, 1));
            deliver(frame(GameButton::jump, ButtonPressState::down, 2));
            deliver(frame(GameButton::jump, ButtonPressState::up, 2));
            deliver(frame(GameButton::attack, ButtonPressState::up, 1));
        }
        QCOMPARE(deliver(frame(GameButton::attack, ButtonPressState::down, 1)), quint64(0));
        for (quint64 press = 2; press < 40; ++press) {
            const GameButton button = press % 2 ? GameButton::dash : GameButton::jump;
            QCOMPARE(deliver(frame(button, ButtonPressState::down, press)), quint64(0));
            QCOMPARE(deliver(frame(button, ButtonPressState::up, press)), quint64(0));
        }
        QCOMPARE(deliver(frame(GameButton::attack, ButtonPressState::up, 1)), quint64(0));
        QVERIFY(f.input.router().heldBindingCounts().empty());
        QVERIFY(f.input.router().inputPressedButtons().empty());
    }
};

QTEST_GUILESS_MAIN(tst_InputPathAllocations)
#include "tst_InputPathAllocations.moc"
