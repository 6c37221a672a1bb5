#pragma once

#include <QKeyEvent>

namespace tavelo {

// The Alt and Shift state after `event`, a press or release of any key. The event of a modifier key itself
// may or may not carry its own flag, depending on the platform, so the key's own state is set from it.
inline Qt::KeyboardModifiers heldModifiersAfter(const QKeyEvent& event) {
    Qt::KeyboardModifiers modifiers = event.modifiers();
    const bool pressed = event.type() == QEvent::KeyPress;
    if (event.key() == Qt::Key_Alt)
        modifiers.setFlag(Qt::AltModifier, pressed);
    if (event.key() == Qt::Key_Shift)
        modifiers.setFlag(Qt::ShiftModifier, pressed);
    return modifiers;
}

}  // namespace tavelo
