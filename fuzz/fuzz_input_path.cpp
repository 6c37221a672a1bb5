// Arbitrary sequences of phone messages, clock steps, binding changes and releases fed through the
// dispatcher, the sequencer and the output router, as an unpaired and as a paired phone. Checks that no
// reference count goes below 1, that the buffers and records stay within their bounds, and that after a
// release of all input nothing is held: no key or pointer button down at the back-end, a neutral gamepad.
//
// Input: a list of operations, each an opcode byte followed by its argument bytes (see `Run::step`).

#include <QByteArrayView>
#include <cstddef>
#include <cstdint>
#include <set>

#include "FuzzCheck.h"
#include "output/KeyboardInjector.h"
#include "output/PointerInjector.h"
#include "output/RecordingEventPoster.h"
#include "output/RecordingHidDevice.h"
#include "output/VirtualGamepadInjector.h"
#include "protocol/ControllerWireCodec.h"
#include "server/input/ControllerMessageDispatchTarget.h"
#include "server/input/ControllerMessageDispatcher.h"
#include "server/input/InputPath.h"
#include "server/input/InputPathDelegate.h"
#include "server/input/MacModelState.h"

using namespace tavelo;
using tavelo::fuzz::check;
namespace Codec = tavelo::ControllerWireCodec;

namespace {

// The only connection the target can report as paired; kStranger stays unpaired throughout a run.
constexpr ConnectionId kRealtime = 1;
constexpr ConnectionId kStranger = 2;

class Delegate final : public InputPathDelegate {
public:
    void postInputDebug(std::optional<QString>, std::optional<std::set<GameButton>>, bool) override {}
    void postEdgeCounter(qint64 value, QString, InputEdgeCounter) override {
        check(value >= 0, "an edge counter went negative");
    }
    void logEvent(QString) override {}
    // No timer runs here. The request is kept until runDueFlushes finds that the run's clock has
    // reached its due time, which makes the timing part of the input.
    void scheduleButtonReorderFlush(quint64 dueAt, qint64 generation) override {
        flushes.push_back({dueAt, generation});
    }
    std::vector<std::pair<quint64, qint64>> flushes;
};

// Stands in for the server behind the dispatcher. It answers who is connected and paired, checks
// latencies, and drops the other requests, so the effects under test are those on the input path.
class Target final : public ControllerMessageDispatchTarget {
public:
    ConnectionId realtimeConnection() const override { return kRealtime; }
    bool isPairedConnection(ConnectionId connection) const override {
        return paired && connection == kRealtime;
    }
    void handlePairingMessage(ConnectionId, const ControllerMessage&) override {}
    void applyClientActivity(ConnectionId, qint64) override {}
    void recordHeartbeat(qint64 latency, ConnectionId) override {
        check(latency >= 0 && latency <= 9999, "a latency outside 0 to 9999 ms");
    }
    void send(const ControllerMessage&, ConnectionId) override {}
    void sendGamepadCustomization() override {}
    void applyLayoutFromIPhone(std::optional<QUuid>, GamepadCustomizationPayload) override {}
    void sendGamepadProfiles() override {}
    void selectGamepadProfile(QUuid) override {}
    void setDefaultGamepadProfile(QUuid) override {}
    void launchAttachedApplication(std::optional<QUuid>) override {}
    bool paired = false;
};

// Just two ids, picked by one bit, so presses and releases often meet on the same element.
const QUuid kElements[] = {QUuid(0x6c1b3d1e, 0, 0x4000, 0x80, 0, 0, 0, 0, 0, 0, 1),
                           QUuid(0x6c1b3d1e, 0, 0x4000, 0x80, 0, 0, 0, 0, 0, 0, 2)};

// A few bindings that cover every kind of held output: a plain key, a modifier key, a key with
// modifiers, a multi-stroke tap with a gamepad button, gamepad buttons alone, and nothing.
MacControlOutputBinding bindingVariant(std::uint8_t variant) {
    // Variants overlap on purpose of coverage: cases 0 and 2 share key code 0 with different
    // modifiers, and cases 3 and 4 share the south button, so two controls held at once can claim
    // the same output.
    switch (variant % 6) {
        case 0:
            return {MacKeyBinding{0, {}, std::nullopt}, {}};
        case 1:
            return {MacKeyBinding{56, {}, std::nullopt}, {}};
        case 2:
            return {MacKeyBinding{0, MacKeyModifiers::command, std::nullopt}, {VirtualGamepadButton::east}};
        case 3:
            return {MacKeyBinding{40, MacKeyModifiers::command,
                                  std::vector<MacKeyStroke>{{40, MacKeyModifiers::command}, {8, {}}}},
                    {VirtualGamepadButton::south}};
        case 4:
            return {std::nullopt, {VirtualGamepadButton::south, VirtualGamepadButton::dpadUp}};
        default:
            return {};
    }
}

// Holds one run's objects and its position in the input. Members are built in the order written
// and destroyed in reverse, so the injectors, clock, delegate and target must stay above the input
// path and dispatcher that are constructed from them.
struct Run {
    // Only opcode 5 moves this clock, so the same bytes replay with the same timing.
    ManualClock clock{1'700'000'000'000, std::chrono::seconds(100)};
    std::shared_ptr<RecordingEventPoster> poster = std::make_shared<RecordingEventPoster>();
    std::shared_ptr<RecordingHidDevice::Journal> hid = std::make_shared<RecordingHidDevice::Journal>();
    KeyboardInjector keyboard{poster};
    PointerInjector pointer{poster};
    VirtualGamepadInjector gamepad{RecordingHidDevice::factory(hid)};
    Delegate delegate;
    Target target;
    InputPath input{keyboard, pointer, gamepad, clock, delegate};
    ControllerMessageDispatcher dispatcher{target, input, clock, delegate};
    MacModelState state;
    quint64 sequence = 0;
    std::size_t steps = 0;
    // What the back-ends were last told: keys and pointer buttons down, the last gamepad report.
    std::set<QString> keysDown;
    std::set<QString> pointerButtonsDown;
    QString lastReport;

    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;

