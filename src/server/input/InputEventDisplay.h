#pragma once

#include <QString>
#include <optional>
#include <set>

#include "protocol/ControllerClientDeviceInfo.h"
#include "protocol/GameButton.h"
#include "protocol/coding/Clock.h"
#include "server/input/InputPathDelegate.h"

namespace tavelo {

// The screens' event line and pressed-button set, coalesced on the main thread: ordinary updates are
// published 80 ms after the first of a burst with the newest values; problems, releases and counters at
// once. Main thread only; the server runs the scheduled flush with its generation when it comes due.
class InputEventDisplay {
public:
    static constexpr qint64 coalescingNanoseconds = 80'000'000;

    class Publisher {
    public:
        virtual ~Publisher() = default;
        virtual void publishLastReceivedEvent(const QString& text) = 0;
        virtual void publishPressedButtons(const std::set<GameButton>& buttons) = 0;
        virtual void publishCounter(InputEdgeCounter counter, qint64 value) = 0;
        // The runtime-status record, without forcing a write-through.
        virtual void publishRuntimeStatus() = 0;
        // Call runScheduledFlush(generation) at monotonic time `dueAt` (ns).
        virtual void scheduleFlush(qint64 dueAt, qint64 generation) = 0;
    };

    InputEventDisplay(const Clock& clock, Publisher& publisher);

    void queueUpdate(std::optional<QString> text, std::optional<std::set<GameButton>> pressed,
                     bool immediately);
    void publishCounterAndEvent(InputEdgeCounter counter, qint64 value, const QString& text);
    // Does nothing when that flush was cancelled or replaced in the meantime.
    void runScheduledFlush(qint64 generation);
    void flush();

    // The published name of a newly paired phone: its own, or "Connected iPhone" without one.
    static QString clientName(const std::optional<QString>& name);
    // The event line of a newly paired phone: "Hello from " and its name, with the catalogue model it
    // matches in parentheses. Published directly, not through the pending values.
    static QString clientHelloText(const std::optional<QString>& name,
                                   const std::optional<ControllerClientDeviceInfo>& device);

    bool hasScheduledFlush() const { return m_scheduled.has_value(); }

private:
    void cancelScheduled();

    const Clock& m_clock;
    Publisher& m_publisher;
    std::optional<QString> m_pendingLastReceivedEvent;
    std::optional<std::set<GameButton>> m_pendingPressedButtons;
    std::optional<qint64> m_scheduled;  // generation of the scheduled flush
    qint64 m_generation = 0;
};

}  // namespace tavelo
