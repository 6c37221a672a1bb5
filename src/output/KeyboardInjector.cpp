/*
 * Turns bindings and single strokes into key actions and hands them to the back-end. Each key call
 * checks the cached trust and lets the sequencer fill the shared action list, then post() sends
 * and empties it, so the next call starts with an empty list.
 */
#include "output/KeyboardInjector.h"

namespace tavelo {

KeyboardInjector::KeyboardInjector(std::shared_ptr<InputEventPoster> poster) : m_poster(std::move(poster)) {
    // Room for a whole tap of a stroke (four modifiers and the key, down and up), so posting a key never
    // has to grow the list first.
    m_actions.reserve(16);
    refreshAccessibilityTrust();
}

bool KeyboardInjector::refreshAccessibilityTrust() {
    m_trusted = m_poster && m_poster->isAvailable();
    return m_trusted;
}

void KeyboardInjector::setPoster(std::shared_ptr<InputEventPoster> poster) {
    m_poster = std::move(poster);
    m_sequencer = KeyPressSequencer();
    refreshAccessibilityTrust();
}

void KeyboardInjector::tap(const MacKeyBinding& binding, MacKeyModifiers extra) {
    if (binding.sequence && !binding.sequence->empty()) {
        // Trust is checked again and the list posted for each stroke, so strokes go out as
        // separate batches, in order.
        for (const MacKeyStroke& stroke : *binding.sequence) {
            if (!m_trusted)
                return;
            m_sequencer.tap(MacKeyStroke{stroke.keyCode, stroke.modifiers | extra}, m_actions);
            post();
        }
        return;
    }
    if (!m_trusted)
        return;
    m_sequencer.tap(MacKeyStroke{binding.keyCode, binding.modifiers | extra}, m_actions);
    post();
}

void KeyboardInjector::keyDown(const MacKeyStroke& stroke) {
    if (!m_trusted)
        return;
    m_sequencer.press(stroke, m_actions);
    post();
}

void KeyboardInjector::keyUp(const MacKeyStroke& stroke) {
    if (!m_trusted)
        return;
    m_sequencer.release(stroke, m_actions);
    post();
}

void KeyboardInjector::post() {
    if (!m_actions.empty())
        m_poster->postKeyActions(m_actions);
    // Cleared only after the call, which reads a view of this storage; clear() keeps the reserved
    // capacity.
    m_actions.clear();
}

}  // namespace tavelo