    // Gives 0 once the input is used up, so an operation cut off in the middle of its arguments
    // still completes with defined values.
    std::uint8_t next() { return at < size ? data[at++] : 0; }

    quint64 nextSequence() {
        // The byte is a signed step from the last number, which yields gaps, repeats and late
        // arrivals. From 10, a step of -3 gives 7, while -16 would pass below zero and gives 1.
        // The result is never 0: a step of 0 from the initial 0 returns 1.
        const qint64 delta = qint8(next());
        sequence = delta < 0 && quint64(-delta) >= sequence ? 1 : quint64(qint64(sequence) + delta);
        return sequence == 0 ? 1 : sequence;
    }

    void deliver(const ControllerMessage& message) {
        // Low bit of a selector byte: the WebSocket dispatcher or the datagram lane of a paired phone.
        if ((next() & 1) == 0 || !target.paired) {
            // The selector byte is read before pairing is looked at, so a message uses the same
            // number of input bytes on either lane. An unpaired phone always goes through the
            // dispatcher.
            dispatcher.handleMessage(message, kRealtime);
            return;
        }
        // These four kinds go straight to the input path, without the dispatcher's handling in
        // front; any other kind falls back to the dispatcher.
        switch (message.type) {
            case ControllerMessageType::button:
                input.handleButtonMessage(message, QStringLiteral("iPhone UDP"));
                break;
            case ControllerMessageType::elementInput:
                input.handleElementInputMessage(message, QStringLiteral("iPhone UDP"));
                break;
            case ControllerMessageType::pointer:
                input.handlePointerMessage(message);
                break;
            case ControllerMessageType::gamepadAnalog:
                input.handleGamepadAnalogMessage(message);
                break;
            default:
                dispatcher.handleMessage(message, kRealtime);
                break;
        }
    }

    void runDueFlushes() {
        const quint64 now = quint64(clock.monotonicNow().count());
        std::vector<std::pair<quint64, qint64>> due;
        // Due entries are moved out before any of them runs. Running a flush may schedule another,
        // which appends to this same vector and would invalidate the iterators if it happened
        // during the erase.
        std::erase_if(delegate.flushes, [&](const auto& flush) {
            // A flush due exactly now runs; only later ones stay.
            if (flush.first > now)
                return false;
            due.push_back(flush);
            return true;
        });
        for (const auto& flush : due)
            input.sequencer().runReorderFlush(flush.second);
    }

