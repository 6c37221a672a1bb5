/*
 * Turns a modifier set into glyphs or event-flag bits, and a single key code back into a modifier.
 * Both conversions test the four named members one by one, so other bits add nothing.
 */
#include "output/MacKeyModifiers.h"

namespace tavelo {

QString MacKeyModifiers::symbols() const {
    QString text;
    if (contains(control))
        text += QChar(0x2303);
    if (contains(option))
        text += QChar(0x2325);
    if (contains(shift))
        text += QChar(0x21E7);
    if (contains(command))
        text += QChar(0x2318);
    return text;
}

quint64 MacKeyModifiers::eventFlags() const {
    quint64 flags = 0;
    // A set holding command and shift (raw value 3) gives 0x100000 | 0x20000 = 0x120000.
    if (contains(command))
        flags |= macEventFlagCommand;
    if (contains(shift))
        flags |= macEventFlagShift;
    if (contains(option))
        flags |= macEventFlagOption;
    if (contains(control))
        flags |= macEventFlagControl;
    return flags;
}

std::optional<MacKeyModifiers> MacKeyModifiers::fromModifierKeyCode(quint16 keyCode) {
    switch (keyCode) {
        // Two key codes share each modifier, so the result no longer tells which of the two was
        // pressed.
        case 54:
        case 55:
            return command;
        case 56:
        case 60:
            return shift;
        case 58:
        case 61:
            return option;
        case 59:
        case 62:
            return control;
        default:
            return std::nullopt;
    }
}

}  // namespace tavelo
