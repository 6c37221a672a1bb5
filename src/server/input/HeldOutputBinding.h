#pragma once

#include <memory>
#include <set>

#include "output/MacControlOutputBinding.h"

namespace tavelo {

// A binding where an immutable shared table holds it (the server's state snapshot, or the element bindings
// of its layout), kept alive by `owner`: a press keeps this instead of a copy, so pressing allocates
// nothing and the release undoes exactly what was pressed even after the tables were replaced.
struct HeldOutputBinding {
    std::shared_ptr<const void> owner;
    const MacKeyBinding* keyboard = nullptr;                         // none: no keyboard part
    const std::set<VirtualGamepadButton>* gamepadButtons = nullptr;  // none: no gamepad buttons
    // The modifiers of held modifier keys added at the press.
    MacKeyModifiers addedModifiers;

    // Whether pressing it produces anything.
    bool isUsable() const { return keyboard || (gamepadButtons && !gamepadButtons->empty()); }
    // The key a single-stroke keyboard part holds: its top-level stroke with the added modifiers.
    MacKeyStroke heldStroke() const { return {keyboard->keyCode, keyboard->modifiers | addedModifiers}; }
    // The binding as pressed, as a value: for the event line and callers outside the input path.
    MacControlOutputBinding value() const;
};

}  // namespace tavelo