    void step() {
        const std::uint8_t op = next();
        // Opcodes wrap, so every byte value is an operation: 0, 11 and 22 all mean raw bytes.
        switch (op % 11) {
            case 0: {  // raw bytes as one received message
                const std::size_t length = std::min<std::size_t>(next() % 96, size - at);
                const Result<ControllerMessage> decoded = Codec::decode(
                    QByteArrayView(reinterpret_cast<const char*>(data + at), qsizetype(length)));
                // The bytes are consumed even when they do not decode, so the next opcode is read
                // from behind them.
                at += length;
                if (decoded)
                    deliver(*decoded);
                break;
            }
            case 1: {  // a button frame
                const GameButton button = allCases<GameButton>()[next() % allCases<GameButton>().size()];
                const ButtonPressState state = (next() & 1) ? ButtonPressState::up : ButtonPressState::down;
                const quint64 number = nextSequence();
                // 0 stands for no press number; 1 to 3 are passed on. So small a range makes
                // repeated press numbers common.
                const std::uint8_t press = next() % 4;
                const auto frame = Codec::buttonFrame(button, state, number,
                                                      press ? std::optional<quint64>(press) : std::nullopt);
                // The message is taken from an encoded frame, so it has just what a receiver of
                // that frame would see.
                if (const auto message = Codec::decodeCompactFrame(frame))
                    deliver(*message);
                break;
            }
            case 2: {  // an element input
                ControllerMessage message;
                message.type = ControllerMessageType::elementInput;
                message.elementID = kElements[next() & 1];
                message.elementPart =
                    allCases<KeypadElementInputPart>()[next() % allCases<KeypadElementInputPart>().size()];
                message.state = (next() & 1) ? ButtonPressState::up : ButtonPressState::down;
                const std::uint8_t press = next() % 4;
                // Element inputs draw from the same running sequence as button frames, so the two
                // kinds interleave on one number line.
                message.timestamp = Codec::packedButtonTimestamp(
                    nextSequence(), press ? std::optional<quint64>(press) : std::nullopt);
                deliver(message);
                break;
            }
            case 3: {  // a pointer button
                ControllerMessage message;
                message.type = ControllerMessageType::pointer;
                message.pointerEvent = ControllerPointerEventKind::button;
                message.pointerButton = allCases<ControllerPointerButton>()[next() % 3];
                message.state = (next() & 1) ? ButtonPressState::up : ButtonPressState::down;
                // A single byte, so timestamps repeat and run backwards freely.
                message.timestamp = next();
                deliver(message);
                break;
            }
            case 4: {  // an analog sample
                ControllerMessage message;
                message.type = ControllerMessageType::gamepadAnalog;
                // Bit 0 chooses stick or trigger and bit 1 chooses the side: 0 is the left
                // trigger, 1 the left stick, 2 the right trigger, 3 the right stick.
                const std::uint8_t which = next();
                if (which & 1)
                    message.analogStick =
                        (which & 2) ? VirtualGamepadStick::right : VirtualGamepadStick::left;
                else
                    message.analogTrigger =
                        (which & 2) ? VirtualGamepadTrigger::right : VirtualGamepadTrigger::left;
                message.analogSequence = next();
                // X spans -1.28 to 1.27 and the value 0 to 2.55, so samples beyond full deflection
                // occur too. Both are filled in whether a stick or a trigger was chosen.
                message.analogX = qint8(next()) / 100.0;
                message.analogValue = next() / 100.0;
                deliver(message);
                break;
            }
            case 5: {  // time passes: due flushes run, the sweep runs
                // One byte covers 0 to 63.75 ms in steps of 250 microseconds; a byte of 4 is 1 ms.
                // The clock must move first, since the flushes and the sweep after it are judged
                // by the new time.
                clock.advance(std::chrono::microseconds(quint64(next()) * 250));
                runDueFlushes();
                input.sequencer().releaseStaleHolds(target.paired);
                break;
            }
            case 6:
                // Flushes already queued in the delegate are not cleared, so one requested before
                // the release can still run later with its old generation.
                input.releaseAll(QStringLiteral("release_all from iPhone"));
                checkNothingHeld();
                break;
            case 7:
                // Pairing flips with no release, so outputs held at that moment carry over into
                // the other state.
                target.paired = !target.paired;
                break;
            case 8: {
                const GameButton button = allCases<GameButton>()[next() % allCases<GameButton>().size()];
                // The binding may change while its button is held, so a later release must still
                // let go of what the press put down. The router gets its own copy of the state,
                // which further edits here do not touch.
                state.outputBindings[button] = bindingVariant(next());
                input.router().setModelState(std::make_shared<const MacModelState>(state));
                break;
            }
            case 9:
                // The mode can likewise change while sticks, triggers or buttons are active.
                input.pointerAnalog().setRealtimeOutputMode(
                    allCases<GamepadProfileOutputMode>()[next() %
                                                         allCases<GamepadProfileOutputMode>().size()]);
                break;
            default: {  // a stranger's connection is never heard
                // Takes a number from the shared sequence, so the phone's next frame continues
                // from there. It bypasses deliver and therefore reads no selector byte.
                const auto frame =
                    Codec::buttonFrame(GameButton::jump, ButtonPressState::down, nextSequence());
                if (const auto message = Codec::decodeCompactFrame(frame))
                    dispatcher.handleMessage(*message, kStranger);
                break;
            }
        }
        // Counted before the checks, which use it as an upper bound: a first step that schedules a
        // flush would otherwise compare 1 with 0.
        ++steps;
        observeBackEnds();
        checkBounds();
    }

