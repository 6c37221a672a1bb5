/*
 * Collects the newest event text and button set and hands them to the publisher in one flush. An
 * ordinary update schedules a flush unless one is waiting; an immediate update or a counter
 * cancels the waiting one and flushes at once, taking pending values along. Each flush clears what
 * it published, so the next ordinary update starts a new wait.
 */
#include "server/input/InputEventDisplay.h"

#include "model/style/GamepadEditorDeviceFrame.h"

namespace tavelo {

InputEventDisplay::InputEventDisplay(const Clock& clock, Publisher& publisher)
    : m_clock(clock), m_publisher(publisher) {}

void InputEventDisplay::queueUpdate(std::optional<QString> text, std::optional<std::set<GameButton>> pressed,
                                    bool immediately) {
    // An absent value leaves the pending one alone, so a text-only update does not discard a
    // waiting button set.
    if (text)
        m_pendingLastReceivedEvent = std::move(text);
    if (pressed)
        m_pendingPressedButtons = std::move(pressed);
    if (immediately) {
        cancelScheduled();
        flush();
        return;
    }
    // Later updates do not move the due time: after one at 0 ms, another at 50 ms only replaces
    // values and the flush stays due at 80 ms.
    if (m_scheduled)
        return;
    m_scheduled = ++m_generation;
    m_publisher.scheduleFlush(m_clock.monotonicNow().count() + coalescingNanoseconds, *m_scheduled);
}

void InputEventDisplay::publishCounterAndEvent(InputEdgeCounter counter, qint64 value, const QString& text) {
    m_publisher.publishCounter(counter, value);
    m_pendingLastReceivedEvent = text;
    cancelScheduled();
    flush();
}

void InputEventDisplay::runScheduledFlush(qint64 generation) {
    // After a cancel or a flush nothing is scheduled, and an empty optional differs from every
    // number, so a late callback ends here.
    if (m_scheduled != generation)
        return;
    flush();
}

void InputEventDisplay::flush() {
    if (m_pendingPressedButtons) {
        m_publisher.publishPressedButtons(*m_pendingPressedButtons);
        m_pendingPressedButtons.reset();
    }
    if (m_pendingLastReceivedEvent) {
        m_publisher.publishLastReceivedEvent(*m_pendingLastReceivedEvent);
        m_pendingLastReceivedEvent.reset();
    }
    m_scheduled.reset();
    // The status is published even when neither value was pending.
    m_publisher.publishRuntimeStatus();
}

QString InputEventDisplay::clientName(const std::optional<QString>& name) {
    return name.value_or(QStringLiteral("Connected iPhone"));
}

QString InputEventDisplay::clientHelloText(const std::optional<QString>& name,
                                           const std::optional<ControllerClientDeviceInfo>& device) {
    QString text = QStringLiteral("Hello from ") + clientName(name);
    if (device) {
        // The orientation does not change the model's name.
        if (const auto frame =
                GamepadEditorDeviceFrame::matching(*device, GamepadEditorDeviceOrientation::landscape))
            text += QStringLiteral(" (") + frame->spec.displayName + u')';
    }
    return text;
}

void InputEventDisplay::cancelScheduled() {
    if (m_scheduled) {
        m_scheduled.reset();
        ++m_generation;
    }
}

}  // namespace tavelo
