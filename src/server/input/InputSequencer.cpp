/*
 * Puts button and element-input messages back in sequence order, decides which of them start or
 * end a hold, and repairs edges lost on the way. A message ahead of its turn waits in the buffer
 * until the gap closes, a scheduled flush runs or the buffer is full. Both kinds share one tracker
 * and one buffer, so a gap seen by one kind may have swallowed messages of the other. A message
 * whose turn has come is checked against the press records, and the router is called only when a
 * hold begins, ends or has to be repaired.
 */
#include "server/input/InputSequencer.h"

#include "protocol/ControllerWireCodec.h"
#include "server/input/InputOutputRouter.h"
#include "server/input/InputPathDelegate.h"

namespace tavelo {

namespace {

QString stateText(ButtonPressState state) {
    return state == ButtonPressState::down ? QStringLiteral("down") : QStringLiteral("up");
}

QString identifierText(std::optional<quint64> identifier) {
    return identifier ? QString::number(*identifier) : QStringLiteral("nil");
}

}  // namespace

InputSequencer::InputSequencer(InputOutputRouter& router, const Clock& clock, InputPathDelegate& delegate)
    : m_router(router)
    , m_clock(clock)
    , m_delegate(delegate)
    , m_recoveredEdges(InputEdgeCounter::recoveredButtonEdges, delegate) {}

quint64 InputSequencer::now() const {
    return quint64(m_clock.monotonicNow().count());
}

// A message without a button or a state is turned away before the tracker sees it, so its sequence
// number is not observed.
void InputSequencer::handleButtonMessage(const ControllerMessage& message, const QString& source) {
    if (!message.button || !message.state) {
        m_delegate.postInputDebug(QStringLiteral("Ignored malformed button event"), std::nullopt, true);
        return;
    }
    handle(message, message.button, std::nullopt, *message.state, source);
}

void InputSequencer::handleElementInputMessage(const ControllerMessage& message, const QString& source) {
    if (!message.elementID || !message.state) {
        m_delegate.postInputDebug(QStringLiteral("Ignored malformed element input"), std::nullopt, true);
        return;
    }
    // A missing part means the primary one, so both spellings share one press record.
    const KeypadElementInputID input{*message.elementID,
                                     message.elementPart.value_or(KeypadElementInputPart::primary)};
    handle(message, std::nullopt, input, *message.state, source);
}

// Either button or elementInput must be set: without a button, elementInput is dereferenced
// unchecked.
void InputSequencer::handle(const ControllerMessage& message, std::optional<GameButton> button,
                            const std::optional<KeypadElementInputID>& elementInput, ButtonPressState state,
                            const QString& source) {
    const std::optional<quint64> sequence = ControllerWireCodec::buttonSequence(message);
    // Asked again after each flush, because the flush moves the tracker on and this message may
    // then be next in line. Example: with 4 processed, 6 is ahead and waits; 5 is not ahead, is
    // processed at once, and the drain at the end then lets 6 through.
    while (isButtonSequenceAhead(sequence, m_tracker)) {
        switch (
            m_buffer.hold(*sequence, PendingButtonMessage{message, button, elementInput, state, source})) {
            case ButtonReorderBuffer<PendingButtonMessage>::HoldOutcome::held:
                scheduleFlush();
                return;
            // Another copy with this sequence number already waits, so this one is dropped and
            // needs no flush of its own.
            case ButtonReorderBuffer<PendingButtonMessage>::HoldOutcome::alreadyHeld:
                return;
            case ButtonReorderBuffer<PendingButtonMessage>::HoldOutcome::full:
                // Give up the oldest gap now rather than hold more; each round empties at least one slot.
                m_buffer.flush(m_tracker, [this](quint64, PendingButtonMessage held) { process(held); });
                break;
        }
    }
    if (button)
        processButton(message, *button, state, source);
    else
        processElementInput(message, *elementInput, state, source);
    drainAndSettle();
}

// The message just processed may have closed the gap in front of held ones. The drain comes first,
// so that the cancel sees the buffer as the drain left it.
void InputSequencer::drainAndSettle() {
    m_buffer.drain(m_tracker, [this](quint64, PendingButtonMessage held) { process(held); });
    m_buffer.cancelIdleFlush();
}

// The generation travels with the request, so that runReorderFlush can refuse one that is no
// longer current. When the schedule returns nothing, no request goes out.
void InputSequencer::scheduleFlush() {
    if (const std::optional<ButtonReorderFlush> flush = m_buffer.schedule().schedule(now()))
        m_delegate.scheduleButtonReorderFlush(flush->dueAt, flush->generation);
}

void InputSequencer::runReorderFlush(qint64 generation) {
    if (!m_buffer.schedule().begin(generation))
        return;
    m_buffer.flush(m_tracker, [this](quint64, PendingButtonMessage held) { process(held); });
    // Messages behind a further gap can remain after a flush; they get a flush of their own, or
    // they would wait for the next message.
    if (!m_buffer.isEmpty())
        scheduleFlush();
}

// Skips the ahead check of handle, so a message let out over a gap cannot land in the buffer
// again.
void InputSequencer::process(const PendingButtonMessage& pending) {
    if (pending.button)
        processButton(pending.message, *pending.button, pending.state, pending.source);
    else
        processElementInput(pending.message, *pending.elementInput, pending.state, pending.source);
}

// An edge that does not fit the press records is judged by hasGap: without lost messages it is
// ignored or just recorded, after a gap it is taken as a sign that its counterpart was lost.
void InputSequencer::processButton(const ControllerMessage& message, GameButton button,
                                   ButtonPressState state, const QString& source) {
    // Comes before every return, so messages that are ignored further down still count in the
    // sequence.
    const ButtonSequenceObservation observation = m_tracker.observe(message);
    if (observation.hasGap && observation.expectedSequence && observation.receivedSequence) {
        const QString name = rawValue(button);
        // The counter gets the running total, while the text names only the frames missing in this
        // gap.
        m_delegate.postEdgeCounter(
            observation.totalMissedFrameCount,
            QStringLiteral("Missing %1 input frame(s); expected #%2, got #%3 before %4 %5")
                .arg(observation.missedFrameCount)
                .arg(*observation.expectedSequence)
                .arg(*observation.receivedSequence)
                .arg(name, stateText(state)),
            InputEdgeCounter::missedButtonFrames);
        m_delegate.logEvent(
            QStringLiteral("button_sequence_gap expected=%1 received=%2 missed=%3 button=%4 state=%5")
                .arg(*observation.expectedSequence)
                .arg(*observation.receivedSequence)
                .arg(observation.missedFrameCount)
                .arg(name, stateText(state)));
    }
    // The edge of a stale message must not reach the records, or an old down could press a button
    // again after its release.
    if (observation.isStale)
        return;
    const std::optional<quint64> press = ControllerWireCodec::pressIdentifier(message);

    // Several presses can hold one button, and the router sees only the first down and the last
    // up. Example: with presses 1 and 2 down, the up of 1 gives otherPressesHeld and changes
    // nothing; the up of 2 gives lastPressEnded and releases the button.
    if (state == ButtonPressState::up) {
        switch (m_buttonPresses.releasePress(button, press)) {
            case PressRecords<GameButton>::ReleaseOutcome::lastPressEnded:
                m_router.applyButtonEdge(button, ButtonPressState::up, source);
                return;
            case PressRecords<GameButton>::ReleaseOutcome::otherPressesHeld:
                return;
            case PressRecords<GameButton>::ReleaseOutcome::noMatchingPress:
                // Without a gap no down was lost, and with another press active the button is
                // rightly down; in both cases the up is only counted.
                if (!observation.hasGap || m_buttonPresses.hasActivePress(button)) {
                    m_router.recordIgnoredButtonEdge(button, state, QStringLiteral("orphan_up"));
                } else {
                    // The down was lost in the gap, so both edges are played now and the short
                    // press still has its effect. No press is recorded, as it is already over.
                    m_recoveredEdges.record(button, state, QStringLiteral("missing_down_before_up"));
                    m_router.applyButtonEdge(button, ButtonPressState::down, source);
                    m_router.applyButtonEdge(button, ButtonPressState::up, source);
                }
                return;
        }
        return;
    }

    // Asks the router's pressed set, so a button held by a local test press, which has no press
    // record, also comes this way.
    if (observation.hasGap && m_router.inputPressedButtons().contains(button)) {
        // The same identifier, or no identifier while an anonymous press is held, means this down
        // belongs to a press already known.
        const bool known = m_buttonPresses.holdsIdentifier(button, press) ||
                           (!press && m_buttonPresses.anonymousCount(button) > 0);
        if (known) {
            // Restarts the time that releaseStaleHolds measures, without sending a new edge.
            m_buttonPresses.refreshLastSeen(button, press, now());
            m_delegate.logEvent(
                QStringLiteral("button_refresh_after_gap button=%1 pressIdentifier=%2 pressed=%3")
                    .arg(rawValue(button), identifierText(press),
                         InputOutputRouter::pressedListText(m_router.inputPressedButtons())));
        } else {
            m_recoveredEdges.record(button, state, QStringLiteral("missing_release_before_down"));
            // The release of the earlier press was lost. The record now names the new press, so
            // that its up will end the hold.
            m_buttonPresses.replace(button, press, now());
            // The up has to go first: while the button is still pressed, the router would refuse
            // the down as a duplicate.
            m_router.applyButtonEdge(button, ButtonPressState::up, source);
            m_router.applyButtonEdge(button, ButtonPressState::down, source);
        }
        return;
    }
    // A further press of a held button is recorded without an edge, so that the hold lasts until
    // its own release too.
    if (m_buttonPresses.recordPress(button, press, now()))
        m_router.applyButtonEdge(button, ButtonPressState::down, source);
}

// Follows the steps of processButton with separate press records. Gaps, ignored edges and repairs
// are only logged here; no counter of the screens is changed.
void InputSequencer::processElementInput(const ControllerMessage& message, const KeypadElementInputID& input,
                                         ButtonPressState state, const QString& source) {
    const ButtonSequenceObservation observation = m_tracker.observe(message);
    if (observation.hasGap && observation.expectedSequence && observation.receivedSequence) {
        m_delegate.logEvent(
            QStringLiteral("element_input_sequence_gap expected=%1 received=%2 missed=%3 input=%4 state=%5")
                .arg(*observation.expectedSequence)
                .arg(*observation.receivedSequence)
                .arg(observation.missedFrameCount)
                .arg(input.storageKey(), stateText(state)));
    }
    if (observation.isStale)
        return;
    const std::optional<quint64> press = ControllerWireCodec::pressIdentifier(message);

    if (state == ButtonPressState::up) {
        switch (m_elementPresses.releasePress(input, press)) {
            case PressRecords<KeypadElementInputID>::ReleaseOutcome::lastPressEnded:
                m_router.applyElementInputEdge(input, ButtonPressState::up, source);
                return;
            case PressRecords<KeypadElementInputID>::ReleaseOutcome::otherPressesHeld:
                return;
            case PressRecords<KeypadElementInputID>::ReleaseOutcome::noMatchingPress:
                if (!observation.hasGap || m_elementPresses.hasActivePress(input)) {
                    m_delegate.logEvent(
                        QStringLiteral("ignored_element_input_edge reason=orphan_up input=%1 state=up")
                            .arg(input.storageKey()));
                } else {
                    m_delegate.logEvent(
                        QStringLiteral(
                            "recovered_element_input_edge reason=missing_down_before_up input=%1 state=up")
                            .arg(input.storageKey()));
                    m_router.applyElementInputEdge(input, ButtonPressState::down, source);
                    m_router.applyElementInputEdge(input, ButtonPressState::up, source);
                }
                return;
        }
        return;
    }

    // Asks the press records and not the router: an input without a usable binding has a record
    // but never enters the router's list.
    if (observation.hasGap && m_elementPresses.hasActivePress(input)) {
        const bool known = m_elementPresses.holdsIdentifier(input, press) ||
                           (!press && m_elementPresses.anonymousCount(input) > 0);
        if (known) {
            m_elementPresses.refreshLastSeen(input, press, now());
            m_delegate.logEvent(QStringLiteral("element_input_refresh_after_gap input=%1 pressIdentifier=%2")
                                    .arg(input.storageKey(), identifierText(press)));
        } else {
            m_delegate.logEvent(
                QStringLiteral(
                    "recovered_element_input_edge reason=missing_release_before_down input=%1 state=down")
                    .arg(input.storageKey()));
            // As for buttons, the records change first and the up goes before the down, since the
            // router drops a down for an input it still holds.
            m_elementPresses.replace(input, press, now());
            m_router.applyElementInputEdge(input, ButtonPressState::up, source);
            m_router.applyElementInputEdge(input, ButtonPressState::down, source);
        }
        return;
    }
    if (m_elementPresses.recordPress(input, press, now()))
        m_router.applyElementInputEdge(input, ButtonPressState::down, source);
}

// Ends holds whose last sign of life is too old, so that a lost up does not keep a key down for
// good. While unpaired it leaves records and outputs as they are.
void InputSequencer::releaseStaleHolds(bool isPaired) {
    if (!isPaired)
        return;
    const quint64 current = now();
    std::vector<GameButton> buttons;
    // The records are dropped whatever the router holds. The check keeps a button without a
    // binding from being counted as recovered, as it has a record but no output.
    for (const GameButton button : m_buttonPresses.dropStale(current, staleHoldNanoseconds))
        if (m_router.inputPressedButtons().contains(button))
            buttons.push_back(button);
    std::vector<KeypadElementInputID> inputs;
    for (const KeypadElementInputID& input : m_elementPresses.dropStale(current, staleHoldNanoseconds))
        if (m_router.isElementInputPressed(input))
            inputs.push_back(input);
    const QString source = QStringLiteral("Stale hold timeout");
    // The records are gone by now, so an up that still arrives without a gap finds no matching
    // press and is counted as an orphan.
    for (const GameButton button : buttons) {
        m_recoveredEdges.record(button, ButtonPressState::up, QStringLiteral("stale_hold_timeout"));
        m_router.applyButtonEdge(button, ButtonPressState::up, source);
    }
    for (const KeypadElementInputID& input : inputs) {
        m_delegate.logEvent(
            QStringLiteral("recovered_element_input_edge reason=stale_hold_timeout input=%1 state=up")
                .arg(input.storageKey()));
        m_router.applyElementInputEdge(input, ButtonPressState::up, source);
    }
}

// Drops waiting messages unprocessed and forgets all presses, but sends the router nothing: the
// caller lets the held outputs go itself, as InputPath::releaseAll does.
void InputSequencer::resetForRelease() {
    m_buffer.clear();
    m_buttonPresses.clearAll();
    m_elementPresses.clearAll();
    m_tracker = ButtonSequenceTracker::rearmed();
}

void InputSequencer::resetForNewConnection() {
    resetForRelease();
    // Replaces the re-armed tracker that resetForRelease has just set, so it must stay after that
    // call.
    m_tracker = ButtonSequenceTracker::fresh();
    m_recoveredEdges.reset();
}

}  // namespace tavelo