    // Replays the recorded events into the current state of the back-ends. Sets are used and not
    // counts, because at a device one up ends a key however many downs came before it.
    void observeBackEnds() {
        for (const QString& line : poster->takeEvents()) {
            const QStringList words = line.split(u' ');
            // Only lines of three words count as key or button changes, and a last word other than
            // down is taken as a release. Other events, such as pointer moves, leave the sets
            // alone.
            if (words.size() == 3 && words[0] == QLatin1String("key")) {
                if (words[2] == QLatin1String("down"))
                    keysDown.insert(words[1]);
                else
                    keysDown.erase(words[1]);
            } else if (words.size() == 3 && words[0] == QLatin1String("button")) {
                if (words[2] == QLatin1String("down"))
                    pointerButtonsDown.insert(words[1]);
                else
                    pointerButtonsDown.erase(words[1]);
            }
        }
        for (const QString& line : hid->takeEvents())
            if (line.startsWith(QLatin1String("report ")))
                lastReport = line;
    }

    void checkBounds() {
        const InputOutputRouter& router = input.router();
        // An entry stands for something held, so it has to be removed when its last holder lets
        // go; one that lingers with a count of 0 fails here.
        for (const auto& [binding, count] : router.heldBindingCounts())
            check(count >= 1, "a held key binding's count dropped below 1");
        for (const auto& [button, count] : router.heldGamepadButtonCounts())
            check(count >= 1, "a held gamepad button's count dropped below 1");
        check(input.sequencer().reorderBuffer().size() <= ButtonReorderBuffer<PendingButtonMessage>::capacity,
              "the reorder buffer outgrew its capacity");
        // A step delivers at most one message, so the number of steps bounds what can be
        // remembered.
        check(input.pointerAnalog().recentPointerButtonEventCount() <= steps,
              "more remembered pointer events than messages");
        check(delegate.flushes.size() <= steps, "more scheduled flushes than steps");
    }

    // Compares three separate accounts after a release: the router's records, the sequencer's
    // records, and what the back-ends were told. A router that forgets a key without posting its
    // release passes the first and fails the last.
    void checkNothingHeld() {
        // The release has only just posted its events, so they must be read before the sets are
        // judged.
        observeBackEnds();
        const InputOutputRouter& router = input.router();
        check(router.inputPressedButtons().empty() && router.heldElementInputs().empty() &&
                  router.heldBindingCounts().empty() && router.heldGamepadButtonCounts().empty() &&
                  router.activePointerButtons().empty() && router.activeBindings().empty(),
              "held outputs left after a release of all input");
        check(input.sequencer().buttonPresses().isEmpty() && input.sequencer().elementPresses().isEmpty() &&
                  input.sequencer().reorderBuffer().isEmpty(),
              "press records or buffered messages left after a release of all input");
        check(keysDown.empty(), "a key is still down after a release of all input",
              QStringList(keysDown.begin(), keysDown.end()).join(u' '));
        check(pointerButtonsDown.empty(), "a pointer button is still down after a release of all input");
        // Built once, from a default gamepad state. Its text must have the same form as the
        // recorded lines, the word report and then hex bytes separated by spaces, because the two
        // are compared as strings.
        static const QString neutral = []() -> QString {
            const auto bytes = VirtualGamepadInjector::makeInputReport({});
            return QStringLiteral("report ") +
                   QString::fromLatin1(
                       QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()))
                           .toHex(' '));
        }();
        // An empty string means no report was ever recorded, so the gamepad cannot have left
        // neutral.
        check(lastReport.isEmpty() || lastReport == neutral, "the gamepad is not neutral after a release",
              lastReport);
    }
};

}  // namespace

// Builds a new Run for every input, so nothing held, queued or numbered carries over from one
// input to the next.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Run run;
    run.data = data;
    run.size = size;
    // Ends for any input, as each step consumes at least its opcode byte.
    while (run.at < size)
        run.step();
    // Releases once more at the end, so an input without a release operation is also checked for
    // outputs left held.
    run.input.releaseAll(QStringLiteral("Mac helper quitting"));
    run.checkNothingHeld();
    return 0;
}
