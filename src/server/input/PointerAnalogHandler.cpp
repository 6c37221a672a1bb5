/*
 * Turns pointer messages into cursor moves, wheel steps and button edges, and analog messages into
 * stick and trigger values. Button events pass a memory of recent events and then the router, and
 * post only if the router reports a change. Analog samples pass a check against the last number
 * used for the same control. Malformed messages are reported to the delegate and dropped.
 */
#include "server/input/PointerAnalogHandler.h"

#include <cmath>

#include "output/PointerInjector.h"
#include "output/VirtualGamepadInjector.h"
#include "server/input/InputOutputRouter.h"
#include "server/input/InputPathDelegate.h"

namespace tavelo {

PointerAnalogHandler::PointerAnalogHandler(InputOutputRouter& router, PointerInjector& pointer,
                                           VirtualGamepadInjector& gamepad, const Clock& clock,
                                           InputPathDelegate& delegate)
    : m_router(router), m_pointer(pointer), m_gamepad(gamepad), m_clock(clock), m_delegate(delegate) {}

void PointerAnalogHandler::handlePointerMessage(const ControllerMessage& message) {
    if (!message.pointerEvent) {
        m_delegate.postInputDebug(QStringLiteral("Ignored malformed pointer event"), std::nullopt, true);
        return;
    }
    const double dx = message.deltaX.value_or(0);
    const double dy = message.deltaY.value_or(0);
    switch (*message.pointerEvent) {
        case ControllerPointerEventKind::move:
            m_pointer.moveBy(dx, dy);
            return;
        case ControllerPointerEventKind::scroll: {
            if (!m_pointer.cachedAccessibilityTrusted())
                return;
            // Negating the >= tests also drops NaN deltas, which a plain "less than" test would
            // let through. One axis reaching the minimum is enough.
            if (!(std::abs(dx) >= PointerInjector::minimumMove ||
                  std::abs(dy) >= PointerInjector::minimumMove))
                return;
            // The phone's deltas follow the finger; the wheel turns the other way.
            const qint32 vertical = PointerInjector::scrollAmount(-dy);
            const qint32 horizontal = PointerInjector::scrollAmount(-dx);
            if (vertical != 0 || horizontal != 0)
                m_pointer.postScrollWheel(vertical, horizontal);
            return;
        }
        case ControllerPointerEventKind::button:
            break;
    }
    if (!message.pointerButton || !message.state) {
        m_delegate.postInputDebug(QStringLiteral("Ignored malformed pointer button event"), std::nullopt,
                                  true);
        return;
    }
    const quint64 now = quint64(m_clock.monotonicNow().count());
    // Pruning comes before the lookup, so an expired entry cannot block an event. An event
    // recorded at 5.0 s still blocks its copy at 7.0 s, but not at 7.1 s.
    pruneRecentPointerButtonEvents(now);
    const PointerButtonEventFingerprint fingerprint{*message.pointerButton, *message.state,
                                                    message.timestamp};
    // The router alone cannot catch a late copy: after down and up, a second copy of the down
    // would look like a new press and leave the button held.
    if (m_recentPointerButtonEvents.contains(fingerprint))
        return;
    const bool down = *message.state == ButtonPressState::down;
    const bool changed = down ? m_router.insertPointerButton(*message.pointerButton)
                              : m_router.removePointerButton(*message.pointerButton);
    if (!changed)
        return;
    // Only events that changed something are remembered, and a blocked copy does not extend the
    // time.
    m_recentPointerButtonEvents[fingerprint] = now;
    m_pointer.postButton(*message.pointerButton, down);
}

void PointerAnalogHandler::pruneRecentPointerButtonEvents(quint64 now) {
    std::erase_if(m_recentPointerButtonEvents, [now](const auto& entry) {
        // The first test keeps the unsigned subtraction from wrapping when an entry is later than
        // now.
        return now < entry.second || now - entry.second > duplicateWindowNanoseconds;
    });
}

void PointerAnalogHandler::handleGamepadAnalogMessage(const ControllerMessage& message) {
    // Returning here leaves the stored sample numbers untouched.
    if (m_outputMode == GamepadProfileOutputMode::keyboard)
        return;
    if (message.analogStick) {
        // The prefix keeps stick and trigger numbers apart even if their raw values match. A
        // missing axis counts as 0.
        if (shouldAcceptAnalogSequence(message.analogSequence,
                                       QStringLiteral("stick.") + rawValue(*message.analogStick)))
            m_gamepad.setStick(*message.analogStick, message.analogX.value_or(0),
                               message.analogY.value_or(0));
    } else if (message.analogTrigger) {
        if (shouldAcceptAnalogSequence(message.analogSequence,
                                       QStringLiteral("trigger.") + rawValue(*message.analogTrigger)))
            m_gamepad.setTrigger(*message.analogTrigger, message.analogValue.value_or(0));
    } else {
        m_delegate.postInputDebug(QStringLiteral("Ignored malformed analog gamepad event"), std::nullopt,
                                  true);
    }
}

bool PointerAnalogHandler::shouldAcceptAnalogSequence(std::optional<quint64> sequence, const QString& key) {
    if (!sequence)
        return true;
    const auto found = m_lastAnalogSequenceByKey.find(key);
    // With 100 stored, 100 and 99 are refused and 101 passes. With 2^47 + 10 stored, 5 passes as a
    // restart and becomes the new last number.
    if (found != m_lastAnalogSequenceByKey.end() && *sequence <= found->second &&
        found->second - *sequence < analogRestartDistance)
        return false;
    m_lastAnalogSequenceByKey[key] = *sequence;
    return true;
}

std::optional<qint64> PointerAnalogHandler::latencyMilliseconds(qint64 timestamp, const Clock& clock) {
    qint64 difference = 0;
    // An extreme timestamp could overflow the signed subtraction, which is undefined behaviour in
    // plain C++; the builtin reports it instead.
    if (__builtin_sub_overflow(clock.millisecondsSince1970(), timestamp, &difference))
        return std::nullopt;
    // A negative difference means the sender's clock is ahead of this one.
    if (difference < 0 || difference > 9999)
        return std::nullopt;
    return difference;
}

}  // namespace tavelo
