/*
 * Joins an input path to recording back-ends, so that a test can feed it button messages and read
 * the outcome as text. The delegate collects screen lines, log lines and requested reorder
 * flushes. No timer runs here: a test moves the clock with advanceMs and then calls runDueFlushes.
 * Bindings change by editing the fixture's own state and handing the router a new copy of it.
 */
#pragma once

#include <QStringList>
#include <memory>
#include <vector>

#include "output/KeyboardInjector.h"
#include "output/PointerInjector.h"
#include "output/RecordingEventPoster.h"
#include "output/RecordingHidDevice.h"
#include "output/VirtualGamepadInjector.h"
#include "protocol/ControllerWireCodec.h"
#include "server/input/InputPath.h"
#include "server/input/InputPathDelegate.h"
#include "server/input/MacModelState.h"

namespace tavelo::testing {

// Writes down every report of the input path as one readable line.
class RecordingInputDelegate final : public InputPathDelegate {
public:
    // A missing text becomes "-", so a call with neither text nor buttons gives "now: -" or
    // "later: -". An empty but present set still adds the "pressed=" part.
    void postInputDebug(std::optional<QString> text, std::optional<std::set<GameButton>> pressed,
                        bool immediately) override {
        QString line = immediately ? QStringLiteral("now: ") : QStringLiteral("later: ");
        line += text.value_or(QStringLiteral("-"));
        if (pressed)
            line += QStringLiteral(" pressed=") + InputOutputRouter::pressedListText(*pressed);
        screen.append(line);
    }
    void postEdgeCounter(qint64 value, QString text, InputEdgeCounter counter) override {
        // Indexed by the enumerator's value, so the order must follow InputEdgeCounter.
        static const char* const names[] = {"missed", "ignored", "recovered"};
        screen.append(
            QStringLiteral("%1=%2: %3").arg(QLatin1String(names[int(counter)])).arg(value).arg(text));
    }
    void logEvent(QString text) override { log.append(text); }
    void scheduleButtonReorderFlush(quint64 dueAt, qint64 generation) override {
        flushes.push_back({dueAt, generation});
    }

    QStringList screen;
    QStringList log;
    std::vector<std::pair<quint64, qint64>> flushes;
};

// The input path over recording back-ends, with a clock that moves only when told to.
struct InputPathFixture {
    // The order of these members matters: the injectors are built from the poster and the journal,
    // and the input path from everything above it.
    ManualClock clock{1'700'000'000'000, std::chrono::seconds(100)};
    std::shared_ptr<RecordingEventPoster> poster = std::make_shared<RecordingEventPoster>();
    std::shared_ptr<RecordingHidDevice::Journal> hid = std::make_shared<RecordingHidDevice::Journal>();
    // Keyboard and pointer share one poster, so both report to the same record.
    KeyboardInjector keyboard{poster};
    PointerInjector pointer{poster};
    VirtualGamepadInjector gamepad{RecordingHidDevice::factory(hid)};
    RecordingInputDelegate delegate;
    InputPath input{keyboard, pointer, gamepad, clock, delegate};

    // The binding in the state snapshot the input path reads, as the server hands over a change.
    void bind(GameButton button, MacControlOutputBinding binding) {
        state.outputBindings[button] = std::move(binding);
        // The router gets a constant copy, so later edits to state do not reach it until the next
        // call of bind or unbind.
        input.router().setModelState(std::make_shared<const MacModelState>(state));
    }
    // The button has no binding at all any more, neither an output nor a key.
    void unbind(GameButton button) {
        state.outputBindings.erase(button);
        state.keyBindings.erase(button);
        input.router().setModelState(std::make_shared<const MacModelState>(state));
    }
    void bindKey(GameButton button, quint16 keyCode, MacKeyModifiers modifiers = {}) {
        bind(button, MacControlOutputBinding{MacKeyBinding{keyCode, modifiers, std::nullopt}, {}});
    }

    static ControllerMessage buttonMessage(GameButton button, ButtonPressState state,
                                           std::optional<quint64> sequence = std::nullopt,
                                           std::optional<quint64> press = std::nullopt) {
        ControllerMessage message;
        message.type = ControllerMessageType::button;
        message.button = button;
        message.state = state;
        // Without a sequence number the timestamp is simply 1, and a press number given alone is
        // ignored.
        message.timestamp = sequence ? ControllerWireCodec::packedButtonTimestamp(*sequence, press) : 1;
        return message;
    }

    void advanceMs(qint64 ms) { clock.advance(std::chrono::milliseconds(ms)); }

    // Runs the reorder flushes that have come due, as the network queue's timer would.
    void runDueFlushes() {
        const quint64 now = quint64(clock.monotonicNow().count());
        std::vector<std::pair<quint64, qint64>> due;
        // Due entries are moved out before any of them runs, because a flush may schedule another
        // one and so append to this very list. Such a new entry waits for the next call. An entry
        // due exactly now is taken.
        std::erase_if(delegate.flushes, [&](const auto& flush) {
            if (flush.first > now)
                return false;
            due.push_back(flush);
            return true;
        });
        // The generation goes back to the sequencer unchanged, as it was given when the flush was
        // scheduled.
        for (const auto& flush : due)
            input.sequencer().runReorderFlush(flush.second);
    }

    // The poster's key lines without the synchronisation reports.
    QStringList takeKeyEvents() {
        QStringList keys;
        for (const QString& line : poster->takeEvents())
            if (line != QLatin1String("sync"))
                keys.append(line);
        return keys;
    }

    // Builds the expected line for a report with only these buttons set, everything else at its
    // default. The bytes come from the injector's own makeInputReport, so the text follows its
    // layout: "report " and then hex pairs separated by spaces.
    static QString report(std::set<VirtualGamepadButton> buttons) {
        VirtualGamepadInjector::State state;
        state.buttons = std::move(buttons);
        const auto bytes = VirtualGamepadInjector::makeInputReport(state);
        return QStringLiteral("report ") +
               QString::fromLatin1(
                   QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size())).toHex(' '));
    }

    // Built after the input path, which is possible because the path is not given this object,
    // only the copies made in bind and unbind.
    MacModelState state;
};

}  // namespace tavelo::testing
