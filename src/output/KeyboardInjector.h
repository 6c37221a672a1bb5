#pragma once

#include <memory>
#include <vector>

#include "output/InputEventPoster.h"
#include "output/MacKeyBinding.h"
#include "output/linux/KeyPressSequencer.h"

namespace tavelo {

// Types key bindings on the desktop through an InputEventPoster. Multi-stroke bindings are tapped here;
// single-stroke bindings are held and released by the server through keyDown and keyUp. Modifiers are real
// key presses with reference counts shared by every binding (see KeyPressSequencer).
//
// Nothing is posted while `cachedAccessibilityTrusted` is false. It is true when a real back-end is
// available; the owner refreshes it (refreshAccessibilityTrust), the injector never does on its own.
// Runs on one thread (the server's network queue); holds no lock.
class KeyboardInjector {
public:
    // A null poster means no back-end could be opened: nothing is ever posted.
    explicit KeyboardInjector(std::shared_ptr<InputEventPoster> poster);

    // Types each of the binding's strokes once, in order: per stroke, modifiers down, key down, key up,
    // modifiers up, then one report. No delay anywhere. `extra` modifiers join every stroke, as
    // MacKeyBinding::addingModifiers would add them, without copying the binding.
    void tap(const MacKeyBinding& binding, MacKeyModifiers extra = {});
    // Holds one stroke (modifiers, then the key) until the matching keyUp.
    void keyDown(const MacKeyStroke& stroke);
    void keyUp(const MacKeyStroke& stroke);

    bool cachedAccessibilityTrusted() const { return m_trusted; }
    // Asks the back-end again whether it can post; returns the new value.
    bool refreshAccessibilityTrust();
    const std::shared_ptr<InputEventPoster>& poster() const { return m_poster; }
    // Switches to a back-end found by a later check (for example after access was granted) and refreshes
    // the trust. Holds of the old back-end are forgotten: its devices went away with it.
    void setPoster(std::shared_ptr<InputEventPoster> poster);

private:
    void post();

    std::shared_ptr<InputEventPoster> m_poster;
    KeyPressSequencer m_sequencer;
    std::vector<KeyAction> m_actions;  // reused between calls
    bool m_trusted = false;
};

}  // namespace tavelo
