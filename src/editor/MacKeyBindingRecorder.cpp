/*
 * Collects key events into a shortcut as a small state machine. Strokes accumulate in a list,
 * while a modifier pressed before any stroke waits as pending until it is released or a key joins
 * it. The event methods only return a delay: the caller passes it to scheduleCommit, polls
 * isCommitDue and then calls finish, which hands over the binding and resets everything.
 */
#include "editor/MacKeyBindingRecorder.h"

namespace tavelo {

void MacKeyBindingRecorder::start() {
    stop();
    m_recording = true;
}

void MacKeyBindingRecorder::stop() {
    m_recording = false;
    m_strokes.clear();
    m_pendingModifier.reset();
    m_commitDeadline.reset();
}

void MacKeyBindingRecorder::scheduleCommit(std::chrono::nanoseconds now, std::chrono::milliseconds delay) {
    if (m_recording)
        m_commitDeadline = now + delay;
}

bool MacKeyBindingRecorder::isCommitDue(std::chrono::nanoseconds now) const {
    // The deadline itself counts as due. With none scheduled the answer is false, so a stray timer
    // commits nothing.
    return m_recording && m_commitDeadline && now >= *m_commitDeadline;
}

std::optional<std::chrono::milliseconds> MacKeyBindingRecorder::keyDown(quint16 keyCode,
                                                                        MacKeyModifiers modifiers,
                                                                        bool isAutoRepeat) {
    if (!m_recording || isAutoRepeat)
        return std::nullopt;
    // A key pressed under a held modifier makes a chord: the stroke carries the modifier, so it
    // must not also count as typed alone.
    m_pendingModifier.reset();
    m_strokes.push_back(MacKeyStroke{keyCode, modifiers});
    return sequenceCommitDelay;
}

std::optional<std::chrono::milliseconds> MacKeyBindingRecorder::modifiersChanged(quint16 keyCode,
                                                                                 MacKeyModifiers modifiers) {
    // Once a key was pressed, modifier changes no longer matter.
    if (!m_recording || !m_strokes.empty())
        return std::nullopt;
    const std::optional<MacKeyModifiers> key = MacKeyModifiers::fromModifierKeyCode(keyCode);
    if (!key)
        return std::nullopt;
    // The flags describe the state after the change, so a modifier found in them has just gone
    // down and one missing has gone up.
    if (modifiers.contains(*key)) {
        // The stroke's own modifiers stay empty, since here the modifier is the key itself. A
        // second modifier pressed now replaces the first as pending.
        m_pendingModifier = MacKeyStroke{keyCode, {}};
        return std::nullopt;
    }
    // Only the release of the pending modifier counts. With Shift pressed and then Alt, letting go
    // of Shift returns nothing, and letting go of Alt afterwards records Alt.
    if (!m_pendingModifier || m_pendingModifier->keyCode != keyCode)
        return std::nullopt;
    m_strokes = {*m_pendingModifier};
    m_pendingModifier.reset();
    return modifierCommitDelay;
}

// Finished strokes win over a pending modifier, which is used only when the list is empty.
std::optional<MacKeyBinding> MacKeyBindingRecorder::recordedBinding() const {
    if (!m_strokes.empty())
        return MacKeyBinding::fromStrokes(m_strokes);
    if (m_pendingModifier)
        return MacKeyBinding::fromStrokes({*m_pendingModifier});
    return std::nullopt;
}

std::optional<MacKeyBinding> MacKeyBindingRecorder::finish() {
    // The binding is taken before stop, which clears the strokes it is built from. A call while
    // not recording yields nothing.
    std::optional<MacKeyBinding> binding = m_recording ? recordedBinding() : std::nullopt;
    stop();
    return binding;
}

QString MacKeyBindingRecorder::displayText(const std::optional<MacKeyBinding>& stored) const {
    if (!m_recording)
        return stored ? stored->displayText() : QStringLiteral("Unmapped");
    // Follows the same precedence as recordedBinding, so the text shown is what finish would
    // return at this moment.
    if (!m_strokes.empty())
        return MacKeyBinding::fromStrokes(m_strokes).displayText();
    if (m_pendingModifier)
        return m_pendingModifier->modifiers.symbols() + MacKeyBinding::keyName(m_pendingModifier->keyCode);
    return QStringLiteral("Press shortcut\u2026");
}

bool MacKeyBindingRecorder::showsPlaceholder() const {
    return m_recording && m_strokes.empty() && !m_pendingModifier;
}

QString MacKeyBindingRecorder::toolTip(GameButton button, bool recording) {
    return (recording ? QStringLiteral("Recording shortcut for ") : QStringLiteral("Click to record ")) +
           defaultLabel(button);
}

QString MacKeyBindingRecorder::accessibleName(GameButton button) {
    return QStringLiteral("Shortcut for ") + defaultLabel(button);
}

}  // namespace tavelo
