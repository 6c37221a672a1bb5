#pragma once

#include <QtGlobal>
#include <cstddef>
#include <map>
#include <optional>
#include <utility>

#include "protocol/ButtonSequenceTracker.h"

namespace tavelo {

// When a numbered button or element-input message must wait for lower numbers: the tracker expects a
// lower number, or has seen none yet, the number is above 1 and the tracker is not taking the next number
// as a new baseline. An unnumbered message never waits.
bool isButtonSequenceAhead(std::optional<quint64> sequence, std::optional<quint64> expectedSequence,
                           bool acceptsNextSequenceAsBaseline);
bool isButtonSequenceAhead(std::optional<quint64> sequence, const ButtonSequenceTracker& tracker);

// The scheduled give-up of a reorder buffer. Times are monotonic nanoseconds passed in by the caller; the
// caller runs the flush when `dueAt` comes and hands back the generation, so a flush that was cancelled or
// replaced in the meantime does nothing.
struct ButtonReorderFlush {
    quint64 dueAt = 0;
    qint64 generation = 0;
};

class ButtonReorderFlushSchedule {
public:
    // How long a message ahead of a gap waits for the missing number before the gap is given up.
    static constexpr quint64 flushDelayNanoseconds = 4'000'000;

    // A new flush due 4 ms after `now`, or nothing while one is already scheduled.
    std::optional<ButtonReorderFlush> schedule(quint64 now);
    // Whether a flush of this generation may run now; it then counts as no longer scheduled.
    bool begin(qint64 generation);
    // Invalidates the scheduled flush, if any.
    void cancel();
    std::optional<ButtonReorderFlush> scheduled() const { return m_scheduled; }
    qint64 generation() const { return m_generation; }

private:
    std::optional<ButtonReorderFlush> m_scheduled;
    qint64 m_generation = 0;
};

// Messages that arrived ahead of the number the sequence tracker expects, keyed by their sequence number,
// released in order as the gap fills or, one gap at a time, when a scheduled flush gives the gap up. The
// buffer only orders and times; what "processing" a message means (observing it with the tracker, press
// repair, output) belongs to the caller, which passes it in as a callback.
template <class Payload>
class ButtonReorderBuffer {
public:
    // A peer sending numbers far ahead of a gap must not make the buffer grow without limit: at this size
    // the oldest gap is given up at once instead of waiting (see `hold`). 32 held messages also bound the
    // stall of a run of gaps to 32 flush delays.
    static constexpr std::size_t capacity = 32;

    enum class HoldOutcome {
        held,         // stored; a flush must be scheduled
        alreadyHeld,  // a message with this number is waiting already and is kept (the first one wins)
        full,         // nothing stored: give up the oldest gap now (`flush`) and classify the message again
    };

    HoldOutcome hold(quint64 sequence, Payload payload) {
        if (m_pending.contains(sequence))
            return HoldOutcome::alreadyHeld;
        if (m_pending.size() >= capacity)
            return HoldOutcome::full;
        m_pending.emplace(sequence, std::move(payload));
        return HoldOutcome::held;
    }

    // Hands `process(sequence, payload)` every held message whose number the tracker expects, in order.
    // `process` is expected to observe the message with that same tracker, which moves it on.
    template <class Process>
    void drain(const ButtonSequenceTracker& tracker, Process&& process) {
        while (const std::optional<quint64> next = tracker.nextExpectedButtonSequence) {
            auto found = m_pending.find(*next);
            if (found == m_pending.end())
                return;
            Payload payload = std::move(found->second);
            m_pending.erase(found);
            process(*next, std::move(payload));
        }
    }

    // Drains, then gives up one gap by processing the lowest held number (the tracker counts the frames
    // before it as missed), then drains again.
    template <class Process>
    void flush(const ButtonSequenceTracker& tracker, Process&& process) {
        drain(tracker, process);
        if (m_pending.empty())
            return;
        auto lowest = m_pending.begin();
        const quint64 sequence = lowest->first;
        Payload payload = std::move(lowest->second);
        m_pending.erase(lowest);
        process(sequence, std::move(payload));
        drain(tracker, process);
    }

    // After in-order processing: with nothing left to wait for, the scheduled flush is not needed.
    void cancelIdleFlush() {
        if (m_pending.empty() && m_schedule.scheduled())
            m_schedule.cancel();
    }

    // Drops every held message and the scheduled flush (release of all input, a new connection).
    void clear() {
        m_pending.clear();
        m_schedule.cancel();
    }

    ButtonReorderFlushSchedule& schedule() { return m_schedule; }
    const ButtonReorderFlushSchedule& schedule() const { return m_schedule; }

    bool isEmpty() const { return m_pending.empty(); }
    std::size_t size() const { return m_pending.size(); }
    bool contains(quint64 sequence) const { return m_pending.contains(sequence); }

private:
    std::map<quint64, Payload> m_pending;
    ButtonReorderFlushSchedule m_schedule;
};

}  // namespace tavelo
